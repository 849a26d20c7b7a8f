#include "gui/webvoting/onlypollingwarning.h"

#include "ui_onlypollingwarning.h"

#include <QEvent>

OnlyPollingWarning::OnlyPollingWarning(QWidget *parent) : QDialog(parent), ui(new Ui_OnlyPollingWarning)
{
    ui->setupUi(this);
    // Dialogs carry the context-help hint by default; flipping it drops the button.
    setWindowFlags(windowFlags() ^ Qt::WindowContextHelpButtonHint);
    setWindowModality(Qt::WindowModal);
    ui->retranslateUi(this);
}

OnlyPollingWarning::~OnlyPollingWarning()
{
    delete ui;
}

void OnlyPollingWarning::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}
