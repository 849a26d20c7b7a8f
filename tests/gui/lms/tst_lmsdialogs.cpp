// The LMS sign-in dialogs against the LMS test peer, their help dialogs, the
// course picker and the connector factory.
#include "lmsdialogfixture.h"

#include "canvasplugin.h"
#include "core/tallomirvariables.h"
#include "d2lplugin.h"
#include "gui/dialogs/signinbrowser.h"
#include "gui/lms/lmshelpdialogs.h"
#include "gui/lms/lmslogin.h"
#include "gui/lms/lmslogincanvas.h"
#include "gui/lms/lmslogind2l.h"
#include "gui/lms/lmsloginforms.h"
#include "gui/lms/lmsselectcourse.h"
#include "gui/lms/lmssignin.h"
#include "lmspeer.h"
#include "messageboxanswerer.h"
#include "services/lms/canvasintegrator.h"
#include "services/lms/d2lintegrator.h"
#include "services/lms/httpcommunication.h"
#include "services/lms/lmsconnector.h"
#include "services/lms/lmstestsetup.h"
#include "services/lms/moodleintegrator.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"
#include "windowinput.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QUrlQuery>
#include <QWebView>
#include <QtTest>

#include <memory>

using namespace lmsdialogs;
using tallomir::test::MessageBoxAnswerer;

namespace {

// The desktop's browser of the tests: opens the LMS page, follows its
// redirect to the sign-in listener on this machine, or only records the page.
class TestBrowser : public QObject
{
    Q_OBJECT
public:
    bool follow = true;
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url)
    {
        opened << url;
        if (!follow)
            return;
        QNetworkReply *page = m_manager.get(QNetworkRequest(url));
        connect(page, &QNetworkReply::finished, this, [this, page] {
            page->deleteLater();
            const QUrl target = page->header(QNetworkRequest::LocationHeader).toUrl();
            if (target.isValid()) {
                QNetworkReply *callback = m_manager.get(QNetworkRequest(target));
                connect(callback, &QNetworkReply::finished, callback, &QObject::deleteLater);
            }
        });
    }

private:
    QNetworkAccessManager m_manager;
};

QByteArray pluginEntry(const QByteArray &type, bool sso)
{
    return "<CMS Type=\"" + type + "\" Desc=\"Campus\" URL=\"https://lms.invalid/\" UserName=\"" +
           LMSConfig::toBase64(QStringLiteral("ann")).toUtf8() + "\"" +
           (sso ? QByteArray(" ssoKey=\"c2hhcmVk\"") : QByteArray()) + "/>";
}

} // namespace

class TestLmsDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup() { f.reset(); }

    void factoryFollowsTheEntry_data();
    void factoryFollowsTheEntry();
    void courseChoiceIsStoredWithItsSection();

    void signInFormFromRecord_data();
    void signInFormFromRecord();
    void signInAtThePeer_data();
    void signInAtThePeer();
    void signInHelpByType_data();
    void signInHelpByType();

    void coursePicker();
    void coursePickerSeveralSections();

    void d2lSignInThroughTheBrowser_data();
    void d2lSignInThroughTheBrowser();
    void d2lCancelEndsTheWait();

    void canvasSignIn_data();
    void canvasSignIn();
    void canvasIgnoresAnotherState();
    void canvasRefreshesARefusedToken_data();
    void canvasRefreshesARefusedToken();
    void canvasPageFailures_data();
    void canvasPageFailures();
    void canvasTokenReplyCutOff();
    void canvasTokenRequestCancelled_data();
    void canvasTokenRequestCancelled();
    void canvasClosedWhileThePageLoads();

private:
    std::unique_ptr<Fixture> f;
};

void TestLmsDialogs::factoryFollowsTheEntry_data()
{
    QTest::addColumn<uint>("courseType");
    QTest::addColumn<QString>("entryType");
    QTest::addColumn<QString>("connectorClass"); // empty: only a message
    QTest::addColumn<QString>("named");          // the LMS type the message names
    QTest::newRow("General course") << 1u << "D2L" << QString() << "General";
    QTest::newRow("ANGEL course") << 2u << "D2L" << QString() << "ANGEL";
    QTest::newRow("unknown entry") << 6u << "WEBCT" << QString() << "WEBCT";
    QTest::newRow("entry decides") << 6u << " d2l "
                                   << "D2LIntegrator" << QString();
    QTest::newRow("Moodle") << 6u << "MOODLE"
                            << "MoodleIntegrator" << QString();
    QTest::newRow("Blackboard") << 3u << "BB"
                                << "BBIntegrator" << QString();
    QTest::newRow("Sakai") << 7u << "SAKAI"
                           << "SakaiIntegrator" << QString();
    QTest::newRow("Canvas") << 4u << "CANVAS"
                            << "CanvasIntegrator" << QString();
}

