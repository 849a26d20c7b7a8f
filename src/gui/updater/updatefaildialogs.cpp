#include "gui/updater/updatefaildialogs.h"

#include "core/tallomirvariables.h"
#include "core/tmq7logging.h"
#include "gui/updater/updatefailforms.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>

namespace {

void finishDialog(QDialog *dialog)
{
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

} // namespace

bool openUpdateSite(const QString &address)
{
    TMQ7_DEBUG() << "open Tallomir help page";
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

UpdateFailWarning::UpdateFailWarning(const TallomirVariables *identity_, QWidget *parent)
    : QDialog(parent), ui(new Ui_UpdateFailWarning), identity(identity_)
{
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
    const QString link = QStringLiteral("<a href='%1'>%2</a>").arg(address.toHtmlEscaped(), site.toHtmlEscaped());
    ui->textLabel->setText(ui->textLabel->text().arg(edition.toHtmlEscaped(), link));
    finishDialog(this);
    ui->buttonBox->addButton(retryButton, QDialogButtonBox::AcceptRole);
    ui->buttonBox->addButton(manualButton, QDialogButtonBox::RejectRole);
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
