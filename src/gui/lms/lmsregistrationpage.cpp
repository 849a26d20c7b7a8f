#include "gui/lms/lmsregistrationpage.h"

#include "gui/cloud/vornaccounttexts.h"
#include "gui/lms/lmsregistrationpageform.h"
#include "gui/lms/lmsselectcourse.h"
#include "gui/lms/lmssignin.h"
#include "gui/lms/lmswaitscope.h"
#include "gui/registration/instructorregistration.h"
#include "gui/registration/registrationtexts.h"
#include "services/lms/lmsconnector.h"
#include "services/lms/lmsintegrator.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/lmsconfig.h"
#include "settings/lmstypes.h"
#include "settings/rosters/lmsmanagement.h"
#include "settings/tallomirsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QUuid>

namespace {

const char *const kNoCourse = QT_TRANSLATE_NOOP("LMSRegistrationPage", "[No Course Selected]");
const QString kNameSeparator = QStringLiteral(", ");
const QString kFieldNormal = QStringLiteral("QLineEdit {}");
const QString kFieldError = QStringLiteral("QLineEdit { border: 2px solid red; }");

} // namespace

LMSRegistrationPage::LMSRegistrationPage(TallomirVornManager *vornManager, Controller *controller,
                                         TallomirSettings *settings, TallomirVariables *variables,
                                         InstructorRegistration *instructorRegistration, MainWindow *mainWindow,
                                         QWidget *parent)
    : QWidget(parent),
      InstitutionId(vornManager, controller, settings, variables, mainWindow),
      ui(new Ui_LMSRegistrationPage),
      m_instructorRegistration(instructorRegistration),
      m_settings(settings)
{
    vornaccount::initResources();
    ui->setupUi(this);
    insertSeparator();
    for (QLabel *link : {ui->institutionHyperlinkLabel, ui->institutionHyperlinkLabel2}) {
        link->setText(vornaccount::linkMarkup(vornaccount::institutionRequestAddress(),
                                              registration::translated(registration::kInstitutionLinkText)));
        link->setTextFormat(Qt::RichText);
        link->setOpenExternalLinks(true);
    }
    ui->warningLabel->setTextFormat(Qt::RichText);
    ui->warningLabel->hide();
    connect(ui->LMS, qOverload<int>(&QComboBox::currentIndexChanged), this, &LMSRegistrationPage::cleanPointersType);
    connect(ui->selectCourse, &QPushButton::clicked, this, &LMSRegistrationPage::selectCourseButtonClicked);
    connect(ui->lmsAdminWizardDescription, &QComboBox::currentTextChanged, this,
            &LMSRegistrationPage::lmsAdminWizardDescriptionChanged);
    connect(ui->institutionLineEdit, &QLineEdit::textChanged, this, &LMSRegistrationPage::handleInstitutionTextChanged);
    connect(ui->institutionLineEdit2, &QLineEdit::textChanged, this,
            &LMSRegistrationPage::handleInstitution2TextChanged);
}

LMSRegistrationPage::~LMSRegistrationPage()
{
    delete ui;
}

QString LMSRegistrationPage::noCourseText()
{
    return tr(kNoCourse);
}

QString LMSRegistrationPage::nameSeparator()
{
    return kNameSeparator;
}

int LMSRegistrationPage::indexOfType(unsigned int type)
{
    return type >= 2 && type <= 7 ? static_cast<int>(type) : 0;
}

unsigned int LMSRegistrationPage::typeOfIndex(int index)
{
    return index >= 2 && index <= 7 ? static_cast<unsigned int>(index) : 1;
}

void LMSRegistrationPage::insertSeparator()
{
    ui->LMS->insertSeparator(1);
}

QLineEdit *LMSRegistrationPage::institutionField() const
{
    return LMSManagement::adminWizardFileExists() ? ui->institutionLineEdit2 : ui->institutionLineEdit;
}

void LMSRegistrationPage::clearWarning()
{
    ui->institutionLineEdit->setStyleSheet(kFieldNormal);
    ui->institutionLineEdit2->setStyleSheet(kFieldNormal);
    ui->warningLabel->clear();
    ui->warningLabel->hide();
    if (!m_fileWarning.isEmpty())
        showWarning(nullptr, m_fileWarning);
}

