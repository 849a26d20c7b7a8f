#include "gui/updater/updatergui.h"

#include "control/updater/iupdater.h"
#include "control/updater/updatedownloadmanager.h"
#include "control/updater/updatexmlparser.h"
#include "core/tallomirvariables.h"
#include "core/tmq7logging.h"
#include "gui/updater/updatefaildialogs.h"
#include "gui/updater/updaterguiform.h"
#include "sessionfiles/xmlfilehandler.h"
#include "settings/clsglobalsettingsxml.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QMessageBox>
#include <QPixmap>

namespace {

const QString kStyleSheet = QStringLiteral(":/resources/Update/xsl-stylesheets/toChangelogFortallomirHtml.xsl");

} // namespace

// Q_INIT_RESOURCE cannot stand inside a namespace.
static void initUpdaterResources()
{
    Q_INIT_RESOURCE(updater);
}

UpdaterGUI::UpdaterGUI(IUpdater *updater_, UpdateDownloadManager *downloadManager_, const TallomirVariables *identity_,
                       QWidget *parent)
    : QDialog(parent), ui(new Ui_UpdaterGUI), updater(updater_), downloadManager(downloadManager_), identity(identity_)
{
    initUpdaterResources();

    ui->setupUi(this);
    ui->icon->setPixmap(QPixmap(QStringLiteral(":/resources/images/WebUpdateIcon.png")));

    updateAction = new QAction(this);
    cancelAction = new QAction(this);
    QTableWidget *table = ui->tableVersion;
    table->setColumnCount(3);
    table->setRowCount(1);
    retranslate();
    table->setFixedHeight(80);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(20);
    table->horizontalHeader()->setDefaultSectionSize(220);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);

    if (updater)
        updater->setUpdaterGUI(this);
    if (downloadManager)
        downloadManager->setUpdaterGUI(this);

    for (QAction *action : {updateAction, cancelAction}) {
        action->setAutoRepeat(false);
        action->setCheckable(false);
    }
    setCheckingState();

    ui->updateButton->setDefault(true);
    connect(ui->updateButton, &QPushButton::clicked, this, &UpdaterGUI::updateClicked);
    connect(ui->cancelButton, &QPushButton::clicked, this, &UpdaterGUI::cancelClicked);
    connect(ui->details, &QPushButton::clicked, this, &UpdaterGUI::showHideDetails);
}

UpdaterGUI::~UpdaterGUI()
{
    if (updater)
        updater->setUpdaterGUI(nullptr);
    if (downloadManager)
        downloadManager->setUpdaterGUI(nullptr);
    delete ui;
}

QAction *UpdaterGUI::getAction(ActionMenu which)
{
    switch (which) {
    case ActionUpdate:
        return updateAction;
    case ActionCancel:
        return cancelAction;
    }
    TMQ7_DEBUG() << "Should never go here!";
    return nullptr;
}

void UpdaterGUI::showUpdateError()
{
    QMessageBox box(QMessageBox::Warning, tr("Software update error"),
                    tr("An error occurred when trying to contact the update server.\n\nUpdate canceled."),
                    QMessageBox::Ok, isVisible() ? this : nullptr);
    box.exec();
}

void UpdaterGUI::setReadyForInfo(const QByteArray &description_)
{
    description = description_;
    UpdateXmlParser parser(description, identity, nullptr, !clsGlobalSettingsXml::isUpdateSecure());
    if (!parser.isValid()) {
        ui->updateButton->setEnabled(false);
        showUpdateError();
        cancelClicked();
        return;
    }
    ui->progressBar->setMaximum(100);
    if (!parser.isAvailable()) {
        setUpToDateState();
        return;
    }
    shown = Shown::NewVersion;
    ui->title->setText(newVersionText);
    ui->message->setText(classDataText2);
    ui->rssText->setEnabled(true);
    ui->rssText->setText(evaluateText(parser.getXmlText()));
    if (downloadManager) {
        downloadManager->setUrl(parser.getUrl());
        downloadManager->setSignature(parser.getSignature());
    }
    if (updater)
        updater->setPackageFileName(parser.getFileName());
    TMQ7_DEBUG() << "size" << parser.getSizeKB() << "package size" << parser.getPackageSizeKB() << "available Space"
                 << m_availableSpaceKB;
    const qint32 sum = qint32(parser.getSizeKB()) + qint32(parser.getPackageSizeKB());
    const double needed = sum * 1.05;
    if (needed > double(m_availableSpaceKB)) {
        QMessageBox box(QMessageBox::Information, tr("Warning: not enough space on disk"),
                        tr("More space is required to perform the update."), QMessageBox::Ok,
                        isVisible() ? this : nullptr);
        box.exec();
        ui->updateButton->setEnabled(false);
    } else {
        ui->updateButton->setEnabled(true);
    }
    const QString edition = identity ? identity->getEditionName() : QString();
    QTableWidget *table = ui->tableVersion;
    auto cell = [](const QString &text) {
        auto *item = new QTableWidgetItem(text);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        return item;
    };
    table->setItem(0, 0, cell(tr("%1 v%2").arg(edition, parser.getVersion())));
    table->setItem(0, 1, cell(parser.getDate()));
    table->setItem(0, 2, cell(tr("%1 %2").arg(parser.getSizeMB(), megabyteText)));
    table->setCurrentItem(table->item(0, 0));
}

