/*
 * Replays a session's vote history line by line and turns it into counts and a text report. The
 * constructor drives it: each line goes to classifyReport(), which decodes the hexadecimal text,
 * follows the start and stop markers and hands back the sequence numbers of a vote report. The
 * constructor then compares those numbers with the last one seen to find jumps. The polling flag
 * and the set of remotes already seen live in the constructor and are passed by reference, so
 * their state carries from line to line and the lines must be read in file order.
 */
#include "sessionfiles/diagnostics/parsesessionstatistics.h"

#include "core/tmq7logging.h"

#include <QFile>
#include <QTextStream>

namespace {

// Two hexadecimal digits per byte, from the start of the line; anything that
// is not a hexadecimal digit is skipped, a last odd digit dropped.
QByteArray decodeHexLine(const QString &line)
{
    QByteArray bytes;
    bytes.reserve(line.size() / 2);
    // Holds the first digit of a pair until its partner arrives; -1 means no digit is waiting. "4
    // 1A" gives the single byte 0x41, since the space is skipped and the A has no partner.
    int high = -1;
    for (const QChar c : line) {
        const ushort u = c.unicode();
        int value = -1;
        if (u >= '0' && u <= '9')
            value = u - '0';
        else if (u >= 'a' && u <= 'f')
            value = u - 'a' + 10;
        else if (u >= 'A' && u <= 'F')
            value = u - 'A' + 10;
        if (value < 0)
            continue;
        if (high < 0) {
            high = value;
        } else {
            bytes.append(char((high << 4) | value));
            high = -1;
        }
    }
    return bytes;
}

// Goes through unsigned char because char may be signed: 0xAA would otherwise turn negative and
// match none of the marker comparisons.
unsigned int byteAt(const QByteArray &bytes, int index)
{
    return static_cast<unsigned char>(bytes.at(index));
}

} // namespace

ParseSessionStatistics::ParseSessionStatistics(const QString &name, const QString &historyFilePath, QString &report,
                                               QObject *parent)
    : QObject(parent)
{
    bool polling = false;
    QMap<unsigned int, bool> remotesSeen;
    QMap<QString, bool> lossPairs;
    unsigned int losses = 0;
    unsigned int counted = 0;
    unsigned int receivedAfterStop = 0;
    unsigned int received = 0;
    unsigned int last = 0;
    unsigned int voteReportsSeen = 0;
    QString previousLine;
    unsigned int lineNumber = 0;

    QFile file(historyFilePath);
    if (!historyFilePath.isEmpty() && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream stream(&file);
        QList<unsigned int> sequences;
        while (!stream.atEnd()) {
            const QString line = stream.readLine();
            ++lineNumber;
            // Fresh for each line, unlike remotesSeen, which has to last for the whole polling
            // period.
            QMap<unsigned int, bool> sequenceCounted;
            if (classifyReport(line, polling, sequenceCounted, sequences, remotesSeen)) {
                // One round per distinct sequence number in the report, so two entries sharing a
                // number count as one received record.
                for (const unsigned int s : qAsConst(sequences)) {
                    ++received;
                    if (!polling)
                        ++receivedAfterStop;
                    if (sequenceCounted.value(s, false))
                        ++counted;
                    // The first vote report has nothing to be compared with. After that a number
                    // may repeat or rise by one; last 5 followed by 7 is a loss. A jump adds one
                    // to losses however wide it is.
                    if (voteReportsSeen > 0 && s != last + 1 && s != last) {
                        // Sequence numbers are one byte, so 0 after 255 is the normal next step.
                        const bool wrap = s == 0 && last == 255;
                        const bool repeated = line == previousLine;
                        if (!wrap && !repeated) {
                            ++losses;
                            writeLogDump(
                                QtDebugMsg, QMessageLogContext(),
                                QStringLiteral("ParseSessionStatistics(): loss of vote --lastSequenceNumber=%1, "
                                               "sequenceNumber=%2, rawLineNum=%3")
                                    .arg(last)
                                    .arg(s)
                                    .arg(lineNumber));
                            // The map keeps each pair once and sorts them as text, so "(10,12)"
                            // comes before "(9,11)" and the list can be shorter than the loss
                            // count.
                            lossPairs.insert(QStringLiteral("(%1,%2)").arg(last).arg(s), true);
                        }
                    }
                    last = s;
                }
                ++voteReportsSeen;
            }
            // Set for every line, so a repeat is recognised only when the identical line comes
            // directly before.
            previousLine = line;
            TMQ7_DEBUG() << line;
        }
        file.close();
    }

    sessionName = name.contains(QLatin1String(".hex")) ? name.left(name.size() - 4) : name;
    lossCount = QString::number(losses);
    QString pairsForReport;
    for (auto it = lossPairs.constBegin(); it != lossPairs.constEnd(); ++it) {
        lostPairs += QLatin1Char(' ') + it.key() + QLatin1Char(',');
        pairsForReport += QLatin1Char(' ') + it.key();
    }
    countedCount = QString::number(counted);
    receivedAfterStopCount = QString::number(receivedAfterStop);
    receivedCount = QString::number(received);
    historyFile = historyFilePath;

    // Appends to the caller's text; what it already holds stays in front.
    report += QStringLiteral("Total Losses of Votes: ") + lossCount + QStringLiteral("\n\n");
    report += QStringLiteral("Sequence Number of Lost Votes: ") + pairsForReport + QStringLiteral("\n\n");
    report += QStringLiteral("Total Counted Vote Records: ") + countedCount + QStringLiteral("\n\n");
    report += QStringLiteral("Total Received Vote Records: ") + receivedCount + QStringLiteral("\n\n");
    report += QStringLiteral("Session Received Vote History File: ") + historyFile;
}