void TestLmsDialogs::factoryFollowsTheEntry()
{
    QFETCH(uint, courseType);
    QFETCH(QString, entryType);
    QFETCH(QString, connectorClass);
    QFETCH(QString, named);
    AdminWizardConfig entry;
    entry.Type = entryType;
    QObject owner;
    const tallomir::lms::ConnectorChoice choice = tallomir::lms::makeConnector(courseType, entry, 0, nullptr, &owner);
    if (connectorClass.isEmpty()) {
        QVERIFY(!choice.connector);
        QVERIFY2(choice.message.contains(QLatin1Char('"') + named + QLatin1Char('"')), qPrintable(choice.message));
    } else {
        QVERIFY(choice.connector);
        QCOMPARE(choice.connector->metaObject()->className(), qPrintable(connectorClass));
        QCOMPARE(choice.connector->parent(), &owner);
        QVERIFY(choice.message.isEmpty());
    }
}

void TestLmsDialogs::courseChoiceIsStoredWithItsSection()
{
    // The settings hand their variables to the global settings; they must
    // not be left there once they are gone, or the next default
    // global_config.xml reads a dead build number.
    struct ForgetVariables
    {
        ~ForgetVariables() { clsGlobalSettingsXml::setVariables(nullptr); }
    } forget;
    TallomirVariables variables(TallomirVariables::BuildValues::current(), nullptr);
    TallomirSettings settings(&variables);
    tallomir::lms::storeCourseChoice(&settings, QStringLiteral("C1 - S7"), QStringLiteral("Bio | Lab"));
    QCOMPARE(settings.getSelectedCourseMapForLms(), QStringLiteral("C1 - S7|Bio | Lab"));
    QCOMPARE(settings.getSelectedSectionMapForLms(), QStringLiteral("S7|Bio | Lab"));
    QCOMPARE(tallomir::lms::choiceId(settings.getSelectedCourseMapForLms()), QStringLiteral("C1 - S7"));
    QCOMPARE(tallomir::lms::choiceText(settings.getSelectedCourseMapForLms()), QStringLiteral("Bio | Lab"));
    QCOMPARE(tallomir::lms::courseOfKey(QStringLiteral("C1 - S7")), QStringLiteral("C1"));
    // A course after a section leaves no section behind.
    tallomir::lms::storeCourseChoice(&settings, QStringLiteral("C2"), QStringLiteral("Chemistry"));
    QCOMPARE(settings.getSelectedCourseMapForLms(), QStringLiteral("C2|Chemistry"));
    QCOMPARE(settings.getSelectedSectionMapForLms(), QString());
    QCOMPARE(tallomir::lms::sectionOfKey(QStringLiteral("C2")), QString());
}

void TestLmsDialogs::signInFormFromRecord_data()
{
    QTest::addColumn<bool>("sso");
    QTest::addColumn<bool>("autoLogin");
    QTest::addColumn<bool>("hideSave");
    QTest::newRow("password") << false << false << false;
    QTest::newRow("password, auto") << false << true << false;
    QTest::newRow("single sign-on, auto") << true << true << false;
    QTest::newRow("saving hidden") << false << true << true;
}

