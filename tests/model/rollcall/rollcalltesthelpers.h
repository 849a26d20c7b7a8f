/*
 * Gives the roll call tests a recorder that turns registration callbacks into short strings, and
 * helpers that write and read the remote ID file byte for byte. A test drives a model, then
 * compares the strings taken from the recorder with the expected sequence.
 */
#pragma once

#include "model/ivoteevents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <mutex>

namespace rollcalltest {

// Records registration reports in the order they are made, from any thread:
// "+CODE@REMOTE" for a registration, "-REMOTE" for an unregistration,
// "?CODE@REMOTE" for a capture.
class ReportLog : public IVoteEvents
{
public:
    // Poll events are ignored, so the log holds registration traffic alone.
    void voteAnswerReceived(const QString &, bool, int) override {}
    void voteStarted() override {}
    void voteStopping() override {}
    void voteStopped() override {}
    void registerRemote(const QString &code, const QString &clickerID) override
    {
        std::lock_guard<std::mutex> l(m);
        // Both values go in through one arg() call, so a % in the code is not taken for a marker.
        reports << QStringLiteral("+%1@%2").arg(code, clickerID);
    }
    void unregisterRemote(const QString &clickerID) override
    {
        std::lock_guard<std::mutex> l(m);
        reports << QStringLiteral("-%1").arg(clickerID);
    }
    void captureRemoteID(const QString &code, const QString &clickerID) override
    {
        std::lock_guard<std::mutex> l(m);
        reports << QStringLiteral("?%1@%2").arg(code, clickerID);
    }

    QStringList take()
    {
        std::lock_guard<std::mutex> l(m);
        // Emptying the list here lets the next check see just what was reported since.
        QStringList out = reports;
        reports.clear();
        return out;
    }

private:
    std::mutex m;
    QStringList reports;
};

inline QString remoteIDFile(const QString &course)
{
    return course + QStringLiteral("/SessionData/RemoteID.csv");
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace rollcalltest
