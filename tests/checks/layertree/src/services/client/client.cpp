#include "services/client/client.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

void Client::get(const QString &url, std::function<void(QNetworkReply::NetworkError)> done)
{
    static QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(url)));
    QObject::connect(reply, &QNetworkReply::finished, [reply, done] { done(reply->error()); });
}
