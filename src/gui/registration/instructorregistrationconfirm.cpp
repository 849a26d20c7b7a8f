/*
 * Shows a modal-style thank-you form whose headline is scaled from its description text, and ends
 * with an accepted result when its button is clicked.
 */
#include "gui/registration/instructorregistrationconfirm.h"

#include "gui/registration/registrationforms.h"

#include <QLabel>
#include <QPushButton>

InstructorRegistrationConfirm::InstructorRegistrationConfirm(QWidget *parent)
    : QDialog(parent), ui(new Ui_InstructorRegistrationConfirm)
{
    // CustomizeWindowHint lets single title bar buttons be switched off. Without the close button
    // the dialog is left by its own button or by QDialog's Escape handling.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) &
                   ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint |
                     Qt::WindowCloseButtonHint));
    ui->setupUi(this);
    setWindowTitle(tr("Tallomir Classic"));
    QFont font = ui->headLabel->font();
    // Twice the description's size, so 9 pt there gives a 18 pt headline.
    font.setPointSizeF(ui->descLabel->font().pointSizeF() * 2);
    ui->headLabel->setFont(font);
    connect(ui->pushButton, &QPushButton::clicked, this, &InstructorRegistrationConfirm::buttonClicked);
}

InstructorRegistrationConfirm::~InstructorRegistrationConfirm()
{
    delete ui;
}

void InstructorRegistrationConfirm::buttonClicked()
{
    accept();
}
