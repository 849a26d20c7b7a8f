#include "sessionfiles/reports/dlquestionsummary.h"

#include "core/csvtext.h"
#include "core/safepath.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/reports/ireportprogress.h"
#include "sessionfiles/reports/reportdatatext.h"

#include <QSet>

using namespace tallomir::reportdata;

namespace {

QString displayClickerId(const QString &normalized)
{
    return normalized.size() <= 12 ? normalized : tallomir::gradebook::vornText();
}

QString key(const QString &remote)
{
    return normalizeClickerId(remote).toUpper();
}

// Text a student typed must not run as a spreadsheet formula.
QString answerCell(const QString &answer)
{
    static const QString leading = QStringLiteral("=+-@");
    if (!answer.isEmpty() && leading.contains(answer.at(0))) {
        bool number = false;
        answer.toDouble(&number);
        if (!number)
            return QLatin1Char('\'') + answer;
    }
    return answer;
}

} // namespace

DLQuestionSummary::DLQuestionSummary(IReportCourse *reportCourse, QObject *parent)
    : QObject(parent), course(reportCourse), rosterCards(reportCourse->rosterCards())
{}

DLQuestionSummary::~DLQuestionSummary()
{
    delete ownLectures;
}

QString DLQuestionSummary::replaceSpecialCharacters(const QString &sessionName)
{
    static const QString special = QStringLiteral(",/\\!@`~#$%^&.?* ");
    QString safe = sessionName;
    for (QChar &c : safe) {
        if (special.contains(c))
            c = QLatin1Char('_');
    }
    return safe.trimmed();
}

int DLQuestionSummary::generateQuestionSummaryCSVsForCourse(QStringList *, const QString &, const QString &csvFolder,
                                                            const QList<int> &sessionIndexes,
                                                            const QString &studentColumns, IReportProgress *progress,
                                                            int)
{
    registeredRemotesByStudent = course->studentRemoteIds();
    unregisteredShortIds = course->unregisteredShortIds();
    unregisteredLongIds = course->unregisteredLongIds();
    rosterCards = course->rosterCards();
    lectures = course->loadedSessions();
    if (!lectures) {
        if (!ownLectures) {
            ownLectures = new clsLectures(course->coursePath());
            ownLectures->loadSessions(nullptr);
        }
        lectures = ownLectures;
    }
    QSet<QString> usedNames;
    for (int index : sessionIndexes) {
        questionHeaders.clear();
        answersByQuestion.clear();
        answeredRemotes.clear();
        columnHeaders.clear();
        rows.clear();
        if (generateQuestionSummaryReport(index, progress, studentColumns) == -1)
            return -1;
        if (index < 0 || index >= lectures->getSessionCount()) {
            TMQ7_DEBUG() << Q_FUNC_INFO << "session index outside the course's sessions, skipped:" << index;
            continue;
        }
        // Two sessions with one safe name must not share a file.
        const QString safe = replaceSpecialCharacters(lectures->getSessions().at(index)->getSessionName());
        QString name = safe;
        for (int copy = 2; usedNames.contains(name.toLower()); ++copy)
            name = safe + QStringLiteral("_%1").arg(copy);
        usedNames.insert(name.toLower());
        const QString file = name + QStringLiteral(".csv");
        if (!tallomir::isInsideFolder(csvFolder, file)) {
            TMQ7_DEBUG() << Q_FUNC_INFO << "question detail file outside its folder, skipped:" << file;
            continue;
        }
        buildColumnHeaders(studentColumns);
        QStringList lines;
        lines.append(tallomir::csvLine(columnHeaders + questionHeaders));
        for (const QStringList &row : qAsConst(rows))
            lines.append(tallomir::csvLine(row));
        QByteArray bytes;
        for (const QString &line : qAsConst(lines))
            bytes += line.trimmed().toUtf8() + '\n';
        QString errorText;
        int errorCode = 0;
        const QString path = csvFolder + file;
        // Written beside the old file and renamed over it: a failure keeps the old report.
        if (!tallomir::writeFileAtomically(path, bytes, &errorText, &errorCode)) {
            course->showReportWarning(
                QStringLiteral("%1, Generate Question Summary Report = %2, %3\n").arg(path, errorText).arg(errorCode));
        }
    }
    return 0;
}

