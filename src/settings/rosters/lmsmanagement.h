#pragma once

#include "settings/rosters/lmsentry.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class IRoster;

// The roster-file service of a course: which file holds the roster of an LMS
// type, and the students of that file. GUI thread only.
class LMSManagement : public QObject
{
    Q_OBJECT

public:
    explicit LMSManagement(QObject *parent = nullptr) : QObject(parent) {}

    // Roster file name of an LMS type (1 "roster.txt" ... 7
    // "sakaigradebook.csv"); empty for any other type.
    static QString getFileName(unsigned int type);
    // Display name of an LMS type (1 "General" ... 7 "Sakai"); empty for any
    // other type.
    static QString convertToLongQString(const unsigned int &type);
    // True when the roster file of the type is not in the course folder.
    static bool rosterFileMissing(unsigned int type, const QString &courseFolder);
    // The roster service of the course for an LMS type: for the General type
    // (1) the one service, read on first use and again whenever the course
    // folder or its roster.txt changes; null for the other types, whose
    // rosters are not read here yet.
    static LMSManagement *getInstance(unsigned int lmsType, const QString &coursePath);
    // The students of the service's roster file; empty without the file.
    const QList<LMSEntry> &getEntries() const { return m_entries; }
    // Parses <coursePath>/<roster file of the type> into the student list.
    // A missing file, or a type whose parser this program lacks, leaves the
    // list empty.
    static void updateLoanClickerStudentList(const QString &coursePath, unsigned int lmsType);
    static QList<LMSEntry> getLoanClickerStudentList();
    // Removes one student from the course's General roster.txt: the first
    // line whose student ID equals studentId, or, only when no line has that
    // ID, the first whose last and first names equal the given ones (all
    // without regard to case). Other lines keep their bytes. False for other
    // types, when no line matched or when the file could not be written.
    static bool deleteStudentFromRoster(const QString &coursePath, const QString &studentId, const QString &lastName,
                                        const QString &firstName, unsigned int lmsType);

    // The parser of a type; null for the types not read here yet.
    static IRoster *createRoster(unsigned int lmsType, QObject *parent = nullptr);

private:
    void reload(unsigned int lmsType, const QString &coursePath);

    QString m_coursePath;
    QByteArray m_rosterBytes; // the file as last parsed, to see a change
    bool m_read = false;
    QList<LMSEntry> m_entries;
};
