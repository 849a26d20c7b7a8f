#include "control/states/statelistenbase.h"

#include "control/controller.h"
#include "control/states/statepeers.h"
#include "settings/tallomirsettings.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

unsigned char frequencyByte(QChar letter)
{
    return letter.unicode() <= 0xFF ? static_cast<unsigned char>(letter.unicode()) : 0;
}

} // namespace

StateListenBase::StateListenBase(Controller *controller, IPollingToolbarView *toolbar,
                                 ISettingsWindowView *settingsWidget, TallomirSettings *settings,
                                 ILoanDialogView *loanClicker, IMainWindowView *mainWindow, QState *parent)
    : EntryActionState(parent),
      controller(controller),
      toolbar(toolbar),
      settingsWidget(settingsWidget),
      settings(settings),
      loanClicker(loanClicker),
      mainWindow(mainWindow)
{}

void StateListenBase::onEntry(QEvent *event)
{
    runEntryActions();
    QState::onEntry(event);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    cursorSet = true;
    if (toolbar)
        toolbar->setWidgetLayout(1);
    const bool checkInUse = settings && settings->getCheckFreqInUse();
    if (mode == 0) {
        if (loanClicker)
            loanClicker->clearTemporaryRemoteIDs();
        if (settings)
            settings->notifySettingsUpdated(false, false);
        if (controller && settings)
            controller->soundFrequencies(frequencyByte(settings->getFrequency(1)),
                                         frequencyByte(settings->getFrequency(2)), checkInUse);
    } else if (controller && settingsWidget) {
        controller->soundFrequencies(frequencyByte(settingsWidget->getFrequency(1)),
                                     frequencyByte(settingsWidget->getFrequency(2)), checkInUse);
    }
}

void StateListenBase::onExit(QEvent *event)
{
    QState::onExit(event);
    if (cursorSet) {
        QGuiApplication::restoreOverrideCursor();
        cursorSet = false;
    }
    if (toolbar)
        toolbar->setWidgetLayout(0);
    if (controller && settings)
        controller->changeFrequencies(frequencyByte(settings->getFrequency(1)),
                                      frequencyByte(settings->getFrequency(2)),
                                      settings->getInstructorRemote().toUtf8().toStdString());
}
