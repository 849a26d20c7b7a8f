#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QObject>
#include <QString>
#include <QStringList>

namespace sessionxmltext {
class AttributeText;
class Document;
class Element;
struct RowTexts;
} // namespace sessionxmltext

// Tag names and fixed values of the session file, shared by its writer and readers.
namespace SessionXml {
inline const QString qn = QStringLiteral("qn");
inline const QString quuid = QStringLiteral("quuid");
inline const QString resp = QStringLiteral("resp");
inline const QString respLs = QStringLiteral("respLs");
inline const QString respR = QStringLiteral("respR");
inline const QString respLS = QStringLiteral("respLS");
inline const QString respS = QStringLiteral("respS");
inline const QString respCP = QStringLiteral("respCP");
inline const QString strt = QStringLiteral("strt");
inline const QString stp = QStringLiteral("stp");
inline const QString isspp = QStringLiteral("isspp");
inline const QString isap = QStringLiteral("isap");
inline const QString qType = QStringLiteral("qType");
inline const QString sig = QStringLiteral("sig");
inline const QString idx = QStringLiteral("idx");
inline const QString cansLs = QStringLiteral("cansLs");
inline const QString cansR = QStringLiteral("cansR");
inline const QString cans = QStringLiteral("cans");
inline const QString ssn = QStringLiteral("ssn");
inline const QString v = QStringLiteral("v");
inline const QString ans = QStringLiteral("ans");
inline const QString fans = QStringLiteral("fans");
inline const QString id = QStringLiteral("id");
inline const QString scr = QStringLiteral("scr");
inline const QString fanst = QStringLiteral("fanst");
inline const QString att = QStringLiteral("att");
inline const QString tm = QStringLiteral("tm");
inline const QString lto = QStringLiteral("lto");
inline const QString p = QStringLiteral("p");
inline const QString part = QStringLiteral("part");
inline const QString perf = QStringLiteral("perf");
inline const QString minrep = QStringLiteral("minrep");
inline const QString ssnn = QStringLiteral("ssnn");
inline const QString anspt = QStringLiteral("anspt");
inline const QString tscr = QStringLiteral("tscr");
inline const QString isDel = QStringLiteral("isDel");
inline const QString MinPart_S = QStringLiteral("MinPart_S");
inline const QString anypt = QStringLiteral("anypt");
inline const QString cdts = QStringLiteral("cdts");
inline const QString suuid = QStringLiteral("suuid");
inline const QString spp = QStringLiteral("spp");
inline const QString akfile = QStringLiteral("akfile");
inline const QString extra = QStringLiteral("extra");

inline const QString yes = QStringLiteral("Y");
inline const QString no = QStringLiteral("N");
inline const QString oldSeparator = QStringLiteral(",");
inline const QString countPointsSeparator = QStringLiteral("||");
inline const QString oldEmptyCountPoints = QStringLiteral("0,0.00");
inline const QString emptyCountPoints = QStringLiteral("0||0.00");
} // namespace SessionXml

// Builds the session file from the rows of a class session (the layout of the
// CSV session log) and writes it. Keeps no state between calls.
//
// Rows are split as CSV lines: a cell may be quoted (RFC 4180) so answers and
// names holding commas or quotes keep their place; unquoted cells are taken as
// they stand, so older logs read as before.
class ClsXml : public QObject
{
    Q_OBJECT
public:
    explicit ClsXml(QObject *parent = nullptr);

    void formatNamingConvention(QDomDocument document);
    void formatRootNode(QDomElement root, const QString &scoringLine, QString unused, QString participationRule,
                        QString sessionFilePath, QString sessionUuid, bool selfPaced, QString answerKeyFile,
                        QString extra);
    bool formatPollingAndVotes(QDomDocument document, QDomElement root, const QStringList &questionTitles,
                               const QString &correctChoicePoints, const QStringList &startTimes,
                               const QStringList &stopTimes, const QStringList &correctAnswers,
                               const QStringList &responseRows, const QStringList &studentRows, QString xmlPath,
                               QString secondPath, const QString &anyChoicePoints, const QStringList &questionUuids);

    // The same document in its plain text form, for a store: no DOM tree is
    // built, and the file differs from the DOM's only in attribute order.
    void formatNamingConvention(sessionxmltext::Document &document);
    void formatRootNode(sessionxmltext::Element &root, const QString &scoringLine, const QString &participationRule,
                        const QString &sessionFilePath, const QString &sessionUuid, bool selfPaced,
                        const QString &answerKeyFile, const QString &extra);
    bool formatPollingAndVotes(sessionxmltext::Document &document, sessionxmltext::Element &root,
                               const QStringList &questionTitles, const QString &correctChoicePoints,
                               const QStringList &startTimes, const QStringList &stopTimes,
                               const QStringList &correctAnswers, const QStringList &responseRows,
                               const QList<QStringList> &voteCells, const QString &xmlPath, const QString &secondPath,
                               const QString &anyChoicePoints, const QStringList &questionUuids);
    // The same with the votes' attribute text made beforehand (voteRowTexts).
    bool formatPollingAndVotes(sessionxmltext::Document &document, sessionxmltext::Element &root,
                               const QStringList &questionTitles, const QString &correctChoicePoints,
                               const QStringList &startTimes, const QStringList &stopTimes,
                               const QStringList &correctAnswers, const QStringList &responseRows,
                               const sessionxmltext::RowTexts &voteTexts, const QString &xmlPath,
                               const QString &secondPath, const QString &anyChoicePoints,
                               const QStringList &questionUuids);
    // Student rows (CSV text) as the cells the writer takes: split, each cell
    // trimmed, the remote's ID upper-case.
    static QList<QStringList> splitVoteRows(const QStringList &studentRows);
    // A vote's attributes in the text form: the remote's (ID, loan name,
    // total score), then those of its answer to one question (answer, score,
    // final answer time, attempts, first answer, its time).
    static const sessionxmltext::AttributeText &remoteAttributes();
    static const sessionxmltext::AttributeText &answerAttributes();
    // The vote cells as attribute text: the remote's three cells, then six
    // a question for the given number of questions; a row that stops before
    // a question's fifth cell has no vote there.
    static sessionxmltext::RowTexts voteRowTexts(const QList<QStringList> &voteCells, int questions);

    // One row of an answer key: the correct answers ("," between several) and
    // the points with two decimals.
    struct AnswerKeyRow
    {
        QString answers;
        QString points;
    };
    // Reads the self-paced answer key (SQLite file) in question order; an
    // empty list when the file is missing or cannot be read.
    static QList<AnswerKeyRow> loadAnswerKey(const QString &answerKeyFile);

    // The serialised text of a session document (indent 1, no declaration), UTF-8.
    static QByteArray serialise(const QDomDocument &document);
};