void TestLmsDialogs::signInFormFromRecord()
{
    QFETCH(bool, sso);
    QFETCH(bool, autoLogin);
    QFETCH(bool, hideSave);
    QVERIFY(writeLmsFiles(pluginEntry("MOODLE", sso), autoLogin, hideSave));
    LMSConfig config;
    QVERIFY(config.setPwd(QStringLiteral("s3cret"), 0));
    QVERIFY(config.setInstSSOKey(QStringLiteral("KEY-1"), 0));
    LMSLogin dialog(nullptr, record(), 0, &config);
    Ui_LMSLogin *ui = dialog.form();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Learning Management System"));
    QCOMPARE(ui->buttonBox->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Log In"));
    QCOMPARE(ui->txtUsername->text(), QStringLiteral("ann"));
    QCOMPARE(ui->txtPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(ui->txtPassword->isEnabled(), !sso);
    QCOMPARE(ui->txtPassword->text(), sso ? QString() : QStringLiteral("s3cret"));
    QCOMPARE(ui->txtPassword->placeholderText(),
             sso ? QStringLiteral("No Password, Single Sign On Enabled.") : QString());
    QCOMPARE(ui->txtSSOkey->text(), sso ? QStringLiteral("KEY-1") : QString());
    for (QWidget *w : {static_cast<QWidget *>(ui->lblSsoKeyMessage), static_cast<QWidget *>(ui->txtSSOkey),
                       static_cast<QWidget *>(ui->whatIsThisLabel)})
        QCOMPARE(w->isVisibleTo(&dialog), sso);
    QCOMPARE(ui->chkSaveCredentials->isChecked(), autoLogin && !hideSave);
    QCOMPARE(ui->chkSaveCredentials->isVisibleTo(&dialog), !hideSave);
}

void TestLmsDialogs::signInAtThePeer_data()
{
    QTest::addColumn<bool>("sso");
    QTest::addColumn<bool>("save");
    QTest::newRow("password, saved") << false << true;
    QTest::newRow("password, not saved") << false << false;
    QTest::newRow("security key, saved") << true << true;
    QTest::newRow("security key, not saved") << true << false;
}

// A refused sign-in keeps the dialog open with the LMS's answer; an accepted
// one saves or forgets the secrets as the box says.
void TestLmsDialogs::signInAtThePeer()
{
    QFETCH(bool, sso);
    QFETCH(bool, save);
    LmsPeer peer;
    QVERIFY(peer.start());
    QVERIFY(trustPeer(peer));
    peer.addResponder([](const LmsPeer::Request &request, LmsPeer::Reply *reply) {
        if (request.path != "/blocks/tallomir/rest.php/authenticate")
            return false;
        const bool right = request.formValue(QStringLiteral("_login")) == QLatin1String("bob") &&
                           request.formValue(QStringLiteral("_password")) == QLatin1String("right");
        reply->status = right ? 200 : 401;
        reply->body = right ? QByteArray("<ok/>") : QByteArray("Invalid login");
        return true;
    });
    QVERIFY(writeLmsFiles("<CMS Type=\"MOODLE\" Desc=\"Campus\" URL=\"" + peer.url(QStringLiteral("/")).toUtf8() +
                              "\"" + (sso ? QByteArray(" ssoKey=\"c2hhcmVk\"") : QByteArray()) + "/>",
                          !save));
    LMSConfig config;
    QVERIFY(config.setPwd(QStringLiteral("old"), 0));
    QVERIFY(config.setInstSSOKey(QStringLiteral("old"), 0));
    MoodleIntegrator connector(nullptr, record(), 0);
    LMSLogin dialog(&connector, record(), 0, &config);
    Ui_LMSLogin *ui = dialog.form();
    ui->chkSaveCredentials->setChecked(save);
    QLineEdit *secret = sso ? ui->txtSSOkey : ui->txtPassword;
    ui->txtUsername->setText(QStringLiteral("bob"));
    secret->setText(QStringLiteral("wrong"));
    dialog.show();
    MessageBoxAnswerer answerer;
    ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    QTRY_COMPARE(answerer.count(), 1);
    QVERIFY(!answerer.seen()[0].text.isEmpty());
    QVERIFY(dialog.isVisible());
    QCOMPARE(record().UserName, QString());

    secret->setText(QStringLiteral("right"));
    ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(connector.m_userName, QStringLiteral("bob"));
    QCOMPARE(config.getAutoLogin(), save);
    const AdminWizardConfig saved = record();
    QCOMPARE(saved.UserName, save ? QStringLiteral("bob") : QString());
    QCOMPARE(sso ? saved.instSSOKey : saved.Pwd, save ? QStringLiteral("right") : QString());
    // The other secret is left alone when saving, cleared when not.
    QCOMPARE(sso ? saved.Pwd : saved.instSSOKey, save ? QStringLiteral("old") : QString());
    QVERIFY(!tallomir::test::readAll(QStringLiteral("Resources/LMS_Wizard.xml")).contains("right"));
}

void TestLmsDialogs::signInHelpByType_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("helpClass"); // empty: none opens
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QString>("names");
    QTest::newRow("BB") << QByteArray("BB") << "LmsLoginBB_WhatIsThis" << QSize(120, 84) << "Blackboard";
    QTest::newRow("MOODLE") << QByteArray("MOODLE") << "LmsLoginMoodle_WhatIsThis" << QSize(180, 84) << "Moodle";
    QTest::newRow("SAKAI") << QByteArray("SAKAI") << "LmsLoginCanvas_WhatIsThis" << QSize(378, 64) << "Sakai";
    QTest::newRow("CANVAS") << QByteArray("CANVAS") << QString() << QSize() << QString();
}

void TestLmsDialogs::signInHelpByType()
{
    QFETCH(QByteArray, type);
    QFETCH(QString, helpClass);
    QFETCH(QSize, picture);
    QFETCH(QString, names);
    QVERIFY(writeLmsFiles(pluginEntry(type, true), false));
    LMSConfig config;
    LMSLogin dialog(nullptr, record(), 0, &config);
    dialog.show();
    QString opened;
    QSize shown;
    QSize fixed;
    QString paragraph;
    bool closedByOk = false;
    // Only a help dialog over the sign-in dialog is answered.
    QTimer::singleShot(50, &dialog, [&] {
        auto *help = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!help || help == &dialog)
            return;
        opened = QString::fromLatin1(help->metaObject()->className());
        const auto *image = help->findChild<QLabel *>(QStringLiteral("lblBBImage"));
        shown = image ? image->pixmap(Qt::ReturnByValue).size() : QSize();
        fixed = help->minimumSize() == help->maximumSize() ? help->size() : QSize();
        paragraph = help->findChild<QLabel *>(QStringLiteral("label_2"))->text();
        help->findChild<QPushButton *>(QStringLiteral("cmdClose"))->click();
        closedByOk = help->result() == QDialog::Accepted;
    });
    emit dialog.form()->whatIsThisLabel->linkActivated(QStringLiteral("#whatisthis"));
    if (helpClass.isEmpty()) {
        // No help may open: the 50 ms look above would have found it by now.
        QTest::qWait(100);
        QVERIFY(opened.isEmpty());
        QVERIFY(dialog.findChildren<QDialog *>().isEmpty());
        return;
    }
    QCOMPARE(opened, helpClass);
    QCOMPARE(shown, picture);
    QCOMPARE(fixed, QSize(543, 396));
    QVERIFY2(paragraph.contains(QStringLiteral("campus ") + names), qPrintable(paragraph));
    QVERIFY(closedByOk);
    // Deleted after it closed.
    QCOMPARE(dialog.findChildren<QDialog *>().size(), 0);
}

