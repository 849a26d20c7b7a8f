#include "services/replylimits.h"

#include "core/tmq7logging.h"

#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

namespace tallomir {

void limitReply(QNetworkReply *reply, const ReplyLimits &limits, const char *client)
{
    if (!reply)
        return;
    const QString name = QString::fromLatin1(client);
    const auto cancel = [reply, name](const QString &why) {
        if (!reply->isRunning())
            return;
        writeErrorLog(
            QtWarningMsg,
            QStringLiteral("%1: the reply from %2 %3; the request is cancelled").arg(name, reply->url().host(), why));
        reply->abort();
    };
    // What the reply holds unread counts too: progress is reported at most
    // every few tenths of a second, and a reply read only at its end would
    // grow past the limit in between.
    const qint64 maxBytes = limits.maxBytes;
    const auto check = [reply, maxBytes, cancel](qint64 received) {
        if (qMax(received, reply->bytesAvailable()) > maxBytes)
            cancel(QStringLiteral("passed %1 bytes").arg(maxBytes));
    };
    // Without a bound on its buffer the reply takes in all the network
    // thread reads while the thread it lives on lags behind: it then holds
    // back readyRead, and an endless reply grows far past the limit before
    // the check below sees it. The bound is well past the limit: the network
    // thread may stop a block short of it and, with nothing read, wait there.
    reply->setReadBufferSize(2 * maxBytes);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [check](qint64 received, qint64) { check(received); });
    QObject::connect(reply, &QIODevice::readyRead, reply, [check] { check(0); });
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    const int maxMs = limits.maxMs;
    QObject::connect(timer, &QTimer::timeout, reply,
                     [cancel, maxMs] { cancel(QStringLiteral("took more than %1 ms").arg(maxMs)); });
    QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    timer->start(maxMs);
}

} // namespace tallomir
