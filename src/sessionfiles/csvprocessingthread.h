#pragma once

#include <QString>
#include <QThread>

// Converter of an older CSV session log into a session file. Never run as a
// thread: the conversion is the static convertCsvToXml, called directly.
class CsvProcessingThread : public QThread
{
    Q_OBJECT
public:
    CsvProcessingThread(QObject *owner, QObject *parent);

    // Reads the log and writes the session file and its copy beside it
    // (<name>.xml and <name>.raw). False when the log cannot be read, its name
    // does not end in ".csv" or the writer fails.
    static bool convertCsvToXml(const QString &csvFilePath);

    // The log's path with its final ".csv" (any letter case) replaced by
    // suffix; empty when the name does not end in ".csv".
    static QString siblingPath(const QString &csvFilePath, const QString &suffix);

protected:
    void run() override {}
};