void LMSRegistrationPage::showWarning(QWidget *field, const QString &text)
{
    if (field) {
        field->setStyleSheet(kFieldError);
        field->setFocus(Qt::OtherFocusReason);
    }
    ui->warningLabel->setText(vornaccount::warningMarkup(text));
    ui->warningLabel->show();
}

void LMSRegistrationPage::showCourseChoice()
{
    ui->lblCourseSelected->setText(m_courseText.isEmpty() || m_courseText == noCourseText() ? noCourseText()
                                                                                            : m_courseText);
}

void LMSRegistrationPage::loadSettings()
{
    m_loading = true;
    const bool blockedLms = ui->LMS->blockSignals(true);
    const bool blocked1 = ui->institutionLineEdit->blockSignals(true);
    const bool blocked2 = ui->institutionLineEdit2->blockSignals(true);
    m_errResp.error = false;
    m_errResp.appErrorCode = 0;
    m_errResp.appErrorDescription.clear();
    m_institutionEdited = false;
    m_fileWarning.clear();
    clearWarning();

    const bool wizard = LMSManagement::adminWizardFileExists();
    ui->lmsConfigFileBox->setVisible(wizard);
    ui->lmsNoConfigFileBox->setVisible(!wizard);

    const QString institution =
        m_instructorRegistration ? m_instructorRegistration->record().institutionName : QString();
    ui->institutionLineEdit->setText(institution);
    ui->institutionLineEdit2->setText(institution);

    if (m_settings) {
        ui->LMS->setCurrentIndex(indexOfType(m_settings->getCMS()));
        ui->webAddress->setText(m_settings->getWebCode());
        ui->uploadZeroScoresAsZero->setChecked(m_settings->getUploadZeroAsZero());
        ui->uploadAbsentScoresAsZero->setChecked(m_settings->getUploadAbsentAsZero());
        if (m_settings->getUnregisteredShow())
            ui->topOfGradebook->setChecked(true);
        else
            ui->bottomOfGradebook->setChecked(true);
        if (wizard)
            ui->syncLms->setChecked(m_settings->getSkipNationalSync());
    }

    // Entries without a description are left out; each item keeps its
    // entry's position among the file's CMS elements.
    ui->lmsAdminWizardDescription->clear();
    if (wizard) {
        LMSConfig config;
        const QString unreadable = config.unreadableFile();
        if (!unreadable.isEmpty()) {
            m_fileWarning = LMSConfig::unreadableText(unreadable);
            showWarning(nullptr, m_fileWarning);
        }
        QList<AdminWizardConfig> entries;
        config.getAdminWizardConfig(entries);
        const unsigned int stored = m_settings ? m_settings->getLMSAdminWizardIndex() : 0;
        for (const AdminWizardConfig &entry : entries) {
            if (entry.Desc.trimmed().isEmpty())
                continue;
            ui->lmsAdminWizardDescription->addItem(entry.Desc, entry.position);
            if (static_cast<unsigned int>(entry.position) == stored)
                ui->lmsAdminWizardDescription->setCurrentIndex(ui->lmsAdminWizardDescription->count() - 1);
        }
        // A file that reads but whose entries cannot be used would leave an
        // empty list without a word.
        if (m_fileWarning.isEmpty() && ui->lmsAdminWizardDescription->count() == 0) {
            m_fileWarning = tr("No usable LMS entry was found in %1: each CMS element needs the attributes Type, "
                               "Desc and URL.")
                                .arg(QDir::toNativeSeparators(config.wizardPath()));
            showWarning(nullptr, m_fileWarning);
        }
    }

    const QString stored = m_settings ? m_settings->getSelectedCourseMapForLms() : QString();
    m_courseKey = tallomir::lms::choiceId(stored);
    m_courseText = stored.contains(QLatin1Char('|')) ? tallomir::lms::choiceText(stored) : stored;
    if (m_courseText == noCourseText() || m_courseText.isEmpty())
        m_courseKey.clear();
    m_courseChanged = false;
    showCourseChoice();

    ui->institutionLineEdit->blockSignals(blocked1);
    ui->institutionLineEdit2->blockSignals(blocked2);
    ui->LMS->blockSignals(blockedLms);
    m_loading = false;
}