void TestLmsDialogs::coursePicker()
{
    const QMap<QString, QString> courses{{QStringLiteral("C1"), QStringLiteral("Biology")},
                                         {QStringLiteral("C2 - S1"), QStringLiteral("Chemistry - Lab")}};
    LMSSelectCourse picker(courses);
    Ui_LMSSelectCourse *ui = picker.form();
    QCOMPARE(picker.windowTitle(), QStringLiteral("Learning Management System"));
    QCOMPARE(ui->label->text(), QStringLiteral("Select your course:"));
    QCOMPARE(ui->logOut->text(), QStringLiteral("Log Out"));
    QPushButton *select = ui->buttonBox->button(QDialogButtonBox::Ok);
    QCOMPARE(select->text(), QStringLiteral("Select"));
    QVERIFY(!ui->selectAll->isVisibleTo(&picker) && !ui->deselectAll->isVisibleTo(&picker));
    QCOMPARE(ui->lstCourse->count(), 2);
    QCOMPARE(ui->lstCourse->item(1)->text(), QStringLiteral("Chemistry - Lab"));
    QCOMPARE(ui->lstCourse->item(1)->data(Qt::UserRole).toString(), QStringLiteral("C2 - S1"));
    QVERIFY(!(ui->lstCourse->item(0)->flags() & Qt::ItemIsUserCheckable));

    picker.show();
    // Nothing picked: Select keeps the picker open.
    select->click();
    QVERIFY(picker.isVisible());
    QVERIFY(picker.selectedKey().isEmpty());
    ui->lstCourse->setCurrentRow(1);
    select->click();
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QCOMPARE(picker.selectedKey(), QStringLiteral("C2 - S1"));
    QCOMPARE(picker.selectedText(), QStringLiteral("Chemistry - Lab"));
    QVERIFY(!picker.isLogOutClicked());

    LMSSelectCourse again(courses);
    again.show();
    again.form()->logOut->click();
    QCOMPARE(again.result(), int(QDialog::Rejected));
    QVERIFY(again.isLogOutClicked());
    QVERIFY(again.selectedKey().isEmpty());
}

void TestLmsDialogs::coursePickerSeveralSections()
{
    const QMap<QString, QString> courses{{QStringLiteral("C1 - S1"), QStringLiteral("Bio A")},
                                         {QStringLiteral("C1 - S2"), QStringLiteral("Bio B")},
                                         {QStringLiteral("C2 - S3"), QStringLiteral("Chem")}};
    LMSSelectCourse picker(courses);
    QListWidget *list = picker.form()->lstCourse;
    MessageBoxAnswerer answerer;
    picker.show();
    list->item(0)->setCheckState(Qt::Checked);
    list->item(2)->setCheckState(Qt::Checked);
    picker.selectButtonClickedForMultipleCourseSupport();
    QTRY_COMPARE(answerer.count(), 1);
    QCOMPARE(answerer.seen()[0].text, LMSSelectCourse::differentParentsText());
    QVERIFY(answerer.seen()[0].text.startsWith(QStringLiteral("Selected sections have different parent\nThe course")));
    QCOMPARE(answerer.seen()[0].icon, QMessageBox::Warning);
    QVERIFY(picker.isVisible());

    list->item(2)->setCheckState(Qt::Unchecked);
    list->item(1)->setCheckState(Qt::Checked);
    picker.selectButtonClickedForMultipleCourseSupport();
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QCOMPARE(picker.selectedKey(), QStringLiteral("C1 - S1,C1 - S2"));
    QCOMPARE(answerer.count(), 1);
}

