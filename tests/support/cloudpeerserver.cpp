// The cloud test peer as a process of its own, for tests whose process has
// no application object between runs of the program (the in-process peer
// needs an event loop of its own beside the program's).
//
// Usage: tm_cloudpeer_server <log file>
// On start it prints "<port> <CA file>\n" to stdout. Each line on stdin is
// one JSON command:
//   {"account":{"email":..,"password":..,"userId":..,"secKey":..}}
//   {"course":{"id":..,"object":{..}}}
//   {"answers":[..]}   the answers the latest question gets from now on
//   {"reply":{"method":..,"path":..,"status":N,"body":..}}
//                      answers every matching request (path without query)
// and is acknowledged with "ok\n" once applied. Every request is appended
// to the log file as one JSON line as it arrives. End of stdin ends it.
#include "cloudpeer.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

QString lastSegment(const QByteArray &target)
{
    const QByteArray path = target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
    return QString::fromUtf8(path.mid(path.lastIndexOf('/') + 1));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QFile log(QString::fromLocal8Bit(argv[1]));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return 3;

    CloudPeer peer;
    peer.setServiceEnabled(true);
    if (!peer.start())
        return 4;

    QUuid latestQuestion;
    QObject::connect(&peer, &CloudPeer::requestReceived, [&](const CloudPeer::Request &r) {
        const bool questionCreated = r.method == "PUT" && r.target.startsWith("/quesla/v7/question/") &&
                                     !r.target.startsWith("/quesla/v7/question/end/");
        if (questionCreated) {
            latestQuestion = QUuid(lastSegment(r.target));
            peer.setAnswers(latestQuestion, QJsonArray());
        }
        QJsonObject line{{QStringLiteral("method"), QString::fromLatin1(r.method)},
                         {QStringLiteral("target"), QString::fromUtf8(r.target)},
                         {QStringLiteral("checked"), r.checked},
                         {QStringLiteral("signatureOk"), r.signatureOk},
                         {QStringLiteral("bodySize"), r.body.size()},
                         {QStringLiteral("bodyHead"), QString::fromLatin1(r.body.left(8).toBase64())},
                         {QStringLiteral("clientTag"), QString::fromUtf8(r.header("Client-Tag"))}};
        if (!r.body.isEmpty() && r.body.size() < 4096 && (r.body.startsWith('{') || r.body.startsWith('[')))
            line.insert(QStringLiteral("body"), QJsonDocument::fromJson(r.body).object());
        log.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        log.flush();
    });

    std::printf("%d %s\n", int(peer.serverPort()), QFile::encodeName(peer.caFile()).constData());
    std::fflush(stdout);

    QByteArray input;
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            commands.setEnabled(false);
            app.quit();
            return;
        }
        input.append(buffer, int(n));
        int end;
        while ((end = input.indexOf('\n')) >= 0) {
            const QJsonObject command = QJsonDocument::fromJson(input.left(end)).object();
            input.remove(0, end + 1);
            if (command.contains(QStringLiteral("account"))) {
                const QJsonObject a = command.value(QStringLiteral("account")).toObject();
                peer.addAccount(a.value(QStringLiteral("email")).toString(),
                                a.value(QStringLiteral("password")).toString(),
                                QUuid(a.value(QStringLiteral("userId")).toString()),
                                QUuid(a.value(QStringLiteral("secKey")).toString()));
            } else if (command.contains(QStringLiteral("course"))) {
                const QJsonObject c = command.value(QStringLiteral("course")).toObject();
                peer.addCourse(c.value(QStringLiteral("id")).toString(), c.value(QStringLiteral("object")).toObject());
            } else if (command.contains(QStringLiteral("reply"))) {
                const QJsonObject r = command.value(QStringLiteral("reply")).toObject();
                CloudPeer::Reply reply;
                reply.method = r.value(QStringLiteral("method")).toString().toLatin1();
                reply.pathContains = r.value(QStringLiteral("path")).toString().toUtf8();
                reply.status = r.value(QStringLiteral("status")).toInt(200);
                reply.body = r.value(QStringLiteral("body")).toString().toUtf8();
                reply.keep = true;
                peer.addReply(reply);
            } else if (command.contains(QStringLiteral("answers"))) {
                peer.setAnswers(latestQuestion, command.value(QStringLiteral("answers")).toArray());
            } else {
                std::printf("bad command\n");
                std::fflush(stdout);
                continue;
            }
            std::printf("ok\n");
            std::fflush(stdout);
        }
    });
    return app.exec();
}
