/*
 * Saves a DOM node as XML through a text stream, flushed so that the string is complete.
 */
#include "settings/fromqdomelement.h"

#include <QTextStream>

FromQDomElement::FromQDomElement(QObject *parent) : QObject(parent) {}

QString FromQDomElement::toQString(const QDomNode &node)
{
    QString text;
    QTextStream stream(&text, QIODevice::ReadWrite);
    node.save(stream, 4, QDomNode::EncodingFromDocument);
    stream.flush();
    return text;
}
