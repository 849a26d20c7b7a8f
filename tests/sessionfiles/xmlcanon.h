#pragma once

#include <QDomDocument>
#include <QFile>
#include <QStringList>

#include <algorithm>

namespace storingtest {

// A session document as comparable text: comments, elements in order, and
// each element's attributes sorted by name (their order in a file is not fixed).
inline void canonical(const QDomNode &node, int depth, QStringList &out)
{
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QString indent(depth, QLatin1Char(' '));
        if (child.isComment()) {
            out << indent + QStringLiteral("<!--") + child.toComment().data() + QStringLiteral("-->");
        } else if (child.isElement()) {
            const QDomElement e = child.toElement();
            const QDomNamedNodeMap attributes = e.attributes();
            QStringList pairs;
            for (int i = 0; i < attributes.count(); ++i) {
                const QDomAttr a = attributes.item(i).toAttr();
                pairs << a.name() + QStringLiteral("=\"") + a.value() + QLatin1Char('"');
            }
            std::sort(pairs.begin(), pairs.end());
            out << indent + QLatin1Char('<') + e.tagName() + QLatin1Char(' ') + pairs.join(QLatin1Char(' ')) +
                       QLatin1Char('>');
            canonical(child, depth + 1, out);
        }
    }
}

inline QString canonicalText(const QByteArray &bytes, QString *error = nullptr)
{
    QDomDocument document;
    QString message;
    if (!document.setContent(bytes, &message)) {
        if (error)
            *error = message;
        return QString();
    }
    QStringList out;
    canonical(document, 0, out);
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace storingtest
