#pragma once

#include <QNetworkReply>
#include <QString>

#include <functional>

// Does the HTTP for the layers above.
class Client
{
public:
    void get(const QString &url, std::function<void(QNetworkReply::NetworkError)> done);
};
