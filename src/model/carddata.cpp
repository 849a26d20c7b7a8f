/*
 * Builds, copies and updates a student card, copying the fields by hand because QObject itself
 * cannot be copied.
 */
#include "model/carddata.h"

CardData::CardData() : QObject(nullptr) {}

CardData::CardData(const QString &firstName, const QString &lastName, const QString &studentId, QObject *parent)
    : QObject(parent), firstName(firstName), lastName(lastName), studentId(studentId)
{}

CardData::CardData(const CardData &other)
    : QObject(nullptr),
      firstName(other.firstName),
      lastName(other.lastName),
      studentId(other.studentId),
      code(other.code),
      registered(other.registered)
{}

// Parent and signal connections stay as they were, and no statusChangedSignal is emitted.
CardData &CardData::operator=(const CardData &other)
{
    firstName = other.firstName;
    lastName = other.lastName;
    studentId = other.studentId;
    code = other.code;
    registered = other.registered;
    return *this;
}

CardData::~CardData() = default;

void CardData::setRegisteredStatus(const bool &status)
{
    // Stored before the signal, so a directly connected slot already reads the new status.
    registered = status;
    emit statusChangedSignal(status);
}
