#pragma once

#include <QString>

// The student a remote is lent to for the running class session, as the loan
// dialog keeps it per remote ID; the dialog class names it StudentInfo
// through a type alias.
struct LoanClickerStudentInfo
{
    QString student; // "Last, First (id)" as listed in the dialog
    QString firstName;
    QString lastName;
    QString studentId;
};
