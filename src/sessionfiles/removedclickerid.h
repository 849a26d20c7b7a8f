#pragma once

#include <QMap>
#include <QObject>
#include <QString>

// The course's list of remote IDs removed from students
// (SessionData/GradebookRemovedID.csv): one quoted "#<ID>" per line, the ID 8
// to 36 upper-case hexadecimal digits. The gradebook leaves these IDs out of
// its unregistered rows. GUI thread only.
class RemovedClickerID : public QObject
{
    Q_OBJECT

public:
    explicit RemovedClickerID(QObject *parent = nullptr) : QObject(parent) {}
    ~RemovedClickerID() override = default;

    static QString filePath(const QString &courseFolder);

    // Replaces the held list by the file's IDs ("#" + ID as key and value);
    // a missing file gives an empty list.
    QMap<QString, QString> loadRemovedClickerID(const QString &courseFolder);
    // Appends one line for the ID (without "#"), creating the file but not its
    // folder. Returns whether the file was written.
    bool appendRemoteID(const QString &courseFolder, const QString &remoteID);
    // Rewrites the file without the ID's lines, empty lines and repeats.
    // False when the file cannot be read or written.
    bool deleteExistingRemoteID(const QString &courseFolder, const QString &remoteID);

private:
    QMap<QString, QString> m_removed;
};
