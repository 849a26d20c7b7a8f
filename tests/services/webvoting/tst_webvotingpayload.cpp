/*
 * Checks the XML texts that the webvotingpayload functions build from course, poll and
 * registration records. Where the order of the attributes counts, the whole text is compared with
 * a literal; where only the values count, the text goes through QXmlStreamReader first. The poll
 * cases start from controllerRecord() and change just the fields they are about. No state passes
 * from one case to another.
 */
#include "driver/sessionsparameters.h"
#include "driver/votesourcetypes.h"
#include "services/webvoting/registerinstrparameters.h"
#include "services/webvoting/webvotingpayload.h"

#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Attributes of the first element named `name`, as an XML reader sees them.
QXmlStreamAttributes attributesOf(const std::string &text, const QString &name)
{
    QXmlStreamReader reader(QByteArray::fromStdString(text));
    reader.setNamespaceProcessing(false);
    // atEnd() is also true after a parse error, so broken text ends the loop. Elements before the
    // break are still found, which is why callers check wellFormed() separately.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name)
            return reader.attributes();
    }
    // With no such element the list is empty, and value() on it gives an empty text that fails the
    // caller's comparison.
    return {};
}

bool wellFormed(const std::string &text)
{
    // The reader reports an error only when it gets there, so everything has to be read first;
    // text that stops too early counts as an error as well.
    QXmlStreamReader reader(QByteArray::fromStdString(text));
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// The anonymous flag, the timer seconds and the question number keep their defaults; the first
// test expects the first two to come out as FALSE and 00:00.
SessionsParameters controllerRecord()
{
    SessionsParameters p;
    p.voteMode = IVoteConstants::MultipleChoice;
    p.questionName = QStringLiteral("Question 3");
    p.sessionPoints = p.partReq = p.perfPoints = p.correctPoints = p.partPoints = 1;
    p.capPoints = -1;
    p.timerMode = QStringLiteral("Up");
    p.sessionId = QStringLiteral("S-77");
    return p;
}

} // namespace

class TestWebVotingPayload : public QObject
{
    Q_OBJECT

private slots:
    // Fixes the order and spacing of every attribute. The question text and the correct choice are
    // sent as one space, not as empty values.
    void pollDetailsOfAMultipleChoicePoll()
    {
        QCOMPARE(webvotingpayload::pollDetails(controllerRecord(), 3),
                 std::string("<Session ID=\"S-77\"><Poll IdX=\"3\" QuestionName=\"Question 3\" SessionPoints=\"1\" "
                             "PartReq=\"1\" PerfPoints=\"1\" CorrectPoints=\"1\" PartPoints=\"1\" CapPoints=\"-1\" "
                             "TimerMode=\"Up\" TimerVal=\"00:00\" AnonPoll=\"FALSE\" QuestionText=\" \" "
                             "CorrectChoice=\" \" PollType=\"0\"/></Session>"));
    }

