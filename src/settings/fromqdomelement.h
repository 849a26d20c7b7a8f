#pragma once

#include <QDomNode>
#include <QObject>
#include <QString>

// Turns a DOM node into XML text.
class FromQDomElement : public QObject
{
    Q_OBJECT
public:
    explicit FromQDomElement(QObject *parent);

    // The node with all its children, indented by 4 blanks per level.
    static QString toQString(const QDomNode &node);
};
