#include "core/atomicfile.h"

#include "core/tmq7logging.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <mutex>
#include <set>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallomir {
namespace {

// ".tmw-" and six random letters, then "-" and the first eight hex digits of
// the SHA-1 of the target's name: twenty bytes whatever the target is called,
// so every name the file system allows can be written, and the temporaries
// of one target can be told from those of others in its folder.
const QLatin1String kMarker(".tmw-");

QByteArray targetTag(const QString &target)
{
    return QCryptographicHash::hash(QFile::encodeName(QFileInfo(target).fileName()), QCryptographicHash::Sha1)
        .toHex()
        .left(8);
}

QString randomSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
    return suffix;
}

// The temporaries this program writes now. Where locks are emulated by
// record locks (network file systems), a program's own locks do not keep
// each other out.
using FileId = std::pair<dev_t, ino_t>;
std::mutex g_liveMutex;
std::set<FileId> g_live;

bool isLive(const FileId &id)
{
    std::lock_guard<std::mutex> lock(g_liveMutex);
    return g_live.count(id) != 0;
}

// Removes the temporary at path when no writer holds it any more: a writer
// holds a lock on its temporary until the rename, and the system lets go of
// the locks of a killed program. The name must still be the file that was
// locked, not one a writer has since renamed over it.
bool removeAbandoned(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened = {};
    struct stat named = {};
    const bool abandoned = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
                           S_ISREG(opened.st_mode) && !isLive({opened.st_dev, opened.st_ino}) &&
                           ::lstat(path.constData(), &named) == 0 && named.st_dev == opened.st_dev &&
                           named.st_ino == opened.st_ino;
    const bool removed = abandoned && ::unlink(path.constData()) == 0;
    ::close(fd);
    return removed;
}

// What a killed write of the same target left beside it.
void removeAbandonedOf(const QString &final, const QString &own)
{
    const QFileInfo target(final);
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    const QByteArray ownName = QFile::encodeName(QFileInfo(own).fileName());
    const QByteArray tag = '-' + targetTag(final);
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == ownName || !name.startsWith(kMarker.data()) || !name.endsWith(tag) ||
            !AtomicFile::isTemporaryName(QFile::decodeName(name)))
            continue;
        const QByteArray path = folder + '/' + name;
        if (removeAbandoned(path))
            TMQ7_DEBUG() << "Removed the left-over of an interrupted write:" << QFile::decodeName(path);
    }
    ::closedir(dir);
}

// The rename is only durable once the folder's entry is on disk too.
void syncFolder(const QString &path)
{
    const int fd =
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

AtomicFile::AtomicFile(const QString &target) : m_target(target) {}

AtomicFile::~AtomicFile()
{
    closeAndRemove();
}

bool AtomicFile::isTemporaryName(const QString &fileName)
{
    // Earlier versions put the marker after the target's name.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\.tmw-[A-Za-z0-9]{6}-[0-9a-f]{8}|.+\\.tmw-[A-Za-z0-9]{6})$"));
    return pattern.match(fileName).hasMatch();
}

bool AtomicFile::removeLeftover(const QString &path)
{
    return isTemporaryName(QFileInfo(path).fileName()) && removeAbandoned(QFile::encodeName(path));
}

bool AtomicFile::fail(QFileDevice::FileError error, const QString &text)
{
    if (m_error == QFileDevice::NoError) {
        m_error = error;
        m_errorString = text;
    }
    closeAndRemove();
    return false;
}

void AtomicFile::forgetTemporary()
{
    if (m_temporary.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(g_liveMutex);
    g_live.erase({m_device, m_inode});
    m_temporary.clear();
}

void AtomicFile::closeAndRemove()
{
    if (!m_temporary.isEmpty()) {
        ::unlink(QFile::encodeName(m_temporary).constData());
        forgetTemporary();
    }
    for (int *fd : {&m_fd, &m_lockFd}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
}

bool AtomicFile::open()
{
    if (m_fd >= 0)
        return false;
    m_error = QFileDevice::NoError;
    m_errorString.clear();
    QFileInfo existing(m_target);
    if (existing.isDir())
        return fail(QFileDevice::WriteError,
                    QCoreApplication::translate("QSaveFile", "Filename refers to a directory"));
    if (existing.exists() && !existing.isWritable())
        return fail(QFileDevice::WriteError,
                    QCoreApplication::translate("QSaveFile", "Existing file %1 is not writable").arg(m_target));
    // A link to the file stays a link: the file it names is replaced.
    m_final = existing.filePath();
    for (int depth = 0; depth < 128 && existing.isSymLink(); ++depth) {
        existing.setFile(existing.symLinkTarget());
        m_final = existing.filePath();
    }

    struct stat old;
    const QByteArray finalName = QFile::encodeName(m_final);
    const bool replacing = ::stat(finalName.constData(), &old) == 0;
    const QString prefix =
        QFileInfo(m_final).absolutePath() + QLatin1Char('/') + kMarker + QLatin1String("%1-") + targetTag(m_final);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = prefix.arg(randomSuffix());
        const QByteArray name = QFile::encodeName(candidate);
        // Kept private until it takes the old file's permissions.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
        if (fd < 0) {
            if (errno != EEXIST)
                return fail(QFileDevice::OpenError, qt_error_string(errno));
            continue;
        }
        // Held until the rename. Where the file system has no locks, no
        // temporary is taken for abandoned either.
        struct stat created = {};
        if (::fstat(fd, &created) != 0) {
            ::close(fd);
            ::unlink(name.constData());
            continue;
        }
        {
            std::lock_guard<std::mutex> lock(g_liveMutex);
            g_live.insert({created.st_dev, created.st_ino});
        }
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if ((!locked && errno == EWOULDBLOCK) || ::fstat(fd, &created) != 0 || created.st_nlink == 0) {
            // Taken for abandoned between its creation and the lock.
            {
                std::lock_guard<std::mutex> lock(g_liveMutex);
                g_live.erase({created.st_dev, created.st_ino});
            }
            if (created.st_nlink != 0)
                ::unlink(name.constData());
            ::close(fd);
            continue;
        }
        m_fd = fd;
        m_lockFd = ::dup(fd);
        m_temporary = candidate;
        m_device = created.st_dev;
        m_inode = created.st_ino;
        break;
    }
    if (m_fd < 0)
        return fail(QFileDevice::OpenError, qt_error_string(EEXIST));
    if (replacing)
        ::fchmod(m_fd, old.st_mode & 07777);
    removeAbandonedOf(m_final, m_temporary);
    return true;
}

bool AtomicFile::write(const QByteArray &bytes)
{
    if (m_fd < 0)
        return false;
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(QFileDevice::WriteError, qt_error_string(errno));
        }
        data += written;
        left -= written;
    }
    return true;
}

bool AtomicFile::commit()
{
    if (m_fd < 0)
        return false;
    if (::fsync(m_fd) != 0)
        return fail(QFileDevice::WriteError, qt_error_string(errno));
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return fail(QFileDevice::WriteError, qt_error_string(errno));
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_final).constData()) != 0)
        return fail(QFileDevice::RenameError, qt_error_string(errno));
    forgetTemporary();
    closeAndRemove(); // lets go of the lock
    syncFolder(m_final);
    return true;
}

void AtomicFile::cancel()
{
    closeAndRemove();
}

} // namespace tallomir
