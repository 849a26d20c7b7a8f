#pragma once

#include "sessionfiles/sessionstorequeue.h"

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

// The bytes of a session file with the attributes of every start tag in
// name order, and nothing else changed: two files that differ only in the
// order their writer chose for attributes give the same bytes.
inline QByteArray sortedAttributes(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    int i = 0;
    while (i < bytes.size()) {
        const int open = bytes.indexOf('<', i);
        if (open < 0) {
            out += bytes.mid(i);
            break;
        }
        out += bytes.mid(i, open - i);
        if (bytes.mid(open, 4) == "<!--" || bytes.mid(open, 2) == "</") {
            const int end = bytes.indexOf('>', open);
            const int stop = end < 0 ? bytes.size() : end + 1;
            out += bytes.mid(open, stop - open);
            i = stop;
            continue;
        }
        int k = open + 1;
        while (k < bytes.size() && bytes[k] != ' ' && bytes[k] != '/' && bytes[k] != '>')
            ++k;
        out += bytes.mid(open, k - open);
        QList<QByteArray> attributes;
        for (;;) {
            while (k < bytes.size() && bytes[k] == ' ')
                ++k;
            if (k >= bytes.size() || bytes[k] == '/' || bytes[k] == '>')
                break;
            const int quote = bytes.indexOf('"', k);
            const int close = quote < 0 ? -1 : bytes.indexOf('"', quote + 1);
            if (close < 0) { // not a well-formed tag: keep the rest as it is
                k = bytes.size();
                break;
            }
            attributes << bytes.mid(k, close + 1 - k);
            k = close + 1;
        }
        std::sort(attributes.begin(), attributes.end());
        for (const QByteArray &attribute : attributes)
            out += ' ' + attribute;
        const int end = bytes.indexOf('>', k);
        const int stop = end < 0 ? bytes.size() : end + 1;
        out += bytes.mid(k, stop - k);
        i = stop;
    }
    return out;
}

// Read as the program's readers do: after the session file stores asked for.
inline QByteArray fileBytes(const QString &path)
{
    SessionStoreQueue::waitForAllStores();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace storingtest
