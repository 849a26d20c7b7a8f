#include "control/states/statecheckingbase.h"

#include "control/controller.h"
#include "control/states/statepeers.h"
#include "core/tmq7logging.h"
#include "services/webvoting/webcalldeadline.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

const unsigned int kLastUnsupportedFirmware = 1283; // 0x503

} // namespace

StateCheckingBase::StateCheckingBase(Controller *controller, IPollingToolbarView *toolbar,
                                     ISettingsWindowView *settingsWidget, TallomirSettings *settings,
                                     ILoanDialogView *loanClicker, IMainWindowView *mainWindow, QState *parent)
    : QState(parent),
      controller(controller),
      toolbar(toolbar),
      settingsWidget(settingsWidget),
      settings(settings),
      loanClicker(loanClicker),
      mainWindow(mainWindow)
{}

void StateCheckingBase::checkFirmware()
{
    firmwareOk = true;
    firmwareUnknown = false;
    if (!controller || controller->remoteBaseState != 2)
        return;
    const int read = controller->getBaseFirmwareVersion();
    if (settings && read != 0 && static_cast<unsigned int>(read) != settings->getBaseFirmwareVersion()) {
        // Only the firmware value becomes a global default, not the course's other settings.
        settings->setBaseFirmwareVersion(static_cast<unsigned int>(read));
        settings->saveGlobalConfig(QStringLiteral("./"));
    }
    const unsigned int version = settings ? settings->getBaseFirmwareVersion() : static_cast<unsigned int>(read);
    if (version > kLastUnsupportedFirmware) {
        firmwareOk = true;
        firmwareUnknown = false;
    } else if (version == 0) {
        firmwareOk = false;
        firmwareUnknown = true;
    } else {
        firmwareOk = false;
        firmwareUnknown = false;
    }
}

void StateCheckingBase::checkServices()
{
    if (!controller) {
        networkOk = webSessionOk = cloudCourseOk = true;
        return;
    }
    // A new class session: an earlier "Disable and Continue" is over.
    controller->setWebPollingOffForSession(false);
    if (clsGlobalSettingsXml::isVornEnabled()) {
        networkOk = webSessionOk = cloudCourseOk = true;
        controller->vornCourseAvailable = true;
        if (mainWindow && mainWindow->isVornEnabled() && controller->vornPollingEnabled) {
            cloudCourseOk = false;
            CourseList courses;
            QStringList details;
            ErrResp error;
            controller->askOneVornCourseInfo(courses, details, error, false);
            if (!error.error && !courses.isEmpty()) {
                TMQ7_DEBUG() << "StateCheckingBase: cloud course found";
                cloudCourseOk = true;
            } else {
                controller->setCloudPollingEnabled(false);
                controller->vornCourseAvailable = false;
                mainWindow->updateVornEnabledIndicator(false, 0);
            }
        } else {
            controller->vornCourseAvailable = false;
        }
        return;
    }
    controller->setWebPollingEnabled(mainWindow && mainWindow->isGOEnabled());
    // Both checks, every attempt of each, end by one deadline.
    const tallomir::WebCallDeadline bound(tallomir::WebAction::ClassStart);
    networkOk = controller->checkNetworkConnectionWithGOServer(false);
    webSessionOk = false;
    if (networkOk) {
        webSessionOk = true;
        if (controller->webPollingEnabled)
            webSessionOk = controller->checkGOSession();
    }
    cloudCourseOk = true;
}

void StateCheckingBase::onEntry(QEvent *event)
{
    QState::onEntry(event);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    checkFirmware();
    checkServices();
    sessionCancelled = false;
    disabledAndContinued = false;
    QGuiApplication::restoreOverrideCursor();
    decide();
}

void StateCheckingBase::decide()
{
    QWidget *parent = mainWindow ? mainWindow->widget() : nullptr;
    QMessageBox box(QMessageBox::Warning, QString(), QString(), QMessageBox::NoButton, parent);
    box.setWindowFlag(Qt::Sheet);
    if (firmwareUnknown || !firmwareOk) {
        const QString firmwareAddress = clsGlobalSettingsXml::getFirmwarePage();
        if (firmwareUnknown) {
            box.setText(tr("Base Firmware May Require Update"));
            box.setInformativeText(tr("Try unplugging and plugging your base back in and try again. If you continue "
                                      "to see this message, you must update your firmware. Download the firmware "
                                      "updater from %1 or contact your school admin for assistance.")
                                       .arg(firmwareAddress));
        } else {
            box.setText(tr("Base Firmware Update Required"));
            box.setInformativeText(tr("You must update your base firmware to run an Tallomir session. Visit the %1 "
                                      "website to download the firmware updater utility or contact your school admin "
                                      "for assistance.")
                                       .arg(firmwareAddress));
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        if (controller)
            controller->remoteBaseFirmwareNotSupported();
        return;
    }
    if (!networkOk) {
        box.setText(tr("Tallomir GO Network Connection Error"));
        box.setInformativeText(tr("There was an error connecting to the network. If you continue, Tallomir GO will "
                                  "be temporarily disabled for the session and only students with physical clickers "
                                  "may vote."));
        QPushButton *disable = box.addButton(tr("Disable and Continue"), QMessageBox::AcceptRole);
        box.addButton(tr("Cancel"), QMessageBox::RejectRole);
        box.exec();
        if (box.clickedButton() == disable) {
            disabledAndContinued = true;
            controller->setWebPollingOffForSession(true);
            controller->passBaseFirmwareAndNetworkChecking();
        } else {
            sessionCancelled = true;
            controller->webBaseConnectionErrorSessionCancelled();
        }
        return;
    }
    if (!webSessionOk) {
        box.setText(tr("Tallomir GO Session Error"));
        box.setInformativeText(tr("There was an error initiating an Tallomir GO session. Verify your Tallomir GO "
                                  "settings or temporarily disable Tallomir GO and continue with the session. If you "
                                  "continue, only students with physical clickers may vote."));
        QPushButton *disable = box.addButton(tr("Disable and Continue"), QMessageBox::AcceptRole);
        QPushButton *openSettings = box.addButton(tr("Settings"), QMessageBox::ActionRole);
        QPushButton *cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
        box.setDefaultButton(cancel);
        box.exec();
        if (box.clickedButton() == disable) {
            disabledAndContinued = true;
            controller->setWebPollingOffForSession(true);
            controller->passBaseFirmwareAndNetworkChecking();
            return;
        }
        if (box.clickedButton() == openSettings && settingsWidget)
            settingsWidget->displaySettingsWindow(true, 1);
        sessionCancelled = true;
        controller->webBaseConnectionErrorSessionCancelled();
        return;
    }
    if (!cloudCourseOk) {
        box.setText(tr("Network Connection Error"));
        box.setInformativeText(tr("There was an error connecting to the network. If you continue, Vorn Polling will "
                                  "be temporarily disabled for the session and only students with physical clickers "
                                  "may vote."));
        QPushButton *cont = box.addButton(tr("Continue"), QMessageBox::AcceptRole);
        box.addButton(tr("Cancel"), QMessageBox::RejectRole);
        box.exec();
        if (box.clickedButton() == cont) {
            disabledAndContinued = true;
            controller->passBaseFirmwareAndNetworkChecking();
        } else {
            sessionCancelled = true;
            controller->vornBaseConnectionErrorSessionCancelled();
            controller->vornCourseAvailable = true;
        }
        return;
    }
    if (controller)
        controller->passBaseFirmwareAndNetworkChecking();
}

void StateCheckingBase::onExit(QEvent *event)
{
    QState::onExit(event);
}
