#pragma once

#include "services/lms/pluginintegrator.h"

// The connector of a Sakai server with the Tallomir tool: form posts below
// "tallomir/rest/", a time-stamped key under single sign-on, XML answers.
// The roster goes to the course's sakaigradebook.csv and replaces the
// gradebook's student ID <-> LMS ID maps, by which uploads name students.
// GUI thread only.
class SakaiIntegrator : public PluginIntegrator
{
    Q_OBJECT
public:
    SakaiIntegrator(ILmsGradebook *gradebook, const AdminWizardConfig &config, unsigned adminWizardIndex,
                    QObject *parent = nullptr);
    ~SakaiIntegrator() override;

    tallomir::lms::Connector connector() const override { return tallomir::lms::Connector::Sakai; }
    const QMap<QString, QString> downloadCourseList() override;
    const QString verifyCredentials() override;
    // The message for a failed reply's text, or the text unchanged.
    const QString processResponse(QString reply) override;
    const QMap<QString, QString> processCourseList(const tallomir::lms::JudgedReply &reply) override;
    const QString downloadCourseRoster(QString courseFolder, QString courseId, bool waitForReply) override;
    // Student ID to its row (without the internal id, which the file adds);
    // studentMap gets lower-case student ID -> {internal id}.
    const QMap<QString, QString> formatCourseRoster(const tallomir::lms::JudgedReply &reply,
                                                    QMap<QString, QStringList> &studentMap) override;
    const QString uploadGrades(const GradeTable &scores, QString courseId, int &row, int batchSize,
                               bool waitForReply) override;
    static QString timedOutText();

public slots:
    void requestFinished(QString reply) override;
    void requestFinishedWithErr(QNetworkReply::NetworkError code, QString text) override;
    void requestFinishedForUploadScores(QString reply);
    void requestFinishedWithErrForUploadScores(QNetworkReply::NetworkError code, QString text);

protected:
    QString unansweredText(bool timedOut) const override;

private:
    // The sign-in fields, with "_method" when not empty.
    QMap<QString, QString> requestForm(const QString &method) const;
    // What a failed reply means to the instructor: the connector's own text
    // for it, else its status. refusal is the text the tool's judging made
    // of the transport's text.
    QString judged(int status, const QString &text, const QString &refusal);
    QString judged(int status, const QString &text);
    // Writes the roster file and registers the roster's remote IDs from a
    // 200 or 204 reply: empty text, else why the reply is no roster, or
    // noRowsText when it held no student.
    QString finishRoster(int status, const QString &reply, const QString &noRowsText);
};
