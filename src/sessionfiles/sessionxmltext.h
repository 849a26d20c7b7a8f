#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// A session document built only to be written: elements with their
// attributes in the order first set, and top-level comments. Written as the
// DOM writes a document at indent 1 without declaration, so a store needs no
// DOM tree; only the order of attributes differs (here it is fixed).
namespace sessionxmltext {

class Utf8Writer;

// Bytes that grow by appends into room made beforehand, which is neither
// filled nor copied but when it grows.
class TextBuffer
{
public:
    TextBuffer() = default;
    TextBuffer(const TextBuffer &other) { *this = other; }
    TextBuffer(TextBuffer &&other) noexcept { *this = std::move(other); }
    TextBuffer &operator=(const TextBuffer &other);
    TextBuffer &operator=(TextBuffer &&other) noexcept
    {
        m_data = std::move(other.m_data);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        return *this;
    }

    const char *data() const { return m_data.get(); }
    size_t size() const { return m_size; }
    void reserve(size_t bytes);
    // No more room than the bytes fill.
    void shrinkToFit();
    // Room for n more bytes, written from the pointer given; end() takes the
    // end of what was written.
    char *room(size_t n)
    {
        if (m_capacity - m_size < n)
            reserve(std::max(2 * m_capacity, m_size + n + 4096));
        return m_data.get() + m_size;
    }
    void end(const char *written) { m_size = size_t(written - m_data.get()); }

private:
    std::unique_ptr<char[]> m_data;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

// Attribute text made before the element it goes to: ' name="value"' for
// each name, the value escaped as an attribute value. Made once per store
// for every vote, straight from the records, instead of a list of cells.
class AttributeText
{
public:
    explicit AttributeText(const std::vector<QString> &names);
    int count() const { return int(m_names.size()); }
    // Appends the attributes with values[0..count()).
    void append(TextBuffer &out, const QString *const *values) const;

private:
    std::vector<QByteArray> m_names; // ' name="'
    int m_size = 0;                  // the names' bytes and the closing quotes
};

// The attribute text of rows made apart from their document: each row's
// head once, then per column the rest of it. A row is written as its tag,
// its head and its column's text. Offsets, as the texts grow while made.
struct RowTexts
{
    struct Span
    {
        int offset = 0;
        int size = -1; // no row in this column
    };
    struct Column
    {
        TextBuffer text;
        std::vector<Span> rows;
        void append(const AttributeText &attributes, const QString *const *values);
        // The row has nothing in this column.
        void skip() { rows.emplace_back(); }
        // Another column's row, as it is there.
        void appendRowOf(const Column &other, size_t row);
    };
    TextBuffer heads;
    std::vector<Span> headSpans;
    std::vector<Column> columns;

    void appendHead(const AttributeText &attributes, const QString *const *values);
    int rowCount() const { return int(headSpans.size()); }
};

class Element
{
public:
    explicit Element(QString name) : m_name(std::move(name)) {}

    void setAttribute(const QString &name, const QString &value);
    QString attribute(const QString &name, const QString &defaultValue = QString()) const;
    void appendChild(Element &&child) { m_children.push_back(std::move(child)); }
    // Rows are written after the children, as <tag head column-text/>; the
    // tag and the texts must outlive the element (a session file's rows are
    // most of its bytes: a copy of each would cost as much as writing it).
    void appendRow(const QString &tag, const RowTexts &texts, int row, int column);
    void reserveRows(size_t rows) { m_rows.reserve(rows); }
    bool hasChildNodes() const { return !m_children.empty() || !m_rows.empty(); }
    const QString &tagName() const { return m_name; }
    const std::vector<Element> &children() const { return m_children; }

    // Appends the element and its children at the given depth, as UTF-8.
    void write(QByteArray &out, int depth) const;

private:
    friend class Document;
    void writeTo(Utf8Writer &out, int depth) const;

    struct Row
    {
        const QString *tag;
        const RowTexts *texts;
        int row;
        int column;
    };

    QString m_name;
    std::vector<std::pair<QString, QString>> m_attributes;
    std::vector<Element> m_children;
    std::vector<Row> m_rows;
};

class Document
{
public:
    Element createElement(const QString &name) const { return Element(name); }
    void appendComment(const QString &text) { m_comments.push_back(text); }

    // The comments, then the root element, as UTF-8.
    QByteArray serialise(const Element &root) const;

private:
    std::vector<QString> m_comments;
};

// An attribute value as the DOM writer escapes it, in UTF-8.
void appendEscaped(QByteArray &out, const QString &value);

} // namespace sessionxmltext