void LMSRegistrationPage::updateLMSModel()
{
    if (!m_settings)
        return;
    const bool blocked = ui->LMS->blockSignals(true);
    ui->LMS->setCurrentIndex(indexOfType(m_settings->getCMS()));
    ui->LMS->blockSignals(blocked);
}

void LMSRegistrationPage::cleanPointersType(int index)
{
    Q_UNUSED(index)
    // A new roster source makes an earlier warning stale.
    clearWarning();
}

void LMSRegistrationPage::lmsAdminWizardDescriptionChanged(QString text)
{
    Q_UNUSED(text)
    if (m_loading)
        return;
    // A course of one LMS entry means nothing to another.
    m_courseKey.clear();
    m_courseText.clear();
    m_courseChanged = true;
    showCourseChoice();
}

void LMSRegistrationPage::handleInstitutionTextChanged(QString src)
{
    m_institutionEdited = true;
    institutionTextChanged(ui->institutionLineEdit, src);
}

void LMSRegistrationPage::handleInstitution2TextChanged(QString src)
{
    m_institutionEdited = true;
    institutionTextChanged(ui->institutionLineEdit2, src);
}

void LMSRegistrationPage::selectCourseButtonClicked()
{
    if (ui->lmsAdminWizardDescription->count() == 0) {
        // The list is empty because the wizard file cannot be read or holds
        // no usable entry: the button says why.
        const QString unreadable = LMSConfig().unreadableFile();
        const QString why = unreadable.isEmpty() ? m_fileWarning : LMSConfig::unreadableText(unreadable);
        if (!why.isEmpty())
            QMessageBox::information(this, tr("Select Course"), why);
        return;
    }
    LMSConfig config;
    QList<AdminWizardConfig> entries;
    config.getAdminWizardConfig(entries);
    const int position = ui->lmsAdminWizardDescription->currentData().toInt();
    const AdminWizardConfig *entry = nullptr;
    for (const AdminWizardConfig &candidate : entries) {
        if (candidate.position == position)
            entry = &candidate;
    }
    if (!entry)
        return;
    const unsigned int index = static_cast<unsigned int>(position);
    // The entry names its LMS; the course's roster source may still be
    // General, as for a course made before the wizard file came.
    const unsigned int type = tallomir::lms::computeType(tallomir::lms::knownLmsType(entry->Type));
    const tallomir::lms::ConnectorChoice choice = tallomir::lms::makeConnector(type, *entry, index, nullptr, this);
    if (!choice.connector) {
        QMessageBox::information(this, tr("Select Course"), choice.message);
        return;
    }
    LMSIntegrator *connector = choice.connector;
    connector->m_coursePath = m_settings ? m_settings->getCurrentCoursePath() : QString();
    // The settings window asked: its Cancel, Escape and close end a request.
    auto *asking = qobject_cast<QDialog *>(window());
    if (tallomir::lms::signIn(connector, *entry, index, &config, this, asking)) {
        QMap<QString, QString> courses;
        {
            const LmsShownWhileWaiting shown(asking, connector);
            courses = connector->downloadCourseList();
        }
        if (connector->isAbortRequested()) {
            connector->deleteLater();
            return;
        }
        if (!connector->courseListFailure().isEmpty()) {
            QMessageBox box(QMessageBox::Information, tr("Select Course"), connector->courseListFailure(),
                            QMessageBox::Ok, this);
            box.setTextFormat(Qt::PlainText);
            box.exec();
            connector->deleteLater();
            return;
        }
        if (!connector->courseListNotice().isEmpty()) {
            // The list is shown as read; the box says what it lacks.
            QMessageBox box(QMessageBox::Information, tr("Select Course"), connector->courseListNotice(),
                            QMessageBox::Ok, this);
            box.setTextFormat(Qt::PlainText);
            box.exec();
        }
        LMSSelectCourse picker(courses, this);
        if (picker.exec() == QDialog::Accepted && !picker.selectedKey().isEmpty()) {
            m_courseKey = picker.selectedKey();
            m_courseText = picker.selectedText();
            m_courseChanged = true;
            showCourseChoice();
            // The roster then comes from that LMS, stored on Save.
            ui->LMS->setCurrentIndex(indexOfType(type));
        } else if (picker.isLogOutClicked()) {
            config.setAutoLogin(false);
        }
    }
    connector->deleteLater();
}

