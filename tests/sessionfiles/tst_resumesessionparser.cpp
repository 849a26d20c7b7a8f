/*
 * Tests how ResumeSessionParser picks the newest session file of a course, reads it and rebuilds
 * polls, tables and tallies from it. A typical test makes a Session fixture, writes files into its
 * SessionData folder and calls checkForResumeFromXML(), which gives a reason and fills the loan
 * map. Two readers are held against each other: ResumeFile::read() takes plain files straight from
 * their bytes and declines the rest, and clsSession reads the same file as a DOM. A rebuild may be
 * cut into slices between which the event loop turns; it must leave the same state as one made in
 * one go.
 */
#include "model/totalanswers.h"
#include "sessionfiles/clssession.h"
#include "sessionfiles/resumefile.h"
#include "sessionfiles/resumesessionparser.h"
#include "storingfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <libxml/parser.h>
#include <limits>
#include <random>

using storingtest::Session;

namespace {

// %1 is the self-paced flag and %2 the 36-character remote ID. Q1 has a vote with unreadable
// numbers and one with a blank answer, Q2 is anonymous with an invalid quuid, Q3 has no votes, a
// sig that is no number and a lower-case isap, and Q4 is anonymous with a 36-character remote.
// loadsTablesTalliesAndLoans() expects results for exactly these values, so a change here has to
// be followed there.
const char *const kSession =
    R"(<ssn MinPart_S="1" spp="%1" akfile="" extra="" ssnn="" suuid="" perf="-1" part="0" minrep="1">
 <p qn="Q1" idx="1" qType="MC" sig="16" isspp="N" isap="N" isDel="N" strt="10:00:00" stp="10:01:00" quuid="0b6d7c2e-1f3a-4e5b-8c9d-a1b2c3d4e5f1" cans="A|C" anspt="1" resp_a="1||1.00" resp_b="1||0.00">
  <v id="#0A1B2C3D" lto="Jane Doe" tscr="1" ans="A" scr="1.00" fanst="2.50" att="3" fans="B" tm="1.25"/>
  <v id="#ABCDEF123456" lto="Web Guest" tscr="0" ans="B" scr="0.00" fanst="x" att="y" fans="B" tm="4"/>
  <v id="#1111AAAA" lto="" tscr="0" ans="" scr="" fanst="0" att="0" fans="" tm="0"/>
 </p>
 <p qn="Q2" idx="2" qType="NU" sig="3" isspp="N" isap="Y" isDel="N" strt="10:02:00" stp="10:03:00" quuid="not a uuid" cans="" anspt="0">
  <v id="#0A1B2C3D" lto="" tscr="0" ans="42" scr="" fanst="1" att="1" fans="42" tm="1"/>
  <v id="#1111AAAA" lto="" tscr="0" ans="42" scr="" fanst="1" att="1" fans="41" tm="1"/>
 </p>
 <p qn="Q3" idx="3" qType="AN" sig="many" isspp="N" isap="y" isDel="N" strt="10:04:00" stp="10:05:00" quuid="" cans="" anspt="0"/>
 <p qn="Q4" idx="4" qType="AN" sig="16" isspp="N" isap="Y" isDel="N" strt="10:06:00" stp="10:07:00" quuid="" cans="" anspt="0">
  <v id="#%2" lto="Cloud Guest" tscr="0" ans="word" scr="" fanst="1" att="1" fans="word" tm="1"/>
 </p>
</ssn>
)";

// The same text serves as the quuid of Q1 and as the remote ID of the vote in Q4, so the tests
// compare both with this constant.
const QString kCloudId = QStringLiteral("0b6d7c2e-1f3a-4e5b-8c9d-a1b2c3d4e5f1");

// With spp set the session is self-paced, which a resume turns down with reason 2.
QByteArray sessionXml(bool spp = false)
{
    return QString::fromLatin1(kSession).arg(spp ? "true" : "false", kCloudId).toUtf8();
}

// What the plain read must take as the DOM does: a BOM and declaration, CR LF,
// comments, padded values, entities, votes replaced by a later one of the
// same remote, IDs that meet after normalizing, nested and demographic
// questions, keys given twice, deleted and blank-typed questions.
const char *const kTricky =
    "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>\r\n"
    "<!-- a comment with 'quotes' and <angles> -->\r\n"
    "<ssn spp = ' false ' perf=\"-1\"\r\n     part=\"0\" minrep=\"1\">\r\n"
    " <p qn=\"Q1\" idx=\" 1 \" qType=\" mc \" cans=\"1|c|x\" isap=\"N\" sig=\" 16 \" strt=\"10:00:00\" "
    "stp=\"10:01:00\" quuid=\" 0b6d7c2e-1f3a-4e5b-8c9d-a1b2c3d4e5f1 \">\r\n"
    "  <v id=\" #1A2B3C4D \" ans=\" A \" fans=\"B\" scr=\" \" fanst=\" 2.5 \" att=\" 3 \" tm=\"1e1\" "
    "lto=\"Smith &amp; &quot;Jones&quot;\"/>\r\n"
    "  <v id=\"1A2B3C4D\" ans=\"C\" fans=\"C\" scr=\"1\" fanst=\"1,5\" att=\"+2\" tm=\"-0\" lto=\"Later\"/>\r\n"
    "  <v id=\"#001A2B3C4D\" ans=\"D\" lto=\"Long ID\" fanst=\"x\" att=\"2.0\"/>\r\n"
    "  <v id=\"\" ans=\"A\" lto=\"nobody\"/>\r\n"
    "  <v id=\"#0000BEEF\" ans=\"B\" lto=\"replaced by a blank\"/>\r\n"
    "  <v id=\"#0000BEEF\" ans=\"\" lto=\"blank answer\"/>\r\n"
    "  <p qn=\"Nested\" idx=\"5\" qType=\"AN\" cans=\"word\"><v id=\"#00000005\" ans=\"inner\" "
    "lto='in &lt;p&gt;'><v id='#00000006' ans='deeper'/></v></p>\r\n"
    "  <p qn=\" Demographics Question 1\" idx=\"9\"><v id=\"#00000009\" ans=\"demo\" lto=\"demo loan\"/></p>\r\n"
    " </p>\r\n"
    " <p qn=\"Q2\" idx=\"2\" qType=\"\" isap=\"Y\" isDel=\" y \"><v id=\"#ABCDEF123456\" ans=\"B\" "
    "lto=\"deleted loan\"/></p>\r\n"
    " <p qn=\"Q1 again\" idx=\"1\" qType=\"NU\" cans=\"42\" sig=\"3\" strt=\"11:00:00\"/>\r\n"
    " <other><p qn=\"Q3\" idx=\"x\" qType=\"LA\" isap=\"y\"><v id=\"0b6d7c2e-1f3a-4e5b-8c9d-a1b2c3d4e5f1\" "
    "ans=\"long text &amp; more\" fans=\"first\" lto=\"Cloud\"/></p></other>\r\n"
    "</ssn>\r\n<!-- after -->\r\n";