void TestLmsDialogs::d2lSignInThroughTheBrowser_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("saved") << true;
    QTest::newRow("not saved") << false;
}

void TestLmsDialogs::d2lSignInThroughTheBrowser()
{
    QFETCH(bool, save);
    LmsPeer peer;
    QVERIFY(peer.start());
    QVERIFY(trustPeer(peer));
    D2lPlugin plugin(peer, QStringLiteral("App1"), QStringLiteral("AppKey1"), QStringLiteral("User_7"),
                     QStringLiteral("UserKey_8"));
    QVERIFY(writeLmsFiles("<CMS Type=\"D2L\" Desc=\"D2L\" URL=\"" + peer.url(QStringLiteral("/")).toUtf8() +
                              "\" D2LUseCustomKeys=\"True\" D2LApplicationID=\"" +
                              LMSConfig::toBase64(QStringLiteral("App1")).toUtf8() + "\" D2LApplicationKey=\"" +
                              LMSConfig::toBase64(QStringLiteral("AppKey1")).toUtf8() + "\"/>",
                          !save));
    D2LIntegrator::setCallbackPortForTests(tallomir::test::freeLocalPort());
    TestBrowser browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    tallomir::installSignInBrowser();

    LMSConfig config;
    D2LIntegrator connector(nullptr, record(), 0);
    LmsLoginD2L dialog(&connector, record(), 0, &config);
    QCOMPARE(dialog.size(), QSize(543, 396));
    QCOMPARE(dialog.form()->chkSaveCredentials->isChecked(), !save);
    dialog.form()->chkSaveCredentials->setChecked(save);
    dialog.show();
    dialog.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(browser.opened.size(), 1);
    QCOMPARE(connector.m_d2lUserId, QStringLiteral("User_7"));
    QCOMPARE(config.getAutoLogin(), save);
    QCOMPARE(record().D2L_Userid, save ? QStringLiteral("User_7") : QString());
    QCOMPARE(record().D2L_Userkey, save ? QStringLiteral("UserKey_8") : QString());
}

void TestLmsDialogs::d2lCancelEndsTheWait()
{
    QVERIFY(writeLmsFiles("<CMS Type=\"D2L\" Desc=\"D2L\" URL=\"https://127.0.0.1:9/\"/>", false));
    D2LIntegrator::setCallbackPortForTests(tallomir::test::freeLocalPort());
    TestBrowser browser;
    browser.follow = false;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    tallomir::installSignInBrowser();
    LMSConfig config;
    D2LIntegrator connector(nullptr, record(), 0);
    LmsLoginD2L dialog(&connector, record(), 0, &config);
    dialog.show();
    bool waited = false;
    QTimer::singleShot(100, &dialog, [&] {
        waited = dialog.isWaiting();
        dialog.form()->buttonBox->button(QDialogButtonBox::Cancel)->click();
    });
    QElapsedTimer clock;
    clock.start();
    dialog.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QVERIFY(waited);
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(browser.opened.size(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isWaiting());
    QVERIFY(record().D2L_Userid.isEmpty());
}

namespace {

// The Canvas authorization and token pages on the peer. The authorization
// page sends the browser on with a code and the state it names (the given
// one, or the request's own).
struct CanvasPages
{
    QString code = QStringLiteral("CODE-1");
    QString accessToken = QStringLiteral("AT-1");
    QString forcedState;
    QList<LmsPeer::Request> tokenRequests;
    QList<LmsPeer::Request> authRequests;

    void install(LmsPeer &peer)
    {
        peer.addResponder([this](const LmsPeer::Request &request, LmsPeer::Reply *reply) {
            const QUrlQuery query(QString::fromUtf8(request.query));
            if (request.path == "/login/oauth2/auth") {
                authRequests << request;
                if (query.hasQueryItem(QStringLiteral("code"))) {
                    reply->body = "<html><body>Signed in</body></html>";
                    reply->headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/html")));
                    return true;
                }
                const QString state = forcedState.isEmpty()
                                          ? query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded)
                                          : forcedState;
                reply->status = 302;
                reply->headers.append(
                    qMakePair(QByteArray("Location"),
                              ("/login/oauth2/auth?code=" + code + QStringLiteral("&state=") + state).toUtf8()));
                return true;
            }
            if (request.path == "/login/oauth2/token" && request.method == "POST") {
                tokenRequests << request;
                reply->headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
                reply->body = "{\"access_token\":\"" + accessToken.toUtf8() +
                              "\",\"token_type\":\"Bearer\",\"refresh_token\":\"RT-1\"}";
                return true;
            }
            return false;
        });
    }
};

bool writeCanvasGlobal()
{
    return tallomir::test::writeAll(
        QStringLiteral("Resources/global_config.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>\n <Build>124</Build>\n <LmsIntegration>"
        "<canvasClientId>client 1&amp;x</canvasClientId><canvasClientSecret>secret-2</canvasClientSecret>"
        "</LmsIntegration>\n</Settings>\n");
}

QByteArray canvasEntry(const LmsPeer &peer)
{
    return "<CMS Type=\"CANVAS\" Desc=\"Canvas\" URL=\"" + peer.url(QStringLiteral("/")).toUtf8() + "\"/>";
}

} // namespace

void TestLmsDialogs::canvasSignIn_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("saved") << true;
    QTest::newRow("not saved") << false;
}