bool LMSRegistrationPage::saveInstitution(bool registrationSent)
{
    if (registrationSent || !m_instructorRegistration)
        return true;
    QLineEdit *field = institutionField();
    const InstructorRegistration::Record record = m_instructorRegistration->record();
    QString institution = field->text().trimmed();
    if (institution == record.institutionName)
        return true;
    if (!m_institutionEdited)
        institutionTextChanged(field, field->text());
    m_institutionEdited = false;
    const QUuid institutionId = helperLookupInstitutionId(institution);
    const registration::FieldFault fault =
        registration::firstFault(nullptr, false, field, institution, m_errResp, institutionId);
    if (fault.field) {
        showWarning(fault.field, fault.text);
        return false;
    }
    bool sent = false;
    if (!m_instructorRegistration->sendAndSave(institutionId, institution, record.email, record.firstName,
                                               record.lastName, sent)) {
        showWarning(nullptr, registration::translated(registration::kCannotConnect));
        return false;
    }
    return true;
}

bool LMSRegistrationPage::saveSettings(bool registrationSent)
{
    clearWarning();
    if (!saveInstitution(registrationSent))
        return false;
    if (!m_settings)
        return true;

    const unsigned int type = typeOfIndex(ui->LMS->currentIndex());
    if (type != m_settings->getCMS())
        m_settings->setLmsChanged(true);
    m_settings->setCMS(type);
    m_settings->setWebCode(ui->webAddress->text().trimmed());
    m_settings->setUploadZeroAsZero(ui->uploadZeroScoresAsZero->isChecked());
    m_settings->setUploadAbsentAsZero(ui->uploadAbsentScoresAsZero->isChecked());
    m_settings->setUnregisteredShow(ui->topOfGradebook->isChecked());
    if (LMSManagement::adminWizardFileExists()) {
        m_settings->setSkipNationalSync(ui->syncLms->isChecked());
        if (ui->lmsAdminWizardDescription->count() > 0)
            m_settings->setLMSAdminWizardIndex(
                static_cast<unsigned int>(ui->lmsAdminWizardDescription->currentData().toInt()));
    }
    if (m_courseChanged) {
        if (m_courseKey.isEmpty() || ui->lblCourseSelected->text() == noCourseText()) {
            m_settings->setSelectedCourseMapForLms(QString());
            m_settings->setSelectedSectionMapForLms(QString());
        } else {
            tallomir::lms::storeCourseChoice(m_settings, m_courseKey, m_courseText);
        }
        m_courseChanged = false;
    }

    const QString coursePath = m_settings->getCurrentCoursePath();
    if (type != 1 && !coursePath.isEmpty() && LMSManagement::rosterFileMissing(type, coursePath) &&
        clsGlobalSettingsXml::isShowSettingsRosterNotFoundAlert()) {
        QMessageBox box(QMessageBox::Information, tr("Roster File Not Found"), QString(), QMessageBox::Ok, this);
        box.setInformativeText(tr("Your course roster will not appear in the gradebook until you sync it from your "
                                  "LMS or get the correct file in your course folder."));
        box.exec();
    }
    return true;
}

void LMSRegistrationPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        const bool blocked = ui->LMS->blockSignals(true);
        ui->retranslateUi(this);
        insertSeparator();
        ui->LMS->blockSignals(blocked);
        for (QLabel *link : {ui->institutionHyperlinkLabel, ui->institutionHyperlinkLabel2})
            link->setText(vornaccount::linkMarkup(vornaccount::institutionRequestAddress(),
                                                  registration::translated(registration::kInstitutionLinkText)));
        loadSettings();
    }
    QWidget::changeEvent(event);
}