QString UpdaterGUI::evaluateText(const QString &xml)
{
    TMQ7_DEBUG() << "XSLT StyleSheet file exists ? " << (QFile::exists(kStyleSheet) ? "true" : "false");
    QFile file(kStyleSheet);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = file.readAll();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    QString out;
    XmlFileHandler::applyTemplate_xsl_xml_FromStrings(QString::fromLatin1(bytes), xml, out);
    return out;
}

void UpdaterGUI::updateClicked()
{
    if (downloadManager)
        downloadManager->startDownload();
}

void UpdaterGUI::cancelClicked()
{
    if (downloadManager)
        downloadManager->abortDownload();
    cancelAction->trigger();
    detailsShown = false;
    setCheckingState();
}

void UpdaterGUI::downloadFailed()
{
    showUpdateError();
    cancelClicked();
}

void UpdaterGUI::showHideDetails()
{
    if (detailsShown) {
        ui->tableVersion->hide();
        ui->rssText->hide();
        ui->details->setText(tr("Show Details"));
        ui->archive->hide();
    } else {
        ui->tableVersion->show();
        ui->rssText->show();
        ui->details->setText(tr("Hide Details"));
        ui->archive->show();
    }
    detailsShown = !detailsShown;
    adjustSize();
}

void UpdaterGUI::setCheckingState()
{
    shown = Shown::Checking;
    ui->tableVersion->setVisible(detailsShown);
    ui->rssText->setVisible(detailsShown);
    ui->archive->setVisible(detailsShown);
    ui->details->show();
    ui->details->setEnabled(true);
    ui->details->setText(detailsShown ? tr("Hide Details") : tr("Show Details"));
    ui->quitLedgrim->setChecked(false);
    ui->quitLedgrim->setEnabled(true);
    ui->archive->setEnabled(true);
    ui->tableVersion->clearContents();
    ui->progressBar->hide();
    ui->progressBarLabel->hide();
    ui->progressBar->setRange(0, 0);
    ui->progressBarLabel->setText(QStringLiteral("[-- %1 / -- %1]").arg(megabyteText));
    ui->updateButton->show();
    ui->updateButton->setText(tr("Update"));
    ui->updateButton->setEnabled(false);
    ui->title->setText(checkingText);
    ui->message->setText(classDataText);
    ui->rssText->setEnabled(true);
    ui->cancelButton->setText(tr("Not Now"));
    ui->cancelButton->setEnabled(true);
    cancelAction->setEnabled(true);
    adjustSize();
}

void UpdaterGUI::setUpToDateState()
{
    shown = Shown::UpToDate;
    ui->title->setText(upToDateText);
    ui->message->setText(currentVersionPattern.arg(identity ? identity->getEditionName() : QString(),
                                                   identity ? identity->getVersion() : QString()));
    ui->rssText->setEnabled(false);
    ui->updateButton->setEnabled(false);
    ui->details->setEnabled(false);
    ui->cancelButton->setText(tr("Close"));
    for (QWidget *w : {static_cast<QWidget *>(ui->rssText), static_cast<QWidget *>(ui->archive),
                       static_cast<QWidget *>(ui->quitLedgrim), static_cast<QWidget *>(ui->progressBar),
                       static_cast<QWidget *>(ui->progressBarLabel), static_cast<QWidget *>(ui->updateButton),
                       static_cast<QWidget *>(ui->details)})
        w->hide();
}

void UpdaterGUI::setDownloadingState()
{
    shown = Shown::Downloading;
    ui->updateButton->setEnabled(false);
    ui->updateButton->setText(tr("Downloading ..."));
    ui->cancelButton->setText(tr("Cancel Update"));
    ui->cancelButton->setEnabled(true);
    cancelAction->setEnabled(true);
}

void UpdaterGUI::updateProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    if (ui->progressBar->isHidden())
        ui->progressBar->show();
    if (ui->progressBarLabel->isHidden())
        ui->progressBarLabel->show();
    if (bytesTotal <= 0 || bytesReceived <= 0 || bytesReceived > bytesTotal)
        return;
    ui->progressBar->setMaximum(100);
    ui->progressBar->setValue(int(bytesReceived * 100 / bytesTotal));
    ui->progressBarLabel->setText(QStringLiteral("[%1 %2/ %3 %4]")
                                      .arg(QString::number(double(bytesReceived) / 1000000.0, 'f', 1), megabyteText,
                                           QString::number(double(bytesTotal) / 1000000.0, 'f', 1), megabyteText));
}

