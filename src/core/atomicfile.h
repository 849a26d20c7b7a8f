#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <sys/types.h>

namespace tallomir {

// A file written beside its target as ".tmw-XXXXXX-<tag of the target's
// name>", then flushed, synced and renamed over the target, so a kill at any
// point leaves either the old file or the new one whole. No file a user makes
// carries that marker, so the start-up clean-up can remove what an
// interrupted write left behind without touching anything else; the next
// write of a target removes what a killed write of it left, wherever it is.
// A temporary is locked while it is written, so neither takes a live one.
class AtomicFile
{
public:
    explicit AtomicFile(const QString &target);
    ~AtomicFile(); // a write never committed leaves no temporary
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    bool open();
    bool write(const QByteArray &bytes);
    // Replaces the target. False (and no change to the target) when anything
    // failed since open().
    bool commit();
    void cancel();

    QString fileName() const { return m_target; }
    QString errorString() const { return m_errorString; }
    QFileDevice::FileError error() const { return m_error; }

    // Whether a file name is one of the writer's temporaries.
    static bool isTemporaryName(const QString &fileName);
    // Removes the temporary at path unless a write still holds it.
    static bool removeLeftover(const QString &path);

private:
    bool fail(QFileDevice::FileError error, const QString &text);
    void closeAndRemove();
    void forgetTemporary();

    QString m_target;
    QString m_temporary;
    QString m_final; // the target with symbolic links followed
    int m_fd = -1;
    int m_lockFd = -1;  // the same open file: keeps the lock from the close to the rename
    dev_t m_device = 0; // of the temporary
    ino_t m_inode = 0;
    QFileDevice::FileError m_error = QFileDevice::NoError;
    QString m_errorString;
};

} // namespace tallomir
