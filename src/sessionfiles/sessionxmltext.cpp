#include "sessionfiles/sessionxmltext.h"

#include <QStringView>

#include <atomic>
#include <cstring>

namespace sessionxmltext {

namespace {
// A question has up to nineteen.
constexpr size_t kUsualAttributes = 10;

// Names are mostly the same shared constants: sizes and data are compared
// before the text.
bool sameName(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

} // namespace

// Appends through a cursor into room made beforehand: a session file is
// millions of short pieces, and a checked append per piece cost more than
// the copying.
class Utf8Writer
{
public:
    explicit Utf8Writer(QByteArray &out) : m_out(out), m_used(out.size()) {}
    ~Utf8Writer() { m_out.resize(m_used); }

    // Room for n more bytes.
    char *room(int n)
    {
        if (m_out.size() - m_used < n)
            m_out.resize(qMax(m_out.capacity(), qMax(2 * m_out.size(), m_used + n + 4096)));
        return m_out.data() + m_used;
    }

    void literal(const char *text, int n)
    {
        std::memcpy(room(n), text, size_t(n));
        m_used += n;
    }
    void spaces(int n)
    {
        std::memset(room(n), ' ', size_t(n));
        m_used += n;
    }
    // Text outside ASCII goes through Qt's own conversion, a run at a time,
    // so surrogate pairs and lone surrogates give the bytes
    // QString::toUtf8() gives for the whole text.
    void text(const QString &value, bool escaped);
    // The cursor after a write into room() of its own.
    void advance(const char *end) { m_used = int(end - m_out.constData()); }

private:
    QByteArray &m_out;
    int m_used;
};

namespace {
// The entity the DOM writer puts for an attribute value's character, if any.
const char *entityFor(const QChar *text, int i)
{
    switch (text[i].unicode()) {
    case '<':
        return "&lt;";
    case '"':
        return "&quot;";
    case '&':
        return "&amp;";
    case '>':
        // Only the end of a CDATA marker is escaped.
        if (i >= 2 && text[i - 1] == QLatin1Char(']') && text[i - 2] == QLatin1Char(']'))
            return "&gt;";
        return nullptr;
    case 0x9:
        return "&#x9;";
    case 0xA:
        return "&#xa;";
    case 0xD:
        return "&#xd;";
    default:
        return nullptr;
    }
}

// Writes value at d, which has room for six bytes a character (an entity
// is at most six, a character's UTF-8 at most three); gives the end.
char *encodeText(char *d, const QString &value, bool escaped)
{
    // ASCII characters that need a look: the escaped ones and '>'.
    static const struct Marks
    {
        bool mark[128] = {};
        Marks()
        {
            for (const char c : {'<', '"', '&', '>', '\t', '\n', '\r'})
                mark[int(c)] = true;
        }
    } marks;
    const int n = value.size();
    const QChar *text = value.constData();
    for (int i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 && !(escaped && marks.mark[c])) {
            *d++ = char(c);
            continue;
        }
        if (c >= 0x80) {
            int end = i;
            while (end < n && text[end].unicode() >= 0x80)
                ++end;
            const QByteArray bytes = QStringView(text + i, end - i).toUtf8();
            std::memcpy(d, bytes.constData(), size_t(bytes.size()));
            d += bytes.size();
            i = end - 1;
            continue;
        }
        const char *entity = entityFor(text, i);
        if (!entity) {
            *d++ = char(c);
            continue;
        }
        while (*entity)
            *d++ = *entity++;
    }
    return d;
}

} // namespace

void Utf8Writer::text(const QString &value, bool escaped)
{
    advance(encodeText(room(6 * value.size()), value, escaped));
}

namespace {
void appendAttribute(Utf8Writer &out, const QString &name, const QString &value)
{
    out.literal(" ", 1);
    out.text(name, false);
    out.literal("=\"", 2);
    out.text(value, true);
    out.literal("\"", 1);
}

char *put(char *d, const char *bytes, int size)
{
    std::memcpy(d, bytes, size_t(size));
    return d + size;
}

char *put(char *d, const QByteArray &bytes)
{
    return put(d, bytes.constData(), bytes.size());
}

} // namespace

TextBuffer &TextBuffer::operator=(const TextBuffer &other)
{
    if (this != &other) {
        m_size = 0;
        reserve(other.m_size);
        if (other.m_size)
            std::memcpy(m_data.get(), other.m_data.get(), other.m_size);
        m_size = other.m_size;
    }
    return *this;
}

void TextBuffer::reserve(size_t bytes)
{
    if (bytes <= m_capacity)
        return;
    std::unique_ptr<char[]> grown(new char[bytes]);
    if (m_size)
        std::memcpy(grown.get(), m_data.get(), m_size);
    m_data = std::move(grown);
    m_capacity = bytes;
}

void TextBuffer::shrinkToFit()
{
    if (m_capacity == m_size)
        return;
    std::unique_ptr<char[]> fitted(m_size ? new char[m_size] : nullptr);
    if (m_size)
        std::memcpy(fitted.get(), m_data.get(), m_size);
    m_data = std::move(fitted);
    m_capacity = m_size;
}

AttributeText::AttributeText(const std::vector<QString> &names)
{
    for (const QString &name : names) {
        m_names.push_back(' ' + name.toUtf8() + "=\"");
        m_size += m_names.back().size() + 1;
    }
}

void AttributeText::append(TextBuffer &out, const QString *const *values) const
{
    const int n = count();
    size_t room = size_t(m_size);
    for (int k = 0; k < n; ++k)
        room += 6 * size_t(values[k]->size());
    char *d = out.room(room);
    for (int k = 0; k < n; ++k) {
        d = encodeText(put(d, m_names[size_t(k)]), *values[k], true);
        *d++ = '"';
    }
    out.end(d);
}

void RowTexts::Column::append(const AttributeText &attributes, const QString *const *values)
{
    const size_t offset = text.size();
    attributes.append(text, values);
    rows.push_back(Span{int(offset), int(text.size() - offset)});
}

void RowTexts::Column::appendRowOf(const Column &other, size_t row)
{
    const Span from = other.rows[row];
    if (from.size < 0) {
        skip();
        return;
    }
    const size_t offset = text.size();
    char *d = text.room(size_t(from.size));
    std::memcpy(d, other.text.data() + from.offset, size_t(from.size));
    text.end(d + from.size);
    rows.push_back(Span{int(offset), from.size});
}

void RowTexts::appendHead(const AttributeText &attributes, const QString *const *values)
{
    const size_t offset = heads.size();
    attributes.append(heads, values);
    headSpans.push_back(Span{int(offset), int(heads.size() - offset)});
}

void Element::setAttribute(const QString &name, const QString &value)
{
    for (auto &attribute : m_attributes) {
        if (sameName(attribute.first, name)) {
            attribute.second = value;
            return;
        }
    }
    if (m_attributes.empty())
        m_attributes.reserve(kUsualAttributes);
    m_attributes.emplace_back(name, value);
}

QString Element::attribute(const QString &name, const QString &defaultValue) const
{
    for (const auto &attribute : m_attributes) {
        if (sameName(attribute.first, name))
            return attribute.second;
    }
    return defaultValue;
}

void Element::appendRow(const QString &tag, const RowTexts &texts, int row, int column)
{
    m_rows.push_back(Row{&tag, &texts, row, column});
}

void appendEscaped(QByteArray &out, const QString &value)
{
    Utf8Writer writer(out);
    writer.text(value, true);
}

void Element::write(QByteArray &out, int depth) const
{
    Utf8Writer writer(out);
    writeTo(writer, depth);
}

void Element::writeTo(Utf8Writer &out, int depth) const
{
    out.spaces(depth);
    out.literal("<", 1);
    out.text(m_name, false);
    for (const auto &attribute : m_attributes)
        appendAttribute(out, attribute.first, attribute.second);
    if (m_children.empty() && m_rows.empty()) {
        out.literal("/>\n", 3);
        return;
    }
    out.literal(">\n", 2);
    for (const Element &child : m_children)
        child.writeTo(out, depth + 1);
    QByteArray open;
    const QString *openTag = nullptr;
    for (const Row &row : m_rows) {
        if (row.tag != openTag) {
            openTag = row.tag;
            open = QByteArray(depth + 1, ' ') + '<' + row.tag->toUtf8();
        }
        const RowTexts::Span head = row.texts->headSpans[size_t(row.row)];
        const RowTexts::Column &column = row.texts->columns[size_t(row.column)];
        const RowTexts::Span rest = column.rows[size_t(row.row)];
        const int headSize = qMax(0, head.size);
        const int restSize = qMax(0, rest.size);
        char *d = put(out.room(open.size() + headSize + restSize + 3), open);
        d = put(d, row.texts->heads.data() + head.offset, headSize);
        d = put(d, column.text.data() + rest.offset, restSize);
        std::memcpy(d, "/>\n", 3);
        out.advance(d + 3);
    }
    out.spaces(depth);
    out.literal("</", 2);
    out.text(m_name, false);
    out.literal(">\n", 2);
}

QByteArray Document::serialise(const Element &root) const
{
    // A session file grows from store to store: room for the last one's size
    // and a poll's more, so a file of several megabytes is neither copied as
    // it grows nor walked once more to size it. The rows' attribute text was
    // made before: they are copied in.
    static std::atomic<int> lastSize{0};
    const int hint = lastSize.load(std::memory_order_relaxed);
    QByteArray out;
    out.reserve(hint + hint / 8 + 4096);
    {
        Utf8Writer writer(out);
        for (const QString &comment : m_comments) {
            writer.literal("<!--", 4);
            writer.text(comment, false);
            // A comment may not end in "--->".
            if (comment.endsWith(QLatin1Char('-')))
                writer.literal(" ", 1);
            writer.literal("-->\n", 4);
        }
        root.writeTo(writer, 0);
    }
    lastSize.store(out.size(), std::memory_order_relaxed);
    return out;
}

} // namespace sessionxmltext
