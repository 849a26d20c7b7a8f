/*
 * Loads a course's session files into a list of clsSession objects and computes sums, averages and
 * percentages over them. getSessionFileCount() sizes the load and resets the progress and the
 * loaded flag; loadSessions() then does the work, while another thread may wait in
 * waitUntilLoaded(). During the load SessionPrefetch constructs the sessions on pool threads and
 * loadSessions() takes them in list order, collecting points possible and clicker IDs. The list
 * owns its sessions until they are cleared or deleted. Later calls address a session by its
 * position, which shifts when an earlier one is deleted.
 */
#include "sessionfiles/clslectures.h"

#include "core/quitsignalsblocked.h"
#include "core/threadname.h"
#include "core/tmq7logging.h"
#include "sessionfiles/igradebookloading.h"
#include "sessionfiles/sessionstorequeue.h"

#include <QDir>
#include <QMutexLocker>
#include <QRunnable>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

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
    // Without a window there is nobody to cancel, so the load runs to its end.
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
    // The closing slash lets loadSessions() append a bare file name to get the path.
    m_sessionFolder = coursePath + QStringLiteral("/SessionData/");
    return true;
}

int clsLectures::getSessionFileCount()
{
    // Call this before the load starts, not during it: from here on waitUntilLoaded() blocks until
    // loadSessions() has ended.
    m_loadProgress.storeRelease(0);
    m_loaded.storeRelease(0);
    const QDir folder(m_sessionFolder);
    if (!folder.exists())
        return 0;
    // The pattern is matched from the start of the name, so xL*.xml files are not counted;
    // loadSessions() skips them as well.
    return folder.entryList({QStringLiteral("L*.xml")}, QDir::Files | QDir::NoDotAndDotDot).size();
}

void clsLectures::clearContents()
{
    m_loanedClickers.clear();
    m_clickerIds.clear();
    // Pointers that callers got from sessionAt() dangle after this, so they must be dropped before
    // a new load.
    qDeleteAll(m_sessions);
    m_sessions.clear();
    m_performancePointsPossible = 0.0;
    m_participationPointsPossible = 0.0;
}

namespace {

// Reads and scores session files on a pool of threads, each file as soon as a
// thread is free, while the caller takes the sessions one by one in list
// order. Sessions nobody took are deleted with the reader; it stops starting
// files once abandoned and waits for those under way before it goes.
class SessionPrefetch
{
public:
    struct File
    {
        int number;
        QString path;
        QString name;
    };

    SessionPrefetch(QVector<File> files, const QString &coursePath, QThread *home)
        : m_files(std::move(files)), m_coursePath(coursePath), m_slots(m_files.size())
    {
        // With 8 cores, 3 files get 3 threads and 20 files get 8; the outer max() keeps at least
        // one thread for an empty list.
        m_pool.setMaxThreadCount(std::max(1, std::min(QThread::idealThreadCount(), int(m_files.size()))));
        const tallomir::QuitSignalsBlocked quitSignalsBlocked;
        for (int i = 0; i < m_files.size(); ++i)
            m_pool.start(QRunnable::create([this, i, home] {
                tallomir::nameCurrentThread("SessionPrefetch");
                read(i, home);
            }));
    }

    ~SessionPrefetch()
    {
        // The order matters: abandoning first lets waiting tasks finish without reading, and the
        // slots may be touched only when no task is left to write them. A taken slot holds null,
        // which delete ignores.
        abandon();
        m_pool.waitForDone();
        for (Slot &slot : m_slots)
            delete slot.session;
    }

    // Sets a flag that read() tests before it opens a file; a file already being read is finished.
    void abandon() { m_abandoned.storeRelease(1); }

    // Blocks until file `index` was read; the caller owns the session.
    clsSession *take(int index)
    {
        QMutexLocker locker(&m_lock);
        Slot &slot = m_slots[index];
        // wakeAll() wakes the caller for any finished file, so it looks at its own slot again each
        // time.
        while (!slot.done)
            m_done.wait(&m_lock);
        // A failure on a pool thread surfaces here, on the thread that asked for that file.
        if (slot.failure)
            std::rethrow_exception(slot.failure);
        clsSession *session = slot.session;
        // Emptying the slot hands the session over; otherwise the destructor would delete it a
        // second time.
        slot.session = nullptr;
        return session;
    }

private:
    struct Slot
    {
        bool done = false;
        clsSession *session = nullptr;
        std::exception_ptr failure;
    };

