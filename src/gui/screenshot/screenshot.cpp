/*
 * Grabs the screen or a chart window on the GUI thread and passes each picture, with its own copy
 * of folder, session and number, to a worker that encodes and writes it. Failed writes are
 * collected in lists guarded by a mutex and return to the GUI thread through a queued call, which
 * logs them and shows a message. The picture taken at poll start is also kept with its number,
 * folder and session, so a later call can save a fresh grab under the same name. Question pictures
 * use the number after the last vote session, chart pictures the last number itself.
 */
#include "gui/screenshot/screenshot.h"

#include "core/safepath.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "model/ivotesessionstack.h"
#include "settings/tallomirsettings.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

#include <cmath>

// Kept outside any namespace: Q_INIT_RESOURCE declares a function, and inside a namespace that
// would name a different symbol. Resources linked in from a static library are not registered
// without this call.
static void initScreenshotResources()
{
    Q_INIT_RESOURCE(screenshot);
}

namespace {
const QString kPlaceholder = QStringLiteral(":/resources/Icons/no_screenshot.svg");
}

Screenshot::Screenshot(TallomirSettings *settings, IVoteSessionStack *stack, QObject *parent)
    : IScreenshot(settings, stack, parent)
{
    initScreenshotResources();
    worker.start();
}

// The worker is stopped here, while the mutex and failure lists that write() uses still exist. A
// failure this late is not reported, since Qt drops queued calls to a destroyed object; call
// flush() before to have it shown.
Screenshot::~Screenshot()
{
    // Pictures already handed over are still written before the worker ends.
    worker.stop();
}

// Encodes the latest question picture anew on each call, at full grabbed size. The result is empty
// when no picture has been taken or the encoding fails.
QByteArray Screenshot::questionPictureJpeg() const
{
    if (questionScreenshot.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!questionScreenshot.save(&buffer, "JPG"))
        return QByteArray();
    return bytes;
}

// With course folder "/c", session "S1" and number 3, a question gives "/c/Images/S1_Q3.jpg" and a
// chart "/c/Images/S1_C3.jpg". Demographics number 2 with the identifier "A b" gives
// "/c/Images/S1_C3_D2_IDA_b.jpg".
QString Screenshot::picturePath(const QString &courseFolder, const QString &sessionName, ShotType type,
                                unsigned int number, int demographicsNumber,
                                const DemographicsQuestion &demographicsQuestion)
{
    if (courseFolder.isEmpty())
        return QString();
    const QString folder = courseFolder + QStringLiteral("/Images/");
    const QString letter = type == QuestionShot ? QStringLiteral("Q") : QStringLiteral("C");
    const QString extension = QStringLiteral("jpg");
    QString name;
    if (type == DemographicsChartShot) {
        // The identifier comes from the course's data: it must not steer the path.
        QString identifier = demographicsQuestion.identifier;
        identifier.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
        name = QStringLiteral("%1_%2%3_D%4_ID%5.%6")
                   .arg(sessionName, letter)
                   .arg(number)
                   .arg(demographicsNumber)
                   .arg(identifier, extension);
    } else {
        name = QStringLiteral("%1_%2%3.%4").arg(sessionName, letter).arg(number).arg(extension);
    }
    const QString path = folder + name;
    if (!tallomir::isInsideFolder(folder, name))
        return QString();
    return path;
}

// A 1600x1200 grab with a ratio of 2 becomes 800x600. The ratio is then set to 1, so that the
// picture's pixel size and logical size agree.
QPixmap Screenshot::toDeviceIndependent(const QPixmap &picture)
{
    if (picture.isNull())
        return picture;
    const qreal ratio = picture.devicePixelRatio();
    const int width = int(std::round(picture.width() / ratio));
    const int height = int(std::round(picture.height() / ratio));
    QPixmap scaled = picture.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(1.0);
    return scaled;
}

