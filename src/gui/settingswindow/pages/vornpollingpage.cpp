/*
 * Switches between an invitation to enable cloud polling and the details of the enabled course,
 * depending on what the service answers. retrieveSettings asks verifyVornCourseDetails for the
 * course and shows one of the two groups. The button slots run modal dialogs and, after a
 * successful change, call retrieveSettings again, so the page shows the service's state rather
 * than the dialog's input. The settings and the manager may be null, and the lookup then yields an
 * empty record.
 */
#include "gui/settingswindow/pages/vornpollingpage.h"

#include "control/controller.h"
#include "gui/cloud/coursedetails.h"
#include "gui/cloud/createinstructoraccount.h"
#include "gui/cloud/disablevornpolling.h"
#include "gui/cloud/editinstructoraccount.h"
#include "gui/cloud/loginvornpollingaccount.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "gui/cloud/validatepassword.h"
#include "gui/cloud/vornaccounttexts.h"
#include "gui/cloud/vorncoursesettingdetails.h"
#include "gui/dialogs/diskwriteerrormessage.h"
#include "services/cloud/vornconfigmanager.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"

#include "ui_vornpollingpage.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

namespace {

QString productInformationAddress()
{
    return clsGlobalSettingsXml::getVornPageAddress(clsGlobalSettingsXml::VornPage::ProductInformation);
}

} // namespace

VornPollingPage::VornPollingPage(TallomirSettings *settings, TallomirVornManager *manager, QWidget *parent)
    : QWidget(parent),
      ui(new Ui_VornPollingPage),
      m_parent(parent),
      m_settings(settings),
      m_vornManager(manager),
      m_course(std::make_unique<WebServerCourse>())
{
    vornaccount::initResources();
    ui->setupUi(this);
    m_courseDetails = new CourseDetails(m_course.get(), ui->scrollAreaCourseDetails);
    // The scroll area takes ownership of the details widget, which is why the destructor does not
    // delete it.
    ui->scrollAreaCourseDetails->setWidget(m_courseDetails);
    setLogos();
    // QLabel emits linkActivated only while it does not open links itself, and the edit slot
    // depends on that signal.
    ui->profileHyperlink->setOpenExternalLinks(false);

    connect(ui->profileHyperlink, &QLabel::linkActivated, this, &VornPollingPage::editInstructorClicked);
    connect(ui->editPushButton, &QPushButton::clicked, this, &VornPollingPage::editButtonClicked);
    connect(ui->enableVornPolling, &QPushButton::clicked, this, &VornPollingPage::enableVornPollingClicked);
    connect(ui->disablePushButton, &QPushButton::clicked, this, &VornPollingPage::disablePushButtonClicked);
    // The signal reports focus changes in the whole application; the slot picks out the one it
    // needs.
    connect(qApp, &QApplication::focusChanged, this, &VornPollingPage::focusChanged);
}

VornPollingPage::~VornPollingPage()
{
    // The application outlives the page: QWidget's destructor moves the
    // focus off the page's children, after ui is gone.
    disconnect(qApp, &QApplication::focusChanged, this, &VornPollingPage::focusChanged);
    delete ui;
}

void VornPollingPage::setLogos()
{
    ui->vornLogoLabel->setPixmap(QPixmap(QStringLiteral(":/resources/images/tallomir_vorn_logo.png")));
    ui->vornLogoLabel2->setPixmap(QPixmap(QStringLiteral(":/resources/images/tallomir_vorn_logo2.png")));
}

// Signs in with the stored account, refreshes the stored user record from the reply, then asks for
// the course. The result is filled only in the last step, so an early return at any point hands
// back the empty record that retrieveSettings takes as not enabled.
WebServerCourse VornPollingPage::verifyVornCourseDetails()
{
    WebServerCourse result;
    // Checked before any contact with the service: a course without an id cannot be enabled, so no
    // sign-in is tried.
    if (!m_settings || !m_vornManager || m_settings->getCourseId().isEmpty())
        return result;
    VornConfigManager account;
    if (!VornConfigManager::isAccountReadable())
        return result;
    const QString email = QString::fromStdString(account.getNodeValue("email", false));
    const QString password = QString::fromStdString(account.getNodeValue("pwd", true));
    Controller *controller = m_vornManager->getController();
    if (!controller)
        return result;

    ErrResp err;
    const QString reply = controller->login(email, password, err);
    if (err.error)
        return result;
    VornConfigManager *store = m_vornManager->configManager();
    // The sign-in reply carries the user's record. One that converts to an empty map is not
    // stored, so it does not replace the data already held.
    const QMap<QString, QString> record = store->getConvertInfoToMAP(reply.trimmed(), password);
    if (!record.isEmpty())
        store->storeUserInfo(record);

    CourseList courses;
    QStringList names;
    // The answer arrives as a list, of which the first entry is taken; an error or an empty list
    // leaves the result empty.
    controller->askOneVornCourseInfo(courses, names, err, false);
    if (!err.error && !courses.isEmpty())
        result = courses.first();
    return result;
}

