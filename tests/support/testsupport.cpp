#include "testsupport.h"

#include <csignal>

#include <QFile>
#include <QFileInfo>

namespace tallomir::test {

FileSizeLimit::FileSizeLimit()
{
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_previous);
    rlimit none = m_previous;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousHandler);
}

TempWorkFolder::TempWorkFolder(bool makeTree) : m_previous(QDir::currentPath())
{
    if (makeTree) {
        QDir d(m_dir.path());
        d.mkpath(QStringLiteral("Classes"));
        d.mkpath(QStringLiteral("Resources/DeletedCourses"));
    }
    QDir::setCurrent(m_dir.path());
}

TempWorkFolder::~TempWorkFolder()
{
    QDir::setCurrent(m_previous);
}

QString TempWorkFolder::makeCourse(const QString &name) const
{
    QDir d(m_dir.path());
    const QString course = QStringLiteral("Classes/") + name;
    d.mkpath(course + QStringLiteral("/Images"));
    d.mkpath(course + QStringLiteral("/SessionData"));
    d.mkpath(course + QStringLiteral("/Html"));
    return d.absoluteFilePath(course);
}

FatalExitCatcher::FatalExitCatcher()
{
    m_previous = setFatalExitHook([this](int code) {
        ++m_calls;
        m_lastCode = code;
        throw FatalExitCalled{code};
    });
}

FatalExitCatcher::~FatalExitCatcher()
{
    setFatalExitHook(m_previous);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

} // namespace tallomir::test