bool Screenshot::saveScreenshot(const QString &courseFolder, const QString &sessionName, const QImage &picture,
                                ShotType type, unsigned int number, int demographicsNumber,
                                DemographicsQuestion demographicsQuestion, QString *pathOut)
{
    const QString path = picturePath(courseFolder, sessionName, type, number, demographicsNumber, demographicsQuestion);
    if (pathOut)
        *pathOut = path;
    // Having no path is not a disk error: nothing is written and no failure is reported.
    if (path.isEmpty())
        return true;
    TMQ7_DEBUG() << "saveScreenshot() fileName=" << path;
    // Encoded first, then written through the atomic writer, which also
    // catches a failed final flush (a full disk, a file-size limit).
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    // The order matters: write() fills bytes, which the second call then stores. If encoding
    // fails, the file is not touched.
    const bool ok = writer.write(picture) && tallomir::writeFileAtomically(path, bytes);
    if (ok)
        TMQ7_DEBUG() << "saveScreenshot() succeeded to save screen shot picture";
    else
        TMQ7_DEBUG() << "saveScreenshot() failed to save screen shot picture";
    return ok;
}

// Chooses the screen that shows the largest part of the window. A window from x=1500 to 2499
// across two screens 1920 wide has 420 columns on the first and 580 on the second, so the second
// is grabbed. Without a window the primary screen is used.
QPixmap Screenshot::grabScreenOf(QWidget *window)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (window) {
        const QRect frame = window->frameGeometry();
        // Starts below zero so that even a screen without overlap is accepted; on a tie the screen
        // listed first stays.
        int best = -1;
        for (QScreen *candidate : QGuiApplication::screens()) {
            const QRect overlap = candidate->geometry().intersected(frame);
            const int area = overlap.isEmpty() ? 0 : overlap.width() * overlap.height();
            if (area > best) {
                best = area;
                screen = candidate;
            }
        }
    }
    if (!screen)
        return QPixmap();
    const QRect g = screen->geometry();
    return screen->grabWindow(0, g.x(), g.y(), g.width(), g.height());
}

// Renders the widget itself instead of copying the screen, so other windows lying over the chart
// do not appear in the picture.
QPixmap Screenshot::grabChart(QWidget *window)
{
    if (!window)
        return QPixmap();
    return toDeviceIndependent(window->grab());
}

void Screenshot::enqueue(const QString &folder, const QString &session, const QPixmap &picture, ShotType type,
                         unsigned int number, int demographicsNumber, const DemographicsQuestion &question)
{
    if (picture.isNull()) {
        // Nothing could be grabbed: no picture, and no disk error either.
        TMQ7_DEBUG() << "empty picture, nothing saved for" << session << number;
        return;
    }
    // The pixmap is converted to a QImage here, because QPixmap belongs to the GUI thread while a
    // QImage may be used on the worker. The job holds copies, so later changes to the stored
    // session do not affect it.
    const bool queued = worker.post([this, job = Job{folder, session, picture.toImage(), type, number,
                                                     demographicsNumber, question}] { write(job); });
    if (!queued)
        writeErrorLog(QtWarningMsg, QStringLiteral("Screenshot::enqueue(): the writer has ended; picture %1 of %2 "
                                                   "was not saved")
                                        .arg(number)
                                        .arg(folder + QLatin1Char('/') + session));
}

// Worker thread.
void Screenshot::write(const Job &job)
{
    QString path;
    const bool ok = saveScreenshot(job.courseFolder, job.sessionName, job.picture, job.type, job.number,
                                   job.demographicsNumber, job.demographicsQuestion, &path);
    if (ok)
        return;
    {
        // Both lists grow under one lock, which keeps their entries paired by index. The session
        // key includes the course folder, so equal session names in two courses stay distinct.
        std::lock_guard<std::mutex> lock(failuresMutex);
        failedPaths << path;
        failedSessions << job.courseFolder + QLatin1Char('/') + job.sessionName;
    }
    // Queued, so that the message box is created on this object's thread and not on the worker.
    QMetaObject::invokeMethod(this, "deliverFailures", Qt::QueuedConnection);
}

// Delivers directly instead of waiting for the event loop. Queued calls that arrive later find the
// lists empty and do nothing.
void Screenshot::flush()
{
    worker.waitUntilIdle();
    deliverFailures();
}

