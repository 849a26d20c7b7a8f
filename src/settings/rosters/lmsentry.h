#pragma once

#include <QString>

// One roster student as a roster file gives it. A plain value, so lists of
// students can be copied and handed out.
class LMSEntry
{
public:
    LMSEntry() = default;
    LMSEntry(const QString &lastName, const QString &firstName, const QString &studentId,
             const QString &fourth = QString(), const QString &fifth = QString())
        : m_lastName(lastName), m_firstName(firstName), m_studentId(studentId), m_fourth(fourth), m_fifth(fifth)
    {}

    QString getFirstName() const { return m_firstName; }
    QString getLastName() const { return m_lastName; }
    // Lower-cased by the roster parsers, as registrations store it.
    QString getStudentID() const { return m_studentId; }
    // The line's fourth and fifth items (an LMS user identifier where the
    // format carries one); empty when the line has fewer.
    QString getFourth() const { return m_fourth; }
    QString getFifth() const { return m_fifth; }

    // Roster order: last name, then first name, both without regard to case.
    static bool lessThanByLastAndFirstName(const LMSEntry &a, const LMSEntry &b)
    {
        const QString lastA = a.m_lastName.toLower();
        const QString lastB = b.m_lastName.toLower();
        if (lastA != lastB)
            return lastA < lastB;
        return a.m_firstName.toLower() < b.m_firstName.toLower();
    }

private:
    QString m_lastName;
    QString m_firstName;
    QString m_studentId;
    QString m_fourth;
    QString m_fifth;
};
