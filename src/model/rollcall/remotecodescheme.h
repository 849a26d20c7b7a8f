#pragma once

#include "model/carddata.h"
#include "model/ivoteelement.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <mutex>
#include <vector>

class IVoteEvents;
class QRandomGenerator;

// The registration-code scheme shared by the roll-call and the remote-capture
// models. Each roster student gets a code of the letters A to E without two
// equal neighbours; remotes are registered to students by code and the
// registrations of RemoteID.csv are loaded and written back. Votes arrive on
// a vote source's thread, everything else on the GUI thread: one mutex guards
// the tables, and reports to IVoteEvents go out after it is released. Student
// IDs are held lower-cased.
class RemoteCodeScheme : public QObject
{
    Q_OBJECT
public:
    // random shuffles the codes (not owned); null uses QRandomGenerator::global().
    explicit RemoteCodeScheme(IVoteEvents *voteEvents, QObject *parent = nullptr, QRandomGenerator *random = nullptr);
    ~RemoteCodeScheme() override;

    // Code length for that many students, shuffled codes.
    void initialize(unsigned int students);
    // Appends every valid code of n letters, in enumeration order.
    void createCodes(const unsigned int &n);
    // 1 (and the code appended) when no two neighbouring letters of the first
    // n are equal, else 0.
    unsigned int validateCode(const char *code, const unsigned int &n);

    // Adds the 8-hex registrations of <course>/SessionData/RemoteID.csv.
    void loadRegisteredStudents(const QString &courseFolder);
    // Gives the card the next code and files it; empty past the end of the codes.
    QString insertStudent(CardData &card, bool &alreadyKnown);
    // Roster students (distinct IDs).
    int getCardCount() const;
    int getCodeLength() const;
    // Roster students with at least one registered remote.
    int getRegisteredCount() const;
    // Reports the loaded registrations of roster students.
    void restoreRegistrations();
    void restoreRegistration(const QString &code, const QString &remote);

    static bool checkForDeletion(const QString &buffer, const QString &answer);
    // Registers the remote to the code's student, replacing the remote's
    // registration and the student's lowest-numbered remote.
    void registerMatchedCode(const QString &code, const QString &remote);
    void unregister(const QClickerID &remote);

    // Rewrites the file: the lines the load did not take stay in place, the
    // registrations follow in ascending remote-ID order. Writes nothing when
    // no load took place. False when the file could not be written, or could
    // not be read at load while the model holds registrations.
    bool writeOutData(const QString &courseFolder);
    // Empties every table.
    void clear();

    // Snapshots, for the window and tests.
    QStringList getCodes() const;
    bool hasCode(const QString &code) const;
    // The remote's input: keyed letters in a roll call, its last answer in a capture.
    QString getPartialCode(const QClickerID &remote) const;
    QMap<QString, QString> getRegistrations() const;
    QString getCode(const QString &studentID) const;

protected:
    struct Report
    {
        bool registered;
        QString code;
        QString remote;
    };
    using Reports = std::vector<Report>;

    void createCodesLocked(unsigned int n);
    unsigned int validateCodeLocked(const char *code, unsigned int n);
    void registerMatchedCodeLocked(const QString &code, const QString &remote, Reports &reports);
    void unregisterLocked(const QString &remote, Reports &reports);
    void send(const Reports &reports);

    IVoteEvents *const m_voteEvents;  // not owned
    QRandomGenerator *const m_random; // not owned

    mutable std::mutex m_mutex;
    // Guarded by m_mutex.
    QMap<QString, CardData> m_rosterCardMap;   // roster cards only
    QSet<QString> m_loadedStudents;            // student IDs of loaded registrations
    std::vector<QString> m_codeList;           // shuffled
    QSet<QString> m_codeSet;                   // the same codes, for the vote thread's look-up
    QMap<QString, QString> m_inputMap;         // remote -> its input since its last (un)registration
    QMap<QString, QString> m_codeToStudentMap; // code -> student ID
    QMap<QString, QString> m_studentToCodeMap; // student ID -> last code given
    QMap<QString, QString> m_remoteIDToStudentMap;
    QSet<QString> m_takenLines; // file lines the load took, replaced on write-back
    bool m_loaded = false;
    bool m_loadFailed = false; // the file was there but could not be read
    unsigned int m_nextCodeIndex = 0;
    unsigned int m_codeLength = 0;
};