void Screenshot::deliverFailures()
{
    // A picture is not the session: the poll and the session files go on, and
    // the instructor is told once per class session, without a modal stop.
    QStringList paths;
    QStringList sessions;
    {
        // The lists are swapped out under a short lock, so the worker is not held up while
        // messages are built.
        std::lock_guard<std::mutex> lock(failuresMutex);
        paths.swap(failedPaths);
        sessions.swap(failedSessions);
    }
    for (int i = 0; i < paths.size(); ++i) {
        writeErrorLog(QtWarningMsg, QStringLiteral("Screenshot: unable to save the picture %1").arg(paths.at(i)));
        // Each failure is logged, but a message appears only when the session differs from the
        // last one warned about: failures in sessions A, A, B give three log lines and two
        // messages.
        if (sessions.at(i) == warnedSession)
            continue;
        warnedSession = sessions.at(i);
        auto *box = new QMessageBox(
            QMessageBox::Warning, QCoreApplication::translate("IScreenshot", "Picture not saved"),
            QCoreApplication::translate("IScreenshot",
                                        "Unable to save a picture of the poll:\n%1\n\nThe class session goes on; "
                                        "its results are saved as usual.")
                .arg(QDir::toNativeSeparators(paths.at(i))),
            QMessageBox::Ok);
        // The box has no parent and no pointer to it is kept, so it must delete itself when
        // closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        box->setObjectName(QStringLiteral("pictureNotSavedMessage"));
        box->show();
    }
}

bool Screenshot::takeScreenshotOnStart(QWidget *window, bool freqAlertShown)
{
    questionScreenshot = grabScreenOf(window);
    // The starting poll is not on the stack yet, so its number is one past the last: after session
    // 4 this gives 5.
    questionNumber = stack ? stack->getLastVoteSessionID() + 1 : 1;
    courseFolder = settings ? settings->getCurrentCoursePath() : QString();
    sessionName = settings ? settings->getSessionName() : QString();
    // Number, folder and session are already stored at this point, so
    // takeScreenshotOnStartFromStoredData() can save the picture later. False tells the caller
    // that nothing was queued.
    if (freqAlertShown)
        return false;
    enqueue(courseFolder, sessionName, questionScreenshot, QuestionShot, questionNumber);
    return true;
}

// Takes a new picture but keeps the number, folder and session stored by takeScreenshotOnStart().
// The folder is empty if that was never called, and then nothing is saved.
void Screenshot::takeScreenshotOnStartFromStoredData(QWidget *window)
{
    questionScreenshot = grabScreenOf(window);
    if (courseFolder.isEmpty())
        return;
    enqueue(courseFolder, sessionName, questionScreenshot, QuestionShot, questionNumber);
}

void Screenshot::takeScreenshotChartWindow(QWidget *window)
{
    // Here the poll is already on the stack, so the last number is used without adding one; 0
    // means there is no poll to file the chart under.
    const unsigned int number = stack ? stack->getLastVoteSessionID() : 0;
    const QString folder = settings ? settings->getCurrentCoursePath() : QString();
    const QString session = settings ? settings->getSessionName() : QString();
    if (number == 0 || folder.isEmpty())
        return;
    enqueue(folder, session, grabChart(window), ChartShot, number);
}

void Screenshot::takeScreenshotChartWindowAfterApplyDemographics(QWidget *window, VoteSessionID _sessionID,
                                                                 int whichDemographics,
                                                                 DemographicsQuestion demographicsQuestion)
{
    const QString folder = settings ? settings->getCurrentCoursePath() : QString();
    const QString session = settings ? settings->getSessionName() : QString();
    if (_sessionID == 0 || folder.isEmpty())
        return;
    // The demographics number and identifier become part of the file name, so several such charts
    // of one poll do not overwrite each other or the plain chart.
    enqueue(folder, session, grabChart(window), DemographicsChartShot, _sessionID, whichDemographics,
            demographicsQuestion);
}

void Screenshot::takeScreenshotChartWindowAndCopyPredefinedSppScreenshot(const ChartWindowMap &chartMap)
{
    const unsigned int last = stack ? stack->getLastVoteSessionID() : 0;
    const QString folder = settings ? settings->getCurrentCoursePath() : QString();
    const QString session = settings ? settings->getSessionName() : QString();
    if (last == 0 || folder.isEmpty())
        return;
    for (auto it = chartMap.cbegin(); it != chartMap.cend(); ++it) {
        // Keys are used as poll numbers, and a negative one would turn into a huge value in the
        // unsigned conversion below.
        if (it.key() < 1)
            continue;
        enqueue(folder, session, grabChart(it.value()), ChartShot, unsigned(it.key()));
        // The placeholder stands in as the question picture, so key 2 gives both a "_C2" and a
        // "_Q2" file.
        enqueue(folder, session, QPixmap(kPlaceholder), QuestionShot, unsigned(it.key()));
    }
}
