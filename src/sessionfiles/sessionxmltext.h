#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// A session document built only to be written: elements with their
// attributes in the order first set, and top-level comments. Written as the
// DOM writes a document at indent 1 without declaration, so a store needs no
// DOM tree; only the order of attributes differs (here it is fixed).
namespace sessionxmltext {

class Utf8Writer;

// Children whose attributes all come from one split CSV row: a vote per
// remote under every question. Attribute i is the row's cell fixed[i], then
// the cell at the row's column plus relative[i]; a missing cell is empty.
struct RowShape
{
    QString tag;
    std::vector<std::pair<QString, int>> fixed;
    std::vector<std::pair<QString, int>> relative;
};

class Element
{
public:
    explicit Element(QString name) : m_name(std::move(name)) {}

    void setAttribute(const QString &name, const QString &value);
    QString attribute(const QString &name, const QString &defaultValue = QString()) const;
    void appendChild(Element &&child) { m_children.push_back(std::move(child)); }
    // Rows are written after the children; the shape and the cells must
    // outlive the element (a session file's rows are most of its bytes: a
    // copy of each list would cost as much as writing it).
    void appendRow(const RowShape &shape, const QStringList &cells, int column);
    void reserveRows(size_t rows) { m_rows.reserve(rows); }
    bool hasChildNodes() const { return !m_children.empty() || !m_rows.empty(); }
    const QString &tagName() const { return m_name; }
    const std::vector<Element> &children() const { return m_children; }

    // Appends the element and its children at the given depth, as UTF-8.
    void write(QByteArray &out, int depth) const;

private:
    friend class Document;
    // rows: the rows' text of the elements that have rows, written
    // beforehand; null: the rows are written here.
    void writeTo(Utf8Writer &out, int depth) const;

    struct Row
    {
        const RowShape *shape;
        const QStringList *cells;
        int column;
        // Asks for the memory of the cells the row writes.
        void prefetch() const;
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
