#pragma once

#include <QString>

// One roster student as a roster file gives it. A plain value, so lists of
// students can be copied and handed out.
class LMSEntry
{
public:
    LMSEntry() = default;
    LMSEntry(const QString &lastName, const QString &firstName, const QString &studentId)
        : m_lastName(lastName), m_firstName(firstName), m_studentId(studentId)
    {}

    QString getFirstName() const { return m_firstName; }
    QString getLastName() const { return m_lastName; }
    QString getStudentID() const { return m_studentId; }

private:
    QString m_lastName;
    QString m_firstName;
    QString m_studentId;
};
