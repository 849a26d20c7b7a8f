/*
 * Packs a folder into a zip archive and unpacks an archive into a folder through QuaZip, reporting
 * the step that failed as a negative code. Packing lists the finished archive and reopens it to
 * add the package's relationship file when the listing lacks it. Unpacking makes two passes over
 * the entries: the first checks names and file modes with the helpers below, the second creates
 * folders and writes files.
 */
#include "sessionfiles/reports/myzip.h"

#include "core/safepath.h"
#include "core/tmq7logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <quazip/JlCompress.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <sys/stat.h>

namespace {

// Backslashes count as separators, so "..\x" is caught like "../x", while "a..b" passes because
// whole parts are compared; the colon rule covers drive names such as "C:x".
bool isSafeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')))
        return false;
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}

bool isSymlinkEntry(const QuaZipFileInfo64 &info)
{
    // Unix mode bits stand in the upper half of the external attributes.
    const quint32 mode = info.externalAttr >> 16;
    // A mode of 0120777 masks to 0120000, a link; an entry that carries no Unix mode gives 0 and
    // passes.
    return (mode & S_IFMT) == S_IFLNK;
}

} // namespace

int MyZip::zipFolder(const QString & /*unused*/, const QString &archive, const QString &folder)
{
    TMQ7_DEBUG() << "zipFolder" << archive << folder;
    if (archive.isEmpty() || folder.isEmpty() || !QFileInfo(folder).isDir())
        return -1;
    if (QFileInfo::exists(archive) && !QFile::remove(archive))
        return -2;
    if (!JlCompress::compressDir(archive, folder, true))
        return -3;

    const QStringList entries = JlCompress::getFileList(archive);
    TMQ7_DEBUG() << "zipFolder entries:" << entries.join(QStringLiteral(", "));
    const QRegularExpression rels(QStringLiteral("^_rels/.rels"), QRegularExpression::CaseInsensitiveOption);
    for (const QString &entry : entries) {
        if (rels.match(entry).hasMatch())
            return 0;
    }
    const QString relsFile = folder + QStringLiteral("/_rels/.rels");
    if (!QFileInfo(relsFile).isFile())
        return 0;
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdAdd))
        return -4;
    const bool added = JlCompress::compressFile(&zip, relsFile, QStringLiteral("_rels/.rels"));
    // Closing writes the archive's central directory and can fail itself, so the error is read
    // after it.
    zip.close();
    if (!added || zip.getZipError() != 0)
        return -5;
    return 0;
}

int MyZip::unpackArchive(const QString &archive, const QString &folder, QStringList *names)
{
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip))
        return -1;
    const QList<QuaZipFileInfo64> infos = zip.getFileInfoList64();
    if (zip.getZipError() != 0)
        return -1;
    for (const QuaZipFileInfo64 &info : infos) {
        if (!isSafeEntryName(info.name) || isSymlinkEntry(info) || !tallomir::isInsideFolder(folder, info.name)) {
            qCWarning(tmq7Category) << "report template: entry refused" << info.name << "in" << archive;
            return -2;
        }
    }
    const QDir base(folder);
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const QString name = zip.getCurrentFileName();
        const QString target = base.absoluteFilePath(name);
        if (name.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(target))
                return -3;
            continue;
        }
        // An archive need not list a folder before the files in it.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return -3;
        QuaZipFile in(&zip);
        if (!in.open(QIODevice::ReadOnly))
            return -4;
        const QByteArray bytes = in.readAll();
        // Kept before close(), which sets the error anew; a checksum mismatch shows up only there.
        const bool readOk = in.getZipError() == 0;
        in.close();
        if (!readOk || in.getZipError() != 0)
            return -4;
        QFile out(target);
        // write() may only fill QFile's buffer, so a full disk can surface at flush().
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() || !out.flush()) {
            return -3;
        }
        out.close();
        if (names)
            names->append(target);
    }
    zip.close();
    return 0;
}
