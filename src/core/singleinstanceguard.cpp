#include "core/singleinstanceguard.h"

#include "core/safepath.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SingleInstanceGuard::~SingleInstanceGuard()
{
    release();
}

SingleInstanceGuard::Result SingleInstanceGuard::acquire(const QString &key, const QString &folder)
{
    release();
    // The user's own runtime folder, so that users of one machine do not share the lock.
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    path = QDir(dir).filePath(QStringLiteral("tallomir-") + tallomir::safeFileName(key) + QStringLiteral(".lock"));
    const QByteArray name = QFile::encodeName(path);
    fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return Acquired;
    const int error = errno;
    ::close(fd);
    fd = -1;
    return error == EWOULDBLOCK ? AlreadyRunning : Failed;
}

void SingleInstanceGuard::release()
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}
