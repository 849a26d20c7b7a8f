#pragma once

#include "control/iscreenshot.h"
#include "core/serialworker.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <mutex>

// Takes the question and chart pictures of the polls and writes them as JPEG
// files to the course's Images folder. Capturing runs on the GUI thread;
// encoding and writing run on one worker thread.
//
// Its rule: the pictures are written in the order they were taken, one at a
// time, so two writes of one file never overlap and the last one taken stays.
class Screenshot : public IScreenshot
{
    Q_OBJECT
public:
    Screenshot(TallomirSettings *settings, IVoteSessionStack *stack, QObject *parent = nullptr);
    ~Screenshot() override;
    using IScreenshot::takeScreenshotChartWindowAndCopyPredefinedSppScreenshot;

    // Waits until every picture handed over so far is written, then reports a
    // failed write (message and exit) on the calling thread, which must be the
    // GUI thread.
    void flush();

    // The file a picture is saved to; empty when the folder is empty. The
    // demographic identifier keeps only [A-Za-z0-9_-].
    static QString picturePath(const QString &courseFolder, const QString &sessionName, ShotType type,
                               unsigned int number, int demographicsNumber,
                               const DemographicsQuestion &demographicsQuestion);
    // A rendered window at one image pixel per logical pixel.
    static QPixmap toDeviceIndependent(const QPixmap &picture);
    // Writes one picture (worker thread); false when the file could not be written.
    static bool saveScreenshot(const QString &courseFolder, const QString &sessionName, const QImage &picture,
                               ShotType type, unsigned int number, int demographicsNumber,
                               DemographicsQuestion demographicsQuestion, QString *pathOut = nullptr);

    // The question picture as the cloud upload sends it.
    QByteArray questionPictureJpeg() const override;

    unsigned int storedQuestionNumber() const { return questionNumber; }
    QString storedCourseFolder() const { return courseFolder; }
    QString storedSessionName() const { return sessionName; }

public slots:
    bool takeScreenshotOnStart(QWidget *window, bool freqAlertShown) override;
    void takeScreenshotOnStartFromStoredData(QWidget *window) override;
    void takeScreenshotChartWindow(QWidget *window) override;
    void takeScreenshotChartWindowAndCopyPredefinedSppScreenshot(const ChartWindowMap &chartMap) override;
    void takeScreenshotChartWindowAfterApplyDemographics(QWidget *window, VoteSessionID _sessionID,
                                                         int whichDemographics,
                                                         DemographicsQuestion demographicsQuestion) override;

private slots:
    void deliverFailures();

private:
    struct Job
    {
        QString courseFolder;
        QString sessionName;
        QImage picture;
        ShotType type;
        unsigned int number;
        int demographicsNumber;
        DemographicsQuestion demographicsQuestion;
    };

    static QPixmap grabScreenOf(QWidget *window);
    static QPixmap grabChart(QWidget *window);
    void enqueue(const QString &folder, const QString &session, const QPixmap &picture, ShotType type,
                 unsigned int number, int demographicsNumber = 0,
                 const DemographicsQuestion &question = DemographicsQuestion());
    void write(const Job &job);

    unsigned int questionNumber = 0;
    QString courseFolder;
    QString sessionName;

    std::mutex failuresMutex;
    QStringList failedPaths;
    QStringList failedSessions; // the class session of each failed picture
    QString warnedSession;      // the class session already told of a failed picture
    tallomir::SerialWorker worker{"Screenshot"};
};
