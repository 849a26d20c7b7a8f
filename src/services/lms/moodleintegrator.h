#pragma once

#include "services/lms/pluginintegrator.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The connector of the Tallomir block on a Moodle server: form posts to the
// block's REST script, signed in with a password or with the institution's
// shared key. Sign-in and course list wait for their reply; a roster download
// waits or runs in the background; grade uploads always run in the
// background, one document per call. GUI thread only.
class MoodleIntegrator : public PluginIntegrator
{
    Q_OBJECT
public:
    // A null gradebook only signs in and lists courses.
    MoodleIntegrator(ILmsGradebook *gradebook, const AdminWizardConfig &config, unsigned adminWizardIndex,
                     QObject *parent = nullptr);

    tallomir::lms::Connector connector() const override { return tallomir::lms::Connector::Moodle; }
    const QMap<QString, QString> downloadCourseList() override;
    // Empty when the plug-in accepted the sign-in, else the reason.
    const QString verifyCredentials() override;
    const QString processResponse(QString reply) override;
    const QMap<QString, QString> processCourseList(const tallomir::lms::JudgedReply &reply) override;
    const QString downloadCourseRoster(QString courseFolder, QString courseId, bool waitForReply) override;
    const QMap<QString, QString> formatCourseRoster(const tallomir::lms::JudgedReply &reply,
                                                    QMap<QString, QStringList> &studentMap) override;
    const QString uploadGrades(const GradeTable &scores, QString courseId, int &row, int batchSize, bool flag) override;
    void requestFinishedForUploadScores(QString reply);

    static QString rosterFileName();
    static QString noDataText();
    static QString noRosterText();
    static QString timedOutText();

public slots:
    void requestFinished(QString reply) override;
    void requestFinishedWithErr(QNetworkReply::NetworkError code, QString text) override;

protected:
    QString unansweredText(bool timedOut) const override;

private:
    // The sign-in fields of every request, with the key taken at `seconds`.
    QMap<QString, QString> signInForm(qint64 seconds) const;
    // What the plug-in's failed reply means to the instructor: the
    // connector's own text for it, else its status.
    QString judged(int status, const QString &text);
    // Writes the roster file and hands on the remote IDs from a 200 or 204
    // reply; else what the user is told: why the reply is no roster, or
    // noRowsText when it held no student.
    QString storeRoster(int status, const QString &reply, const QString &noRowsText);
};
