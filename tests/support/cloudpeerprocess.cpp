#include "cloudpeerprocess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef TM_CLOUDPEER_SERVER
#error "TM_CLOUDPEER_SERVER names the peer executable"
#endif

namespace {

// Reads and drops what the peer writes until its output closes (true) or
// the time is out.
bool outputEnds(int fd, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (fd >= 0) {
        const int left = timeoutMs - int(clock.elapsed());
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, left);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char chunk[1024];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
    }
    return false;
}

} // namespace

CloudPeerProcess::CloudPeerProcess() = default;

CloudPeerProcess::~CloudPeerProcess()
{
    stop();
    if (!m_logDir.isEmpty())
        QDir(m_logDir).removeRecursively();
}

bool CloudPeerProcess::start()
{
    // A write after the peer ended fails instead of ending the test.
    signal(SIGPIPE, SIG_IGN);
    char dirTemplate[] = "/tmp/tm-cloudpeer-XXXXXX";
    if (!mkdtemp(dirTemplate))
        return false;
    m_logDir = QString::fromLocal8Bit(dirTemplate);
    m_logFile = m_logDir + QStringLiteral("/requests.jsonl");
    int toChild[2];
    int fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0)
        return false;
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return false;
    }
    const QByteArray program = TM_CLOUDPEER_SERVER;
    const QByteArray log = QFile::encodeName(m_logFile);
    m_pid = fork();
    if (m_pid == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        execl(program.constData(), program.constData(), log.constData(), static_cast<char *>(nullptr));
        _exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    m_in = toChild[1];
    m_out = fromChild[0];
    if (m_pid < 0) {
        stop();
        return false;
    }
    const QList<QByteArray> first = readLine(30000).split(' ');
    if (first.size() != 2)
        return false;
    m_port = quint16(first.at(0).toUInt());
    m_caFile = QFile::decodeName(first.at(1));
    return m_port != 0 && QFile::exists(m_caFile);
}

void CloudPeerProcess::stop()
{
    if (m_in >= 0) {
        ::close(m_in);
        m_in = -1;
    }
    if (m_pid > 0) {
        // The peer ends at the end of its input; its output then closes.
        if (!outputEnds(m_out, 10000))
            kill(m_pid, SIGKILL);
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
    }
    if (m_out >= 0) {
        ::close(m_out);
        m_out = -1;
    }
}

QByteArray CloudPeerProcess::readLine(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    int end;
    while ((end = m_buffer.indexOf('\n')) < 0) {
        const int left = timeoutMs - int(clock.elapsed());
        if (left <= 0 || m_out < 0)
            return QByteArray();
        pollfd p{m_out, POLLIN, 0};
        const int ready = ::poll(&p, 1, left);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return QByteArray();
        char chunk[1024];
        const ssize_t n = ::read(m_out, chunk, sizeof chunk);
        if (n <= 0)
            return QByteArray();
        m_buffer.append(chunk, int(n));
    }
    const QByteArray line = m_buffer.left(end);
    m_buffer.remove(0, end + 1);
    return line;
}

bool CloudPeerProcess::command(const QJsonObject &command)
{
    if (m_in < 0)
        return false;
    const QByteArray line = QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n';
    qsizetype written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(m_in, line.constData() + written, size_t(line.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return readLine(10000) == "ok";
}

bool CloudPeerProcess::addAccount(const QString &email, const QString &password, const QUuid &userId,
                                  const QUuid &secKey)
{
    return command({{QStringLiteral("account"), QJsonObject{{QStringLiteral("email"), email},
                                                            {QStringLiteral("password"), password},
                                                            {QStringLiteral("userId"), userId.toString()},
                                                            {QStringLiteral("secKey"), secKey.toString()}}}});
}

bool CloudPeerProcess::addCourse(const QString &id, const QJsonObject &course)
{
    return command(
        {{QStringLiteral("course"), QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("object"), course}}}});
}

bool CloudPeerProcess::setAnswers(const QJsonArray &answers)
{
    return command({{QStringLiteral("answers"), answers}});
}

bool CloudPeerProcess::addReply(const QByteArray &method, const QByteArray &pathContains, int status,
                                const QByteArray &body)
{
    return command({{QStringLiteral("reply"), QJsonObject{{QStringLiteral("method"), QString::fromLatin1(method)},
                                                          {QStringLiteral("path"), QString::fromUtf8(pathContains)},
                                                          {QStringLiteral("status"), status},
                                                          {QStringLiteral("body"), QString::fromUtf8(body)}}}});
}

QList<CloudPeerProcess::Request> CloudPeerProcess::requests() const
{
    QList<Request> list;
    QFile file(m_logFile);
    if (!file.open(QIODevice::ReadOnly))
        return list;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.isEmpty())
            continue;
        Request r;
        r.method = o.value(QStringLiteral("method")).toString().toLatin1();
        r.target = o.value(QStringLiteral("target")).toString();
        r.checked = o.value(QStringLiteral("checked")).toBool();
        r.signatureOk = o.value(QStringLiteral("signatureOk")).toBool();
        r.bodySize = o.value(QStringLiteral("bodySize")).toInt();
        r.bodyHead = QByteArray::fromBase64(o.value(QStringLiteral("bodyHead")).toString().toLatin1());
        r.clientTag = o.value(QStringLiteral("clientTag")).toString();
        r.body = o.value(QStringLiteral("body")).toObject();
        list << r;
    }
    return list;
}
