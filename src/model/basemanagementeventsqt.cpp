#include "model/basemanagementeventsqt.h"

#include "core/tmq7logging.h"

void BaseManagementEventsQt::baseOpening()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::baseOpening()";
    emit baseOpeningSignal();
}

void BaseManagementEventsQt::baseIsOpen()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::baseIsOpen()";
    emit baseIsOpenSignal();
}

void BaseManagementEventsQt::baseDisconnected()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::baseDisconnected()";
    emit baseDisconnectedSignal();
}

void BaseManagementEventsQt::basePingFailed()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::basePingFailed()";
    emit basePingFailedSignal();
}

void BaseManagementEventsQt::frequenciesAreFree()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::frequenciesAreFree()";
    emit frequenciesAreFreeSignal();
}

void BaseManagementEventsQt::frequenciesAreOccupied()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::frequenciesAreOccupied()";
    emit frequenciesAreOccupiedSignal();
}

// The remote ID and the key are not passed on: the signal carries no arguments.
void BaseManagementEventsQt::instructorRemoteCommandReceived(ClickerID, VoteAnswer)
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandReceived()";
    emit instructorRemoteCommandReceivedSignal();
}

void BaseManagementEventsQt::instructorRemoteCommandStartStopSelect()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandStartStopSelect()";
    emit instructorRemoteCommandStartStopSelectSignal();
}

void BaseManagementEventsQt::instructorRemoteCommandShowResults()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandShowResults()";
    emit instructorRemoteCommandShowResultsSignal();
}

void BaseManagementEventsQt::instructorRemoteCommandNext()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandNext()";
    emit instructorRemoteCommandNextSignal();
}

void BaseManagementEventsQt::instructorRemoteCommandPrev()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandPrev()";
    emit instructorRemoteCommandPrevSignal();
}

void BaseManagementEventsQt::instructorRemoteCommandSelectAnswer()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandSelectAnswer()";
    emit instructorRemoteCommandSelectAnswerSignal();
}

void BaseManagementEventsQt::instructorRemoteCommandLeft()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandLeft()";
    emit instructorRemoteCommandLeftSignal();
}

void BaseManagementEventsQt::instructorRemoteCommandRight()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandRight()";
    emit instructorRemoteCommandRightSignal();
}

void BaseManagementEventsQt::instructorRemoteCommandUp()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandUp()";
    emit instructorRemoteCommandUpSignal();
}

void BaseManagementEventsQt::instructorRemoteCommandDown()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandDown()";
    emit instructorRemoteCommandDownSignal();
}

void BaseManagementEventsQt::instructorRemoteCommandPrevBis()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandPrevBis()";
    emit instructorRemoteCommandPrevBisSignal();
}

void BaseManagementEventsQt::instructorRemoteCommandNextBis()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandNextBis()";
    emit instructorRemoteCommandNextBisSignal();
}

void BaseManagementEventsQt::instructorRemoteCommandUnrecognized()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandUnrecognized()";
    emit instructorRemoteCommandUnrecognizedSignal();
}

void BaseManagementEventsQt::instructorRemoteCommandPressedTwice()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandPressedTwice()";
    emit instructorRemoteCommandPressedTwiceSignal();
}
