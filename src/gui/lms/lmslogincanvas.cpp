/*
 * Signs in to Canvas with OAuth 2.0 through an embedded web page. The constructor loads the
 * authorization page with a random state, urlChanged() waits for an address that brings back a
 * code with that state, and finishWithCode() trades the code for tokens, hands them to the
 * connector and stores or erases them. refreshStoredToken() needs no page: it gets a new access
 * token from a saved refresh token. m_done marks the sign-in as decided, so page signals and
 * timeouts that come later are ignored.
 */
#include "gui/lms/lmslogincanvas.h"

#include "gui/lms/lmsloginforms.h"
#include "gui/lms/lmswaitscope.h"
#include "services/lms/httpcommunication.h"
#include "services/lms/lmsintegrator.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/credentialstore.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrlQuery>
#include <QWebView>

namespace {

// The OAuth 2.0 response type asked of the authorization page.
const QString kResponseType = QStringLiteral("code");
// Limits the wait for the first page only: the timer starts in the constructor and is not
// restarted after a finished load, so the time a user takes to type is not counted.
const int kRequestTimeOutMs = 90000;

// Fills 16 bytes as four 32-bit words, which gives 32 hex digits. fillRange() counts words and not
// bytes, hence the division; the byte count has to stay a multiple of four.
QString randomState()
{
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

// Compares host and port, with a missing port replaced by the scheme's default: https on host h
// matches https on h:443, but not h:8443. Upper and lower case in the host make no difference.
bool sameServer(const QUrl &a, const QUrl &b)
{
    return a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

LmsLoginCanvas::LmsLoginCanvas(LMSIntegrator *connector, const AdminWizardConfig &entry, unsigned int entryIndex,
                               LMSConfig *config, QWidget *parent)
    : QDialog(parent),
      ui(new Ui_LmsLoginCanvas),
      m_connector(connector),
      m_entry(entry),
      m_entryIndex(entryIndex),
      m_config(config),
      m_requestTimer(new QTimer(this)),
      m_state(randomState())
{
    ui->setupUi(this);
    setFixedSize(792, 579);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Learning Management System"));
    connect(ui->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &LmsLoginCanvas::cancelButtonClicked);
    connect(ui->lblResetToken, &QLabel::linkActivated, this, &LmsLoginCanvas::on_Reset_Token);
    QWebView *view = ui->webViewLogin;
    connect(view, &QWebView::urlChanged, this, &LmsLoginCanvas::urlChanged);
    connect(view, &QWebView::loadFinished, this, &LmsLoginCanvas::webView_PageLoadFinished);
    connect(view, &QWebView::iconChanged, this, &LmsLoginCanvas::webViewIconChanged);
    connect(view, &QWebView::linkClicked, this, &LmsLoginCanvas::webViewLinkClicked);
    connect(view, &QWebView::loadProgress, this, &LmsLoginCanvas::webViewLoadProgress);
    connect(view, &QWebView::loadStarted, this, &LmsLoginCanvas::webViewLoadStarted);
    connect(view, &QWebView::selectionChanged, this, &LmsLoginCanvas::webViewSelectionChanged);
    connect(view, &QWebView::statusBarMessage, this, &LmsLoginCanvas::webViewStatusBarMessage);
    connect(view, &QWebView::titleChanged, this, &LmsLoginCanvas::webViewTitleChanged);
    m_requestTimer->setSingleShot(true);
    connect(m_requestTimer, &QTimer::timeout, this, &LmsLoginCanvas::webView_RequestTimeOut);

    ui->lblResetToken->hide();
    ui->chkSaveCredentials->setChecked(m_config && m_config->getAutoLogin());
    // finishWithCode() reads the box even when it is hidden, so it has to be unticked here too.
    if (!m_config || !m_config->getShowSavePasswordOption()) {
        ui->chkSaveCredentials->setChecked(false);
        ui->chkSaveCredentials->hide();
    }
    // Without an address no page is loaded and no timer runs; the dialog then just waits for
    // Cancel.
    if (!m_entry.URL.trimmed().isEmpty()) {
        view->load(authorizationUrl());
        m_requestTimer->start(kRequestTimeOutMs);
    }
}

LmsLoginCanvas::~LmsLoginCanvas()
{
    // The view goes after this part of the object, with the request timer,
    // and its page ends a load still running then (loadFinished(false)).
    disconnect(ui->webViewLogin, nullptr, this, nullptr);
    delete ui;
}

QString LmsLoginCanvas::responseType()
{
    return kResponseType;
}

// The out-of-band address: no web server of the program receives the code. It arrives in the
// address of a page on the LMS itself, which is where urlChanged() looks for it.
QString LmsLoginCanvas::redirectUri()
{
    return QStringLiteral("urn:ietf:wg:oauth:2.0:oob");
}

QString LmsLoginCanvas::failureText()
{
    return tr("The sign-in page of your LMS could not be reached. Please check the LMS address and your "
              "connection and try again.");
}

// clientSecret() tests the same flag, so that ID and secret come from the same source, either the
// entry or the global settings.
QString LmsLoginCanvas::clientId(const AdminWizardConfig &entry)
{
    return entry.UseCustomKeys_Canvas ? entry.DeveloperKey_Canvas.trimmed() : clsGlobalSettingsXml::getCanvasClientId();
}

QString LmsLoginCanvas::clientSecret(const AdminWizardConfig &entry)
{
    return entry.UseCustomKeys_Canvas ? entry.DeveloperSecret_Canvas.trimmed()
                                      : clsGlobalSettingsXml::getCanvasClientSecret();
}

// Drops the slashes at the end and puts one back, keeping a sub-path: "host/canvas//" with "login"
// gives "host/canvas/login".
QString LmsLoginCanvas::lmsAddress(const QString &lmsUrl, const QString &path)
{
    QString base = lmsUrl.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1Char('/') + path;
}

QUrl LmsLoginCanvas::authorizationUrl() const
{
    QUrl url(lmsAddress(m_entry.URL, QStringLiteral("login/oauth2/auth")));
    QUrlQuery query;
    // Each value is percent-encoded whole, so none can add a parameter.
    query.addQueryItem(QStringLiteral("client_id"), QString::fromLatin1(QUrl::toPercentEncoding(clientId(m_entry))));
    query.addQueryItem(QStringLiteral("response_type"), kResponseType);
    query.addQueryItem(QStringLiteral("redirect_uri"), QString::fromLatin1(QUrl::toPercentEncoding(redirectUri())));
    // Hex digits only, so it needs no encoding. urlChanged() compares the returned value with this
    // one.
    query.addQueryItem(QStringLiteral("state"), m_state);
    url.setQuery(query);
    return url;
}

// Loading, saving and removing the refresh token all build the key here. With another suffix,
// tokens saved earlier would no longer be found.
QString LmsLoginCanvas::refreshTokenKey(const LMSConfig &config, unsigned int entryIndex)
{
    return config.secretKey(entryIndex, QStringLiteral("RefreshToken_Canvas"));
}

// Returns an empty string on success, otherwise a text for the user. The caller supplies the
// fields of its grant type, and the client's ID and secret are added here to a copy of its map.
// The two output pointers may be null and are written only on success.
QString LmsLoginCanvas::requestToken(const AdminWizardConfig &entry, QMap<QString, QString> form, QString *accessToken,
                                     QString *refreshToken, LMSIntegrator *connector)
{
    form.insert(QStringLiteral("client_id"), clientId(entry));
    form.insert(QStringLiteral("client_secret"), clientSecret(entry));
    HttpCommunication http(connector ? connector->requestParent() : nullptr);
    const QString status = http.post(lmsAddress(entry.URL, QStringLiteral("login/oauth2/token")), form,
                                     QStringLiteral("application/x-www-form-urlencoded"), nullptr, QString());
    // A reply that is not a JSON object gives an empty object, whose values read as empty strings,
    // so it ends in the failure branch below.
    const QJsonObject reply = QJsonDocument::fromJson(http.getReturnData().toUtf8()).object();
    const QString access = reply.value(QStringLiteral("access_token")).toString();
    if (!http.replySucceeded() || access.isEmpty()) {
        // The server's own description goes first. The status text is used only when it is not
        // empty and the transport did not fail; failureText() covers the rest.
        const QString described = reply.value(QStringLiteral("error_description")).toString();
        if (!described.isEmpty())
            return described;
        return status.isEmpty() || http.transportFailed() ? failureText() : status;
    }
    if (accessToken)
        *accessToken = access;
    if (refreshToken)
        *refreshToken = reply.value(QStringLiteral("refresh_token")).toString();
    return QString();
}

// The access token goes into the configuration, the refresh token into the credential store.
// Without save both are removed, which also ends automatic login.
void LmsLoginCanvas::storeTokens(LMSConfig *config, unsigned int entryIndex, bool save, const QString &accessToken,
                                 const QString &refreshToken)
{
    if (!config)
        return;
    const QString refreshKey = refreshTokenKey(*config, entryIndex);
    if (save) {
        config->setSsoKey(accessToken, entryIndex);
        // An empty refresh token does not overwrite the one already stored.
        if (!refreshToken.isEmpty())
            tallomir::saveSecret(refreshKey, refreshToken);
        config->setAutoLogin(true);
    } else {
        config->setSsoKey(QString(), entryIndex);
        tallomir::removeSecret(refreshKey);
        config->setAutoLogin(false);
    }
}

// Tries to sign in without asking the user. It returns false when a pointer is null, no refresh
// token is stored, the server refuses or the new token does not verify, and in these cases nothing
// is stored. m_lmsUrl is not set here, so the connector keeps the address it came with.
bool LmsLoginCanvas::refreshStoredToken(LMSIntegrator *connector, const AdminWizardConfig &entry,
                                        unsigned int entryIndex, LMSConfig *config)
{
    if (!connector || !config)
        return false;
    QString refresh;
    if (tallomir::loadSecret(refreshTokenKey(*config, entryIndex), &refresh) != tallomir::CredentialResult::Ok ||
        refresh.isEmpty())
        return false;
    QString access;
    QString newRefresh;
    const QMap<QString, QString> form{{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                                      {QStringLiteral("refresh_token"), refresh}};
    if (!requestToken(entry, form, &access, &newRefresh, connector).isEmpty())
        return false;
    // verifyCredentials() takes no arguments, so the new token has to be in the connector before
    // the call.
    connector->m_accessToken = access;
    connector->m_ssoKey = access;
    if (!connector->verifyCredentials().isEmpty())
        return false;
    // A server may answer a refresh without a new refresh token; the old one is then kept for the
    // next time.
    storeTokens(config, entryIndex, true, access, newRefresh.isEmpty() ? refresh : newRefresh);
    return true;
}

void LmsLoginCanvas::fail()
{
    // Set before stop(), which can end a running load with loadFinished(false);
    // webView_PageLoadFinished() would otherwise call fail() a second time.
    m_done = true;
    m_requestTimer->stop();
    ui->webViewLogin->stop();
    QMessageBox::warning(this, windowTitle(), failureText());
    reject();
}

void LmsLoginCanvas::finishWithCode(const QString &code)
{
    m_done = true;
    m_requestTimer->stop();
    ui->webViewLogin->stop();
    QString access;
    QString refresh;
    // OAuth requires the same redirect URI here as in the authorization request, so both take it
    // from redirectUri().
    const QMap<QString, QString> form{{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                      {QStringLiteral("redirect_uri"), redirectUri()},
                                      {QStringLiteral("code"), code}};
    // The dialog may be destroyed while the request waits. The pointer is null then, which is why
    // it is tested first afterwards, before a member is read.
    QPointer<LmsLoginCanvas> alive(this);
    QString refusal;
    // An abort left from an earlier try would make the check after the wait drop this one.
    if (m_connector)
        m_connector->setAbortRequested(false);
    {
        const LmsWaitScope scope(this, m_connector);
        refusal = requestToken(m_entry, form, &access, &refresh, m_connector);
    }
    // Cancelled meanwhile: the dialog is gone, nothing is said or stored.
    if (!alive || (m_connector && m_connector->isAbortRequested()))
        return;
    if (!refusal.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), refusal);
        reject();
        return;
    }
    // The connector is filled before accept(), so it is ready when the caller sees the dialog
    // close.
    if (m_connector) {
        m_connector->m_lmsUrl = m_entry.URL;
        m_connector->m_accessToken = access;
        m_connector->m_ssoKey = access;
    }
    storeTokens(m_config, m_entryIndex, ui->chkSaveCredentials->isChecked(), access, refresh);
    accept();
}

void LmsLoginCanvas::cancelButtonClicked()
{
    // With this set first, a load ended by stop() counts as cancelled and brings no failure
    // message.
    m_done = true;
    m_requestTimer->stop();
    ui->webViewLogin->stop();
    reject();
}

// Forgets both stored tokens at once. The page, the connector and the automatic login flag are not
// touched.
void LmsLoginCanvas::on_Reset_Token(QString link)
{
    Q_UNUSED(link)
    if (!m_config)
        return;
    m_config->setSsoKey(QString(), m_entryIndex);
    tallomir::removeSecret(refreshTokenKey(*m_config, m_entryIndex));
}

// Runs for each address the view moves to and passes over the ordinary pages of the login. Only an
// address on the entry's server with both a code and the right state, such as "?code=abc&state="
// followed by m_state, ends the wait.
void LmsLoginCanvas::urlChanged(QUrl url)
{
    if (m_done || !sameServer(url, QUrl(m_entry.URL.trimmed())))
        return;
    const QUrlQuery query(url);
    // The answer's parameter has the same name as the response type, "code", so one constant
    // serves for both.
    if (!query.hasQueryItem(kResponseType))
        return;
    // A code without this dialog's state was not asked for here.
    if (query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != m_state)
        return;
    // Set before the call is queued, so a failed load or a timeout in between cannot end a sign-in
    // that already has its code.
    m_done = true;
    m_requestTimer->stop();
    // The token request waits for its reply, so it runs after the page's signal.
    const QString code = query.queryItemValue(kResponseType, QUrl::FullyDecoded);
    // The lambda holds its own copy of the code, as the local one is gone when it runs. With this
    // as context, the call is dropped if the dialog is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, code] { finishWithCode(code); }, Qt::QueuedConnection);
}

void LmsLoginCanvas::webView_PageLoadFinished(bool ok)
{
    if (m_done)
        return;
    m_requestTimer->stop();
    // A page that failed, a refused certificate included, ends the sign-in.
    if (!ok)
        fail();
}

// This slot and the other webView slots down to webViewTitleChanged() do nothing. The constructor
// connects them, so removing one means removing its connect() as well.
void LmsLoginCanvas::webViewIconChanged() {}

void LmsLoginCanvas::webViewLinkClicked(const QUrl &url)
{
    Q_UNUSED(url)
}

void LmsLoginCanvas::webViewLoadProgress(int progress)
{
    Q_UNUSED(progress)
}

void LmsLoginCanvas::webViewLoadStarted() {}

void LmsLoginCanvas::webViewSelectionChanged() {}

void LmsLoginCanvas::webViewStatusBarMessage(const QString &text)
{
    Q_UNUSED(text)
}

void LmsLoginCanvas::webViewTitleChanged(const QString &title)
{
    Q_UNUSED(title)
}

void LmsLoginCanvas::webView_RequestTimeOut()
{
    // A timeout can still be delivered after the sign-in was decided, so the flag is tested here
    // too.
    if (!m_done)
        fail();
}