    void read(int index, QThread *home)
    {
        clsSession *session = nullptr;
        std::exception_ptr failure;
        // An abandoned task still marks its slot done below, with a null session, so that take()
        // cannot wait on it forever.
        if (!m_abandoned.loadAcquire()) {
            try {
                const File &file = m_files.at(index);
                // Constructed without a parent because moveToThread() refuses an object that has
                // one. The move itself has to happen here, on the thread the object currently
                // belongs to.
                session = new clsSession(file.number, file.path, m_coursePath, file.name, nullptr);
                // The pool's threads end after the load; the session lives on with the list.
                session->moveToThread(home);
            } catch (...) {
                failure = std::current_exception();
            }
        }
        // Locked only after the file was read, so that the reads themselves run side by side.
        QMutexLocker locker(&m_lock);
        m_slots[index].session = session;
        m_slots[index].failure = failure;
        m_slots[index].done = true;
        m_done.wakeAll();
    }

    // Never changed after construction, so the tasks read both constants without the lock, unlike
    // the slots.
    const QVector<File> m_files;
    const QString m_coursePath;
    QVector<Slot> m_slots;
    QAtomicInt m_abandoned{0};
    QMutex m_lock;
    QWaitCondition m_done;
    // Declared last: destroyed first, so no task outlives the slots.
    QThreadPool m_pool;
};

} // namespace

// Returns true only when the folder exists and every live file was taken. A missing folder or a
// cancelled load leaves the list empty, but both still end with the loaded flag set, so that
// waiting threads go on.
bool clsLectures::loadSessions(const IGradebookLoading *window)
{
    TMQ7_DEBUG() << "clsLectures::loadSessions entered" << m_sessionFolder;
    // A first store of the running class session makes its file: listed only once written.
    SessionStoreQueue::waitForAllStores();
    clearContents();
    m_loaded.storeRelease(0);

    bool result = false;
    QDir folder(m_sessionFolder);
    if (folder.exists()) {
        folder.setFilter(QDir::Files | QDir::NoDotAndDotDot);
        folder.setNameFilters({QStringLiteral("L*.xml"), QStringLiteral("xL*.xml")});
        folder.setSorting(QDir::Name | QDir::Reversed);
        const QStringList entries = folder.entryList();
        // Live files in list order with their entry index and session number.
        QVector<SessionPrefetch::File> files;
        QVector<int> entryIndexes;
        // Numbers start at the count of all entries, x files included, and go down for live files
        // only. With La.xml, Lb.xml and xLc.xml the reversed order is xLc, Lb, La: Lb gets 3 and
        // La gets 2.
        int number = entries.size();
        for (int i = 0; i < entries.size(); ++i) {
            const QString &name = entries.at(i);
            if (name.trimmed().startsWith(QLatin1Char('x'), Qt::CaseInsensitive))
                continue;
            files.append({number--, m_sessionFolder + name, name});
            entryIndexes.append(i);
        }
        // The sessions are moved to the thread of this list, which need not be the one running the
        // load. The reader lives in this block, so its tasks are over before the loaded flag is
        // set.
        SessionPrefetch prefetch(files, m_coursePath, thread());
        bool stopped = false;
        QSet<QString> seenIds;
        for (int f = 0; f < files.size() && !stopped; ++f) {
            // Progress counts live files only, so it ends at getSessionFileCount().
            m_loadProgress.storeRelease(f + 1);
            // Asked before take(), which may block until the file has been read.
            if (cancelled(window)) {
                stopped = true;
                break;
            }
            clsSession *session = prefetch.take(f);
            if (!session) {
                stopped = true;
                break;
            }
            // The scores below come from the read the construction made.
            session->holdDocument(true);
            // From here the list owns the session, so a cancel further down frees it through
            // clearContents().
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
            // Reserves room once, from the first session that brings IDs.
            if (seenIds.isEmpty())
                seenIds.reserve(scores.size());
            for (auto it = scores.constBegin(); it != scores.constEnd() && !stopped; ++it) {
                // One lookup: the set grows only for an ID not seen before.
                const int count = seenIds.size();
                seenIds.insert(it.key());
                if (seenIds.size() != count)
                    m_clickerIds.append(it.key());
                // Asked per student too, so that a large session does not delay a cancel.
                stopped = cancelled(window);
            }
            const QHash<QString, QString> loans = session->getLoanedClickers();
            for (auto it = loans.constBegin(); it != loans.constEnd() && !stopped; ++it) {
                m_loanedClickers.insert(it.key(), it.value());
                stopped = cancelled(window);
            }
            TMQ7_DEBUG() << "clsLectures::loadSessions loaded" << entryIndexes.at(f) + 1 << session->getSessionName();
            session->holdDocument(false);
        }
        if (stopped) {
            // Keeps queued files from being read, so the reader's destructor waits only for those
            // under way.
            prefetch.abandon();
            TMQ7_DEBUG() << "clsLectures::loadSessions cancelled";
            clearContents();
        } else {
            result = true;
        }
    }

    // The flag changes under the lock that waitUntilLoaded() holds between its test and its wait;
    // without it the wake-up could fall into that gap and be lost.
    QMutexLocker locker(&m_loadLock);
    m_loaded.storeRelease(1);
    m_loadEnded.wakeAll();
    return result;
}

// Returns at once when a load has already ended. Must not be called on the thread that is to run
// loadSessions(), which would then wait for itself.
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

