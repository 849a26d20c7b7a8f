#include "sessionfiles/removedclickerid.h"

#include "core/textfiles.h"
#include "core/tmq7logging.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

QStringList fileLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

QByteArray joinCrLf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

} // namespace

QString RemovedClickerID::filePath(const QString &courseFolder)
{
    return courseFolder + QStringLiteral("/SessionData/GradebookRemovedID.csv");
}

QMap<QString, QString> RemovedClickerID::loadRemovedClickerID(const QString &courseFolder)
{
    static const QRegularExpression pattern(QStringLiteral("\\A\"#[0-9A-F]{8,36}\"\\z"));
    m_removed.clear();
    QString text;
    if (!tallomir::readTextFile(filePath(courseFolder), &text))
        return m_removed;
    for (QString line : fileLines(text)) {
        if (!pattern.match(line).hasMatch())
            continue;
        TMQ7_DEBUG() << "Matched RemoteID!";
        line.remove(QLatin1Char('"'));
        m_removed.insert(line, line);
    }
    return m_removed;
}

bool RemovedClickerID::appendRemoteID(const QString &courseFolder, const QString &remoteID)
{
    const QString path = filePath(courseFolder);
    TMQ7_DEBUG() << "RemovedClickerID::appendRemoteID" << path << "Remote ID:" << remoteID;
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return false;
    QByteArray bytes;
    if (QFileInfo::exists(path)) {
        QString text;
        if (!tallomir::readTextFile(path, &text))
            return false;
        QStringList lines = fileLines(text);
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        bytes = joinCrLf(lines);
    }
    bytes += "\"#" + remoteID.toUtf8() + "\"\r\n";
    return tallomir::writeFileAtomically(path, bytes);
}

bool RemovedClickerID::deleteExistingRemoteID(const QString &courseFolder, const QString &remoteID)
{
    const QString path = filePath(courseFolder);
    TMQ7_DEBUG() << "RemovedClickerID::deleteExistingRemoteID" << path;
    QString text;
    if (!tallomir::readTextFile(path, &text))
        return false;
    const QString search = QStringLiteral("\"#") + remoteID + QLatin1Char('"');
    QStringList kept;
    for (const QString &line : fileLines(text)) {
        TMQ7_DEBUG() << line;
        if (!line.isEmpty() && !kept.contains(line) && !line.contains(search))
            kept.append(line);
    }
    return tallomir::writeFileAtomically(path, joinCrLf(kept));
}
