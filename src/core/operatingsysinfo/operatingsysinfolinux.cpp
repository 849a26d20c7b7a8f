#include "core/operatingsysinfo/operatingsysinfolinux.h"

#include "core/tmq7logging.h"

#include <QProcess>

namespace {

struct CommandTexts
{
    const char *notStarted;
    const char *notFinished;
    const char *normalExit;
    const char *crashed;
};

const CommandTexts kUnameV = {
    "OperatingSysInfoLinux::unameV()--process.waitForStarted()=false,program=%1,param%2",
    "OperatingSysInfoLinux::unameV()--process.waitForFinished()=false,program=%1,param%2",
    "OperatingSysInfoLinux::unameV()--process.exitStatus()=true,program=%1,param=%2",
    "OperatingSysInfoLinux::unameV()--process.exitStatus()=false,program=%1,param=%2",
};
const CommandTexts kUnameR = {
    "OperatingSysInfoLinux::unameR()--process.waitForStarted()=false,program=%1,param%2",
    "OperatingSysInfoLinux::unameR()--process.waitForFinished()=false,program=%1,param%2",
    "OperatingSysInfoLinux::unameR()--process.exitStatus()=true,program=%1,param=%2",
    "OperatingSysInfoLinux::unameR()--process.exitStatus()=false,program=%1,param=%2",
};
const CommandTexts kLsbRelease = {
    "OperatingSysInfoLinux::platformVersion()--ubuntuReleaseVersionProcess.waitForStarted()=false,program=%1,param%2",
    "OperatingSysInfoLinux::platformVersion()--ubuntuReleaseVersionProcess.waitForFinished()=false,program=%1,param%2",
    "OperatingSysInfoLinux::platformVersion()--ubuntuReleaseVersionProcess.exitStatus()=true,program=%1,param=%2",
    "OperatingSysInfoLinux::platformVersion()--ubuntuReleaseVersionProcess.exitStatus()=false,program=%1,param=%2",
};

// Runs one command with one argument; ok is set only for a normal exit.
QString runCommand(const QString &program, const QString &argument, const CommandTexts &texts, bool *ok)
{
    *ok = false;
    const auto logText = [&](const char *text) { TMQ7_DEBUG() << QString::fromLatin1(text).arg(program, argument); };
    QProcess process;
    process.start(program, {argument}, QIODevice::ReadWrite);
    if (!process.waitForStarted(30000)) {
        logText(texts.notStarted);
        return QString();
    }
    if (!process.waitForFinished(30000)) {
        logText(texts.notFinished);
        process.kill();
        process.waitForFinished(1000);
        return QString();
    }
    const QByteArray output = process.readAllStandardOutput();
    TMQ7_DEBUG() << output;
    if (process.exitStatus() != QProcess::NormalExit) {
        TMQ7_DEBUG() << "Chrash Exit";
        logText(texts.crashed);
        return QString();
    }
    TMQ7_DEBUG() << "Normal exit";
    logText(texts.normalExit);
    *ok = true;
    // Up to the first NUL byte; the closing newline stays.
    return QString::fromUtf8(output.constData());
}

} // namespace

OperatingSysInfoLinux::OperatingSysInfoLinux(QObject *parent) : IOperatingSysInfo(parent) {}

QString OperatingSysInfoLinux::platform()
{
    return QStringLiteral("LINUX");
}

QString OperatingSysInfoLinux::unameV()
{
    TMQ7_DEBUG() << "unameV() entered";
    bool ok = false;
    const QString result = runCommand(QStringLiteral("uname"), QStringLiteral("-v"), kUnameV, &ok);
    if (ok)
        TMQ7_DEBUG() << "response=" << result;
    return result;
}

QString OperatingSysInfoLinux::unameR()
{
    TMQ7_DEBUG() << "unameR() entered";
    bool ok = false;
    const QString result = runCommand(QStringLiteral("uname"), QStringLiteral("-r"), kUnameR, &ok);
    if (ok)
        TMQ7_DEBUG() << "response=" << result;
    return result;
}

QString OperatingSysInfoLinux::platformVersion()
{
    TMQ7_DEBUG() << "platformVersion() entered";
    m_platformVersion = QLatin1String("");
    const QString kernel = unameV().toLower();
    if (!kernel.contains(QLatin1String("ubuntu"))) {
        m_platformVersion = unameR();
        return m_platformVersion;
    }
    bool ok = false;
    const QString output = runCommand(QStringLiteral("lsb_release"), QStringLiteral("-r"), kLsbRelease, &ok);
    if (!ok)
        return m_platformVersion;
    m_platformVersion = output;
    const QString separator = QStringLiteral(":\t");
    const int colon = m_platformVersion.lastIndexOf(separator);
    if (colon >= 0) {
        m_platformVersion = m_platformVersion.mid(colon + separator.size());
        const int newline = m_platformVersion.lastIndexOf(QLatin1Char('\n'));
        if (newline >= 0)
            m_platformVersion = m_platformVersion.left(newline);
        TMQ7_DEBUG() << "m_platformVersion=" << m_platformVersion;
    }
    return m_platformVersion;
}
