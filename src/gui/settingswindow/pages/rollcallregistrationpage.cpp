/*
 * Shows the roll-call choices in a form and copies them between its widgets and the settings
 * object. loadSettings fills the widgets and saveSettings writes them back, so an edit reaches the
 * settings only through a save. The button ids given in the constructor tie the button group to
 * the stored number. Without a settings object both calls do nothing and the form keeps the
 * defaults set in the constructor.
 */
#include "gui/settingswindow/pages/rollcallregistrationpage.h"

#include "settings/tallomirsettings.h"
#include "ui_rollcallregistrationpage.h"

#include <QEvent>
#include <QRegExpValidator>

RollCallRegistrationPage::RollCallRegistrationPage(TallomirSettings *settings, QWidget *parent)
    : QWidget(parent), ui(new Ui_RollCallRegistrationPage), settings(settings)
{
    ui->setupUi(this);
    QFont small = font();
    small.setPointSize(small.pointSize() - 1);
    ui->secondsLabel->setFont(small);
    // Loading looks a button up by these ids and saving stores the checked one, so they must match
    // the stored values: 2 selects studentID.
    ui->infoDisplayed->setId(ui->name, 1);
    ui->infoDisplayed->setId(ui->studentID, 2);
    ui->infoDisplayed->setId(ui->nameAndID, 3);
    ui->seconds->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[0-9]{1,3}"), Qt::CaseSensitive, QRegExp::RegExp), this));
    ui->name->setChecked(true);
    ui->seconds->setText(QStringLiteral("30"));
    ui->holdStudent->setChecked(true);
}

RollCallRegistrationPage::~RollCallRegistrationPage()
{
    delete ui;
}

void RollCallRegistrationPage::loadSettings()
{
    if (!settings)
        return;
    // The settings only hold 1 to 3; anything else is read as "both", the
    // value an unknown stored word gives.
    QAbstractButton *details = ui->infoDisplayed->button(settings->getCLASSREGISTRATIONDetails());
    (details ? details : ui->nameAndID)->setChecked(true);
    ui->seconds->setText(QString::number(settings->getCLASSREGISTRATIONSeconds()));
    (settings->getCLASSREGISTRATIONStudents() ? ui->dropStudent : ui->holdStudent)->setChecked(true);
}

bool RollCallRegistrationPage::saveSettings()
{
    if (!settings)
        return true;
    settings->setCLASSREGISTRATIONDetails(ui->infoDisplayed->checkedId());
    // An empty field does not convert and is passed on as 0.
    settings->setCLASSREGISTRATIONSeconds(ui->seconds->text().toInt(nullptr, 10));
    settings->setCLASSREGISTRATIONStudents(ui->dropStudent->isChecked());
    return true;
}

void RollCallRegistrationPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        loadSettings();
    }
    QWidget::changeEvent(event);
}
