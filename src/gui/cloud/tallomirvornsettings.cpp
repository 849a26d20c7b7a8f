#include "gui/cloud/tallomirvornsettings.h"

#include "control/controller.h"
#include "core/tmq7logging.h"
#include "gui/cloud/allcoursestallomirvornsettings.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "gui/webvoting/tallomirgopage.h"
#include "settings/tallomirsettings.h"

#include "ui_tallomirvornsettings.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRegExpValidator>

TallomirVornSettings::TallomirVornSettings(TallomirVornManager *manager, TallomirSettings *settings,
                                           Controller *controller, TallomirGoPage *page)
    : QDialog(page),
      ui(new Ui_TallomirVornSettings),
      manager(manager),
      settings(settings),
      controller(controller),
      page(page)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() ^ Qt::WindowContextHelpButtonHint);
    auto *submit = new QPushButton(tr("Submit"), this);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    ui->buttonBox->addButton(submit, QDialogButtonBox::AcceptRole);
    ui->buttonBox->addButton(cancel, QDialogButtonBox::RejectRole);

    // "." inside the brackets and an escaped "-": a range such as ".-_" would
    // let "@", "<" and ">" through.
    const QRegExp emailPattern(QStringLiteral("[\\w.+\\-]+@[\\w\\-]+(\\.[\\w\\-]+)+"));
    ui->email->setValidator(new QRegExpValidator(emailPattern, ui->email));
    ui->confirmEmail->setValidator(new QRegExpValidator(emailPattern, ui->confirmEmail));
    ui->middleName->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("\\w{0,2}")), ui->middleName));
    ui->psw->setEchoMode(QLineEdit::Password);
    ui->confirmPsw->setEchoMode(QLineEdit::Password);

    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Tallomir GO Settings"));
    QFont smaller = font();
    smaller.setPointSize(smaller.pointSize() - 1);
    ui->allowedInfo->setFont(smaller);
    ui->notAllowedInfo->setFont(smaller);
    setFixedSize(520, 460);
    ui->manageLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    connect(ui->lookUp, &QAbstractButton::clicked, this, &TallomirVornSettings::lookUpSlot);
    connect(ui->manage, &QAbstractButton::clicked, this, &TallomirVornSettings::manageClicked);
    connect(submit, &QAbstractButton::clicked, this, &TallomirVornSettings::submitClicked);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(ui->allowed, &QAbstractButton::toggled, this, &TallomirVornSettings::allowedToggled);

    ui->notAllowed->setChecked(true);
    loadInstructorInfo();
}

TallomirVornSettings::~TallomirVornSettings()
{
    delete ui;
}

void TallomirVornSettings::loadInstructorInfo()
{
    const bool enabled = manager && manager->isVornEnabled();
    (enabled ? ui->allowed : ui->notAllowed)->setChecked(true);
    QString email, password, first, middle, last, zip, institution;
    if (manager) {
        manager->getTallomirVornInfoInstr(email, password, first, middle, last);
        manager->getInstitutionInfo(zip, institution);
    }
    ui->email->setText(email);
    ui->confirmEmail->setText(email);
    ui->psw->setText(password);
    ui->confirmPsw->setText(password);
    ui->firstName->setText(first);
    ui->middleName->setText(middle);
    ui->lastName->setText(last);
    ui->zipCode->setText(zip);
    m_zipCode = zip;
    const QStringList names = manager ? manager->askUnivList(ui->zipCode->text(), this) : QStringList();
    ui->univList->clear();
    ui->univList->addItems(names);
    ui->univList->setCurrentIndex(ui->univList->findText(institution, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

bool TallomirVornSettings::checkNetworkConnection(bool pureConnectionCheck)
{
    if (!controller)
        return true;
    if (controller->checkNetworkConnectionWithVornServer(pureConnectionCheck))
        return true;
    warn(tr("Tallomir VORN Network Connection Error"),
         tr("There was an error connecting to the network. Check your connection and try again."));
    return false;
}

void TallomirVornSettings::lookUpSlot()
{
    if (!checkNetworkConnection(true))
        return;
    ui->univList->clear();
    const QStringList names = manager ? manager->askUnivList(ui->zipCode->text(), this) : QStringList();
    m_zipCode = ui->zipCode->text();
    ui->univList->addItems(names);
}

bool TallomirVornSettings::validateForm()
{
    struct Check
    {
        bool failed;
        const char *text;
        const char *informative;
    };
    const Check checks[] = {
        {ui->email->text().isEmpty(), QT_TR_NOOP("Email cannot be blank"),
         QT_TR_NOOP("Please enter your valid email id")},
        {ui->psw->text().isEmpty(), QT_TR_NOOP("Password cannot be blank"), QT_TR_NOOP("Please enter your password")},
        {ui->confirmEmail->text() != ui->email->text(), QT_TR_NOOP("Invalid email Id"),
         QT_TR_NOOP("Please enter your valid email id. Your email id does not match with confirm email")},
        {ui->confirmPsw->text() != ui->psw->text(), QT_TR_NOOP("Invalid password"),
         QT_TR_NOOP("Your password confirmation does not match. Please check your password")},
        {ui->firstName->text().isEmpty(), QT_TR_NOOP("Instructor's first name cannot be blank"),
         QT_TR_NOOP("Please enter your first name")},
        {ui->lastName->text().isEmpty(), QT_TR_NOOP("Instructor's last name cannot be blank"),
         QT_TR_NOOP("Please enter your last name")},
        {ui->zipCode->text().isEmpty(), QT_TR_NOOP("Institution Zip/Postal Code cannot be blank"),
         QT_TR_NOOP("Please enter your zip code and institution name.")},
        {ui->univList->currentIndex() < 0, QT_TR_NOOP("University name cannot be blank"),
         QT_TR_NOOP("Please select your university name from the drop down menu")},
    };
    for (const Check &check : checks) {
        if (check.failed) {
            warn(tr(check.text), tr(check.informative));
            return false;
        }
    }
    if (ui->zipCode->text() == m_zipCode)
        return true;
    lookUpSlot();
    return ui->univList->currentIndex() >= 0;
}

void TallomirVornSettings::submitClicked()
{
    if (!validateForm() || !checkNetworkConnection(true))
        return;
    if (manager) {
        manager->storeUserInfo(ui->email->text(), ui->psw->text());
        manager->registerInstructor(ui->email->text(), ui->psw->text(), ui->firstName->text(), ui->middleName->text(),
                                    ui->lastName->text(), ui->zipCode->text(), ui->univList->currentText());
        if (ui->notAllowed->isChecked())
            manager->deleteWebCourse(settings ? settings->getCourseName() : QString());
    }
    if (page)
        page->loadData();
    accept();
}

void TallomirVornSettings::manageClicked()
{
    AllCoursesTallomirVornSettings dialog(settings, manager, this);
    if (dialog.exec() != QDialog::Accepted) {
        TMQ7_DEBUG() << "Cancel clicked";
        return;
    }
    TMQ7_DEBUG() << "Delete clicked";
    loadInstructorInfo();
    if (page)
        page->loadData();
}

void TallomirVornSettings::allowedToggled(bool value)
{
    TMQ7_DEBUG() << "Allowed" << (value ? "true" : "false");
}

void TallomirVornSettings::showEvent(QShowEvent *event)
{
    ui->email->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void TallomirVornSettings::warn(const QString &text, const QString &informative)
{
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok, this, Qt::Sheet);
    box.setInformativeText(informative);
    box.exec();
}
