#pragma once

#include "model/carddata.h"
#include "model/rosterstudent.h"
#include "settings/rosters/lmsentry.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class clsLectures;

// What the report data builders read of the current course: the gradebook
// window's access point and grid, seen from below the widgets. The gradebook
// implements it in gui; a builder copies what it needs at the start of a run.
class IReportCourse
{
public:
    virtual ~IReportCourse() = default;

    virtual QString coursePath() const = 0;
    // The course's loaded sessions; null while the gradebook has loaded none.
    virtual clsLectures *loadedSessions() const = 0;
    // Roster entries in the grid's order (last name, then first name).
    virtual QList<LMSEntry> rosterEntries() const = 0;
    // Lower-case student ID to roster card.
    virtual QMap<QString, CardData> rosterCards() const = 0;
    // Lower-case student ID to registered remote IDs.
    virtual QMap<QString, QStringList> studentRemoteIds() const = 0;
    // Remote ID without "#" to student ID (RemoteID.csv).
    virtual QMap<QString, QString> remoteIdToStudent() const = 0;
    // Lower-case student ID to the "#" remote IDs its points were found under.
    virtual QMap<QString, QStringList> scoredRemoteIds() const = 0;
    // Loaned-to text to the remote IDs (without "#") loaned under it.
    virtual QMap<QString, QStringList> loanedByPerson() const = 0;
    // Unregistered voters of up to 35 characters, and the longer ones in the
    // order of the grid's "Unknown VORN User" rows.
    virtual QStringList unregisteredShortIds() const = 0;
    virtual QStringList unregisteredLongIds() const = 0;
    // Both lists merged without duplicates; recompute false returns the
    // merge kept by the last recompute.
    virtual QStringList uniqueUnregisteredIds(bool recompute) = 0;
    // Grid row to roster student, for the registered rows.
    virtual QMap<int, RosterStudent> studentRows() const = 0;
    virtual bool unregisteredRowsAbove() const = 0;

    // The grid: rows 0-3 summaries, then one row per student or remote;
    // column 0 the label, 1-4 course percentage, total, performance and
    // participation, 5 + k session k.
    virtual int gridRowCount() const = 0;
    virtual int gridColumnCount() const = 0;
    virtual bool gridHasCell(int row, int column) const = 0;
    virtual QString gridText(int row, int column) const = 0;
    // The cell's number, invalid when the cell holds none (a label, "Ab").
    virtual QVariant gridValue(int row, int column) const = 0;

    // A modal warning of a report data file that could not be written.
    virtual void showReportWarning(const QString &text) = 0;
};
