// A secret service for tests on the session bus it is started under: it
// takes the name org.freedesktop.secrets and holds every call it gets,
// unanswered, as a keyring waiting for a password nobody types.
//
// Usage: tm_secretservicepeer
// Prints "ready\n" once it owns the name, and "call <member> <path>\n" for
// every call as it arrives. Commands on stdin, one a line:
//   fail    answers every held call, and every later one, with an error
//   answer  answers them as an empty, unlocked keyring does (a read finds
//           nothing, a write is taken, a removal finds nothing)
// End of stdin ends it.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QList>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

// The (oayays) of the protocol: a secret with its session.
struct Secret
{
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

// The order of the fields is the wire format: o, ay, ay, s. QtDBus derives the type's signature
// from what is streamed here, so this operator and the one below must change together.
QDBusArgument &operator<<(QDBusArgument &argument, const Secret &secret)
{
    argument.beginStructure();
    argument << secret.session << secret.parameters << secret.value << secret.contentType;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, Secret &secret)
{
    argument.beginStructure();
    argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    argument.endStructure();
    return argument;
}

} // namespace

// The macro specializes a Qt template and has to stand at global scope, which is why the unnamed
// namespace is closed and opened again around it.
Q_DECLARE_METATYPE(Secret)

namespace {

// These paths are only handed out in replies. No object is made for them, since Service takes the
// calls for every path below "/".
const QString kSession = QStringLiteral("/org/freedesktop/secrets/session/s1");
const QString kCollection = QStringLiteral("/org/freedesktop/secrets/collection/login");
const QString kItem = QStringLiteral("/org/freedesktop/secrets/collection/login/1");

// Flushes each line, because stdout is usually block-buffered when it is a pipe and the reader
// would otherwise wait for "ready".
void say(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Receives the calls as raw messages, whatever their path and interface. m_mode decides whether a
// new call is answered at once or joins m_held, which only setMode() empties.
class Service : public QDBusVirtualObject
{
public:
    enum Mode { Hold, Answer };

    QString introspect(const QString &) const override { return QString(); }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        say("call " + message.member().toUtf8() + ' ' + message.path().toUtf8());
        if (m_mode == Hold) {
            // Marks that the reply comes later. Returning true tells QtDBus the message is
            // handled; false would make it send an error on its own, and the caller would no
            // longer be waiting.
            message.setDelayedReply(true);
            m_held.append(message);
            return true;
        }
        connection.send(answerTo(message));
        return true;
    }

    // Replies to the calls held so far, in order of arrival; failHeld concerns these alone, and
    // calls that come later go by m_mode. Switching to Hold also releases what was held before and
    // starts collecting anew.
    void setMode(Mode mode, bool failHeld, const QDBusConnection &connection)
    {
        m_mode = mode;
        const QList<QDBusMessage> held = m_held;
        m_held.clear();
        for (const QDBusMessage &message : held)
            connection.send(failHeld ? message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                                                QStringLiteral("the keyring gave up"))
                                     : answerTo(message));
    }

private:
    // Picks the reply by member name only. Nothing is stored, so a CreateItem succeeds and a later
    // SearchItems still finds nothing. The types must match the protocol's signatures exactly, as
    // clients unpack replies by them.
    static QDBusMessage answerTo(const QDBusMessage &message)
    {
        const QString member = message.member();
        // An object path can't be empty, so the protocol uses "/" to say that no prompt is needed.
        const QDBusObjectPath none(QStringLiteral("/"));
        if (member == QLatin1String("GetAll"))
            return message.createReply(QVariant::fromValue(QVariantMap()));
        // QDBusVariant gives the reply the signature "v"; the bare list would go out as "ao".
        if (member == QLatin1String("Get"))
            return message.createReply(
                QVariant::fromValue(QDBusVariant(QVariant::fromValue(QList<QDBusObjectPath>()))));
        if (member == QLatin1String("OpenSession")) {
            // A client that first asks for an encrypted session is turned down here and can ask
            // again with "plain", where secrets cross the bus unencrypted. A call without
            // arguments yields an empty string and is turned down too.
            if (message.arguments().value(0).toString() != QLatin1String("plain"))
                return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                                                QStringLiteral("plain only"));
            return message.createReply(
                {QVariant::fromValue(QDBusVariant(QString())), QVariant::fromValue(QDBusObjectPath(kSession))});
        }
        // The two lists are the unlocked and the locked matches; with both empty the client has
        // nothing to unlock.
        if (member == QLatin1String("SearchItems"))
            return message.createReply(
                {QVariant::fromValue(QList<QDBusObjectPath>()), QVariant::fromValue(QList<QDBusObjectPath>())});
        if (member == QLatin1String("Unlock"))
            return message.createReply({QVariant::fromValue(QList<QDBusObjectPath>()), QVariant::fromValue(none)});
        if (member == QLatin1String("ReadAlias"))
            return message.createReply(QVariant::fromValue(QDBusObjectPath(kCollection)));
        if (member == QLatin1String("CreateItem"))
            return message.createReply({QVariant::fromValue(QDBusObjectPath(kItem)), QVariant::fromValue(none)});
        if (member == QLatin1String("GetSecrets"))
            return message.createReply(QVariant::fromValue(QMap<QDBusObjectPath, Secret>()));
        return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), member);
    }

    Mode m_mode = Hold;
    QList<QDBusMessage> m_held;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // QtDBus can marshal Secret and the map holding it only after they are registered, so this
    // precedes the first call.
    qDBusRegisterMetaType<Secret>();
    qDBusRegisterMetaType<QList<QDBusObjectPath>>();
    qDBusRegisterMetaType<QMap<QDBusObjectPath, Secret>>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return 2;
    Service service;
    // The object is in place before the name is taken, so a client that sees the name can already
    // call it. If another program owns the name, the exit code is 4; 2 and 3 mark the earlier
    // steps.
    if (!bus.registerVirtualObject(QStringLiteral("/"), &service, QDBusConnection::SubPath))
        return 3;
    if (!bus.registerService(QStringLiteral("org.freedesktop.secrets")))
        return 4;
    say("ready");

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // At the end of input the descriptor stays readable, so the notifier is switched off to
        // keep it from firing until the loop has ended. A read error ends the program in the same
        // way.
        if (got <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        // One read may bring part of a command or several: after "ans" and then "wer\nfail\n", the
        // loop below runs "answer" and "fail". An unfinished line waits in pending for the next
        // read.
        pending.append(buffer, static_cast<int>(got));
        int end = 0;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray command = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (command == "answer")
                service.setMode(Service::Answer, false, bus);
            else if (command == "fail")
                service.setMode(Service::Answer, true, bus);
            else if (command == "hold")
                service.setMode(Service::Hold, false, bus);
        }
    });
    return app.exec();
}