void TestLmsDialogs::canvasSignIn()
{
    QFETCH(bool, save);
    LmsPeer peer;
    QVERIFY(peer.start());
    QVERIFY(trustPeer(peer));
    CanvasPages pages;
    pages.install(peer);
    QVERIFY(writeCanvasGlobal());
    clsGlobalSettingsXml::resetFirstReadCheck();
    QVERIFY(writeLmsFiles(canvasEntry(peer), save));
    LMSConfig config;
    // An old refresh token goes when the new sign-in is not saved.
    tallomir::saveSecret(LmsLoginCanvas::refreshTokenKey(config, 0), QStringLiteral("RT-old"));

    LmsLoginCanvas dialog(nullptr, record(), 0, &config);
    QCOMPARE(dialog.size(), QSize(792, 579));
    QVERIFY(!dialog.form()->lblResetToken->isVisibleTo(&dialog));
    QCOMPARE(dialog.requestTimer()->interval(), 90000);
    QVERIFY(dialog.requestTimer()->isActive());
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    QVERIFY(finished.wait(20000));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.requestTimer()->isActive());

    QVERIFY(!pages.authRequests.isEmpty());
    const QUrlQuery asked(QString::fromUtf8(pages.authRequests[0].query));
    QCOMPARE(asked.queryItemValue(QStringLiteral("response_type")), QStringLiteral("code"));
    QCOMPARE(asked.queryItemValue(QStringLiteral("client_id"), QUrl::FullyDecoded), QStringLiteral("client 1&x"));
    QCOMPARE(asked.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded),
             QStringLiteral("urn:ietf:wg:oauth:2.0:oob"));
    QCOMPARE(asked.queryItemValue(QStringLiteral("state")), dialog.state());
    QCOMPARE(dialog.state().size(), 32);

    QCOMPARE(pages.tokenRequests.size(), 1);
    const LmsPeer::Request &token = pages.tokenRequests[0];
    QCOMPARE(token.formValue(QStringLiteral("grant_type")), QStringLiteral("authorization_code"));
    QCOMPARE(token.formValue(QStringLiteral("code")), QStringLiteral("CODE-1"));
    QCOMPARE(token.formValue(QStringLiteral("client_id")), QStringLiteral("client 1&x"));
    QCOMPARE(token.formValue(QStringLiteral("client_secret")), QStringLiteral("secret-2"));

    QCOMPARE(record().ssoKey, save ? QStringLiteral("AT-1") : QString());
    QCOMPARE(config.getAutoLogin(), save);
    QString refresh;
    tallomir::loadSecret(LmsLoginCanvas::refreshTokenKey(config, 0), &refresh);
    QCOMPARE(refresh, save ? QStringLiteral("RT-1") : QString());
    // The token never reaches the wizard file.
    QVERIFY(!tallomir::test::readAll(QStringLiteral("Resources/LMS_Wizard.xml")).contains("AT-1"));

    if (save) {
        emit dialog.form()->lblResetToken->linkActivated(QStringLiteral("#resettoken"));
        QCOMPARE(record().ssoKey, QString());
        QCOMPARE(tallomir::loadSecret(LmsLoginCanvas::refreshTokenKey(config, 0), &refresh),
                 tallomir::CredentialResult::NotFound);
    }
}

void TestLmsDialogs::canvasIgnoresAnotherState()
{
    LmsPeer peer;
    QVERIFY(peer.start());
    QVERIFY(trustPeer(peer));
    CanvasPages pages;
    pages.forcedState = QStringLiteral("not-ours");
    pages.install(peer);
    QVERIFY(writeLmsFiles(canvasEntry(peer), true));
    LMSConfig config;
    LmsLoginCanvas dialog(nullptr, record(), 0, &config);
    dialog.show();
    // The page with the code loads, and the sign-in goes on waiting.
    QTRY_COMPARE_WITH_TIMEOUT(pages.authRequests.size(), 2, 20000);
    QTRY_VERIFY(!dialog.requestTimer()->isActive());
    // The sign-in must not end nor ask for a token: it would have by now.
    QTest::qWait(200);
    QVERIFY(dialog.isVisible());
    QVERIFY(pages.tokenRequests.isEmpty());
    dialog.form()->buttonBox->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(record().ssoKey, QString());
}

