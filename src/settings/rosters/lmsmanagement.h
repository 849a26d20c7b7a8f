#pragma once

#include "settings/rosters/lmsentry.h"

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
    // Parses <coursePath>/<roster file of the type> into the student list.
    // A missing file, or a type whose parser this program lacks, leaves the
    // list empty.
    static void updateLoanClickerStudentList(const QString &coursePath, unsigned int lmsType);
    static QList<LMSEntry> getLoanClickerStudentList();

    // The parser of a type; null for the types not read here yet.
    static IRoster *createRoster(unsigned int lmsType, QObject *parent = nullptr);
};