void UpdaterGUI::setInstallingState()
{
    if (updater) {
        updater->setArchiveOldVersion(ui->archive->isChecked());
        updater->setCloseLedgrim(ui->quitLedgrim->isChecked());
    }
    shown = Shown::Installing;
    ui->archive->setEnabled(false);
    ui->quitLedgrim->setEnabled(false);
    ui->updateButton->setText(tr("Installing ..."));
    ui->updateButton->setEnabled(false);
    ui->cancelButton->setEnabled(false);
    cancelAction->setEnabled(false);
}

void UpdaterGUI::abandonUpdate()
{
    cancelAction->setEnabled(true);
    cancelAction->trigger();
    setCheckingState();
}

void UpdaterGUI::retryDownload()
{
    cancelAction->setEnabled(true);
    setCheckingState();
    if (downloadManager)
        downloadManager->startDownload();
}

bool UpdaterGUI::askToCloseLedgrim()
{
    const QString product = identity ? identity->getEditionTitle() : QString();
    const QString ledgrim = identity ? identity->getGradebookName() : QString();
    QMessageBox box(this);
    box.setWindowTitle(tr("%1 Software Update").arg(product));
    box.setText(tr("The %1 application must be closed before the update can be downloaded.").arg(ledgrim));
    box.setInformativeText(tr("%1 will be closed if you choose to continue with installation process.").arg(ledgrim));
    QPushButton *cancel = box.addButton(tr("Cancel Update"), QMessageBox::RejectRole);
    box.addButton(tr("Close %1 and Update").arg(ledgrim), QMessageBox::AcceptRole);
    box.exec();
    return box.clickedButton() != cancel;
}

int UpdaterGUI::askUpdateFailed()
{
    UpdateFailWarning dialog(identity, nullptr);
    return dialog.exec() == 1 ? 1 : 0;
}

int UpdaterGUI::askRestoreFailed()
{
    UpdateFailCritical dialog(identity, nullptr);
    return dialog.exec() == 1 ? 1 : 0;
}

void UpdaterGUI::closeEvent(QCloseEvent *event)
{
    if (ui->cancelButton->isEnabled()) {
        cancelClicked();
        event->accept();
    } else {
        event->ignore();
    }
}

void UpdaterGUI::showEvent(QShowEvent *event)
{
    ui->quitLedgrim->setEnabled(false);
    ui->quitLedgrim->hide();
    QDialog::showEvent(event);
}

// The texts the dialog shows later are kept here too, so they follow a
// language change made after the dialog was built.
void UpdaterGUI::retranslate()
{
    const QString product = identity ? identity->getEditionTitle() : QString();
    const QString edition = identity ? identity->getEditionName() : QString();
    //: MegaByte abbreviation
    megabyteText = tr("MB");
    checkingText = tr("Checking for available updates ...");
    upToDateText = tr("Your %1 software is up to date.").arg(product);
    newVersionText = tr("A new version of %1 is available. \nWould you like to download it now?").arg(edition);
    classDataText = tr("Your class data and settings will not be overwritten and your current version will be "
                       "archived to allow you to easily revert back if needed.");
    currentVersionPattern = tr("%1 v%2 \nThis version of the software is the most current version at this time.");
    classDataText2 = tr("Your class data and settings will not be overwritten and your current version will be "
                        "archived to allow you to easily revert back if needed.");
    if (updateAction)
        updateAction->setText(tr("Update %1").arg(product));
    if (cancelAction)
        cancelAction->setText(tr("Cancel update"));
    setWindowTitle(tr("%1 Software Update").arg(product));
    ui->tableVersion->setHorizontalHeaderLabels({tr("Name"), tr("Release Date"), tr("Size")});
}

void UpdaterGUI::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslate();
        showStateTexts();
    }
    QDialog::changeEvent(event);
}

void UpdaterGUI::showStateTexts()
{
    ui->details->setText(detailsShown ? tr("Hide Details") : tr("Show Details"));
    // A download shows its own figures.
    if (shown != Shown::Downloading && shown != Shown::Installing)
        ui->progressBarLabel->setText(QStringLiteral("[-- %1 / -- %1]").arg(megabyteText));
    switch (shown) {
    case Shown::Checking:
        ui->title->setText(checkingText);
        ui->message->setText(classDataText);
        ui->updateButton->setText(tr("Update"));
        ui->cancelButton->setText(tr("Not Now"));
        break;
    case Shown::UpToDate:
        ui->title->setText(upToDateText);
        ui->message->setText(currentVersionPattern.arg(identity ? identity->getEditionName() : QString(),
                                                       identity ? identity->getVersion() : QString()));
        ui->cancelButton->setText(tr("Close"));
        break;
    case Shown::NewVersion:
    case Shown::Downloading:
    case Shown::Installing:
        ui->title->setText(newVersionText);
        ui->message->setText(classDataText2);
        ui->updateButton->setText(shown == Shown::NewVersion    ? tr("Update")
                                  : shown == Shown::Downloading ? tr("Downloading ...")
                                                                : tr("Installing ..."));
        ui->cancelButton->setText(shown == Shown::NewVersion ? tr("Not Now") : tr("Cancel Update"));
        break;
    }
}
