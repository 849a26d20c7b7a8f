#pragma once

#include "settings/rosters/lmsentry.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class IRoster;

// The roster-file service of a course: which file holds the roster of an LMS
// type, and the students of that file. GUI thread only.
class LMSManagement : public QObject
{
    Q_OBJECT

public:
    explicit LMSManagement(QObject *parent = nullptr) : QObject(parent) {}

    // Roster file name of an LMS type (1 "roster.txt" ... 7
    // "sakaigradebook.csv"); empty for any other type.
    static QString getFileName(unsigned int type);
    // Display name of an LMS type (1 "General" ... 7 "Sakai"); empty for any
    // other type.
    static QString convertToLongQString(const unsigned int &type);
    // The LMS type of a short code ("General" 1 ... "SAKAI" 7, any other
    // non-empty text 3, the empty text 8) and back (empty for other types).
    static unsigned int computeType(const QString &shortCode);
    static QString convertToQString(const unsigned int &type);
    // The LMS type of a display name, by the same rule as computeType.
    static unsigned int computeTypeFromLMSLongQString(const QString &name);
    // True when ./Resources/LMS_Wizard.xml exists.
    static bool adminWizardFileExists();
    // True when the roster file of the type is not in the course folder.
    static bool rosterFileMissing(unsigned int type, const QString &courseFolder);
    // The roster service of the course for an LMS type 1 to 7: the one
    // service, read on first use and again whenever the type, the course
    // folder or its roster file changes; null for the other types.
    static LMSManagement *getInstance(unsigned int lmsType, const QString &coursePath);
    // The students of the service's roster file; empty without the file.
    const QList<LMSEntry> &getEntries() const { return m_entries; }
    // Parses <coursePath>/<roster file of the type> into the student list:
    // one entry per line whose parser gives three texts, not all blank. A
    // missing file, or a type without a roster file, leaves the list empty.
    static void updateLoanClickerStudentList(const QString &coursePath, unsigned int lmsType);
    static QList<LMSEntry> getLoanClickerStudentList();
    // Removes one student from the course's General roster.txt: the first
    // line whose student ID equals studentId, or, only when no line has that
    // ID, the first whose last and first names equal the given ones (all
    // without regard to case). Other lines keep their bytes. False for other
    // types, when no line matched or when the file could not be written.
    static bool deleteStudentFromRoster(const QString &coursePath, const QString &studentId, const QString &lastName,
                                        const QString &firstName, unsigned int lmsType);

    // True for a parser's texts of a student line: three or more, one of the
    // first three not blank.
    static bool isStudentLine(const QStringList &texts);
    // The parser of a type: 2 to 7 their LMS's, any other the General one.
    static IRoster *createRoster(unsigned int lmsType, QObject *parent = nullptr);

private:
    void reload(unsigned int lmsType, const QString &coursePath);

    unsigned int m_type = 0;
    QString m_coursePath;
    QByteArray m_rosterBytes; // the file as last parsed, to see a change
    bool m_read = false;
    QList<LMSEntry> m_entries;
};
