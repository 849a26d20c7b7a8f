/*
 * Builds the two dialogs shown when an update or a restore fails, and opens the web site for a
 * manual download. Both constructors follow the same order: fill the form, replace its
 * placeholders, add the buttons, then fix the size, because the size depends on the final texts
 * and buttons. Retry, cancel and manual download reach the caller through the button roles as the
 * result of exec().
 */
#include "gui/updater/updatefaildialogs.h"

#include "core/tallomirvariables.h"
#include "core/tmq7logging.h"
#include "gui/updater/updatefailforms.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLayout>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace {

void finishDialog(QDialog *dialog)
{
    // Modality has to be set before the dialog is shown to take effect. Clearing the flag removes
    // the question mark button from the title bar.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

// The designed 400 by 200, or more where the language's button texts need
// it; the labels wrap.
void fitToTexts(QDialog *dialog, QDialogButtonBox *buttons)
{
    // Replaces the form's 400 by 200 limit. If the buttons ask for 450 and the side margins are 11
    // each, the width is 472. heightForWidth() returns -1 when no item depends on width, and max()
    // then keeps 200.
    const QMargins margins = dialog->layout()->contentsMargins();
    const int width = std::max(400, buttons->sizeHint().width() + margins.left() + margins.right());
    const int height = std::max(200, dialog->layout()->heightForWidth(width));
    dialog->setFixedSize(width, height);
}

} // namespace

bool openUpdateSite(const QString &address)
{
    TMQ7_DEBUG() << "open Tallomir help page";
    // StrictMode refuses malformed text instead of repairing it. An address without a scheme, such
    // as "example.com", is refused too, and the function returns false without starting a browser.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

UpdateFailWarning::UpdateFailWarning(const TallomirVariables *identity_, QWidget *parent)
    : QDialog(parent), ui(new Ui_UpdateFailWarning), identity(identity_)
{
    // Created without a parent; the button box takes ownership in addButton() below.
    retryButton = new QPushButton(tr("Try Again"));
    manualButton = new QPushButton(tr("Download Manually"));
    ui->setupUi(this);
    setWindowTitle(tr("Update error"));
    const QString edition = identity ? identity->getEditionName() : QString();
    ui->textLabel->setText(ui->textLabel->text().arg(edition));
    finishDialog(this);
    ui->buttonBox->addButton(retryButton, QDialogButtonBox::AcceptRole);
    ui->buttonBox->addButton(QDialogButtonBox::Cancel);
    ui->buttonBox->addButton(manualButton, QDialogButtonBox::RejectRole);
    // The form sets up this bold label without wrapping, so it is turned on here, before the size
    // is worked out.
    ui->boldLabel->setWordWrap(true);
    fitToTexts(this, ui->buttonBox);
    // The button also has RejectRole, so one click both closes the dialog and runs this slot, and
    // exec() returns after both.
    connect(manualButton, &QPushButton::clicked, this, &UpdateFailWarning::openTallomirSlot);
}

UpdateFailWarning::~UpdateFailWarning()
{
    delete ui;
}

void UpdateFailWarning::openTallomirSlot()
{
    if (identity)
        openUpdateSite(identity->getWebSiteUrl());
}

UpdateFailCritical::UpdateFailCritical(const TallomirVariables *identity_, QWidget *parent)
    : QDialog(parent), ui(new Ui_UpdateFailCritical), identity(identity_)
{
    retryButton = new QPushButton(tr("Try restore again"));
    manualButton = new QPushButton(tr("Download Manually"));
    ui->setupUi(this);
    setWindowTitle(tr("Restore error"));
    const QString edition = identity ? identity->getEditionName() : QString();
    ui->boldLabel->setText(ui->boldLabel->text().arg(edition));
    // The site comes from settings: escaped so it shows as text in the link.
    const QString address = identity ? identity->getWebSiteUrl() : QString();
    const QString site = identity ? identity->getWebSite() : QString();
    // arg() with two strings replaces both markers in one pass, so a "%2" inside the address is
    // not taken for a marker. Chained calls would replace it.
    const QString link = QStringLiteral("<a href='%1'>%2</a>").arg(address.toHtmlEscaped(), site.toHtmlEscaped());
    ui->textLabel->setText(ui->textLabel->text().arg(edition.toHtmlEscaped(), link));
    finishDialog(this);
    ui->buttonBox->addButton(retryButton, QDialogButtonBox::AcceptRole);
    ui->buttonBox->addButton(manualButton, QDialogButtonBox::RejectRole);
    fitToTexts(this, ui->buttonBox);
    connect(manualButton, &QPushButton::clicked, this, &UpdateFailCritical::openTallomirSlot);
}

UpdateFailCritical::~UpdateFailCritical()
{
    delete ui;
}

void UpdateFailCritical::openTallomirSlot()
{
    if (identity)
        openUpdateSite(identity->getWebSiteUrl());
}
