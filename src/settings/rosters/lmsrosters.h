#pragma once

#include "settings/rosters/iroster.h"

#include <QStringList>

// The parsers of the roster files that the LMSs export (and that the LMS
// connectors write). Each takes its header line by the column names and
// gives, for every student line after it, last name, first name, student ID
// (lower-cased) and the LMS's own texts; blank lines give nothing.
// Fields are split honouring double quotes, also after blanks.

// ANGEL (gradebook.csv): header with a "Name" or "Login Name" column; the
// name is one quoted "Last, First" field.
class RosterAngel : public IRoster
{
    Q_OBJECT
public:
    explicit RosterAngel(QObject *parent = nullptr) : IRoster(parent) {}
    QStringList parseLine(const QString &line) override;

private:
    bool headerSeen = false;
    int nameColumn = -1;
    int loginColumn = -1;
};

// Blackboard Learn (gb_export.csv): the first non-blank line is the header;
// "Last Name", "First Name" and "Username" columns.
class RosterBlackBoard : public IRoster
{
    Q_OBJECT
public:
    explicit RosterBlackBoard(QObject *parent = nullptr) : IRoster(parent) {}
    QStringList parseLine(const QString &line) override;

private:
    bool headerSeen = false;
    int lastColumn = -1;
    int firstColumn = -1;
    int userColumn = -1;
};

// Canvas (roster_canvas.csv): quoted "Last, First" in "Student"; the student
// ID is "SIS Login ID", or "ID" when the global fillSISID option is on; the
// fourth text is the Canvas ID, the fifth (fillSISID only) "SIS User ID".
// Lines starting with a blank (the "Points Possible" line) are skipped.
class RosterCanvas : public IRoster
{
    Q_OBJECT
public:
    explicit RosterCanvas(QObject *parent = nullptr);
    // For tests and callers that already know the option.
    RosterCanvas(bool fillSisId, QObject *parent);
    QStringList parseLine(const QString &line) override;

private:
    bool fillSisId;
    bool headerSeen = false;
    int studentColumn = -1;
    int idColumn = -1;
    int sisUserColumn = -1;
    int sisLoginColumn = -1;
};

// Desire2Learn (gradesexport.csv): "Last Name", "First Name", "Username"
// (the student ID) and "Identifier".
class RosterDesire2Learn : public IRoster
{
    Q_OBJECT
public:
    explicit RosterDesire2Learn(QObject *parent = nullptr) : IRoster(parent) {}
    QStringList parseLine(const QString &line) override;

private:
    bool headerSeen = false;
    int lastColumn = -1;
    int firstColumn = -1;
    int userColumn = -1;
    int identifierColumn = -1;
};

// Moodle (MoodleRoster.txt, tab-separated): "Surname" or "Lastname", "First
// name", "Email address" (the student ID) and "Internal ID".
class RosterMoodle : public IRoster
{
    Q_OBJECT
public:
    explicit RosterMoodle(QObject *parent = nullptr) : IRoster(parent) {}
    QStringList parseLine(const QString &line) override;

private:
    bool headerSeen = false;
    int lastColumn = -1;
    int firstColumn = -1;
    int emailColumn = -1;
    int internalColumn = -1;
};

// Sakai (sakaigradebook.csv): quoted "Last,First" in "Student Name", then
// "Student ID" and "Internal ID".
class RosterSakai : public IRoster
{
    Q_OBJECT
public:
    explicit RosterSakai(QObject *parent = nullptr) : IRoster(parent) {}
    QStringList parseLine(const QString &line) override;

private:
    bool headerSeen = false;
    int nameColumn = -1;
    int studentIdColumn = -1;
    int internalColumn = -1;
};