// With removed given, the session leaves the list and belongs to the caller; without it the
// session is deleted here. On false the list is unchanged and *removed is null.
bool clsLectures::deleteSession(int index, clsSession **removed)
{
    if (removed)
        *removed = nullptr;
    clsSession *session = sessionAt(index);
    if (!session)
        return false;
    try {
        // The file is marked first: if that is refused or throws, the session stays listed.
        if (!session->markFileDeleted())
            return false;
        m_sessions.removeAt(index);
    } catch (const std::exception &e) {
        TMQ7_DEBUG() << "clsLectures::deleteSession:" << e.what();
        return false;
    } catch (...) {
        return false;
    }
    // deleteLater() leaves the object alive until its thread's event loop gets to it, so events or
    // slots still running on it do not meet a freed object.
    if (removed)
        *removed = session;
    else
        session->deleteLater();
    return true;
}

bool clsLectures::isClickerInAnySession(const QString &clickerId, const QSet<QString> *rosterIds) const
{
    for (const clsSession *session : m_sessions) {
        if (session->hasOwnVotes(clickerId, rosterIds))
            return true;
    }
    return false;
}

// A blank ID sums over all students, which is how the averages call it. An ID without scores, or a
// score without the key, adds 0.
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
    return averageOf(sumPerfPoints(QString()));
}

double clsLectures::getAveragePartPoints() const
{
    return averageOf(sumPartPoints(QString()));
}

// Adds the two averages and does not read the totalScore entries, which
// getStudentTotalPercentage() uses.
double clsLectures::getAverageTotalPoints() const
{
    return getAveragePerfPoints() + getAveragePartPoints();
}

double clsLectures::getAveragePerfPercentage() const
{
    // An average of 15 with 20 points possible gives 75; with nothing possible ratio() gives 0
    // instead of dividing.
    return ratio(getAveragePerfPoints(), m_performancePointsPossible) * 100.0;
}

double clsLectures::getAveragePartPercentage() const
{
    return ratio(getAveragePartPoints(), m_participationPointsPossible) * 100.0;
}

double clsLectures::getAverageTotalPercentage() const
{
    return totalPercentageOf(getAverageTotalPoints());
}

double clsLectures::totalPercentageOf(double average) const
{
    // A zero or negative average gives 0, so this percentage cannot be negative for positive
    // points possible, while the perf and part ones can.
    return average > 0.0 ? ratio(average, getTotalPointsPossible()) * 100.0 : 0.0;
}

// Gives in one walk over the scores what the single getters need a walk per sum for. A change to
// one of their formulas has to be made here too.
clsLectures::Averages clsLectures::getAverages() const
{
    // Each sum adds in the order sumOf() does, so the values are the same.
    double perf = 0.0;
    double part = 0.0;
    for (const clsSession *session : m_sessions) {
        const clsSession::ScoreTable &scores = session->studentScores();
        for (auto it = scores.constBegin(); it != scores.constEnd(); ++it) {
            perf += it.value().value(kPerfPoints, 0.0);
            part += it.value().value(kPartPoints, 0.0);
        }
    }
    Averages averages;
    averages.perfPoints = averageOf(perf);
    averages.partPoints = averageOf(part);
    averages.totalPoints = averages.perfPoints + averages.partPoints;
    averages.perfPercentage = ratio(averages.perfPoints, m_performancePointsPossible) * 100.0;
    averages.partPercentage = ratio(averages.partPoints, m_participationPointsPossible) * 100.0;
    averages.totalPercentage = totalPercentageOf(averages.totalPoints);
    return averages;
}

double clsLectures::getStudentTotalPercentage(const QString &clickerId) const
{
    const double total = sumTotalScore(clickerId);
    return total > 0.0 ? ratio(total, getTotalPointsPossible()) * 100.0 : 0.0;
}

// This and the next calls pass row on to the session at index; an index outside the list gives an
// empty result.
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
    // False stands for both a bad index and a refusal by the session.
    return session && session->deleteQuestion(row);
}

bool clsLectures::deleteQuestionsByName(int index, const QString &questionName)
{
    clsSession *session = sessionAt(index);
    return session && session->deleteQuestionsByName(questionName);
}

bool clsLectures::clearLoanedTo(const QString &loanedTo)
{
    // qAsConst() keeps the loop from detaching, and so copying, a shared list. The walk stops at
    // the first session that fails; those before it keep their change.
    for (clsSession *session : qAsConst(m_sessions)) {
        if (!session->clearLoanedTo(loanedTo))
            return false;
    }
    return true;
}

// True means every session agreed, which includes an empty list; on false the sessions after the
// failing one were not asked.
bool clsLectures::removeClickerVotes(const QString &clickerId)
{
    for (clsSession *session : qAsConst(m_sessions)) {
        if (!session->removeClickerVotes(clickerId))
            return false;
    }
    return true;
}
