#include "core/leftovers.h"

#include "core/atomicfile.h"
#include "core/tmq7logging.h"

#include <QDir>
#include <QFileInfo>

namespace tallomir {

int removeAtomicWriteLeftovers(const QString &folder)
{
    const QDir dir(folder);
    int removed = 0;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (!AtomicFile::isTemporaryName(entry.fileName()))
            continue;
        if (AtomicFile::removeLeftover(entry.absoluteFilePath())) {
            TMQ7_DEBUG() << "Removed the left-over of an interrupted write:" << entry.absoluteFilePath();
            ++removed;
        }
    }
    return removed;
}

int removeCourseCreationLeftovers(const QString &classesFolder)
{
    const QDir dir(classesFolder);
    int removed = 0;
    const QFileInfoList entries = dir.entryInfoList({QStringLiteral(".newcourse-*")},
                                                    QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue;
        if (QDir(entry.absoluteFilePath()).removeRecursively()) {
            TMQ7_DEBUG() << "Removed the left-over of an interrupted course creation:" << entry.absoluteFilePath();
            ++removed;
        }
    }
    return removed;
}

} // namespace tallomir
