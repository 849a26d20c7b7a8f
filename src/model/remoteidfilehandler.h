#pragma once

#include "model/carddata.h"
#include "model/ivoteelement.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// Reader and writer of a course's SessionData/RemoteID.csv: one registration
// per line, "#<remote ID>" and the student ID, both double-quoted. GUI thread
// only; every file operation takes the course folder.
class RemoteIDFileHandler : public QObject
{
    Q_OBJECT
public:
    explicit RemoteIDFileHandler(QObject *parent = nullptr);
    ~RemoteIDFileHandler() override;

    static QString filePath(const QString &courseFolder);
    // One line in the file's form (without line end). Student IDs holding a
    // double quote get it doubled; CR and LF become spaces.
    static QString formatLine(const QString &remoteID, const QString &studentID);
    // Splits one line into (remote ID without "#", lower-case student ID);
    // false for a line with fewer than two fields.
    static bool parseLine(const QString &line, QString *remoteID, QString *studentID);

    void loadRegisteredStudents(const QString &courseFolder);
    void clear();
    void clearRegistrations();
    QString insertStudent(CardData &card);
    bool isRemoteIDRegistered(const QString &remoteID) const;
    bool findStudentByRemoteID(const QString &remoteID, const QString &studentID, bool &sameStudent,
                               CardData &card) const;
    bool getRemoteIDs(const QString &studentID, QStringList &remoteIDs) const;
    // Each returns whether the file was written.
    bool appendRemoteID(const QString &courseFolder, const QClickerID &remoteID, const QString &studentID);
    bool appendRemoteID(const QString &courseFolder, const QMap<QString, QString> &remoteIDToStudent);
    bool deleteExistingRemoteID(const QString &courseFolder, const QClickerID &remoteID, const QString &studentID);
    bool deleteExistingRemoteIDAndAppendNewRemoteID(const QString &courseFolder, const QClickerID &remoteID,
                                                    const QString &studentID);

    QMap<QString, QString> m_remoteIDToStudentMap;
    QMap<QString, QStringList> m_studentRemoteIDsMap;
    QMap<QString, CardData> m_rosterCardMap;

private:
    bool appendLines(const QString &courseFolder, const QStringList &lines);
    bool rewriteWithout(const QString &courseFolder, const QClickerID &remoteID, const QString *appendStudent);
};
