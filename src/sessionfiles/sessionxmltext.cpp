#include "sessionfiles/sessionxmltext.h"

#include <QStringView>

#include <cstring>

namespace sessionxmltext {

namespace {
// A vote row has ten, a question up to nineteen.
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

} // namespace

void Utf8Writer::text(const QString &value, bool escaped)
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
    // An entity is at most six bytes, a character's UTF-8 at most three.
    char *d = room(6 * n);
    char *const begin = d;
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
    m_used += int(d - begin);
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
    m_rows.push_back(Row{&shape, cells, column});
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
    for (const Row &row : m_rows) {
        out.spaces(depth + 1);
        out.literal("<", 1);
        out.text(row.shape->tag, false);
        for (const auto &attribute : row.shape->fixed)
            appendAttribute(out, attribute.first, cellAt(row.cells, attribute.second));
        for (const auto &attribute : row.shape->relative)
            appendAttribute(out, attribute.first, cellAt(row.cells, row.column + attribute.second));
        out.literal("/>\n", 3);
    }
    out.spaces(depth);
    out.literal("</", 2);
    out.text(m_name, false);
    out.literal(">\n", 2);
}

int Element::textSize(int depth) const
{
    int size = 2 * depth + 2 * m_name.size() + 6;
    for (const auto &attribute : m_attributes)
        size += attribute.first.size() + attribute.second.size() + 4;
    for (const Element &child : m_children)
        size += child.textSize(depth + 1);
    for (const Row &row : m_rows) {
        size += 2 * (depth + 1) + row.shape->tag.size() + 4;
        for (const auto &attribute : row.shape->fixed)
            size += attribute.first.size() + cellAt(row.cells, attribute.second).size() + 4;
        for (const auto &attribute : row.shape->relative)
            size += attribute.first.size() + cellAt(row.cells, row.column + attribute.second).size() + 4;
    }
    return size;
}

QByteArray Document::serialise(const Element &root) const
{
    QByteArray out;
    // Sized once: a file of several megabytes would otherwise be copied as it grows.
    out.reserve(root.textSize(0) + 4096);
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
    return out;
}

} // namespace sessionxmltext
