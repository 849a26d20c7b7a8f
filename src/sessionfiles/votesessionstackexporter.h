#pragma once

#include "sessionfiles/clsxml.h"
#include "sessionfiles/exportextensions.h"
#include "sessionfiles/sessionxmltext.h"
#include "sessionfiles/votesessionstackprocess.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>

class IDemographicsRunState;
class IDemographicsVoteStore;
class ITemporaryLoanLookup;
class IVoteSessionStack;
class SessionStoreQueue;
class TallomirSettings;

// Writes the class session of the stack and the processor to the course's
// SessionData folder: the session XML file (with its ".xraw" copy) or the CSV
// session log (with its ".raw" copy). GUI thread only; the session file
// itself is serialised and written on the exporter's store queue.
//
// Answer texts and loan names are written as CSV cells: quoted (RFC 4180) when
// they hold a comma, a quote or a line end, exactly as they are otherwise.
class VoteSessionStackExporter : public QObject
{
    Q_OBJECT
public:
    // What the XML export hands to the session file writer.
    struct XmlExportLists
    {
        QStringList questionTitles;
        QStringList startTimes;
        QStringList stopTimes;
        QStringList correctAnswers;
        QStringList questionUuids;
        QStringList responseRows;
        QStringList studentRows;               // CSV text, one row per remote
        sessionxmltext::RowTexts studentTexts; // the same rows as the writer's vote attributes
        QString scoringLine;
        QString correctChoicePoints;
        QString anyChoicePoints;
        QString participationRule;
        QString sessionUuid;
        QString answerKeyFile;
        bool selfPaced = false;
    };

    VoteSessionStackExporter(IVoteSessionStack *stack, VoteSessionStackProcess *process, TallomirSettings *settings,
                             IDemographicsVoteStore *demographicsSettings, ITemporaryLoanLookup *loanClicker,
                             IDemographicsRunState *toolbar, QObject *parent = nullptr);
    ~VoteSessionStackExporter() override;

    QString exportDataToCSV() const;
    // Writes the session file at once, on the calling thread.
    bool exportDataToXML(QString path, bool onExitFromToolbar) const;
    // Which forms of the student rows an XML export builds.
    enum StudentRowForms { RowText = 1, RowCells = 2 };
    // What the XML export is built from: copies of the stack's and the
    // processor's data (shared until the GUI thread changes them) and of the
    // settings, so a store's text can be built on the store thread.
    struct XmlExportInputs
    {
        QMap<QString, int> rawAnswerCount;
        QMap<QString, int> countedAnswerCount;
        QStringList remotes;
        QMap<VoteSessionID, Question> qsession;
        QMap<VoteSessionID, QMap<QString, StudentResponse>> asession;
        QMap<VoteSessionID, AnswerCounts> summarysession;
        QMap<VoteSessionID, AnswerCounts> cleansession;
        QHash<QString, QString> loanNames;
        QList<ClsXml::AnswerKeyRow> answerKey;
        QUuid sessionUuid;
        QString answerKeyFile;
        bool selfPaced = false;
        unsigned participationRequirement = 0;
        float performanceMaxPoints = 0.0f;
        float participationPoints = 0.0f;
        quint32 minCorrect = 0;
        float correctChoicePoints = 0.0f;
        float anyChoicePoints = 0.0f;
        float performanceCorrectChoice = 0.0f;
        float performanceAnyChoice = 0.0f;
    };
    // The inputs of the present data; a missing record ends the program.
    XmlExportInputs xmlExportInputs() const;
    // The lists and texts of the XML export of the present data.
    XmlExportLists buildXmlExportLists(int rowForms = RowText) const;
    // The vote cells of the last export built with them, by question, on one
    // thread at a time: a question whose records and scoring are unchanged
    // since is not made again.
    struct StoredColumns;
    static XmlExportLists buildXmlExportLists(const XmlExportInputs &in, int rowForms, StoredColumns *stored = nullptr);

    // Reads the scoring settings into the fields the exports use (exportData
    // does this before every export).
    void refreshScoringFields();

    // Minimum reply count and participation-rule text of a rule index.
    static unsigned minimumReplyCount(unsigned rule, unsigned questions);
    static QString participationRuleText(unsigned rule);

    // Returns when every session file asked for so far is written (a failed
    // one is reported first).
    void waitForStores();
    // Writes what is queued and ends the store thread; later stores are
    // written at once. The destructor does it too.
    void stopStores();
    // The stored results were cleared: the next store makes every question's
    // cells anew, and what the last one kept is freed.
    void forgetStoredColumns();

public slots:
    QString exportData(extensions _ext, bool onExitFromToolbar, const QString &_baseFilename);
    QString exportData(extensions _ext, bool onExitFromToolbar);
    QString exportData(extensions _ext);
    QString exportData();

private:
    QString loanName(const QString &remoteId) const;
    // A demographic run is on or has just ended: its store also saves the answers.
    bool demographicsInRun() const;
    // Both records of a question are there, or the program ends.
    void requireRecords(int question) const;
    [[noreturn]] void missingRecord(const char *which, int question) const;
    // Builds the lists of the present data and hands them to write; then
    // stores the demographic answers. False when those were not stored.
    bool exportDataToXML(const QString &path, bool onExitFromToolbar,
                         const std::function<void(XmlExportLists &&)> &write) const;

    QString sessionDataFolder = QStringLiteral("SessionData");
    float performanceMaxPoints = 0.0f;
    float participationPoints = 0.0f;
    quint32 minCorrect = 0;
    float correctChoicePoints = 0.0f;
    float anyChoicePoints = 0.0f;
    IVoteSessionStack *stack = nullptr;
    QPointer<VoteSessionStackProcess> process; // not owned
    TallomirSettings *settings = nullptr;
    IDemographicsVoteStore *demographicsSettings = nullptr;
    ITemporaryLoanLookup *loanClicker = nullptr;
    IDemographicsRunState *toolbar = nullptr;
    QString rawSuffix = QStringLiteral("raw");
    QString sessionName;
    SessionStoreQueue *stores = nullptr; // owned (a child)
    // The store thread's own, between stores.
    std::shared_ptr<StoredColumns> storedColumns;
};
