#include "sessionfiles/sessionxmltext.h"

#include <QStringView>

#include <atomic>
#include <cstring>

namespace sessionxmltext {

namespace {
// A vote row has ten, a question up to nineteen.
constexpr size_t kUsualAttributes = 10;
// The most cells of a row kept at hand while it is written.
constexpr size_t kMostRowCells = 16;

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
const QString &cellAt(const QStringList &cells, int index)
{
    static const QString kEmpty;
    return index >= 0 && index < cells.size() ? cells.at(index) : kEmpty;
}

void appendAttribute(Utf8Writer &out, const QString &name, const QString &value)
{
    out.literal(" ", 1);
    out.text(name, false);
    out.literal("=\"", 2);
    out.text(value, true);
    out.literal("\"", 1);
}

char *put(char *d, const QByteArray &bytes)
{
    std::memcpy(d, bytes.constData(), size_t(bytes.size()));
    return d + bytes.size();
}

// A row shape's fixed text, made once per element: the indent and the tag,
// and each attribute's name with its opening quote. A row then takes one
// look for room and no call per piece: the rows are most of a session file.
class RowText
{
public:
    void prepare(const RowShape &shape, int depth)
    {
        m_shape = &shape;
        m_open = QByteArray(depth, ' ') + '<' + shape.tag.toUtf8();
        m_size = m_open.size() + 3;
        m_fixed.clear();
        m_relative.clear();
        for (const auto &attribute : shape.fixed)
            m_fixed.push_back(' ' + attribute.first.toUtf8() + "=\"");
        for (const auto &attribute : shape.relative)
            m_relative.push_back(' ' + attribute.first.toUtf8() + "=\"");
        for (const QByteArray &name : m_fixed)
            m_size += name.size() + 1;
        for (const QByteArray &name : m_relative)
            m_size += name.size() + 1;
    }
    const RowShape *shape() const { return m_shape; }

    void write(Utf8Writer &out, const QStringList &cells, int column) const
    {
        const int fixed = int(m_fixed.size());
        const int count = fixed + int(m_relative.size());
        const auto cell = [&](int k) -> const QString & {
            return k < fixed ? cellAt(cells, m_shape->fixed[size_t(k)].second)
                             : cellAt(cells, column + m_shape->relative[size_t(k - fixed)].second);
        };
        // Each cell is looked up once, for the room it needs and to write it.
        const QString *values[kMostRowCells];
        const bool kept = count <= int(kMostRowCells);
        int room = m_size;
        for (int k = 0; k < count; ++k) {
            const QString &value = cell(k);
            if (kept)
                values[k] = &value;
            room += 6 * value.size();
        }
        char *d = put(out.room(room), m_open);
        for (int k = 0; k < count; ++k) {
            d = put(d, k < fixed ? m_fixed[size_t(k)] : m_relative[size_t(k - fixed)]);
            d = encodeText(d, kept ? *values[k] : cell(k), true);
            *d++ = '"';
        }
        std::memcpy(d, "/>\n", 3);
        out.advance(d + 3);
    }

private:
    const RowShape *m_shape = nullptr;
    QByteArray m_open;
    std::vector<QByteArray> m_fixed;
    std::vector<QByteArray> m_relative;
    int m_size = 0;
};

} // namespace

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

void Element::appendRow(const RowShape &shape, const QStringList &cells, int column)
{
    m_rows.push_back(Row{&shape, &cells, column});
}

void Element::Row::prefetch() const
{
    const int size = cells->size();
    if (size == 0)
        return;
    const QString *first = &cells->at(0);
    __builtin_prefetch(first);
    if (column >= 0 && column < size) {
        __builtin_prefetch(first + column);
        __builtin_prefetch(first + qMin(size - 1, column + 5));
    }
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
    // A question's rows read each remote's cells in a list of their own:
    // the next rows' cells are asked for while this one is written.
    constexpr size_t kAhead = 8;
    RowText rowText;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (i + kAhead < m_rows.size())
            m_rows[i + kAhead].prefetch();
        const Row &row = m_rows[i];
        if (rowText.shape() != row.shape)
            rowText.prepare(*row.shape, depth + 1);
        rowText.write(out, *row.cells, row.column);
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
    // it grows nor walked once more to size it. The rows go straight into
    // it: a text per question and a copy of each cost more than reading the
    // remotes' cells once per question.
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
