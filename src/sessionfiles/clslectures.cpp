#include "sessionfiles/clslectures.h"

#include "core/tmq7logging.h"
#include "sessionfiles/igradebookloading.h"

#include <QDir>
#include <QMutexLocker>
#include <QSet>

#include <cmath>
#include <exception>

namespace {

const QString kPerfPoints = QStringLiteral("PerfPoints");
const QString kPartPoints = QStringLiteral("PartPoints");
const QString kTotalScore = QStringLiteral("totalScore");

// Quotients guarded as the gradebook expects: no division by zero, and a
// value that is not a number never passes a "> 0" test.
double ratio(double numerator, double denominator)
{
    return denominator > 0.0 ? numerator / denominator : 0.0;
}

bool cancelled(const IGradebookLoading *window)
{
    return window && !window->keepLoading();
}

} // namespace

clsLectures::clsLectures(const QString &coursePath, QObject *parent) : QObject(parent)
{
    setCoursePath(coursePath);
}

clsLectures::~clsLectures()
{
    qDeleteAll(m_sessions);
}

bool clsLectures::setCoursePath(const QString &coursePath)
{
    m_coursePath = coursePath;
    m_sessionFolder = coursePath + QStringLiteral("/SessionData/");
    return true;
}

int clsLectures::getSessionFileCount()
{
    m_loadProgress.storeRelease(0);
    m_loaded.storeRelease(0);
    const QDir folder(m_sessionFolder);
    if (!folder.exists())
        return 0;
    return folder.entryList({QStringLiteral("L*.xml")}, QDir::Files | QDir::NoDotAndDotDot).size();
}

void clsLectures::clearContents()
{
    m_loanedClickers.clear();
    m_clickerIds.clear();
    qDeleteAll(m_sessions);
    m_sessions.clear();
    m_performancePointsPossible = 0.0;
    m_participationPointsPossible = 0.0;
}

bool clsLectures::loadSessions(const IGradebookLoading *window)
{
    TMQ7_DEBUG() << "clsLectures::loadSessions entered" << m_sessionFolder;
    clearContents();
    m_loaded.storeRelease(0);

    bool result = false;
    QDir folder(m_sessionFolder);
    if (folder.exists()) {
        folder.setFilter(QDir::Files | QDir::NoDotAndDotDot);
        folder.setNameFilters({QStringLiteral("L*.xml"), QStringLiteral("xL*.xml")});
        folder.setSorting(QDir::Name | QDir::Reversed);
        const QStringList entries = folder.entryList();
        int number = entries.size();
        bool stopped = false;
        int liveFiles = 0;
        QSet<QString> seenIds;
        for (int i = 0; i < entries.size() && !stopped; ++i) {
            const QString &name = entries.at(i);
            if (name.trimmed().startsWith(QLatin1Char('x'), Qt::CaseInsensitive))
                continue;
            // Progress counts live files only, so it ends at getSessionFileCount().
            m_loadProgress.storeRelease(++liveFiles);
            if (cancelled(window)) {
                stopped = true;
                break;
            }
            auto *session = new clsSession(number, m_sessionFolder + name, m_coursePath, name, nullptr);
            // The loading thread ends after the load; the session lives on with the list.
            session->moveToThread(thread());
            // The scores below come from the read the construction made.
            session->holdDocument(true);
            --number;
            m_sessions.append(session);
            m_performancePointsPossible += session->getPerformancePointsPossible();
            m_participationPointsPossible += session->getParticipationPoints();
            double perfPercent = 0.0;
            double partPercent = 0.0;
            double averagePerf = 0.0;
            double averagePart = 0.0;
            session->getAveragePoints(averagePerf, averagePart);
            session->getAveragePercentages(perfPercent, partPercent);

            const clsSession::ScoreTable &scores = session->studentScores();
            for (auto it = scores.constBegin(); it != scores.constEnd() && !stopped; ++it) {
                if (!seenIds.contains(it.key())) {
                    seenIds.insert(it.key());
                    m_clickerIds.append(it.key());
                }
                stopped = cancelled(window);
            }
            const QHash<QString, QString> loans = session->getLoanedClickers();
            for (auto it = loans.constBegin(); it != loans.constEnd() && !stopped; ++it) {
                m_loanedClickers.insert(it.key(), it.value());
                stopped = cancelled(window);
            }
            TMQ7_DEBUG() << "clsLectures::loadSessions loaded" << i + 1 << session->getSessionName();
            session->holdDocument(false);
        }
        if (stopped) {
            TMQ7_DEBUG() << "clsLectures::loadSessions cancelled";
            clearContents();
        } else {
            result = true;
        }
    }

    QMutexLocker locker(&m_loadLock);
    m_loaded.storeRelease(1);
    m_loadEnded.wakeAll();
    return result;
}

void clsLectures::waitUntilLoaded()
{
    QMutexLocker locker(&m_loadLock);
    while (!isLoaded())
        m_loadEnded.wait(&m_loadLock);
}