bool ParseSessionStatistics::classifyReport(const QString &line, bool &polling,
                                            QMap<unsigned int, bool> &sequenceCounted, QList<unsigned int> &sequences,
                                            QMap<unsigned int, bool> &remotesSeen)
{
    if (line.isEmpty())
        return false;
    sequences.clear();
    const QByteArray bytes = decodeHexLine(line);
    // The marker bytes and the length byte at index 3 must exist before they are read.
    if (bytes.size() < 4)
        return false;
    const unsigned int b0 = byteAt(bytes, 0);
    const unsigned int b1 = byteAt(bytes, 1);
    const unsigned int b2 = byteAt(bytes, 2);
    if (b0 == 0x01 && b1 == 0x11 && b2 == 0xAA) {
        polling = true;
        // A new start lets every remote be counted again.
        remotesSeen.clear();
        return false;
    }
    if (b0 == 0x01 && b1 == 0x12 && b2 == 0xAA) {
        polling = false;
        return false;
    }
    if (b0 != 0x02 || b1 != 0x30)
        return false;
    const int n = static_cast<int>(byteAt(bytes, 3));
    if (bytes.size() < n + 4)
        return false;
    // A single entry starting with 0x86 is no vote.
    if (n == 5 && byteAt(bytes, 4) == 0x86)
        return false;
    // Entries are five bytes long and begin after the four header bytes. With n = 10 they start at
    // 4 and 9, their sequence numbers are at 8 and 13, and the remote is the three bytes before
    // each of those, high byte first.
    for (int k = 0; k < n / 5; ++k) {
        const int at = 4 + 5 * k;
        const unsigned int s = byteAt(bytes, at + 4);
        if (!sequences.contains(s))
            sequences.append(s);
        const unsigned int remote =
            (byteAt(bytes, at + 1) << 16) | (byteAt(bytes, at + 2) << 8) | byteAt(bytes, at + 3);
        // A remote is counted once per polling period; later entries from it, and entries outside
        // polling, are received but not counted.
        if (polling && !remotesSeen.contains(remote)) {
            sequenceCounted.insert(s, true);
            remotesSeen.insert(remote, true);
        } else {
            sequenceCounted.insert(s, false);
        }
    }
    return true;
}