// Runs at each display of the window and after each change made here. Both branches set the
// visibility of the same widgets, so a widget added to one branch needs its counterpart in the
// other.
void VornPollingPage::retrieveSettings()
{
    const WebServerCourse course = verifyVornCourseDetails();
    if (course.id.isNull()) {
        ui->vornCourseDetailsGroupBox->hide();
        ui->vornGroupBox->show();
        ui->courseDetailsLabel->hide();
        ui->editPushButton->hide();
        ui->disablePushButton->hide();
        ui->enableVornPolling->setText(tr("Enable"));
        ui->learnVornHyperlink->setAlignment(Qt::AlignCenter);
        ui->learnVornHyperlink->setTextFormat(Qt::RichText);
        ui->learnVornHyperlink->setText(vornaccount::linkMarkup(productInformationAddress(), tr("Learn more")));
        return;
    }
    m_courseDetails->setCourseDetails(course);
    ui->vornGroupBox->hide();
    QString email, password, first, middle, last;
    if (m_vornManager)
        m_vornManager->getTallomirVornInfoInstr(email, password, first, middle, last);
    const QString name = first + QLatin1Char(' ') + last;
    // The link only opens the account dialog; its address is never followed.
    ui->profileHyperlink->setTextFormat(Qt::RichText);
    // The label is rich text, so the name is escaped: an ampersand or angle bracket in it is shown
    // as typed and not read as markup.
    ui->profileHyperlink->setText(
        name.toHtmlEscaped() +
        QStringLiteral(" | <a href=\"#account\">%1</a>").arg(tr("Edit Account").toHtmlEscaped()));
    ui->vornCourseDetailsGroupBox->show();
    ui->courseDetailsLabel->show();
    ui->editPushButton->show();
    ui->disablePushButton->show();
}

// Leads to the course dialog by two ways: signing in to an existing account, or creating one,
// where the course dialog follows only if the account was really created. Any other login result
// ends here with the page unchanged.
void VornPollingPage::enableVornPollingClicked()
{
    Controller *controller = m_vornManager ? m_vornManager->getController() : nullptr;
    // exec blocks until the dialog closes, and the dialog lives on the stack, so its result can
    // still be read afterwards.
    LoginVornPollingAccount login(controller, m_settings, m_vornManager, this);
    login.exec();
    switch (login.getLoginResult()) {
    case LoginVornPollingAccount::CreateAccount: {
        CreateInstructorAccount create(m_vornManager, controller, this);
        create.exec();
        if (create.m_accountCreated)
            openCreateCourseDialog();
        break;
    }
    case LoginVornPollingAccount::SignedIn:
        openCreateCourseDialog();
        break;
    default:
        break;
    }
}

// After a save the page is refreshed first and the settings' listeners are told afterwards. A
// dialog closed without saving changes nothing here, and no request is sent to refresh the page.
void VornPollingPage::openCreateCourseDialog()
{
    VornCourseSettingDetails form(m_settings, m_vornManager, VornCourseSettingDetails::Create, this);
    form.exec();
    if (form.m_saved) {
        retrieveSettings();
        if (m_settings)
            m_settings->notifySettingsUpdated(true, false);
    }
}

// The password has to be confirmed before the course form opens; a check that is cancelled or
// fails ends the edit.
void VornPollingPage::editButtonClicked()
{
    ValidatePassword check(m_vornManager, this);
    check.exec();
    if (!check.isValidated)
        return;
    VornCourseSettingDetails form(m_settings, m_vornManager, VornCourseSettingDetails::Update, this);
    form.exec();
    if (form.m_saved)
        retrieveSettings();
}

// The account name is part of the link text, so a saved change needs a refresh to show up.
void VornPollingPage::editInstructorClicked()
{
    EditInstructorAccount dialog(m_settings, m_vornManager, this);
    dialog.exec();
    if (dialog.m_saved)
        retrieveSettings();
}

void VornPollingPage::disablePushButtonClicked()
{
    DisableVornPolling dialog(m_vornManager ? m_vornManager->getController() : nullptr, this);
    const int result = dialog.exec();
    // Only a removal that succeeded unlinks the course: after a failed one
    // the cloud course still exists.
    if (result != QDialog::Accepted || dialog.getButtonClicked() != 1 || !m_settings)
        return;
    // The id must be cleared before the refresh below: with an empty id the lookup returns at
    // once, and the page goes back to the Enable view without signing in.
    m_settings->setCourseId(QString());
    // A failed write only brings a warning. The course stays unlinked in memory, and the page and
    // the listeners are still updated.
    if (!m_settings->saveToDisk())
        warnCourseSettingsNotWritten(this, window()->windowTitle());
    retrieveSettings();
    m_settings->notifySettingsUpdated(true, false);
}

void VornPollingPage::focusChanged(QWidget *, QWidget *now)
{
    if (now != ui->learnVornHyperlink)
        return;
    // The label hands the focus on to its link, which the keyboard can follow.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QString(), false, 1);
    // sendEvent delivers immediately and does not take ownership, so both key events can live on
    // the stack.
    QApplication::sendEvent(ui->learnVornHyperlink, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QString(), false, 1);
    QApplication::sendEvent(ui->learnVornHyperlink, &release);
}

void VornPollingPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        setLogos();
        // The account link and the Enable and Learn more texts are set at run time from translated
        // strings, so they are rebuilt once the form has its new texts. This asks the service
        // again.
        retrieveSettings();
    }
    QWidget::changeEvent(event);
}