// The plain read of the bytes against the DOM read of the same file: false
// only when the plain read took them and differs (or the DOM refused them).
bool plainReadAsDom(const QString &folder, const QByteArray &bytes, bool *plainRead = nullptr)
{
    ResumeFile fast;
    const bool read = ResumeFile::read(bytes, fast);
    if (plainRead)
        *plainRead = read;
    // Declining is a valid outcome that leaves the file to the DOM, so there is nothing to
    // compare. A test that needs the plain read to have taken the bytes must look at plainRead as
    // well.
    if (!read)
        return true;
    const QString path = folder + QStringLiteral("/SessionData/L1712050915.xml");
    // A failed write counts as a difference, so that it cannot pass unnoticed.
    if (!tallomir::test::writeAll(path, bytes))
        return false;
    clsSession session(0, path, folder, QStringLiteral("L1712050915.xml"));
    session.holdDocument(true);
    return !session.loadFailed() && ResumeFile::fromSession(session) == fast;
}

// A global, because libxml2 takes a plain C function as handler and the context pointer is left
// unused. parseErrorsStayWithTheReader() sets it to 0 before it counts.
int g_sharedHandlerErrors = 0;

void countSharedHandlerError(void *, xmlErrorPtr)
{
    ++g_sharedHandlerErrors;
}

// A session long enough to be rebuilt over many steps: polls of more votes
// than one step replays, an anonymous one, one without votes, blank and
// unattempted votes.
QByteArray steppedSessionXml()
{
    QByteArray xml = "<ssn MinPart_S=\"1\" spp=\"false\" suuid=\"\" perf=\"-1\" part=\"0\" minrep=\"1\">\n";
    struct Poll
    {
        const char *type;
        const char *anonymous;
        const char *correct;
        int votes;
    };
    // The number of polls and the 150 votes of the first are built into sawHalfRebuilt(), and
    // steppedResumeEqualsOneGo() expects five polls; change them together.
    const Poll polls[] = {{"MC", "N", "A|C", 150},
                          {"NU", "Y", "", 70},
                          {"AN", "N", "", 0},
                          {"AN", "N", "word3", 130},
                          {"MC", "N", "B", 3}};
    int q = 0;
    for (const Poll &poll : polls) {
        const QByteArray n = QByteArray::number(++q);
        // The question number also becomes the last digit of the start and stop minute, 10:01:00
        // for the first poll, which holds as long as there are fewer than ten polls.
        xml += " <p qn=\"Q" + n + "\" idx=\"" + n + "\" qType=\"" + poll.type + "\" sig=\"3\" isspp=\"N\" isap=\"" +
               poll.anonymous + "\" isDel=\"N\" strt=\"10:0" + n + ":00\" stp=\"10:0" + n + ":30\" quuid=\"\" cans=\"" +
               poll.correct + "\" anspt=\"1\">\n";
        for (int v = 0; v < poll.votes; ++v) {
            QByteArray answer;
            // Spreads the answers over A to E: in the first poll vote 0 gives 1 % 5 = 1, a B, and
            // vote 1 gives 8 % 5 = 3, a D.
            if (qstrcmp(poll.type, "MC") == 0)
                answer = QByteArray(1, char('A' + (v * 7 + q) % 5));
            else if (qstrcmp(poll.type, "NU") == 0)
                answer = QByteArray::number(v % 9);
            else
                answer = "word" + QByteArray::number(v % 6);
            // Votes 5, 42, 79 and 116 of a long poll are blank. A blank answer makes no stored
            // response, so these votes are not replayed either.
            if (v % 37 == 5)
                answer.clear();
            // Votes 7, 48, 89 and 130 have no attempt: they are stored as responses but not
            // replayed. None of them is also blank, so the two cases stay apart.
            const QByteArray attempts = v % 41 == 7 ? "0" : "1";
            // The IDs rise by 13 from 1A000000, to 1A00000D, 1A00001A and so on, always with 8
            // digits, so the order in the file is also the sorted order that
            // everyResponseReplayed() expects. A vote index stands for the same remote in every
            // poll, which lets the counts per remote add up over the polls.
            xml += "  <v id=\"#" + QByteArray::number(0x1A000000 + v * 13, 16).toUpper() + "\" lto=\"\" tscr=\"" +
                   (v % 3 ? "1" : "0") + "\" ans=\"" + answer + "\" scr=\"" + (v % 3 ? "1.00" : "") +
                   "\" fanst=\"1.5\" att=\"" + attempts + "\" fans=\"" + answer + "\" tm=\"1.25\"/>\n";
        }
        xml += " </p>\n";
    }
    xml += "</ssn>\n";
    return xml;
}

template <typename Map>
QString mapText(const Map &map)
{
    // Two equal maps must give the same text, so this suits only maps with a fixed order of keys,
    // not hashes.
    QStringList parts;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        parts << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    return parts.join(QLatin1Char(','));
}

// Everything a resume leaves behind: the polls with their votes in order and
// tallies, the processor's tables, the stack's tallies, the notifications
// and the file the next store writes.
QStringList resumedState(Session &s)
{
    QStringList out;
    out << QStringLiteral("name %1 numSession %2 resumed %3 last %4")
               .arg(s.settings->getSessionName())
               .arg(s.process->numSession)
               .arg(s.stack->isResumedSession())
               .arg(s.stack->getLastVoteSessionID());
    for (auto it = s.stack->voteSessions.cbegin(); it != s.stack->voteSessions.cend(); ++it) {
        IVoteSession *poll = it.value();
        // The order of the correct answers is not part of the comparison, so they are sorted; the
        // votes below are left as they come, because their order is.
        QStringList correct = poll->getCorrectAnswers();
        correct.sort();
        QStringList votes;
        for (IVoteElement *vote : poll->getVotes())
            votes << toQString(vote->getClickerID()) + QLatin1Char(':') + toQString(vote->getVoteAnswer());
        TotalAnswers *tally = poll->getTotalAnswers();
        out << QStringLiteral("poll %1 mode %2 anonymous %3 precision %4 question %5 correct %6 answers %7")
                   .arg(it.key())
                   .arg(int(poll->getVoteMode()))
                   .arg(poll->isAnonymous())
                   .arg(poll->getPrecision())
                   .arg(poll->getQuestionNumber())
                   .arg(correct.join(QLatin1Char('|')))
                   .arg(tally->getNumberOfAnswers())
            << QStringLiteral("  votes ") + votes.join(QLatin1Char(','))
            << QStringLiteral("  tally ") + mapText(tally->getVoteSummary(nullptr));
    }
    for (auto it = s.process->qsession.cbegin(); it != s.process->qsession.cend(); ++it)
        out << QStringLiteral("question %1 %2 %3 %4-%5 %6 %7 %8")
                   .arg(it.key())
                   .arg(it->voteMode, it->correctAnswer, it->startTime, it->stopTime)
                   .arg(it->anonymous)
                   .arg(it->precision)
                   .arg(it->questionNumber);
    for (auto q = s.process->asession.cbegin(); q != s.process->asession.cend(); ++q) {
        for (const StudentResponse &r : q.value())
            out << QStringLiteral("response %1 %2 %3 %4 %5 %6 %7 %8")
                       .arg(q.key())
                       .arg(r.clickerID, r.answer, r.countedAnswer, r.answer1)
                       .arg(double(r.time))
                       .arg(double(r.time1))
                       .arg(r.numAtt);
        // value() gives an empty table for a question that has none, so a poll without votes shows
        // up as blank text and is not left out.
        out << QStringLiteral("summary %1 %2 / %3")
                   .arg(q.key())
                   .arg(mapText(s.process->summarysession.value(q.key())),
                        mapText(s.process->cleansession.value(q.key())));
    }
    out << QStringLiteral("raw ") + mapText(s.stack->rawAnswerCount)
        << QStringLiteral("counted ") + mapText(s.stack->countedAnswerCount)
        << QStringLiteral("remotes ") + mapText(s.stack->remoteVoteCount);
    QStringList told;
    // Collected before the extra poll below, so the list holds only the remotes the resume itself
    // gave notice of.
    for (const auto &answer : s.events.takeAnswers())
        told << answer.clickerID;
    out << QStringLiteral("told %1 started %2 stopped %3")
               .arg(told.join(QLatin1Char(',')))
               .arg(s.events.started)
               .arg(s.events.stopped);
    // This changes the session, so it comes after everything else has been noted; a second call of
    // resumedState() on the same session would see the extra poll. 1A00000D already voted in the
    // stepped session, so the new poll adds to a known remote.
    s.runPoll(IVoteConstants::MultipleChoice, false, {{"1A00000D", "D", 100}}, {"D"});
    s.process->storeData(0, QString());
    // The name is that of the resumed file: the settings take it over, and the next store goes
    // there.
    out << QString::fromUtf8(storingtest::readStored(s.course + QStringLiteral("/SessionData/L1712050915.xml")));
    return out;
}

