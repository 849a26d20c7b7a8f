#pragma once

#include "sessionfiles/clslectures.h"
#include "sessionfiles/clssession.h"
#include "sessionfiles/reports/ireportcourse.h"
#include "sessionfiles/reports/reportdatatext.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QStringList>

class IReportCourse;
class IReportProgress;
class QXmlStreamWriter;

// Writes one session summary data document per chosen session: totals,
// questions and one "student" per remote of a roster student or an
// unregistered voter, with that remote's answers. The report templates read
// nothing but these documents. GUI thread, inside a report run.
class DLSessionSummary : public QObject
{
    Q_OBJECT
public:
    using ResponseTable = QMap<int, AnswerRecord>;

    explicit DLSessionSummary(IReportCourse *course, QObject *parent = nullptr);
    ~DLSessionSummary() override;

    void setClock(tallomir::reportdata::Clock clock) { now = std::move(clock); }

    // Course sessions and their questions (deleted ones included).
    bool getSessionAndQuestionCounts(int &sessions, int &questions);

    // 0 done, -1 stopped, -2 when a document could not be written (the run
    // still did the other sessions; that document has no data-names entry).
    int generateSessionSummaryXMLsForCourse(QStringList *dataNames, const QString &folder, const QString &courseTitle,
                                            const QList<int> &sessionIndexes, const QString &studentInfo,
                                            IReportProgress *progress, int studentSteps);
    // 0 written, -1 not written or stopped. Needs the session list bound.
    int generateSessionSummaryReport(const QString &path, const QString &courseTitle, int sessionIndex,
                                     const QString &studentInfo, IReportProgress *progress, int studentSteps,
                                     bool reuse);

    // The rows of one session: row keys "A|B" in row order with their answers.
    void gatherAllStudentData(int sessionIndex, bool reuse);
    const QStringList &rowList() const { return rows; }
    ResponseTable responsesOf(const QString &rowKey) const { return responseTables.value(rowKey.toLower()); }
    int questionCount() const { return questionTotal; }
    int deletedCount() const { return deletedTotal; }

    // "Session_Report_<name>_<M.d.yy>" cleaned to [A-Za-z0-9_.], the name cut
    // so that the base with a "_<copy>" suffix (copy > 1) stays within 230.
    static QString documentBaseName(const QString &sessionName, const QDate &day, int copy);
    static constexpr int MAX_BASE_LENGTH = 230;

private:
    bool bindSessions();
    void copyMaps();
    clsSession *sessionAt(int index) const;
    bool writeHeaderColumns(QXmlStreamWriter &xml, const QString &studentInfo);
    void writeQuestions(QXmlStreamWriter &xml, clsSession *session);
    // `course` holds the course averages, the same on every row.
    void foreachS(QXmlStreamWriter &xml, clsSession *session, const QString &studentInfo, IReportProgress *progress,
                  int studentSteps, const clsLectures::Averages &course);
    ResponseTable sessionRecords(clsSession *session, const QString &hashId) const;
    void addRow(const QString &a, const QString &b, clsSession *session);

    IReportCourse *course;
    clsLectures *lectures = nullptr;
    clsLectures *ownLectures = nullptr;
    tallomir::reportdata::Clock now;
    QMap<QString, QString> registrations;
    QMap<QString, CardData> rosterCards;
    QMap<QString, QStringList> studentRemoteIds;
    QMap<QString, QStringList> loanedByPerson;
    QList<LMSEntry> roster;
    QStringList unregistered;
    QMap<int, bool> deletedFlags;
    QMap<int, int> responseCounts;
    int questionTotal = 0;
    int deletedTotal = 0;
    QStringList rows;
    QMap<QString, ResponseTable> responseTables;  // lower-case row key
    QMap<QString, ResponseTable> recordsByRemote; // current session, upper-case normalized ID
    bool writeFailed = false;
};