clsSession *clsLectures::sessionAt(int index) const
{
    return index >= 0 && index < m_sessions.size() ? m_sessions.at(index) : nullptr;
}

bool clsLectures::deleteSession(int index, clsSession **removed)
{
    if (removed)
        *removed = nullptr;
    clsSession *session = sessionAt(index);
    if (!session)
        return false;
    try {
        if (!session->markFileDeleted())
            return false;
        m_sessions.removeAt(index);
    } catch (const std::exception &e) {
        TMQ7_DEBUG() << "clsLectures::deleteSession:" << e.what();
        return false;
    } catch (...) {
        return false;
    }
    if (removed)
        *removed = session;
    else
        session->deleteLater();
    return true;
}

bool clsLectures::isClickerInAnySession(const QString &clickerId) const
{
    for (const clsSession *session : m_sessions) {
        if (session->hasOwnVotes(clickerId))
            return true;
    }
    return false;
}

double clsLectures::sumOf(const QString &key, const QString &clickerId) const
{
    double sum = 0.0;
    const bool everyone = clickerId.trimmed().isEmpty();
    for (const clsSession *session : m_sessions) {
        const clsSession::ScoreTable &scores = session->studentScores();
        if (everyone) {
            for (auto it = scores.constBegin(); it != scores.constEnd(); ++it)
                sum += it.value().value(key, 0.0);
        } else {
            const auto found = scores.constFind(clickerId);
            if (found != scores.constEnd())
                sum += found.value().value(key, 0.0);
        }
    }
    return sum;
}

double clsLectures::sumPerfPoints(const QString &clickerId) const
{
    return sumOf(kPerfPoints, clickerId);
}

double clsLectures::sumPartPoints(const QString &clickerId) const
{
    return sumOf(kPartPoints, clickerId);
}

double clsLectures::sumTotalScore(const QString &clickerId) const
{
    return sumOf(kTotalScore, clickerId);
}

double clsLectures::getAveragePerfPoints() const
{
    const double sum = sumPerfPoints(QString());
    return sum > 0.0 && !m_clickerIds.isEmpty() ? sum / m_clickerIds.size() : 0.0;
}

double clsLectures::getAveragePartPoints() const
{
    const double sum = sumPartPoints(QString());
    return sum > 0.0 && !m_clickerIds.isEmpty() ? sum / m_clickerIds.size() : 0.0;
}

double clsLectures::getAverageTotalPoints() const
{
    return getAveragePerfPoints() + getAveragePartPoints();
}

double clsLectures::getAveragePerfPercentage() const
{
    return ratio(getAveragePerfPoints(), m_performancePointsPossible) * 100.0;
}

double clsLectures::getAveragePartPercentage() const
{
    return ratio(getAveragePartPoints(), m_participationPointsPossible) * 100.0;
}

double clsLectures::getAverageTotalPercentage() const
{
    const double average = getAverageTotalPoints();
    return average > 0.0 ? ratio(average, getTotalPointsPossible()) * 100.0 : 0.0;
}

double clsLectures::getStudentTotalPercentage(const QString &clickerId) const
{
    const double total = sumTotalScore(clickerId);
    return total > 0.0 ? ratio(total, getTotalPointsPossible()) * 100.0 : 0.0;
}

QMap<QString, QMap<QString, double>> clsLectures::getAnswerStatistics(int index, int row)
{
    clsSession *session = sessionAt(index);
    return session ? session->getAnswerStatistics(row, nullptr) : QMap<QString, QMap<QString, double>>();
}

QString clsLectures::getChartImage(int index, int row)
{
    clsSession *session = sessionAt(index);
    return session ? session->getChartImage(row) : QString();
}

QString clsLectures::getDesktopImage(int index, int row)
{
    clsSession *session = sessionAt(index);
    return session ? session->getDesktopImage(row) : QString();
}

QStringList clsLectures::getCorrectAnswers(int index, int row) const
{
    const clsSession *session = sessionAt(index);
    return session ? session->getCorrectAnswers(row) : QStringList();
}

bool clsLectures::deleteQuestion(int index, int row)
{
    clsSession *session = sessionAt(index);
    return session && session->deleteQuestion(row);
}

bool clsLectures::deleteQuestionsByName(int index, const QString &questionName)
{
    clsSession *session = sessionAt(index);
    return session && session->deleteQuestionsByName(questionName);
}

bool clsLectures::clearLoanedTo(const QString &loanedTo)
{
    for (clsSession *session : qAsConst(m_sessions)) {
        if (!session->clearLoanedTo(loanedTo))
            return false;
    }
    return true;
}

bool clsLectures::removeClickerVotes(const QString &clickerId)
{
    for (clsSession *session : qAsConst(m_sessions)) {
        if (!session->removeClickerVotes(clickerId))
            return false;
    }
    return true;
}
