#include "core/safepath.h"

#include <QDir>
#include <QFileInfo>

namespace tallomir {

QString safeFileName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QLatin1Char('_') ||
            c == QLatin1Char('-') || c == QLatin1Char('(') || c == QLatin1Char(')'))
            out += c;
        else
            out += QLatin1Char('_');
    }
    if (out.isEmpty() || out == QLatin1String(".") || out == QLatin1String(".."))
        return QStringLiteral("_");
    return out;
}

bool isInsideFolder(const QString &folder, const QString &candidate)
{
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString full = QDir::cleanPath(QDir(base).absoluteFilePath(candidate));
    return full.startsWith(base + QLatin1Char('/')) && full.size() > base.size() + 1;
}

} // namespace tallomir
