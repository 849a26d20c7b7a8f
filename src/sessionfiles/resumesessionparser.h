#pragma once

#include <QMap>
#include <QObject>
#include <QString>

class IVoteSessionStack;
class TallomirSettings;
class VoteSessionStackProcess;
struct ResumeFile;

// Loads the newest stored session of a course back into the running class
// session, so that the polls that follow are added to it and to its file.
// GUI thread only.
class ResumeSessionParser : public QObject
{
    Q_OBJECT
public:
    enum Reason { Resumed = 0, NoSessionFile = 1, SelfPacedSession = 2, UnreadableSessionFile = 3 };

    ResumeSessionParser(TallomirSettings *settings, VoteSessionStackProcess *process, IVoteSessionStack *stack,
                        QObject *parent = nullptr);

    // True when the newest session of the course folder was loaded; reason
    // is written with one of Reason. Loans receive the session's temporary
    // loans (remote ID -> loaned-to text).
    bool checkForResumeFromXML(const QString &courseFolder, QMap<QString, QString> &loans, int &reason);
    bool parseAllParamsPerQ(const ResumeFile &stored, QMap<QString, QString> &loans);

    // A stored remote ID as the live polls key it: the last 36, 12 or 8
    // characters by the stored length.
    static QString normalizedRemoteId(const QString &storedId);

    // The newest session file when it was refused as unreadable.
    QString unreadableFile() const { return unreadablePath; }
    // Reads and parses of the session file by the last resume.
    int lastResumeReads() const { return lastReadCount; }
    int lastResumeParses() const { return lastParseCount; }

    // The longest a resume holds the GUI thread at a time, in milliseconds.
    void setStepSlice(int ms) { stepSliceMs = ms; }

private:
    void loadLoans(const ResumeFile &stored, QMap<QString, QString> &loans);
    void loadQuestion(const ResumeFile &stored, int q);

    QString unreadablePath;
    int lastReadCount = 0;
    int lastParseCount = 0;
    int stepSliceMs;
    VoteSessionStackProcess *processor;
    IVoteSessionStack *stack;
    QString sessionFolder;
    TallomirSettings *settings;
};
