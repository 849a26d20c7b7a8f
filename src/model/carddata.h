#pragma once

#include <QObject>
#include <QString>

// One roster student as roll call and the remote-ID lookups carry it. Kept by
// value in maps and lists; a copy has no parent.
class CardData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool registeredStatus READ getRegisteredStatus WRITE setRegisteredStatus NOTIFY statusChangedSignal)
public:
    CardData();
    CardData(const QString &firstName, const QString &lastName, const QString &studentId, QObject *parent);
    CardData(const CardData &other);
    CardData &operator=(const CardData &other);
    ~CardData() override;

    QString getFirstName() const { return firstName; }
    QString getLastName() const { return lastName; }
    QString getStudentId() const { return studentId; }
    QString getCode() const { return code; }
    void setCode(const QString &newCode) { code = newCode; }
    bool getRegisteredStatus() const { return registered; }
    // Emits statusChangedSignal also when the value does not change.
    void setRegisteredStatus(const bool &status);

signals:
    void statusChangedSignal(bool status);

private:
    QString firstName;
    QString lastName;
    QString studentId;
    QString code;
    bool registered = false;
};
