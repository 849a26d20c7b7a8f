#include "gui/webvoting/pollingservicesettings.h"

#include "core/tmq7logging.h"
#include "gui/webvoting/tallomirgopage.h"
#include "settings/tallomirsettings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Looked up in the concrete dialog's context, where each dialog had its texts.
QString translatedFor(const QObject *dialog, const char *source)
{
    return QCoreApplication::translate(dialog->metaObject()->className(), source);
}

// The texts the bases show, listed in each dialog's context for lupdate.
[[maybe_unused]] const char *const kDialogTexts[] = {
    QT_TRANSLATE_NOOP("TallomirGOSettings", "Cancel"),
    QT_TRANSLATE_NOOP("TallomirGOSettings", "Email cannot be blank"),
    QT_TRANSLATE_NOOP("TallomirGOSettings", "Institution Zip/Postal Code cannot be blank"),
    QT_TRANSLATE_NOOP("TallomirGOSettings", "Instructor's first name cannot be blank"),
    QT_TRANSLATE_NOOP("TallomirGOSettings", "Instructor's last name cannot be blank"),
    QT_TRANSLATE_NOOP("TallomirGOSettings", "Invalid email Id"),
    QT_TRANSLATE_NOOP("TallomirGOSettings", "Invalid password"),
    QT_TRANSLATE_NOOP("TallomirGOSettings", "Password cannot be blank"),
    QT_TRANSLATE_NOOP("TallomirGOSettings", "Please enter your first name"),
    QT_TRANSLATE_NOOP("TallomirGOSettings", "Please enter your last name"),
    QT_TRANSLATE_NOOP("TallomirGOSettings", "Please enter your password"),
    QT_TRANSLATE_NOOP("TallomirGOSettings", "Please enter your valid email id"),
    QT_TRANSLATE_NOOP("TallomirGOSettings",
                      "Please enter your valid email id. Your email id does not match with confirm email"),
    QT_TRANSLATE_NOOP("TallomirGOSettings", "Please enter your zip code and institution name."),
    QT_TRANSLATE_NOOP("TallomirGOSettings", "Please select your university name from the drop down menu"),
    QT_TRANSLATE_NOOP("TallomirGOSettings", "Submit"),
    QT_TRANSLATE_NOOP("TallomirGOSettings", "Tallomir GO Settings"),
    QT_TRANSLATE_NOOP("TallomirGOSettings",
                      "There was an error connecting to the network. Check your connection and try again."),
    QT_TRANSLATE_NOOP("TallomirGOSettings", "University name cannot be blank"),
    QT_TRANSLATE_NOOP("TallomirGOSettings", "Your password confirmation does not match. Please check your password"),
    QT_TRANSLATE_NOOP("TallomirVornSettings", "Cancel"),
    QT_TRANSLATE_NOOP("TallomirVornSettings", "Email cannot be blank"),
    QT_TRANSLATE_NOOP("TallomirVornSettings", "Institution Zip/Postal Code cannot be blank"),
    QT_TRANSLATE_NOOP("TallomirVornSettings", "Instructor's first name cannot be blank"),
    QT_TRANSLATE_NOOP("TallomirVornSettings", "Instructor's last name cannot be blank"),
    QT_TRANSLATE_NOOP("TallomirVornSettings", "Invalid email Id"),
    QT_TRANSLATE_NOOP("TallomirVornSettings", "Invalid password"),
    QT_TRANSLATE_NOOP("TallomirVornSettings", "Password cannot be blank"),
    QT_TRANSLATE_NOOP("TallomirVornSettings", "Please enter your first name"),
    QT_TRANSLATE_NOOP("TallomirVornSettings", "Please enter your last name"),
    QT_TRANSLATE_NOOP("TallomirVornSettings", "Please enter your password"),
    QT_TRANSLATE_NOOP("TallomirVornSettings", "Please enter your valid email id"),
    QT_TRANSLATE_NOOP("TallomirVornSettings",
                      "Please enter your valid email id. Your email id does not match with confirm email"),
    QT_TRANSLATE_NOOP("TallomirVornSettings", "Please enter your zip code and institution name."),
    QT_TRANSLATE_NOOP("TallomirVornSettings", "Please select your university name from the drop down menu"),
    QT_TRANSLATE_NOOP("TallomirVornSettings", "Submit"),
    QT_TRANSLATE_NOOP("TallomirVornSettings", "Tallomir GO Settings"),
    QT_TRANSLATE_NOOP("TallomirVornSettings",
                      "There was an error connecting to the network. Check your connection and try again."),
    QT_TRANSLATE_NOOP("TallomirVornSettings", "University name cannot be blank"),
    QT_TRANSLATE_NOOP("TallomirVornSettings", "Your password confirmation does not match. Please check your password"),
    QT_TRANSLATE_NOOP("AllCoursesTallomirGoSettings", "Cancel"),
    QT_TRANSLATE_NOOP("AllCoursesTallomirGoSettings", "Disable Course(s)"),
    QT_TRANSLATE_NOOP("AllCoursesTallomirGoSettings", "Manage Tallomir Courses"),
    QT_TRANSLATE_NOOP("AllCoursesTallomirVornSettings", "Cancel"),
    QT_TRANSLATE_NOOP("AllCoursesTallomirVornSettings", "Disable Course(s)"),
    QT_TRANSLATE_NOOP("AllCoursesTallomirVornSettings", "Manage Tallomir Courses"),
};

} // namespace

