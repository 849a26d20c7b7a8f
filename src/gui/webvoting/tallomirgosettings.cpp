#include "gui/webvoting/tallomirgosettings.h"

#include "control/controller.h"
#include "gui/webvoting/allcoursestallomirgosettings.h"
#include "gui/webvoting/tallomirgomanager.h"
#include "services/webvoting/webcalldeadline.h"
#include "settings/tallomirsettings.h"

#include "ui_tallomirgosettings.h"

#include <QRegularExpressionValidator>

TallomirGOSettings::TallomirGOSettings(TallomirGOManager *manager, TallomirSettings *settings, Controller *controller,
                                       TallomirGoPage *page)
    : PollingServiceSettings(settings, controller, page), ui(new Ui_TallomirGOSettings), manager(manager)
{
    ui->setupUi(this);
    setUpForm(fieldsOf(ui));
}

TallomirGOSettings::~TallomirGOSettings()
{
    delete ui;
}

QValidator *TallomirGOSettings::makeValidator(const QString &pattern, QObject *parent) const
{
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

bool TallomirGOSettings::serviceEnabled()
{
    return manager && manager->isGOEnabled();
}

void TallomirGOSettings::readAccount(QString &email, QString &password, QString &first, QString &middle, QString &last,
                                     QString &zip, QString &institution)
{
    if (!manager)
        return;
    manager->getInstructorDetails(email, password, first, middle, last);
    manager->getInstitution(zip, institution);
}

QStringList TallomirGOSettings::askUnivList(const QString &zip)
{
    return manager ? manager->askUnivList(zip, this) : QStringList();
}

bool TallomirGOSettings::serviceReachable(bool pureConnectionCheck)
{
    const tallomir::WebCallDeadline bound(tallomir::WebAction::Request);
    return controller->checkNetworkConnectionWithGOServer(pureConnectionCheck);
}

QString TallomirGOSettings::connectionErrorTitle() const
{
    return tr("Tallomir GO Network Connection Error");
}

bool TallomirGOSettings::registerAccount()
{
    if (!manager)
        return false;
    if (!manager->storeUserInfo(ui->email->text(), ui->psw->text())) {
        // Registering with a sign-in that was not kept would lose it at the next start.
        warn(tr("Tallomir GO settings not saved"),
             tr("Your Tallomir GO sign-in could not be written to the disk. Nothing was sent to the Tallomir GO "
                "server. Check that the program's Resources folder can be written and try again."));
        return false;
    }
    manager->registerInstructor(ui->email->text(), ui->psw->text(), ui->firstName->text(), ui->middleName->text(),
                                ui->lastName->text(), ui->zipCode->text(), ui->univList->currentText());
    if (!ui->allowed->isChecked())
        manager->deleteCourse(settings ? settings->getCourseName() : QString());
    return true;
}

int TallomirGOSettings::execCoursesDialog()
{
    AllCoursesTallomirGoSettings dialog(settings, manager, this);
    return dialog.exec();
}

void TallomirGOSettings::coursesRemoved()
{
    if (manager)
        manager->loadData();
}
