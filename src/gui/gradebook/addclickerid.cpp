/*
 * Takes one remote ID from the user and passes it to the student details dialog if it holds up.
 * Accepting the dialog runs validateAndAdd first and closes only if that succeeds; otherwise the
 * red error text appears and the dialog stays open for another try.
 */
#include "gui/gradebook/addclickerid.h"

#include "gui/dialogs/tallomiridvalidator.h"
#include "gui/gradebook/studentdetails.h"
#include "ui_addclickerid.h"

#include <QRegExpValidator>

AddClickerID::AddClickerID(StudentDetails *parent) : QDialog(parent), ui(new Ui::AddClickerID), details(parent)
{
    ui->setupUi(this);
    ui->clickerID->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[0-9A-Fa-f]{8,8}"), Qt::CaseSensitive), ui->clickerID));
    ui->errorText->setTextFormat(Qt::RichText);
    ui->errorText->setStyleSheet(QStringLiteral("color: red"));
    ui->errorText->setText(invalidEntryText());
    ui->errorText->hide();
}

AddClickerID::~AddClickerID()
{
    delete ui;
}

QString AddClickerID::invalidEntryText()
{
    return tr("Invalid entry. Please try again.");
}

QString AddClickerID::duplicateEntryText()
{
    return tr("Duplicate entry. Please try again.");
}

QString AddClickerID::getClickerID() const
{
    return ui->clickerID->text().toUpper();
}

bool AddClickerID::validateAndAdd()
{
    const QString id = getClickerID();
    // The length is checked here as well because a partly typed ID, such as 1A2B, is an allowed
    // intermediate state for the validator and can still be in the field.
    if (id.size() != 8 || !TallomirIdValidator::checkSum(id)) {
        ui->errorText->setText(invalidEntryText());
        ui->errorText->show();
        return false;
    }
    if (details->isRemoteIDTaken(id)) {
        ui->errorText->setText(duplicateEntryText());
        ui->errorText->show();
        return false;
    }
    details->addRemoteID(id);
    return true;
}

void AddClickerID::accept()
{
    if (validateAndAdd())
        QDialog::accept();
}