// Each stored response that was attempted replayed once, in the order of the
// remote IDs, into the poll of its question.
bool everyResponseReplayed(Session &s)
{
    for (auto it = s.stack->voteSessions.cbegin(); it != s.stack->voteSessions.cend(); ++it) {
        // Anonymous polls are resumed from their counts, so there are no remote IDs to hold them
        // to.
        if (it.value()->isAnonymous())
            continue;
        QStringList expected;
        // The responses come sorted by remote ID, the order in which the votes must have been
        // replayed. Of the 150 votes in the first poll 4 are blank and make no response, and 4
        // have numAtt 0, which leaves 142.
        for (const StudentResponse &r : s.process->asession.value(it.key())) {
            if (r.numAtt != 0)
                expected << r.clickerID;
        }
        QStringList replayed;
        for (IVoteElement *vote : it.value()->getVotes())
            replayed << toQString(vote->getClickerID());
        if (replayed != expected) {
            qWarning() << "poll" << it.key() << "replayed" << replayed.size() << "of" << expected.size();
            return false;
        }
    }
    return true;
}

// What the event loop saw between two slices of a resume.
struct Turn
{
    // Taken from the stack as it stands at that turn, so a poll counts as soon as it is there,
    // even with its votes still to come.
    int polls;
    int votes; // of the newest poll
};

// Shared by the tests: resumeStepped() only appends, so a test that judges the turns has to clear
// the list before its resume.
QList<Turn> turnsSeen;

Turn currentTurn(Session &s)
{
    // last() must not be called on an empty map, so the votes are 0 until the first poll is there.
    // The map is ordered by poll number, which makes its last entry the newest poll.
    const int polls = s.stack->voteSessions.size();
    return {polls, polls ? s.stack->voteSessions.last()->getVotes().size() : 0};
}

// Resumes the stepped session into s with the given slice; with a recorder
// of every event-loop turn the resume lets through.
bool resumeStepped(Session &s, int sliceMs, const std::function<void(const Turn &)> &onTurn = {})
{
    if (!tallomir::test::writeAll(s.course + QStringLiteral("/SessionData/L1712050915.xml"), steppedSessionXml()))
        return false;
    ResumeSessionParser parser(s.settings.get(), s.process.get(), s.stack.get());
    // The tests pass 0 to have the rebuild give way to the event loop as often as it can, and the
    // largest int to have it run in one go.
    parser.setStepSlice(sliceMs);
    // A timer with interval 0 fires whenever the event loop turns, so each shot is a look at the
    // state between two slices. It captures locals by reference and ends with this function,
    // before any of them goes.
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const Turn seen = currentTurn(s);
        turnsSeen << seen;
        if (onTurn)
            onTurn(seen);
    });
    // Must run before the check is called, since checkForResumeFromXML() returns only when the
    // rebuild is over.
    turn.start();
    QMap<QString, QString> loans;
    // Resumed is 0, so the start value must differ for an untouched reason not to pass as success.
    int reason = -1;
    return parser.checkForResumeFromXML(s.course, loans, reason) && reason == ResumeSessionParser::Resumed;
}

// Turns that came while the polls were half rebuilt: between polls and
// within the 150 votes of the first.
bool sawHalfRebuilt(const QList<Turn> &turns, bool withinPoll)
{
    // The first poll has 142 votes to replay, since 8 of its 150 are blank or without an attempt;
    // fewer than 140 therefore means that it is surely unfinished. Between polls, 1 to 4 of the 5
    // polls are there.
    return std::any_of(turns.cbegin(), turns.cend(), [withinPoll](const Turn &t) {
        return withinPoll ? t.polls == 1 && t.votes > 0 && t.votes < 140 : t.polls > 0 && t.polls < 5;
    });
}

} // namespace

