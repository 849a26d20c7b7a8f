/*
 * Supplies the cloud-specific parts of a settings dialog built on PollingServiceSettings. The
 * constructor creates the form and hands its fields to the base class, and the overrides then
 * answer for the account data, the institution list, the connection check and the registration.
 * Apart from the connection check, which uses the controller, service work goes through the
 * manager, which may be null.
 */
#include "gui/cloud/tallomirvornsettings.h"

#include "control/controller.h"
#include "gui/cloud/allcoursestallomirvornsettings.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "services/webvoting/webcalldeadline.h"
#include "settings/tallomirsettings.h"

#include "ui_tallomirvornsettings.h"

#include <QRegExpValidator>

TallomirVornSettings::TallomirVornSettings(TallomirVornManager *manager, TallomirSettings *settings,
                                           Controller *controller, TallomirGoPage *page)
    : PollingServiceSettings(settings, controller, page), ui(new Ui_TallomirVornSettings), manager(manager)
{
    // The widgets must exist before fieldsOf collects them. setUpForm is called from here and not
    // from the base constructor, where virtual calls would not yet reach the overrides of this
    // class.
    ui->setupUi(this);
    setUpForm(fieldsOf(ui));
}

TallomirVornSettings::~TallomirVornSettings()
{
    delete ui;
}

QValidator *TallomirVornSettings::makeValidator(const QString &pattern, QObject *parent) const
{
    // The parent owns the validator. The pattern has to match the whole text, not just a part of
    // it.
    return new QRegExpValidator(QRegExp(pattern), parent);
}

bool TallomirVornSettings::serviceEnabled()
{
    return manager && manager->isVornEnabled();
}

void TallomirVornSettings::readAccount(QString &email, QString &password, QString &first, QString &middle,
                                       QString &last, QString &zip, QString &institution)
{
    // Without a manager all seven outputs keep the values the caller gave them.
    if (!manager)
        return;
    manager->getTallomirVornInfoInstr(email, password, first, middle, last);
    manager->getInstitutionInfo(zip, institution);
}

QStringList TallomirVornSettings::askUnivList(const QString &zip)
{
    return manager ? manager->askUnivList(zip, this) : QStringList();
}

bool TallomirVornSettings::serviceReachable(bool pureConnectionCheck)
{
    // Has to be a named object: it lives to the end of the function and so spans the check below,
    // whereas a temporary would be gone before it.
    const tallomir::ServiceWaitBound bound(tallomir::webActionBound(tallomir::WebAction::Request));
    return controller->checkNetworkConnectionWithVornServer(pureConnectionCheck);
}

QString TallomirVornSettings::connectionErrorTitle() const
{
    return tr("Tallomir VORN Network Connection Error");
}

// Replaces the held sign-in first, then registers with the same form values. The return value is
// true with or without a manager.
bool TallomirVornSettings::registerAccount()
{
    if (manager) {
        manager->storeUserInfo(ui->email->text(), ui->psw->text());
        manager->registerInstructor(ui->email->text(), ui->psw->text(), ui->firstName->text(), ui->middleName->text(),
                                    ui->lastName->text(), ui->zipCode->text(), ui->univList->currentText());
        // Ticking this box removes the current course by its local name, after the registration
        // call.
        if (ui->notAllowed->isChecked())
            manager->deleteWebCourse(settings ? settings->getCourseName() : QString());
    }
    return true;
}

// Blocks until the nested dialog closes and passes its result code on.
int TallomirVornSettings::execCoursesDialog()
{
    AllCoursesTallomirVornSettings dialog(settings, manager, this);
    return dialog.exec();
}
