#pragma once

#include "services/lms/pluginintegrator.h"

// The connector of a Blackboard server with the Tallomir building block: form
// posts to the block's five pages, every value but the shared-key digest in
// base64, every answer base64 text of an XML document. The roster goes to the
// course's gb_export.csv. GUI thread only.
class BBIntegrator : public PluginIntegrator
{
    Q_OBJECT
public:
    BBIntegrator(ILmsGradebook *gradebook, const AdminWizardConfig &config, unsigned adminWizardIndex,
                 QObject *parent = nullptr);
    ~BBIntegrator() override;

    tallomir::lms::Connector connector() const override { return tallomir::lms::Connector::Blackboard; }
    const QMap<QString, QString> downloadCourseList() override;
    // Empty only when the block answered and named no error.
    const QString verifyCredentials() override;
    // The message of a known error code in the decoded reply, else empty.
    const QString processResponse(QString reply) override;
    const QMap<QString, QString> processCourseList(const tallomir::lms::JudgedReply &reply) override;
    const QString downloadCourseRoster(QString courseFolder, QString courseId, bool waitForReply) override;
    // Student ID to its gb_export.csv row; the map argument is not used.
    const QMap<QString, QString> formatCourseRoster(const tallomir::lms::JudgedReply &reply,
                                                    QMap<QString, QStringList> &studentMap) override;
    const QString uploadGrades(const GradeTable &scores, QString courseId, int &row, int batchSize,
                               bool waitForReply) override;

    // The grade document as the "xml" field carries it before base64: no
    // line feeds, no one or two blanks between tags.
    static QString compactDocument(QString document);

public slots:
    void requestFinished(QString reply) override;
    void requestFinishedWithErr(QNetworkReply::NetworkError code, QString text) override;
    void requestFinishedForUploadScores(QString reply);
    void requestFinishedWithErrForUploadScores(QNetworkReply::NetworkError code, QString text);

private:
    // The block answered: reason phrase "OK", or none with status 200.
    static bool accepted(const PluginReply &reply);
    // For a reply not accepted: its status and reason phrase, or the
    // no-answer text when no HTTP answer came (transportFailed).
    static QString failureText(int status, const QString &text, bool transportFailed);

    bool singleSignOn() const;
    QMap<QString, QString> credentialsForm() const;
    PluginReply postAndWait(const QString &page, const QMap<QString, QString> &form) const;
    // The roster reply of a 200 or 204 decoded: empty text after the file
    // was written, otherwise the message for the user.
    QString finishRoster(int status, const QString &decoded, const QString &noRowsText);
    // A reply's error code judged: its message, or the code itself.
    QString errorText(const QString &decoded);
};
