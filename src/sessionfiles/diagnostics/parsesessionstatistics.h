#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// Reads a session's vote-history file (one base input report per line, in
// hexadecimal) and reports received, counted and lost vote records. All the
// work happens in the constructor; the results are the public texts below.
class ParseSessionStatistics : public QObject
{
    Q_OBJECT

public:
    ParseSessionStatistics(const QString &sessionName, const QString &historyFilePath, QString &report,
                           QObject *parent = nullptr);

    QString sessionName;
    QString lossCount;
    QString lostPairs;
    QString countedCount;
    QString receivedAfterStopCount;
    QString receivedCount;
    QString historyFile;

private:
    // One line: true for a vote report (its sequence numbers in `sequences`,
    // in order of first entry); start and stop markers switch `polling`.
    bool classifyReport(const QString &line, bool &polling, QMap<unsigned int, bool> &sequenceCounted,
                        QList<unsigned int> &sequences, QMap<unsigned int, bool> &remotesSeen);
};