int DLQuestionSummary::generateQuestionSummaryReport(int index, IReportProgress *progress,
                                                     const QString &studentColumns)
{
    TMQ7_DEBUG() << Q_FUNC_INFO << QStringLiteral("generateQuestionSummaryReport(%1, 0)").arg(index);
    if (progress->isStopRequested()) {
        TMQ7_DEBUG() << Q_FUNC_INFO << "generating the question detail report has been canceled";
        return -1;
    }
    if (index < 0 || index >= lectures->getSessionCount())
        return 0;
    clsSession *session = lectures->getSessions().at(index);
    session->loadQuestions();

    // Questions by their keys, not by position: files may number them 1, 3, 7.
    QList<int> keys = session->questionTable().keys();
    std::sort(keys.begin(), keys.end());
    QMap<QString, QMap<int, AnswerRecord>> records;
    for (auto it = session->answerRecords().cbegin(); it != session->answerRecords().cend(); ++it)
        records.insert(key(it.key()), it.value());
    for (int q : keys) {
        if (session->questionDeleted().value(q, false))
            continue;
        const QHash<QString, QStringList> &p = session->questionTable().value(q);
        questionHeaders.append(p.value(QStringLiteral("Name")).value(0) + QLatin1Char('{') +
                               p.value(QStringLiteral("CorrectAnswer")).value(0) + QLatin1Char('}'));
        QMap<QString, QString> answers;
        for (auto it = records.cbegin(); it != records.cend(); ++it) {
            const auto record = it.value().constFind(q);
            if (record != it.value().constEnd() && record->answerText != QLatin1String("(NR)"))
                answers.insert(it.key(), record->answerText);
        }
        answersByQuestion.append(answers);
    }

    const bool name = studentColumns.contains(QLatin1String("@name"), Qt::CaseInsensitive);
    const bool studentId = studentColumns.contains(QLatin1String("@StudentId"), Qt::CaseInsensitive);
    const bool remoteId = studentColumns.contains(QLatin1String("@RemoteId"), Qt::CaseInsensitive);
    const QMap<QString, QStringList> loans = session->getLoanedClickersByStudent();
    QStringList pairs;
    for (const LMSEntry &entry : course->rosterEntries()) {
        const QString student = entry.getStudentID().trimmed().toLower();
        for (const QString &id : registeredRemotesByStudent.value(student))
            pairs.append(hashId(id) + QLatin1Char('|') + student);
        for (const QString &id : loans.value(student))
            pairs.append(hashId(id) + QLatin1Char('|') + student);
    }
    for (const QString &pair : qAsConst(pairs)) {
        const QStringList parts = pair.split(QLatin1Char('|'));
        const QString remote = hashId(parts.value(0));
        const QString student = parts.value(1);
        QStringList identity;
        if (name) {
            const CardData card = rosterCards.value(student);
            const QString full = card.getLastName().trimmed() + QLatin1Char(' ') + card.getFirstName().trimmed();
            identity.append(full.trimmed().isEmpty() ? tallomir::gradebook::unknownVornUser() : full.trimmed());
        }
        if (studentId)
            identity.append(student);
        if (remoteId)
            identity.append(displayClickerId(remote));
        rows.append(rowFor(session, remote, identity, true));
    }
    for (const QString &id : unregisteredShortIds + unregisteredLongIds) {
        const QString remote = hashId(id);
        if (answeredRemotes.contains(key(remote)))
            continue;
        QStringList identity;
        if (name)
            identity.append(remote.size() > 12 ? tallomir::gradebook::unknownVornUser()
                                               : remote + QLatin1Char(' ') + remote);
        if (studentId)
            identity.append(displayClickerId(remote));
        if (remoteId)
            identity.append(displayClickerId(remote));
        rows.append(rowFor(session, remote, identity, false));
    }
    return 0;
}

QStringList DLQuestionSummary::rowFor(clsSession *session, const QString &remote, const QStringList &identity,
                                      bool roster)
{
    QStringList row = identity;
    const double total = session->getStudentTotalScore(remote);
    const double possible = session->getTotalPointsPossible();
    row.append(usNumber(total, 2));
    row.append(usPercent(possible > 0 ? total / possible * 100.0 : 0.0));
    for (const QMap<QString, QString> &answers : qAsConst(answersByQuestion)) {
        const QString answer = answers.value(key(remote));
        if (answer.trimmed().isEmpty()) {
            row.append(QStringLiteral("NV"));
            continue;
        }
        row.append(answerCell(answer));
        if (roster && !answeredRemotes.contains(key(remote)))
            answeredRemotes.append(key(remote));
    }
    return row;
}

void DLQuestionSummary::buildColumnHeaders(const QString &studentColumns)
{
    if (studentColumns.contains(QLatin1String("@name"), Qt::CaseInsensitive))
        columnHeaders.append(QStringLiteral("Name"));
    if (studentColumns.contains(QLatin1String("@StudentId"), Qt::CaseInsensitive))
        columnHeaders.append(QStringLiteral("Student ID"));
    if (studentColumns.contains(QLatin1String("@RemoteId"), Qt::CaseInsensitive))
        columnHeaders.append(QStringLiteral("Clicker ID"));
    columnHeaders.append(QStringLiteral("Total"));
    columnHeaders.append(QStringLiteral("Percentage"));
}
