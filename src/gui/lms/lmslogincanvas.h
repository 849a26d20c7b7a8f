#pragma once

#include "settings/lmsconfig.h"

#include <QDialog>
#include <QMap>
#include <QString>
#include <QUrl>

class LMSIntegrator;
class QTimer;
class Ui_LmsLoginCanvas;

// Sign-in to Canvas in an embedded web page (OAuth2 authorization code): the
// LMS's authorization page is loaded with a random state; a page of the LMS
// that carries "code" and that state ends the sign-in, and the code is traded
// for the access token (and a refresh token kept beside it). TLS errors fail
// the page. The connector is not owned.
class LmsLoginCanvas : public QDialog
{
    Q_OBJECT
public:
    LmsLoginCanvas(LMSIntegrator *connector, const AdminWizardConfig &entry, unsigned int entryIndex, LMSConfig *config,
                   QWidget *parent = nullptr);
    ~LmsLoginCanvas() override;

    Ui_LmsLoginCanvas *form() const { return ui; }
    // Stops at the first loaded page; firing first, it ends the sign-in.
    QTimer *requestTimer() const { return m_requestTimer; }
    QString state() const { return m_state; }
    QUrl authorizationUrl() const;

    static QString responseType();
    static QString redirectUri();
    static QString failureText();
    // The entry's own developer values with UseCustomKeys_Canvas, else the
    // global settings' client.
    static QString clientId(const AdminWizardConfig &entry);
    static QString clientSecret(const AdminWizardConfig &entry);
    // The LMS address without trailing "/" and with the path appended.
    static QString lmsAddress(const QString &lmsUrl, const QString &path);
    // Posts one token request; empty text and the tokens on success, else
    // the failure to show. Made for a connector, its abort ends the request.
    static QString requestToken(const AdminWizardConfig &entry, QMap<QString, QString> form, QString *accessToken,
                                QString *refreshToken, LMSIntegrator *connector = nullptr);
    // A stored token that the LMS refused: trades the stored refresh token
    // for a new access token once. True when the connector now holds a
    // token the LMS accepts; the new token is stored.
    static bool refreshStoredToken(LMSIntegrator *connector, const AdminWizardConfig &entry, unsigned int entryIndex,
                                   LMSConfig *config);
    static QString refreshTokenKey(const LMSConfig &config, unsigned int entryIndex);

public slots:
    void cancelButtonClicked();
    void on_Reset_Token(QString link);
    void urlChanged(QUrl url);
    void webView_PageLoadFinished(bool ok);
    void webViewIconChanged();
    void webViewLinkClicked(const QUrl &url);
    void webViewLoadProgress(int progress);
    void webViewLoadStarted();
    void webViewSelectionChanged();
    void webViewStatusBarMessage(const QString &text);
    void webViewTitleChanged(const QString &title);
    void webView_RequestTimeOut();

private:
    void fail();
    void finishWithCode(const QString &code);
    static void storeTokens(LMSConfig *config, unsigned int entryIndex, bool save, const QString &accessToken,
                            const QString &refreshToken);

    Ui_LmsLoginCanvas *ui;
    LMSIntegrator *m_connector;
    AdminWizardConfig m_entry;
    unsigned int m_entryIndex;
    LMSConfig *m_config;
    QTimer *m_requestTimer;
    QString m_state;
    bool m_done = false;
};