// There is no init(): each test makes its own Session, so only turnsSeen and the error count carry
// over from one test to the next.
class TestResumeSessionParser : public QObject
{
    Q_OBJECT

private slots:
    void picksNewestByName_data()
    {
        QTest::addColumn<QStringList>("files"); // name, "*" suffix = self-paced
        // 0 means resumed, 1 that there is no session file to take, and 2 that the newest one is
        // self-paced.
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("sessionName");

        // The two last names would be newer by their digits, but one has a letter before the L and
        // the other is no XML file, so neither is a candidate.
        QTest::newRow("newest name, not newest time")
            << QStringList{"L1712050915.xml", "L1712041030.xml", "xL1712060800.xml", "L1712070800.csv"} << 0
            << "L1712050915";
        QTest::newRow("nine digits never a candidate") << QStringList{"L171205091.xml"} << 1 << "";
        QTest::newRow("eleven digits never a candidate") << QStringList{"L17120509150.xml"} << 1 << "";
        QTest::newRow("empty folder") << QStringList{} << 1 << "";
        // The newest file alone decides: once it turns out to be self-paced, the older one is not
        // tried, although it could be resumed.
        QTest::newRow("newest self-paced, older resumable")
            << QStringList{"L1712041030.xml", "L1712050915.xml*"} << 2 << "";
        // Case is ignored in matching, but the session name keeps the spelling of the file.
        QTest::newRow("case of the name ignored")
            << QStringList{"l1712050915.XML", "L1712041030.xml"} << 0 << "l1712050915";
    }
    void picksNewestByName()
    {
        QFETCH(QStringList, files);
        QFETCH(int, reason);
        QFETCH(QString, sessionName);
        Session s;
        const QString folder = s.course + QStringLiteral("/SessionData/");
        // The first file listed is the oldest on disk.
        for (int i = 0; i < files.size(); ++i) {
            QString name = files.at(i);
            const bool spp = name.endsWith(QLatin1Char('*'));
            name.remove(QLatin1Char('*'));
            QVERIFY(tallomir::test::writeAll(folder + name, sessionXml(spp)));
            QFile file(folder + name);
            // setFileTime() needs an open file, and ReadWrite leaves the contents just written in
            // place.
            QVERIFY(file.open(QIODevice::ReadWrite));
            // With two files the first gets a time two days back and the second one day back, so a
            // choice by file time would take the second where the name asks for the first.
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(i - files.size()),
                                     QFileDevice::FileModificationTime));
        }
        ResumeSessionParser parser(s.settings.get(), s.process.get(), s.stack.get());
        QMap<QString, QString> loans;
        int got = -1;
        QCOMPARE(parser.checkForResumeFromXML(s.course, loans, got), reason == 0);
        QCOMPARE(got, reason);
        if (reason == 0) {
            QCOMPARE(s.settings->getSessionName(), sessionName);
            QCOMPARE(s.stack->voteSessions.size(), 4);
        } else {
            // When nothing is resumed, the session must be as it was before: its own name, empty
            // tables and no loans.
            QCOMPARE(s.settings->getSessionName(), Session::sessionName());
            QVERIFY(s.process->qsession.isEmpty());
            QVERIFY(s.stack->voteSessions.isEmpty());
            QVERIFY(loans.isEmpty());
        }
    }

    void missingFolderIsNoSession()
    {
        Session s;
        ResumeSessionParser parser(s.settings.get(), s.process.get(), s.stack.get());
        QMap<QString, QString> loans;
        int reason = -1;
        QVERIFY(!parser.checkForResumeFromXML(s.course + QStringLiteral("/nowhere"), loans, reason));
        // The same reason as for an empty folder; the two are not told apart.
        QCOMPARE(reason, 1);
    }

    // The newest file is cut inside its third poll: it is refused, left byte
    // for byte as it is, and the next store goes to a new, free name.
    void unreadableNewestFileIsNeverWritten()
    {
        QByteArray whole;
        {
            Session first;
            for (const char *answer : {"A", "B", "C"}) {
                first.runPoll(IVoteConstants::MultipleChoice, false, {{"12345670", answer, 100}}, {"A"});
                first.process->storeData(0, QString());
            }
            // The bytes are taken out before the first fixture ends with this block; the second
            // run then starts from the cut file alone.
            whole = storingtest::readStored(first.file(".xml"));
        }
        // The start of the last question plus 40 bytes leaves the root element open, so the XML is
        // not well-formed, while the two questions before it are complete. A reader that kept what
        // it had got so far would resume two polls.
        const int third = whole.lastIndexOf("<p ");
        QVERIFY(third > 0);
        const QByteArray cut = whole.left(third + 40);
        Session s;
        // This is the very name the new session would store under, so without a change of name the
        // next store would overwrite the damaged file.
        const QString path = s.course + QStringLiteral("/SessionData/") + Session::sessionName() + ".xml";
        QVERIFY(tallomir::test::writeAll(path, cut));
        ResumeSessionParser parser(s.settings.get(), s.process.get(), s.stack.get());
        QMap<QString, QString> loans;
        int reason = -1;
        QVERIFY(!parser.checkForResumeFromXML(s.course, loans, reason));
        QCOMPARE(reason, int(ResumeSessionParser::UnreadableSessionFile));
        QCOMPARE(parser.unreadableFile(), path);
        // The refusal has to change the session name, or the store below would hit the damaged
        // file.
        QVERIFY(s.settings->getSessionName() != Session::sessionName());

        s.runPoll(IVoteConstants::MultipleChoice, false, {{"12345670", "D", 100}}, {"D"});
        s.process->storeData(0, QString());
        QCOMPARE(storingtest::readStored(path), cut);
        QVERIFY(storingtest::storedFileExists(s.course + QStringLiteral("/SessionData/") +
                                              s.settings->getSessionName() + ".xml"));
    }

    // Resuming reads and parses the file once, whatever the number of
    // questions; the calling thread handles its events meanwhile.
    void resumeReadsTheFileOnce()
    {
        QString xml =
            QStringLiteral("<ssn MinPart_S=\"1\" spp=\"false\" suuid=\"\" perf=\"-1\" part=\"0\" minrep=\"1\">\n");
        // A single arg() fills both markers, since it replaces every occurrence of the lowest one.
        // With 200 questions a read per question would show at once in the counters checked below.
        for (int q = 1; q <= 200; ++q)
            xml +=
                QStringLiteral(" <p qn=\"Q%1\" idx=\"%1\" qType=\"MC\" sig=\"16\" isspp=\"N\" isap=\"N\" isDel=\"N\" "
                               "strt=\"10:00:00\" stp=\"10:01:00\" quuid=\"\" cans=\"A\" anspt=\"1\">\n"
                               "  <v id=\"#0A1B2C3D\" lto=\"\" tscr=\"1\" ans=\"A\" scr=\"1.00\" fanst=\"1\" att=\"1\" "
                               "fans=\"A\" tm=\"1\"/>\n </p>\n")
                    .arg(q);
        xml += QStringLiteral("</ssn>\n");
        Session s;
        QVERIFY(tallomir::test::writeAll(s.course + QStringLiteral("/SessionData/L1712050915.xml"), xml.toUtf8()));
        ResumeSessionParser parser(s.settings.get(), s.process.get(), s.stack.get());
        QMap<QString, QString> loans;
        int reason = -1;
        bool handled = false;
        // Queued before the call, so it can run only if checkForResumeFromXML() turns this
        // thread's event loop before it returns.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { handled = true; }, Qt::QueuedConnection);
        QVERIFY(parser.checkForResumeFromXML(s.course, loans, reason));
        QVERIFY(handled);
        QCOMPARE(s.process->qsession.size(), 200);
        QCOMPARE(parser.lastResumeReads(), 1);
        QCOMPARE(parser.lastResumeParses(), 1);
    }

    void loadsTablesTalliesAndLoans()
    {
        Session s;
        QVERIFY(tallomir::test::writeAll(s.course + QStringLiteral("/SessionData/L1712050915.xml"), sessionXml()));
        ResumeSessionParser parser(s.settings.get(), s.process.get(), s.stack.get());
        // The map is handed over with entries: the one for a remote with a name in the file is
        // overwritten, "old" becoming "Jane Doe", and the one the file does not know stays. The
        // empty lto of the same remote in Q2 must not wipe the name, and 1111AAAA, which has only
        // empty ones, gets no entry.
        QMap<QString, QString> loans{{"0A1B2C3D", "old"}, {"FFFFFFFF", "kept"}};
        int reason = -1;
        QVERIFY(parser.checkForResumeFromXML(s.course, loans, reason));
        QCOMPARE(reason, 0);

        // Loans keyed as votes are: 8, 12 and 36 characters.
        const QMap<QString, QString> expectedLoans{
            {"0A1B2C3D", "Jane Doe"}, {"ABCDEF123456", "Web Guest"}, {kCloudId, "Cloud Guest"}, {"FFFFFFFF", "kept"}};
        QCOMPARE(loans, expectedLoans);

        // Question records.
        QCOMPARE(s.process->qsession.size(), 4);
        const Question q1 = s.process->qsession.value(1);
        QCOMPARE(q1.voteMode, QStringLiteral("MC"));
        QCOMPARE(q1.correctAnswer, QStringLiteral("A|C"));
        QCOMPARE(q1.startTime, QStringLiteral("10:00:00"));
        QCOMPARE(q1.stopTime, QStringLiteral("10:01:00"));
        QCOMPARE(q1.anonymous, false);
        QCOMPARE(q1.precision, 16);
        QCOMPARE(q1.uuid, QUuid(kCloudId));
        QCOMPARE(q1.questionNumber, 1u);
        const Question q2 = s.process->qsession.value(2);
        QVERIFY(q2.anonymous);
        QCOMPARE(q2.precision, 3);
        // Text that is no UUID gives the null one and does not spoil the file.
        QVERIFY(q2.uuid.isNull());
        const Question q3 = s.process->qsession.value(3);
        QVERIFY(!q3.anonymous); // "y" is not "Y"
        // "many" is no number, so the precision falls back to 0.
        QCOMPARE(q3.precision, 0);
        QCOMPARE(q3.questionNumber, 3u);

        // Student responses: an empty answer gets none; others carry the stored answer.
        const QMap<QString, StudentResponse> r1 = s.process->asession.value(1);
        // 1111AAAA is left out here because its answer is blank, but that blank is counted in the
        // tables below.
        QCOMPARE(r1.keys(), (QStringList{"0A1B2C3D", "ABCDEF123456"}));
        const StudentResponse jane = r1.value("0A1B2C3D");
        QCOMPARE(jane.clickerID, QStringLiteral("0A1B2C3D"));
        QCOMPARE(jane.answer, QStringLiteral("A"));
        QCOMPARE(jane.countedAnswer, QStringLiteral("A"));
        // answer1 is taken from fans and time1 from tm, while answer, time and numAtt come from
        // ans, fanst and att.
        QCOMPARE(jane.answer1, QStringLiteral("B"));
        QCOMPARE(jane.time, 2.5f);
        QCOMPARE(jane.time1, 1.25f);
        QCOMPARE(jane.numAtt, 3);
        const StudentResponse web = r1.value("ABCDEF123456");
        // "x" and "y" are no numbers and read as 0, while the valid tm of the same vote is kept.
        QCOMPARE(web.time, 0.0f);
        QCOMPARE(web.numAtt, 0);
        QCOMPARE(web.time1, 4.0f);
        // Anonymous: "0" for numeric, "A" otherwise; counts keep the stored text.
        for (const StudentResponse &r : s.process->asession.value(2)) {
            QCOMPARE(r.answer, QStringLiteral("0"));
            QCOMPARE(r.answer1, QStringLiteral("0"));
            QCOMPARE(r.countedAnswer, QStringLiteral("42"));
        }
        QCOMPARE(s.process->asession.value(2).size(), 2);
        QCOMPARE(s.process->asession.value(4).value(kCloudId).answer, QStringLiteral("A"));
        // A question without votes gets an empty table of responses but no entry at all among the
        // summaries.
        QVERIFY(s.process->asession.contains(3));
        QVERIFY(s.process->asession.value(3).isEmpty());

        // Response counts, both tables alike.
        const AnswerCounts c1{{"", 1}, {"A", 1}, {"B", 1}};
        // The blank answer counts under the empty text, so three votes give three entries of 1.
        QCOMPARE(s.process->summarysession.value(1), c1);
        QCOMPARE(s.process->cleansession.value(1), c1);
        QCOMPARE(s.process->summarysession.value(2), (AnswerCounts{{"42", 2}}));
        QVERIFY(!s.process->summarysession.contains(3));

        // Stack tallies.
        const QMap<QString, int> raw{{"", 1}, {"A", 1}, {"B", 1}, {"42", 2}, {"word", 1}};
        // Counts add up over the questions: 42 comes twice from Q2 and word once from Q4. The
        // default of -1 tells a text that is not there from one counted 0 times; other texts in
        // the table are not looked at.
        for (auto it = raw.cbegin(); it != raw.cend(); ++it)
            QCOMPARE(s.stack->rawAnswerCount.value(it.key(), -1), it.value());
        // Compared whole: A and B are present with 0, and the answers of the anonymous questions,
        // 42 and word, are not in it.
        QCOMPARE(s.stack->countedAnswerCount, (QMap<QString, int>{{"A", 0}, {"B", 0}}));
        // One for each question a remote answered: 0A1B2C3D voted in Q1 and Q2, while the blank
        // answer of 1111AAAA in Q1 does not count and leaves it 1.
        const QMap<QString, int> perRemote{{"0A1B2C3D", 2}, {"ABCDEF123456", 1}, {"1111AAAA", 1}, {kCloudId, 1}};
        QCOMPARE(s.stack->remoteVoteCount, perRemote);

        // The stack holds one poll per question and the next poll numbers on.
        QCOMPARE(s.stack->voteSessions.size(), 4);
        QCOMPARE(s.process->numSession, 4);
        QVERIFY(s.stack->isResumedSession());
        QCOMPARE(s.settings->getSessionName(), QStringLiteral("L1712050915"));
    }

    // The file is read without a DOM where both readers read it alike; what
    // either may read otherwise goes to the DOM.
    void plainReadMatchesDom_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Tells whether ResumeFile::read() must take the bytes itself. A row with false demands
        // only that it declines them; the two readers are then not compared.
        QTest::addColumn<bool>("plainRead");
        QByteArray stored;
        {
            Session first;
            first.runPoll(IVoteConstants::MultipleChoice, false, {{"12345670", "A", 100}, {"ABCDEF89", "B", 200}},
                          {"A"});
            first.process->storeData(0, QString());
            first.runPoll(IVoteConstants::ShortAnswer, true, {{"12345670", "a\tb\nc & <d>", 100}});
            first.process->storeData(0, QString());
            stored = storingtest::readStored(first.file(".xml"));
        }
        // The rows are made with replace(), which changes nothing when it does not find its text.
        // This makes sure that the stored file really holds a comment and the escaped tab and line
        // break.
        QVERIFY(stored.contains("<!--") && stored.contains("a&#x9;b&#xa;c &amp; &lt;d>"));
        const QByteArray tricky(kTricky);
        // A character reference in a value is enough to send the file to the DOM, so the two are
        // taken out here; the row with the stored bytes unchanged expects false.
        QTest::newRow("written by a store") << QByteArray(stored).replace("a&#x9;b&#xa;c", "abc") << true;
        QTest::newRow("resume fixture") << sessionXml() << true;
        QTest::newRow("self-paced") << sessionXml(true) << true;
        QTest::newRow("tricky but plain") << tricky << true;
        // 0xE9 on its own is no valid UTF-8, and both readers must then take it as Windows-1252.
        // The e after it is written as \x65 because a plain e would be read as one more digit of
        // the escape.
        QTest::newRow("Windows-1252") << QByteArray(sessionXml()).replace("Jane Doe", "Ren\xE9\x65") << true;
        QTest::newRow("outside the basic plane")
            << QByteArray(tricky).replace("Later", "La\xF0\x9F\x98\x80ter") << true;
        QTest::newRow("tab and line break escaped") << stored << false;
        // XML 1.0 allows this character, but the plain read still leaves it to the DOM.
        QTest::newRow("control character") << QByteArray(tricky).replace("Later", "La\x7Fter") << false;
        QTest::newRow("attributes not parted")
            << QByteArray(tricky).replace("\" lto=\"Later", "\"lto=\"Later") << false;
        QTest::newRow("space in an end tag") << QByteArray(tricky).replace("</other>", "</other >") << false;
        QTest::newRow("dashes in a comment")
            << QByteArray(tricky).replace("<!-- after -->", "<!-- a -- b -->") << false;
        QTest::newRow("line break in a value") << QByteArray(tricky).replace("Smith &amp;", "Smith\n&amp;") << false;
        QTest::newRow("tab in a value") << QByteArray(tricky).replace("Later", "La\tter") << false;
        QTest::newRow("character reference") << QByteArray(tricky).replace("Later", "La&#x41;ter") << false;
        QTest::newRow("undeclared entity") << QByteArray(tricky).replace("Later", "La&nbsp;ter") << false;
        QTest::newRow("document type") << QByteArray(sessionXml()).prepend("<!DOCTYPE ssn>\n") << false;
        QTest::newRow("CDATA") << QByteArray(tricky).replace("<other>", "<other><![CDATA[x]]>") << false;
        QTest::newRow("text") << QByteArray(tricky).replace("<other>", "<other>text") << false;
        QTest::newRow("processing instruction") << QByteArray(tricky).replace("<other>", "<?pi x?><other>") << false;
        QTest::newRow("Latin-1 declared")
            << QByteArray(sessionXml()).prepend("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n") << false;
        QTest::newRow("version 1.1") << QByteArray(sessionXml()).prepend("<?xml version=\"1.1\"?>\n") << false;
        QTest::newRow("prefixed name")
            << QByteArray(tricky).replace("<other>", "<x:other>").replace("</other>", "</x:other>") << false;
        QTest::newRow("attribute twice") << QByteArray(tricky).replace("lto=\"Later\"", "lto=\"Later\" lto=\"x\"")
                                         << false;
        QTest::newRow("cut") << tricky.left(tricky.size() / 2) << false;
        // Forms an XML reader may take for others it reads alike: they stay
        // with the DOM.
        QTest::newRow("empty comment") << QByteArray(tricky).replace("<!-- after -->", "<!---->") << false;
        QTest::newRow("C1 control in a value") << QByteArray(tricky).replace("Later", "La\xC2\x85ter") << false;
        QTest::newRow("C1 control in a comment")
            << QByteArray(tricky).replace("<!-- after -->", "<!-- a\xC2\x85 -->") << false;
        QTest::newRow("comment outside the basic plane")
            << QByteArray(tricky).replace("<!-- after -->", "<!-- \xF0\x9F\x98\x80 -->") << false;
        QTest::newRow("character reference between tags")
            << QByteArray(tricky).replace("</other>", "</other>&#32;") << false;
        QTest::newRow("carriage return in a value") << QByteArray(tricky).replace("Later", "La\rter") << false;
        // The text stands in the start tag and in the end tag, so one replace() renames both and
        // the tags still match.
        QTest::newRow("non-ASCII element name") << QByteArray(tricky).replace("other>", "oth\xC3\xA9r>") << false;
        QTest::newRow("non-ASCII attribute name")
            << QByteArray(tricky).replace(" lto=\"Later\"", " lt\xC3\xB6=\"Later\"") << false;
        QTest::newRow("prefixed namespace declaration")
            << QByteArray(tricky).replace("<other>", "<other xmlns:xml=\"http://www.w3.org/XML/1998/namespace\">")
            << false;
        QTest::newRow("namespace declared twice")
            << QByteArray(tricky).replace("<other>",
                                          "<other xmlns=\"http://www.w3.org/XML/1998/namespace\" xmlns=\"urn:x\">")
            << false;
        // QByteArray keeps its own length, so the NUL becomes a byte of the file and does not end
        // it.
        QTest::newRow("NUL after the root") << QByteArray(tricky).append('\0') << false;
        const QString utf16 = QStringLiteral("<?xml version=\"1.0\"?>\n") + QString::fromUtf8(sessionXml());
        // The code units are copied in the byte order of the machine, two bytes each, with no mark
        // in front to tell the reader so.
        QTest::newRow("UTF-16 without a byte-order mark")
            << QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2) << false;
        QTest::newRow("declaration with spaces")
            << QByteArray(sessionXml()).prepend("<?xml version = \"1.0\"?>\n") << false;
        QTest::newRow("blank CDATA") << QByteArray(tricky).replace("<other>", "<other><![CDATA[ ]]>") << false;
        // And forms read as the DOM reads them.
        QTest::newRow("character reference in a comment")
            << QByteArray(tricky).replace("<!-- after -->", "<!-- &#x41; -->") << true;
        QTest::newRow("default namespace declared")
            << QByteArray(tricky).replace("<other>", "<other xmlns=\"http://www.w3.org/XML/1998/namespace\">") << true;
        QTest::newRow("byte-order mark in a value") << QByteArray(tricky).replace("Later", "\xEF\xBB\xBF"
                                                                                           "Later")
                                                    << true;
        // The fixture starts with a byte-order mark already, so this makes it two.
        QTest::newRow("two byte-order marks") << QByteArray(tricky).prepend("\xEF\xBB\xBF") << true;
        QTest::newRow("Windows-1252 under a UTF-8 declaration")
            << QByteArray(sessionXml())
                   .replace("Jane Doe", "Ren\xE9\x65")
                   .prepend("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")
            << true;
    }
    void plainReadMatchesDom()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, plainRead);
        Session s;
        bool read = false;
        QVERIFY(plainReadAsDom(s.course, bytes, &read));
        // Needed beside the comparison: a plain read that declined every file would agree with the
        // DOM without having read anything.
        QCOMPARE(read, plainRead);
    }

    // Damaged copies of the files: whatever the plain read takes, the DOM
    // reads alike.
    void damagedFilesReadAsDom()
    {
        Session s;
        // The seed is fixed and the numbers are taken with % and not through a distribution,
        // because only the sequence of the engine itself is the same with every standard library;
        // a failure can so be repeated.
        std::mt19937 random(20260304);
        // Characters that open, close or part markup, blanks, a control character, and the two
        // bytes of one UTF-8 character, which are put in singly and are then invalid.
        const QByteArray marks("<>\"'&=/ \n\t-!?;#x0\r\x01\xC3\xA9");
        // Counts the copies the plain read took. The bound at the end needs it, as the test would
        // otherwise pass with a reader that declines all of them.
        int accepted = 0;
        for (const QByteArray &base : {QByteArray(kTricky), sessionXml()}) {
            // Starts with the empty file and then cuts at every 11th byte, inside tags, values and
            // comments alike.
            for (int cut = 0; cut < base.size(); cut += 11) {
                bool read = false;
                QVERIFY2(plainReadAsDom(s.course, base.left(cut), &read), qPrintable(QString::number(cut)));
                accepted += read;
            }
            for (int n = 0; n < 1500; ++n) {
                // Each round damages a fresh copy by a single byte, so the damage does not pile
                // up.
                QByteArray bytes = base;
                const int at = int(random() % uint(bytes.size()));
                const char mark = marks.at(int(random() % uint(marks.size())));
                // A byte is overwritten, inserted or removed; only the first two use the mark.
                switch (random() % 3) {
                case 0:
                    bytes[at] = mark;
                    break;
                case 1:
                    bytes.insert(at, mark);
                    break;
                default:
                    bytes.remove(at, 1);
                }
                bool read = false;
                QVERIFY2(plainReadAsDom(s.course, bytes, &read), bytes.constData());
                accepted += read;
            }
        }
        // Many of the copies stay well-formed and take the plain read.
        QVERIFY2(accepted > 1000, qPrintable(QString::number(accepted)));
    }

    // The reader's parse errors reach no handler of libxml2's shared state,
    // which the report engine and the chart views use as well.
    void parseErrorsStayWithTheReader()
    {
        g_sharedHandlerErrors = 0;
        // Set before either parse, so that both are watched by the same handler.
        xmlSetStructuredErrorFunc(nullptr, countSharedHandlerError);
        ResumeFile file;
        // The end tag no longer matches its start tag, so the read is sure to come upon an error
        // it could report.
        const bool read = ResumeFile::read(QByteArray(kTricky).replace("</other>", "</othr>"), file);
        const int duringRead = g_sharedHandlerErrors;
        // A parse of libxml2's own does report there.
        xmlFreeDoc(xmlReadMemory("<a>", 3, nullptr, nullptr, XML_PARSE_NONET));
        // The element left open in the call above is an error by design. If it were not counted,
        // the handler would not be in place and a count of 0 during the read would prove nothing.
        const int afterParse = g_sharedHandlerErrors;
        // Taken off before the first check, since a failing check returns at once and would leave
        // the handler set for the tests that follow.
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        QVERIFY(!read);
        QCOMPARE(duringRead, 0);
        QVERIFY(afterParse > 0);
    }

    // A file nesting its elements deeper than the format ever does is
    // refused before any document is built, with the reader's message, and
    // left as it is; up to the limit it is read as before.
    void tooDeepFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("questions"); // 0: refused
        // Opens each question inside the one before and closes them all at the end, so n questions
        // reach n + 2 levels with the root and the innermost vote. The text in inner goes into
        // every question, after its vote.
        const auto nested = [](int questions, const QByteArray &inner = QByteArray(),
                               const QByteArray &declaration = QByteArray()) {
            QByteArray xml = declaration + "<ssn spp=\"false\" perf=\"-1\" part=\"0\" minrep=\"1\">\n";
            for (int q = 1; q <= questions; ++q) {
                const QByteArray n = QByteArray::number(q);
                xml += "<p qn=\"Q" + n + "\" idx=\"" + n + "\" qType=\"MC\" cans=\"A\"><v id=\"#" +
                       QByteArray::number(0x10000000 + q, 16).toUpper() + "\" ans=\"A\"/>" + inner + "\n";
            }
            for (int q = 1; q <= questions; ++q)
                xml += "</p>";
            return xml + "\n</ssn>\n";
        };
        // ssn, 30 questions and the innermost one's vote: 32 levels.
        QTest::newRow("at the limit") << nested(30) << 30;
        // ssn, 31 questions and a vote make 33 levels.
        QTest::newRow("one level beyond") << nested(31) << 0;
        QTest::newRow("10,000 questions") << nested(10000) << 0;
        // The root, one question, the vote and 40 more elements make 43 levels: the limit counts
        // elements of any name, not just questions.
        QByteArray deepVote = "<v id=\"#10000001\" ans=\"A\">";
        for (int level = 0; level < 40; ++level)
            deepVote += "<x>";
        for (int level = 0; level < 40; ++level)
            deepVote += "</x>";
        QTest::newRow("deep inside a vote") << nested(1, deepVote + "</v>") << 0;
        // The plain read declines a file declared as Latin-1, so the limit has to hold on the way
        // through the DOM too.
        QTest::newRow("declared Latin-1")
            << nested(31, QByteArray(), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n") << 0;
        // Markup that is no element counts nothing.
        QByteArray noElements = "<!-- <a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a> -->"
                                "<![CDATA[<b><b><b><b><b><b><b><b><b><b><b><b><b><b><b><b>]]>"
                                "<?pi <c><c><c><c><c><c><c><c><c><c><c><c><c><c><c><c><c>?>";
        // Doubled and put just before the end of the root; taken as open elements, these would go
        // far beyond 32 levels.
        noElements += noElements;
        QTest::newRow("markup in comments, CDATA, instructions")
            << QByteArray(nested(30)).replace("</ssn>", noElements + "</ssn>") << 30;
        // The values hold "/>" and ">" that end no tag, in all 30 questions. A count that took
        // them for tag ends would get the depth wrong.
        QTest::newRow("'>' and '/' in values")
            << QByteArray(nested(30)).replace("cans=\"A\"", "cans=\"A\" qn2=\"a/>b\" qn3='c>/'") << 30;
    }
    void tooDeepFileIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, questions);
        Session s;
        const QString path = s.course + QStringLiteral("/SessionData/L1712050915.xml");
        QVERIFY(tallomir::test::writeAll(path, bytes));
        ResumeSessionParser parser(s.settings.get(), s.process.get(), s.stack.get());
        QMap<QString, QString> loans;
        int reason = -1;
        const bool resumed = parser.checkForResumeFromXML(s.course, loans, reason);
        const QString log =
            QString::fromUtf8(storingtest::readStored(s.work->filePath(QStringLiteral("errorlog.txt"))));
        // The text holds the limit itself, so a new limit has to be changed here as well as in the
        // rows with 30 and 31 questions.
        const QString refusal =
            QStringLiteral("clsSession: the session file %1 nests its elements deeper than 32 levels").arg(path);
        if (questions == 0) {
            QVERIFY(!resumed);
            QCOMPARE(reason, int(ResumeSessionParser::UnreadableSessionFile));
            // One message means that the file was turned down once and not tried again by another
            // reader.
            QCOMPARE(log.count(refusal), 1);
            QCOMPARE(storingtest::readStored(path), bytes);
            QVERIFY(s.process->qsession.isEmpty());
        } else {
            QVERIFY(resumed);
            QCOMPARE(s.process->qsession.size(), questions);
            QCOMPARE(log.count(refusal), 0);
            // Passes as well when the plain read declines, as it does for the row with CDATA.
            QVERIFY(plainReadAsDom(s.course, bytes));
        }
    }

    void normalisesRemoteIds_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("8 with #") << "#1A2B3C4D"
                                  << "1A2B3C4D";
        QTest::newRow("12 with #") << "#ABCDEF123456"
                                   << "ABCDEF123456";
        QTest::newRow("36 with #") << QString("#" + kCloudId) << kCloudId;
        QTest::newRow("36 plain") << kCloudId << kCloudId;
        // Eleven characters are none of the known lengths, so only the last 8 are kept:
        // ABCDEF12345 becomes DEF12345.
        QTest::newRow("11 plain keeps 8") << "ABCDEF12345"
                                          << "DEF12345";
        // With its blank the text is 12 characters long and is taken for a 12-character ID. The
        // blank goes only afterwards, so the 11 characters left are not cut to 8.
        QTest::newRow("blank measured before simplifying") << " ABCDEF12345"
                                                           << "ABCDEF12345";
    }
    void normalisesRemoteIds()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QCOMPARE(ResumeSessionParser::normalizedRemoteId(stored), expected);
    }

    // A session stored, resumed in a new run and stored again keeps its
    // questions and scores, and the new poll comes after them.
    void resumedSessionStoresOn()
    {
        QString stored;
        // Records by remote ID and then by question number, taken from the file as the first run
        // stored it.
        QMap<QString, QMap<int, AnswerRecord>> before;
        {
            Session first;
            first.runPoll(IVoteConstants::MultipleChoice, false,
                          {{"12345670", "A", 100}, {"ABCDEF89", "B", 200}, {"0000BEEF", "C", 300}}, {"A"});
            first.process->storeData(0, QString());
            first.runPoll(IVoteConstants::Numeric, true, {{"12345670", "3", 100}, {"ABCDEF89", "4", 200}});
            first.process->storeData(0, QString());
            first.runPoll(IVoteConstants::ShortAnswer, false, {{"12345670", "Paris", 100}, {"ABCDEF89", "lyon", 200}},
                          {"paris"});
            first.process->storeData(0, QString());
            stored = QString::fromUtf8(storingtest::readStored(first.file(".xml")));
            clsSession session(0, first.file(".xml"), first.course, QFileInfo(first.file(".xml")).fileName());
            // Scores are computed before the records are read, here and for the second file below,
            // so that both sides of the comparison come about in the same way.
            session.computeStudentScores();
            before = session.answerRecords();
        }
        QVERIFY(!stored.isEmpty());
        // The 3 is the number of remotes that voted, not that of the questions.
        QCOMPARE(before.size(), 3);

        Session s;
        // Differs from the name the fixture would store under, which is what lets the check below
        // tell where the store went.
        const QString path = s.course + QStringLiteral("/SessionData/L2603031000.xml");
        QVERIFY(tallomir::test::writeAll(path, stored.toUtf8()));
        ResumeSessionParser parser(s.settings.get(), s.process.get(), s.stack.get());
        QMap<QString, QString> loans;
        int reason = -1;
        QVERIFY(parser.checkForResumeFromXML(s.course, loans, reason));
        s.runPoll(IVoteConstants::MultipleChoice, false, {{"12345670", "D", 100}}, {"D"});
        s.process->storeData(0, QString());
        QVERIFY(!storingtest::storedFileExists(s.file(".xml"))); // written under the resumed name

        clsSession after(0, path, s.course, QStringLiteral("L2603031000.xml"));
        after.computeStudentScores();
        // The three resumed questions and the new poll.
        QCOMPARE(after.questionTable().size(), 4);
        QStringList props, correct;
        after.getQuestionProperties(4, props, correct);
        QCOMPARE(correct, QStringList{"D"});
        const auto records = after.answerRecords();
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            // value() gives a default record where there is none, so 0000BEEF, which voted in
            // question 1 only, must have nothing in questions 2 and 3 after the resume either.
            for (int q = 1; q <= 3; ++q) {
                const AnswerRecord was = it.value().value(q);
                const AnswerRecord now = records.value(it.key()).value(q);
                QCOMPARE(now.answerText, was.answerText);
                QCOMPARE(now.votePoints, was.votePoints);
            }
        }
        // answerRecords() keys the remotes with the leading #, unlike the tables filled by a
        // resume.
        QCOMPARE(records.value("#12345670").value(4).answerText, QStringLiteral("D"));
    }

    // Anonymous polls are resumed from their counts alone; a precision change
    // on them, there and back, leaves the next stored file as it would be
    // without it.
    void precisionChangeKeepsResumedAnonymousCounts()
    {
        QString stored;
        {
            Session first;
            first.runPoll(IVoteConstants::Numeric, true, {{"12345670", "3", 100}, {"ABCDEF89", "4", 200}});
            first.process->storeData(0, QString());
            first.runPoll(IVoteConstants::ShortAnswer, true, {{"12345670", "Paris", 100}, {"ABCDEF89", "lyon", 200}});
            first.process->storeData(0, QString());
            stored = QString::fromUtf8(storingtest::readStored(first.file(".xml")));
        }
        // The first file is stored without and the second with the precision change; the two
        // rounds do the same in all else.
        QByteArray files[2];
        for (int change = 0; change < 2; ++change) {
            Session s;
            const QString path = s.course + QStringLiteral("/SessionData/L2603031000.xml");
            QVERIFY(tallomir::test::writeAll(path, stored.toUtf8()));
            ResumeSessionParser parser(s.settings.get(), s.process.get(), s.stack.get());
            QMap<QString, QString> loans;
            int reason = -1;
            QVERIFY(parser.checkForResumeFromXML(s.course, loans, reason));
            if (change) {
                for (VoteSessionID id : {VoteSessionID(1), VoteSessionID(2)}) {
                    // Has to be read before the first change, as it is the value the second one
                    // puts back.
                    const int precision = s.process->qsession.value(id).precision;
                    s.stack->changePrecision(2, id);
                    s.stack->changePrecision(precision, id);
                }
            }
            s.runPoll(IVoteConstants::MultipleChoice, false, {{"12345670", "D", 100}}, {"D"});
            s.process->storeData(0, QString());
            files[change] = storingtest::readStored(path);
        }
        // Makes sure that the counts are in the file at all, since two files that both lost them
        // would be equal too.
        QVERIFY(files[0].contains("respCP=\"2||0.50\""));
        QCOMPARE(files[1], files[0]);
    }

    // A long session is rebuilt in slices with the event loop turning between
    // them, between polls and within one; what it leaves is what a rebuild in
    // one go leaves, down to the next stored file.
    void steppedResumeEqualsOneGo()
    {
        QStringList oneGo;
        {
            Session s;
            turnsSeen.clear();
            QVERIFY(resumeStepped(s, std::numeric_limits<int>::max()));
            // Turns before the first poll or after the last are allowed; only one that finds the
            // polls half rebuilt would show that the rebuild gave way.
            QVERIFY(!sawHalfRebuilt(turnsSeen, false));
            QVERIFY(everyResponseReplayed(s));
            oneGo = resumedState(s);
        }
        // Guards the comparison below, which two equally incomplete states would pass. The pattern
        // takes only the lines of the polls, as their votes and tallies start with blanks.
        QCOMPARE(oneGo.filter(QRegularExpression(QStringLiteral("^poll "))).size(), 5);
        Session s;
        turnsSeen.clear();
        QVERIFY(resumeStepped(s, 0));
        // Without these two the test could pass with a resume that never gave way: one asks for
        // turns between polls, the other for turns within the first poll.
        QVERIFY(sawHalfRebuilt(turnsSeen, false));
        QVERIFY(sawHalfRebuilt(turnsSeen, true));
        QCOMPARE(resumedState(s), oneGo);
    }

    // The program quits while a resume is in slices: the quit ends the
    // program's loop all the same, and the resume still completes first.
    void quitDuringResumeCompletesIt()
    {
        QStringList oneGo;
        {
            Session s;
            QVERIFY(resumeStepped(s, std::numeric_limits<int>::max()));
            oneGo = resumedState(s);
        }
        Session s;
        // Set only when the resume returns, so it stays false if the quit cuts the resume short.
        bool resumed = false;
        bool quitAsked = false;
        turnsSeen.clear();
        // The resume must run inside the program's loop for the quit to have a loop to end, so it
        // is put off until exec() has started.
        QTimer::singleShot(0, [&] {
            resumed = resumeStepped(s, 0, [&](const Turn &seen) {
                // Asks once, after the second poll has appeared and while others are still to be
                // rebuilt.
                if (!quitAsked && seen.polls > 1) {
                    quitAsked = true;
                    QCoreApplication::quit();
                }
            });
        });
        // Bounds the wait should the quit not reach the program's loop.
        QTimer guard;
        guard.setSingleShot(true);
        // Ends the loop with 1 where quit() ends it with 0, so the result of exec() tells which of
        // the two it was.
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(60000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(quitAsked);
        QVERIFY(resumed);
        QCOMPARE(resumedState(s), oneGo);
    }
};

QTEST_GUILESS_MAIN(TestResumeSessionParser)
#include "tst_resumesessionparser.moc"
