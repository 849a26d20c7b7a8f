/*
 * Checks that WebServerCourse starts with fixed defaults and that copying and assigning it carry
 * every field over without sharing data. One helper turns a record into a list of 23 texts, and
 * two builders fill complementary halves of a record: the five web texts or the cloud fields. The
 * test compares such lists, so a position in the list stands for a field and the order in the
 * helper must match the expected defaults.
 */
#include "driver/votesourcetypes.h"

#include <QtTest>

#include <type_traits>

namespace {

// Every field of the record as one text, so a missed field shows in a comparison.
QStringList fields(const WebServerCourse &c)
{
    QStringList meetings;
    for (qint64 m : c.meetingTimes)
        meetings << QString::number(m);
    return {c.courseName,
            c.startTime,
            c.endTime,
            c.univName,
            c.zip,
            c.id.toString(),
            c.institutionId.toString(),
            c.institutionName,
            c.extraText,
            c.name,
            c.term,
            c.discipline,
            c.idText,
            c.courseId,
            QString::number(c.endDate),
            QString::number(c.startDate),
            meetings.join(QLatin1Char(',')),
            QString::number(c.doScreenCapture),
            QString::number(c.sendScreenCapture),
            c.screenshotVisibility,
            QString::number(c.baseDisplayMode),
            c.baseFrequencyCode1,
            c.baseFrequencyCode2};
}

// The text of a null QUuid is a braced row of zeros, not an empty string, so the two id positions
// need this value in the expected defaults.
const QString nullId = QUuid().toString();

WebServerCourse webCourse()
{
    WebServerCourse c;
    c.courseName = QStringLiteral("Biology 101");
    c.startTime = QStringLiteral("9:00 AM");
    c.endTime = QStringLiteral("10:15 AM");
    c.univName = QStringLiteral("State University");
    c.zip = QStringLiteral("02139");
    return c;
}

// Leaves the five web texts unset on purpose: assigning this record over a web course must then
// empty them.
WebServerCourse cloudCourse()
{
    WebServerCourse c;
    c.id = QUuid(QStringLiteral("{0a1b2c3d-0000-4000-8000-000000000001}"));
    c.institutionId = QUuid(QStringLiteral("{0a1b2c3d-0000-4000-8000-000000000002}"));
    c.institutionName = QStringLiteral("Cloud College");
    c.extraText = QStringLiteral("extra");
    c.name = QStringLiteral("Chemistry");
    c.term = QStringLiteral("Fall 2026");
    c.discipline = QStringLiteral("Science");
    c.idText = QStringLiteral("0a1b2c3d-0000-4000-8000-000000000001");
    c.courseId = QStringLiteral("CHEM-2");
    c.endDate = 1798675200000LL;
    c.startDate = 1788220800000LL;
    // Repeated values, zeros between them and a last -1 make a dropped, merged or reordered slot
    // show in the joined text.
    c.meetingTimes = {32400000, 0, 32400000, 0, 36000000, 0, -1};
    c.doScreenCapture = false;
    c.sendScreenCapture = false;
    c.screenshotVisibility = QStringLiteral("SHOW_NEVER");
    c.baseDisplayMode = 0;
    c.baseFrequencyCode1 = QStringLiteral("D");
    c.baseFrequencyCode2 = QStringLiteral("C");
    return c;
}

} // namespace

class TestWebServerCourse : public QObject
{
    Q_OBJECT
private slots:
    void defaultsCopiesAndAssignments()
    {
        static_assert(std::has_virtual_destructor<WebServerCourse>::value, "the record is a base of its users' types");
        // Positions follow fields(): 0 to 4 are the web texts, 5 and 6 the ids, 16 the seven
        // joined meeting times, 17 and 18 the capture flags, which start as true.
        const QStringList defaults{"",  "",  "", "", "",  nullId, nullId,          "",  "",  "",
                                   "",  "",  "", "", "0", "0",    "0,0,0,0,0,0,0", "1", "1", "",
                                   "1", "A", "A"};
        QCOMPARE(fields(WebServerCourse()), defaults);

        // A web course leaves every cloud field at its default, in copies too.
        const WebServerCourse web = webCourse();
        QStringList expectedWeb = defaults;
        // Takes just positions 0 to 4 from the web course; a builder or default that touched
        // position 5 or later would fail the next comparison.
        for (int i = 0; i < 5; ++i)
            expectedWeb[i] = fields(web).at(i);
        QCOMPARE(fields(web), expectedWeb);
        QCOMPARE(expectedWeb.mid(0, 5),
                 (QStringList{"Biology 101", "9:00 AM", "10:15 AM", "State University", "02139"}));
        const WebServerCourse webCopy(web);
        QCOMPARE(fields(webCopy), expectedWeb);

        // Assigning a cloud course replaces every field, the web texts included.
        const WebServerCourse cloud = cloudCourse();
        WebServerCourse target = webCourse();
        target = cloud;
        QCOMPARE(fields(target), fields(cloud));
        QCOMPARE(fields(target).mid(0, 5), defaults.mid(0, 5));
        QCOMPARE(target.meetingTimes[6], qint64(-1));

        // Copies are independent of their source.
        target.courseName = QStringLiteral("changed");
        // If the copy shared its array with the source, cloud.meetingTimes[0] would now read 7
        // instead of 32400000.
        target.meetingTimes[0] = 7;
        QCOMPARE(cloud.courseName, QString());
        QCOMPARE(cloud.meetingTimes[0], qint64(32400000));
        QCOMPARE(fields(WebServerCourse(cloud)), fields(cloud));
    }
};

QTEST_GUILESS_MAIN(TestWebServerCourse)
#include "tst_webservercourse.moc"
