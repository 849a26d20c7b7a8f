#pragma once

#include "sessionfiles/reports/ireportcourse.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>

class clsLectures;
class clsSession;
class IReportProgress;

// The question detail report: one CSV file per chosen session in the
// course's Reports/CSV folder, a row per remote of a roster student or
// unregistered voter with its total, percentage and answer to each question.
class DLQuestionSummary : public QObject
{
    Q_OBJECT
public:
    explicit DLQuestionSummary(IReportCourse *course, QObject *parent = nullptr);
    ~DLQuestionSummary() override;

    // 0 when every session was handled (a file that could not be written
    // gets its warning and the run goes on), -1 when stopped.
    int generateQuestionSummaryCSVsForCourse(QStringList *unusedFiles, const QString &unusedDestination,
                                             const QString &csvFolder, const QList<int> &sessionIndexes,
                                             const QString &studentColumns, IReportProgress *progress, int unusedSteps);
    static QString replaceSpecialCharacters(const QString &sessionName);

private:
    int generateQuestionSummaryReport(int sessionIndex, IReportProgress *progress, const QString &studentColumns);
    void buildColumnHeaders(const QString &studentColumns);
    QStringList rowFor(clsSession *session, const QString &remote, const QStringList &identity, bool roster);

    IReportCourse *course;
    clsLectures *lectures = nullptr;
    clsLectures *ownLectures = nullptr;
    QMap<QString, CardData> rosterCards;
    QMap<QString, QStringList> registeredRemotesByStudent;
    QStringList unregisteredShortIds;
    QStringList unregisteredLongIds;
    QStringList questionHeaders;
    QList<QMap<QString, QString>> answersByQuestion; // upper-case normalized remote ID to answer
    QStringList answeredRemotes;
    QStringList columnHeaders;
    QList<QStringList> rows;
};
