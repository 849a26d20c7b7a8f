#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// Tables of text cells as delimited files: score exports for the LMS imports
// and the older answer-key files. A table is a row map; rows are written in
// ascending key order, the keys themselves never. Files are UTF-8 without a
// byte-order mark, CR LF line ends, written atomically; every writer returns
// false when the file could not be written, leaving an existing file as it was.
class CsvFileHandler : public QObject
{
    Q_OBJECT
public:
    explicit CsvFileHandler(QObject *parent = nullptr);
    ~CsvFileHandler() override;

    // Every cell quoted, inner quotes doubled, cells joined by commas.
    static bool writeOutData(const QString &path, const QMap<int, QStringList> &rows);
    // Cells bare, joined by the separator (a comma when it is empty). A cell
    // holding the separator, a quote, CR or LF is quoted, unless it already
    // is one well-formed quoted field.
    static bool writeOutDataWithoutDoubleQuote(const QString &path, const QMap<int, QStringList> &rows,
                                               const QString &separator);
    // The quoted form of writeOutData() after what the file already holds.
    static bool appendData(const QString &path, const QMap<int, QStringList> &rows);
    // Rows 0, 1, 2... of the file's non-empty lines, cells cut at commas outside
    // quotes (quotes removed, "" read as one quote). Empty cells are dropped.
    // False, with the map untouched, when the file cannot be read.
    static bool readData(const QString &path, QMap<int, QStringList> &rows);

    // The cell rule of writeOutDataWithoutDoubleQuote().
    static QString bareCell(const QString &cell, const QString &separator);
};