    // Modes 103, 104 and 107 become poll types 2, 1 and 3; the other modes here, 102, 105 and 106,
    // become 0.
    void pollDetailsFields_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("anonymous");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("pollType");
        QTest::addColumn<QString>("timer");
        QTest::newRow("mc 0 s") << 102 << 0 << false << 3 << "0"
                                << "00:00";
        QTest::newRow("numeric 59 s") << 103 << 59 << true << 1 << "2"
                                      << "00:59";
        QTest::newRow("short 60 s") << 104 << 60 << false << 2 << "1"
                                    << "01:00";
        QTest::newRow("105 90 s") << 105 << 90 << false << 4 << "0"
                                  << "01:30";
        QTest::newRow("self-paced 3599 s") << 106 << 3599 << false << 5 << "0"
                                           << "59:59";
        // There is no hours part: 6000 s are 100 minutes, so the minutes grow to three digits. The
        // index -1 is written as it is.
        QTest::newRow("long 6000 s, no index") << 107 << 6000 << true << -1 << "3"
                                               << "100:00";
    }

    void pollDetailsFields()
    {
        QFETCH(int, mode);
        QFETCH(int, seconds);
        QFETCH(bool, anonymous);
        QFETCH(int, index);
        QFETCH(QString, pollType);
        QFETCH(QString, timer);
        SessionsParameters p = controllerRecord();
        p.voteMode = mode;
        p.timerSeconds = seconds;
        p.anonymous = anonymous;
        const auto poll = attributesOf(webvotingpayload::pollDetails(p, index), QStringLiteral("Poll"));
        QCOMPARE(poll.value(QStringLiteral("PollType")).toString(), pollType);
        QCOMPARE(poll.value(QStringLiteral("TimerVal")).toString(), timer);
        QCOMPARE(poll.value(QStringLiteral("IdX")).toString(), QString::number(index));
        QCOMPARE(poll.value(QStringLiteral("AnonPoll")).toString(),
                 anonymous ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        QCOMPARE(poll.value(QStringLiteral("CapPoints")).toString(), QStringLiteral("-1"));
        QCOMPARE(poll.value(QStringLiteral("QuestionText")).toString(), QStringLiteral(" "));
        QCOMPARE(poll.value(QStringLiteral("CorrectChoice")).toString(), QStringLiteral(" "));
    }

    // What a user typed must come back as it was, and never add markup.
    void textsSurviveAnXmlReader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("entities") << QStringLiteral("A&B <C> \"D\" 'E'");
        // Unescaped, this text would close the attribute and open a second Cd element.
        QTest::newRow("markup") << QStringLiteral("\"/><Cd Enabled=\"False");
        QTest::newRow("utf-8") << QStringLiteral("Física für Ärzte – 東京");
        // An XML reader turns a raw tab or line break inside an attribute into a space, so these
        // come back only if they were written as character references.
        QTest::newRow("whitespace") << QStringLiteral("a\tb\nc\rd");
    }

    void textsSurviveAnXmlReader()
    {
        QFETCH(QString, text);
        WebServerCourse course;
        course.courseName = text;
        course.zip = QStringLiteral("12345");
        const std::string detail = webvotingpayload::courseDetail(course);
        QVERIFY(wellFormed(detail));
        QCOMPARE(detail.find('\n'), std::string::npos);
        const auto cd = attributesOf(detail, QStringLiteral("Cd"));
        // Five course fields and Enabled. Text that broke out of its quotes would change this
        // number or make the XML malformed.
        QCOMPARE(cd.size(), 6);
        QCOMPARE(cd.value(QStringLiteral("CourseName")).toString(), text);
        QCOMPARE(cd.value(QStringLiteral("Enabled")).toString(), QStringLiteral("True"));

        // The same text goes into three fields at once, on both the Session and the Poll element.
        SessionsParameters p = controllerRecord();
        p.questionName = text;
        p.timerMode = text;
        p.sessionId = text;
        const std::string poll = webvotingpayload::pollDetails(p, 1);
        QVERIFY(wellFormed(poll));
        QCOMPARE(attributesOf(poll, QStringLiteral("Session")).value(QStringLiteral("ID")).toString(), text);
        QCOMPARE(attributesOf(poll, QStringLiteral("Poll")).value(QStringLiteral("QuestionName")).toString(), text);
        QCOMPARE(attributesOf(poll, QStringLiteral("Poll")).size(), 14);

        RegisterInstrParameters r;
        r.lastName = text;
        const std::string reg = webvotingpayload::registration(r);
        QVERIFY(wellFormed(reg));
        QCOMPARE(attributesOf(reg, QStringLiteral("InstHdr")).value(QStringLiteral("LastName")).toString(), text);
    }

    void otherControlCharactersAreDropped()
    {
        // The literal is split because a hex escape takes in every hex digit that follows: "\x01b"
        // would be one character. XML 1.0 allows neither of these two characters, not even as a
        // reference, so they are left out.
        QCOMPARE(webvotingpayload::attributeValue(QStringLiteral("a\x01"
                                                                 "b\x1f"
                                                                 "c")),
                 std::string("abc"));
    }

    void pollEndCarriesOnlyIdAndIndex()
    {
        SessionsParameters p = controllerRecord();
        // Here the index comes from the record's question number, while pollDetails() takes it as
        // an argument.
        p.questionNumber = 12;
        QCOMPARE(webvotingpayload::pollEnd(p), std::string("<Session ID=\"S-77\"><Poll IdX=\"12\"/></Session>"));
    }

    // LastName is written before MiddleName, and the course stands inside the InstHdr element.
    // Enabled and Remote are texts passed on as given.
    void registrationOrderAndOneCourse()
    {
        RegisterInstrParameters r;
        r.firstName = QStringLiteral("Ana");
        r.middleName = QStringLiteral("B");
        r.lastName = QStringLiteral("Silva");
        r.courseName = QStringLiteral("Bio 101");
        r.startTime = r.endTime = QStringLiteral("000000");
        r.univName = QStringLiteral("State U");
        r.zip = QStringLiteral("02139");
        r.enabled = QStringLiteral("True");
        r.remote = QStringLiteral("False");
        QCOMPARE(webvotingpayload::registration(r),
                 std::string("<InstCourseDetails><InstHdr FirstName=\"Ana\" LastName=\"Silva\" MiddleName=\"B\">"
                             "<Cd CourseName=\"Bio 101\" StartTime=\"000000\" EndTime=\"000000\" "
                             "UnivName=\"State U\" Zip=\"02139\" Enabled=\"True\" Remote=\"False\"/>"
                             "</InstHdr></InstCourseDetails>"));
    }

    // A field that was not set still gives its attribute, with an empty value; Enabled reads True
    // although nothing was set.
    void emptyFieldsKeepEveryAttribute()
    {
        QCOMPARE(webvotingpayload::courseDetail(WebServerCourse()),
                 std::string("<Session><Cd CourseName=\"\" StartTime=\"\" EndTime=\"\" UnivName=\"\" Zip=\"\" "
                             "Enabled=\"True\"/></Session>"));
    }
};

QTEST_GUILESS_MAIN(TestWebVotingPayload)
#include "tst_webvotingpayload.moc"
