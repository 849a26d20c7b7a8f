#pragma once

#include <QMap>
#include <QObject>
#include <QString>

// The stored-data key table: twenty key texts (UUID texts) under the index
// texts "1" to "20", shared by every object and filled once at start-up from
// the section StoredDataKeys of global_config.xml. Installations that share
// data must be given the same texts.
class SchoolCryptKey : public QObject
{
    Q_OBJECT
public:
    explicit SchoolCryptKey(QObject *parent = nullptr);

    // The key text under the index, exactly as given; empty for any other index.
    QString getKey(const QString &index) const;

    // Fills the table from global_config.xml. A file that parses but holds no
    // section gets one with twenty new random texts, marked generated; a file
    // that cannot be read or parsed gives no keys. Key texts found in the file
    // are never changed; a missing or malformed element gives the empty text.
    static void loadTable();
    // True while the keys in use come from a section marked generated.
    static bool isGenerated();
    // Replaces the table (tests; the program only loads it).
    static void setTable(const QMap<QString, QString> &keys, bool generated = false);

    static QString sectionName();
    static constexpr int kKeyCount = 20;
};
