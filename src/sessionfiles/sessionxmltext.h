#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// A session document built only to be written: elements with their
// attributes in the order first set, and top-level comments. Written as the
// DOM writes a document at indent 1 without declaration, so a store needs no
// DOM tree; only the order of attributes differs (here it is fixed).
namespace sessionxmltext {

class Element
{
public:
    explicit Element(QString name) : m_name(std::move(name)) {}

    void setAttribute(const QString &name, const QString &value);
    QString attribute(const QString &name, const QString &defaultValue = QString()) const;
    void appendChild(Element &&child) { m_children.push_back(std::move(child)); }
    bool hasChildNodes() const { return !m_children.empty(); }
    const QString &tagName() const { return m_name; }
    const std::vector<Element> &children() const { return m_children; }

    // Appends the element and its children at the given depth.
    void write(QString &out, int depth) const;
    // About the length of write()'s text (escapes not counted).
    int textSize(int depth) const;

private:
    QString m_name;
    std::vector<std::pair<QString, QString>> m_attributes;
    std::vector<Element> m_children;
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

// An attribute value as the DOM writer escapes it.
void appendEscaped(QString &out, const QString &value);

} // namespace sessionxmltext