PollingServiceSettings::PollingServiceSettings(TallomirSettings *settings, Controller *controller, TallomirGoPage *page)
    : QDialog(page), settings(settings), controller(controller), page(page)
{}

PollingServiceSettings::~PollingServiceSettings() = default;

QString PollingServiceSettings::translated(const char *source) const
{
    return translatedFor(this, source);
}

void PollingServiceSettings::setUpForm(const Fields &fields)
{
    field = fields;
    setWindowFlags(windowFlags() ^ Qt::WindowContextHelpButtonHint);
    auto *submit = new QPushButton(translated("Submit"), this);
    auto *cancel = new QPushButton(translated("Cancel"), this);
    field.buttonBox->addButton(submit, QDialogButtonBox::AcceptRole);
    field.buttonBox->addButton(cancel, QDialogButtonBox::RejectRole);

    // "." inside the brackets and an escaped "-": a range such as ".-_" would
    // let "@", "<" and ">" through.
    const QString emailPattern = QStringLiteral("[\\w.+\\-]+@[\\w\\-]+(\\.[\\w\\-]+)+");
    field.email->setValidator(makeValidator(emailPattern, field.email));
    field.confirmEmail->setValidator(makeValidator(emailPattern, field.confirmEmail));
    field.middleName->setValidator(makeValidator(QStringLiteral("\\w{0,2}"), field.middleName));
    field.psw->setEchoMode(QLineEdit::Password);
    field.confirmPsw->setEchoMode(QLineEdit::Password);

    setWindowModality(Qt::WindowModal);
    setWindowTitle(translated("Tallomir GO Settings"));
    setFixedSize(520, 460);
    QFont smaller = font();
    smaller.setPointSize(smaller.pointSize() - 1);
    field.allowedInfo->setFont(smaller);
    field.notAllowedInfo->setFont(smaller);
    field.manageLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    connect(field.lookUp, &QAbstractButton::clicked, this, &PollingServiceSettings::lookUpSlot);
    connect(field.manage, &QAbstractButton::clicked, this, &PollingServiceSettings::manageClicked);
    connect(submit, &QAbstractButton::clicked, this, &PollingServiceSettings::submitClicked);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(field.allowed, &QAbstractButton::toggled, this, &PollingServiceSettings::allowedToggled);

    field.notAllowed->setChecked(true);
    loadData();
}

