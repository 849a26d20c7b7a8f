#pragma once

#include "sessionfiles/reports/ireportcourse.h"

class GradebookWindow;
class TallomirSettings;

// The gradebook window as the report data builders see it.
class GradebookReportCourse : public IReportCourse
{
public:
    GradebookReportCourse(GradebookWindow *window, TallomirSettings *settings);

    QString coursePath() const override;
    clsLectures *loadedSessions() const override;
    QList<LMSEntry> rosterEntries() const override;
    QMap<QString, CardData> rosterCards() const override;
    QMap<QString, QStringList> studentRemoteIds() const override;
    QMap<QString, QString> remoteIdToStudent() const override;
    QMap<QString, QStringList> scoredRemoteIds() const override;
    QMap<QString, QStringList> loanedByPerson() const override;
    QStringList unregisteredShortIds() const override;
    QStringList unregisteredLongIds() const override;
    QStringList uniqueUnregisteredIds(bool recompute) override;
    QMap<int, RosterStudent> studentRows() const override;
    bool unregisteredRowsAbove() const override;
    int gridRowCount() const override;
    int gridColumnCount() const override;
    bool gridHasCell(int row, int column) const override;
    QString gridText(int row, int column) const override;
    QVariant gridValue(int row, int column) const override;
    void showReportWarning(const QString &text) override;

private:
    GradebookWindow *window;
    TallomirSettings *settings;
};