void TestLmsDialogs::canvasRefreshesARefusedToken_data()
{
    QTest::addColumn<QString>("refreshed");
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("accepted") << "AT-new" << true;
    QTest::newRow("refused again") << "AT-bad" << false;
}

// With AutoLogin, a stored token the LMS refuses is refreshed once; a
// refreshed token that is refused too leads to the sign-in page.
void TestLmsDialogs::canvasRefreshesARefusedToken()
{
    QFETCH(QString, refreshed);
    QFETCH(bool, signedIn);
    LmsPeer peer;
    QVERIFY(peer.start());
    QVERIFY(trustPeer(peer));
    CanvasPlugin canvas(peer, QStringLiteral("AT-new"));
    CanvasPages pages;
    pages.accessToken = refreshed;
    pages.install(peer);
    QVERIFY(writeLmsFiles(canvasEntry(peer), true));
    LMSConfig config;
    QVERIFY(config.setSsoKey(QStringLiteral("AT-old"), 0));
    tallomir::saveSecret(LmsLoginCanvas::refreshTokenKey(config, 0), QStringLiteral("RT-1"));
    CanvasIntegrator connector(nullptr, record(), 0);
    bool pageOpened = false;
    if (!signedIn) {
        // The sign-in page never answers; Cancel ends it.
        LmsPeer::Reply stall;
        stall.path = "/login/oauth2/auth";
        stall.stall = true;
        stall.keep = true;
        peer.addReply(stall);
        whenModal<LmsLoginCanvas>([&](LmsLoginCanvas *dialog) {
            pageOpened = true;
            dialog->form()->buttonBox->button(QDialogButtonBox::Cancel)->click();
        });
    }
    QCOMPARE(tallomir::lms::signIn(&connector, record(), 0, &config, nullptr), signedIn);
    QCOMPARE(pageOpened, !signedIn);
    QCOMPARE(pages.tokenRequests.size(), 1);
    QCOMPARE(pages.tokenRequests[0].formValue(QStringLiteral("grant_type")), QStringLiteral("refresh_token"));
    QCOMPARE(pages.tokenRequests[0].formValue(QStringLiteral("refresh_token")), QStringLiteral("RT-1"));
    QCOMPARE(record().ssoKey, signedIn ? QStringLiteral("AT-new") : QStringLiteral("AT-old"));
    if (signedIn)
        QCOMPARE(connector.m_accessToken, QStringLiteral("AT-new"));
}

void TestLmsDialogs::canvasPageFailures_data()
{
    QTest::addColumn<bool>("untrusted");
    QTest::newRow("no page before the timer") << false;
    QTest::newRow("untrusted certificate") << true;
}

void TestLmsDialogs::canvasPageFailures()
{
    QFETCH(bool, untrusted);
    LmsPeer peer;
    QVERIFY(peer.start());
    QVERIFY(trustPeer(peer));
    CanvasPages pages;
    if (untrusted) {
        peer.setCertificate(TestCertificates::Kind::Untrusted);
        pages.install(peer);
    } else {
        LmsPeer::Reply stall;
        stall.path = "/login/oauth2/auth";
        stall.stall = true;
        peer.addReply(stall);
    }
    QVERIFY(writeLmsFiles(canvasEntry(peer), true));
    LMSConfig config;
    MessageBoxAnswerer answerer;
    LmsLoginCanvas dialog(nullptr, record(), 0, &config);
    if (!untrusted)
        dialog.requestTimer()->start(300);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    QVERIFY(finished.wait(20000));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QTRY_COMPARE(answerer.count(), 1);
    QCOMPARE(answerer.seen()[0].text, LmsLoginCanvas::failureText());
    QCOMPARE(record().ssoKey, QString());
    QVERIFY(pages.tokenRequests.isEmpty());
}