void PollingServiceSettings::loadData()
{
    (serviceEnabled() ? field.allowed : field.notAllowed)->setChecked(true);
    QString email, password, first, middle, last, zip, institution;
    readAccount(email, password, first, middle, last, zip, institution);
    field.email->setText(email);
    field.confirmEmail->setText(email);
    field.psw->setText(password);
    field.confirmPsw->setText(password);
    field.firstName->setText(first);
    field.middleName->setText(middle);
    field.lastName->setText(last);
    field.zipCode->setText(zip);
    lastLookedUpZip = zip;
    field.univList->clear();
    field.univList->addItems(askUnivList(field.zipCode->text()));
    field.univList->setCurrentIndex(field.univList->findText(institution, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

bool PollingServiceSettings::checkNetworkConnection(bool pureConnectionCheck)
{
    if (!controller)
        return true;
    if (serviceReachable(pureConnectionCheck))
        return true;
    warn(connectionErrorTitle(),
         translated("There was an error connecting to the network. Check your connection and try again."));
    return false;
}

void PollingServiceSettings::lookUpSlot()
{
    if (!checkNetworkConnection(true))
        return;
    field.univList->clear();
    const QStringList names = askUnivList(field.zipCode->text());
    lastLookedUpZip = field.zipCode->text();
    field.univList->addItems(names);
}

bool PollingServiceSettings::validateForm()
{
    struct Check
    {
        bool failed;
        const char *text;
        const char *informative;
    };
    const Check checks[] = {
        {field.email->text().isEmpty(), "Email cannot be blank", "Please enter your valid email id"},
        {field.psw->text().isEmpty(), "Password cannot be blank", "Please enter your password"},
        {field.confirmEmail->text() != field.email->text(), "Invalid email Id",
         "Please enter your valid email id. Your email id does not match with confirm email"},
        {field.confirmPsw->text() != field.psw->text(), "Invalid password",
         "Your password confirmation does not match. Please check your password"},
        {field.firstName->text().isEmpty(), "Instructor's first name cannot be blank", "Please enter your first name"},
        {field.lastName->text().isEmpty(), "Instructor's last name cannot be blank", "Please enter your last name"},
        {field.zipCode->text().isEmpty(), "Institution Zip/Postal Code cannot be blank",
         "Please enter your zip code and institution name."},
        {field.univList->currentIndex() < 0, "University name cannot be blank",
         "Please select your university name from the drop down menu"},
    };
    for (const Check &check : checks) {
        if (check.failed) {
            warn(translated(check.text), translated(check.informative));
            return false;
        }
    }
    if (field.zipCode->text() == lastLookedUpZip)
        return true;
    lookUpSlot();
    return field.univList->currentIndex() >= 0;
}

void PollingServiceSettings::submitClicked()
{
    if (!validateForm() || !checkNetworkConnection(true))
        return;
    if (!registerAccount())
        return;
    if (page)
        page->loadData();
    accept();
}

void PollingServiceSettings::manageClicked()
{
    if (execCoursesDialog() != QDialog::Accepted) {
        TMQ7_DEBUG() << "Cancel clicked";
        return;
    }
    TMQ7_DEBUG() << "Delete clicked";
    coursesRemoved();
    loadData();
    if (page)
        page->loadData();
}

void PollingServiceSettings::allowedToggled(bool value)
{
    TMQ7_DEBUG() << "Allowed" << (value ? "true" : "false");
}

void PollingServiceSettings::showEvent(QShowEvent *event)
{
    field.email->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void PollingServiceSettings::warn(const QString &text, const QString &informative)
{
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok, this, Qt::Sheet);
    box.setInformativeText(informative);
    box.exec();
}

PollingServiceCourses::PollingServiceCourses(TallomirSettings *settings, QWidget *parent)
    : QDialog(parent), settings(settings)
{}

PollingServiceCourses::~PollingServiceCourses() = default;

void PollingServiceCourses::setUpForm(QListWidget *courses, QDialogButtonBox *buttonBox)
{
    list = courses;
    setWindowModality(Qt::WindowModal);
    setWindowTitle(translatedFor(this, "Manage Tallomir Courses"));
    auto *cancel = new QPushButton(translatedFor(this, "Cancel"), this);
    auto *disable = new QPushButton(translatedFor(this, "Disable Course(s)"), this);
    buttonBox->addButton(cancel, QDialogButtonBox::RejectRole);
    buttonBox->addButton(disable, QDialogButtonBox::AcceptRole);
    loadCourses();
    connect(disable, &QAbstractButton::clicked, this, &PollingServiceCourses::deleteClicked);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

void PollingServiceCourses::loadCourses()
{
    const QString current = settings ? settings->getCourseName() : QString();
    for (const QString &name : courseNames()) {
        if (name == current)
            continue;
        auto *item = new QListWidgetItem(name, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void PollingServiceCourses::deleteClicked()
{
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem *item = list->item(row);
        if (item->checkState() != Qt::Checked)
            continue;
        TMQ7_DEBUG() << "course Selected:" << item->text();
        deleteCourse(item->text());
    }
    accept();
}
