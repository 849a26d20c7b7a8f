/*
 * Converts a CSV session log into session files beside it. The log's lines are sorted by how they
 * begin into question, time, answer, response and vote rows, and ClsXml builds the document from
 * these and receives both output paths.
 */
#include "sessionfiles/csvprocessingthread.h"

#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "sessionfiles/clsxml.h"

#include <QDomDocument>
#include <QStringList>

CsvProcessingThread::CsvProcessingThread(QObject *, QObject *parent) : QThread(parent) {}

// Swaps the final ".csv", in any letter case, for the suffix: "a.CSV" with ".xml" gives "a.xml".
// Any other ending gives a null string, which the caller takes as a refusal.
QString CsvProcessingThread::siblingPath(const QString &csvFilePath, const QString &suffix)
{
    const QString ending = QStringLiteral(".csv");
    if (!csvFilePath.endsWith(ending, Qt::CaseInsensitive))
        return QString();
    return csvFilePath.left(csvFilePath.size() - ending.size()) + suffix;
}

bool CsvProcessingThread::convertCsvToXml(const QString &csvFilePath)
{
    const QString logPath = csvFilePath.trimmed();
    const QString xmlPath = siblingPath(logPath, QStringLiteral(".xml"));
    // Needs no check of its own, as it comes from the same ending test as xmlPath.
    const QString rawPath = siblingPath(logPath, QStringLiteral(".raw"));
    // Only the final ending changes, so the session files never land on the log itself.
    if (xmlPath.isEmpty()) {
        TMQ7_DEBUG() << "not a CSV log:" << logPath;
        return false;
    }

    ClsXml writer;
    QDomDocument document;
    // QDomElement is a handle to a shared node, so what formatRootNode() sets through its by-value
    // parameter shows up in this root.
    QDomElement root = document.createElement(QStringLiteral("ssn"));
    writer.formatNamingConvention(document);

    QString text;
    if (!tallomir::readTextFile(logPath, &text)) {
        TMQ7_DEBUG() << "cannot read" << logPath;
        return false;
    }
    document.appendChild(root);

    const QChar quote(QLatin1Char('"'));
    const QChar comma(QLatin1Char(','));
    QStringList questionRow, startRow, stopRow, correctRow, responseRows, voteRows;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        // Splitting at LF leaves the CR of a CR LF line end in place; trimming removes it.
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QStringLiteral("Scoring"))) {
            writer.formatRootNode(root, line, QString(), QString(), logPath, QString(), false, QString(), QString());
            continue;
        }
        QString plain = line;
        plain.remove(quote);
        // The prefixes are tested on the line with its quotes still in, but the stored rows have
        // none. A repeated question, time or answer line replaces the earlier one, while response
        // and vote lines pile up in file order.
        if (line.startsWith(QStringLiteral("Question")))
            questionRow = plain.split(comma);
        else if (line.startsWith(QStringLiteral("Start Time")))
            startRow = plain.split(comma);
        else if (line.startsWith(QStringLiteral("Stop Time")))
            stopRow = plain.split(comma);
        else if (line.startsWith(QStringLiteral("Correct Answer")))
            correctRow = plain.split(comma);
        else if (line.startsWith(QStringLiteral("Response")))
            responseRows.append(plain);
        else if (line.startsWith(QLatin1Char('#')))
            voteRows.append(plain);
    }

    // Rows the log did not contain go in as empty lists, and the writer's result becomes this
    // method's own.
    return writer.formatPollingAndVotes(document, root, questionRow, QString(), startRow, stopRow, correctRow,
                                        responseRows, voteRows, xmlPath, rawPath, QString(), QStringList());
}