// A token reply whose head says OK but whose body never comes is no token:
// the sign-in fails with the dialog's own text, not the reason phrase.
void TestLmsDialogs::canvasTokenReplyCutOff()
{
    LmsPeer peer;
    QVERIFY(peer.start());
    QVERIFY(trustPeer(peer));
    LmsPeer::Reply stalled;
    stalled.path = "/login/oauth2/token";
    stalled.endless = true;
    stalled.chunkEveryMs = 3600000;
    peer.addReply(stalled);
    QVERIFY(writeLmsFiles(canvasEntry(peer), true));
    const int transferMs = HttpCommunication::transferTimeoutMs();
    HttpCommunication::setTransferTimeoutMs(500);
    QString access = QStringLiteral("unset");
    const QString result = LmsLoginCanvas::requestToken(
        record(), {{QStringLiteral("grant_type"), QStringLiteral("authorization_code")}}, &access, nullptr);
    HttpCommunication::setTransferTimeoutMs(transferMs);
    peer.endStreams();
    QCOMPARE(result, LmsLoginCanvas::failureText());
    QCOMPARE(access, QStringLiteral("unset"));
    QCOMPARE(peer.requests().size(), 1);
}

void TestLmsDialogs::canvasTokenRequestCancelled_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close") << "close";
}

// The LMS trickles its answer to the sign-in form's token request (a chunk
// a second): the form's Cancel, Escape or title-bar close, as the window
// system delivers them, ends the request within a second; no box, no token
// kept or stored, the wizard file as it was.
void TestLmsDialogs::canvasTokenRequestCancelled()
{
    QFETCH(QString, how);
    LmsPeer peer;
    QVERIFY(peer.start());
    QVERIFY(trustPeer(peer));
    CanvasPages pages;
    pages.install(peer);
    LmsPeer::Reply slow;
    slow.path = "/login/oauth2/token";
    slow.endless = true;
    slow.chunkEveryMs = 1000;
    peer.addReply(slow);
    QTimer watchdog; // ends the trickle should the cancel not, so the failure shows
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, &peer, &PeerServer::endStreams);
    watchdog.start(15000);
    QVERIFY(writeCanvasGlobal());
    clsGlobalSettingsXml::resetFirstReadCheck();
    QVERIFY(writeLmsFiles(canvasEntry(peer), true));
    const QByteArray wizardBefore = tallomir::test::readAll(QStringLiteral("Resources/LMS_Wizard.xml"));
    LMSConfig config;
    CanvasIntegrator connector(nullptr, record(), 0);
    LmsLoginCanvas dialog(&connector, record(), 0, &config);
    QElapsedTimer sinceCancel;
    connect(&peer, &LmsPeer::requestReceived, this, [&](const LmsPeer::Request &r) {
        if (r.path != slow.path)
            return;
        QTimer::singleShot(300, this, [&] {
            sinceCancel.start();
            if (how == QLatin1String("Cancel"))
                tallomir::test::postClick(dialog.form()->buttonBox->button(QDialogButtonBox::Cancel));
            else if (how == QLatin1String("Escape"))
                tallomir::test::postKey(&dialog, Qt::Key_Escape);
            else
                tallomir::test::postClose(&dialog);
        });
    });
    const int closedBefore = peer.streamsClosedByClient();
    MessageBoxAnswerer answerer;
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    QVERIFY(finished.wait(30000));
    disconnect(&peer, &LmsPeer::requestReceived, this, nullptr);

    QVERIFY(sinceCancel.isValid());
    QTRY_COMPARE(peer.streamsClosedByClient(), closedBefore + 1);
    QVERIFY2(sinceCancel.elapsed() < 1000, qPrintable(QString::number(sinceCancel.elapsed())));
    QVERIFY(watchdog.isActive());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(answerer.count(), 0);
    QCOMPARE(connector.m_accessToken, QString());
    QCOMPARE(record().ssoKey, QString());
    QString refresh;
    QCOMPARE(tallomir::loadSecret(LmsLoginCanvas::refreshTokenKey(config, 0), &refresh),
             tallomir::CredentialResult::NotFound);
    QCOMPARE(tallomir::test::readAll(QStringLiteral("Resources/LMS_Wizard.xml")), wizardBefore);
}

// Escape or the window's close button ends the dialog with its page still
// loading; the page ends that load as the dialog goes, which is no failure
// to report.
void TestLmsDialogs::canvasClosedWhileThePageLoads()
{
    LmsPeer peer;
    QVERIFY(peer.start());
    QVERIFY(trustPeer(peer));
    LmsPeer::Reply stall;
    stall.path = "/login/oauth2/auth";
    stall.stall = true;
    peer.addReply(stall);
    QVERIFY(writeLmsFiles(canvasEntry(peer), true));
    LMSConfig config;
    MessageBoxAnswerer answerer;
    auto dialog = std::make_unique<LmsLoginCanvas>(nullptr, record(), 0, &config);
    dialog->show();
    QTRY_COMPARE_WITH_TIMEOUT(peer.requests().size(), 1, 20000);
    dialog->reject();
    dialog.reset();
    QCOMPARE(answerer.count(), 0);
    QCOMPARE(record().ssoKey, QString());
}

QTEST_MAIN(TestLmsDialogs)
#include "tst_lmsdialogs.moc"
