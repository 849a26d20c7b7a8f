#pragma once

#include "lmspeer.h"

#include <QNetworkReply>
#include <QObject>
#include <QStringList>

class HttpCommunication;

// Stands in for a connector: the two slots the transport delivers to, with
// what the transport showed when each ran.
class ConnectorSlots : public QObject
{
    Q_OBJECT
public:
    explicit ConnectorSlots(HttpCommunication *transport = nullptr) : m_transport(transport) {}

    QStringList finished;
    QList<QNetworkReply::NetworkError> errorCodes;
    QStringList errorTexts;
    QStringList statusTextsAtError;
    QList<int> statusCodesAtError;

public slots:
    void requestFinished(QString data) { finished.append(data); }
    void requestFinishedWithErr(QNetworkReply::NetworkError code, QString text);

private:
    HttpCommunication *m_transport;
};

// Trusts the peer's CA through the extra-CA setting. False when that failed.
bool trustPeer(const LmsPeer &peer);
