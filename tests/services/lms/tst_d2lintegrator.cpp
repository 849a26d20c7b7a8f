/*
 * Runs the D2L connector against a local HTTPS peer that plays the LMS, and checks both ends: what
 * the connector returns, writes to the course folder and signals, and what the peer logged as
 * requests, refusals and writes. A test scripts the peer with pages, grade objects or fixed
 * replies, builds a connector through one helper that also writes its wizard settings, and then
 * compares. The peer, the credential store and the recording gradebook live as long as the test
 * object; the work folder, the scripted data and the process-wide limits and clock are set anew
 * around each test. Uploads run by signals, so a small driver answers each empty completion with
 * the next call until the counter has passed the last student.
 */
#include "d2lfixture.h"
#include "services/lms/gradetexts.h"
#include "services/lms/lmsshared.h"
#include "settings/rosters/lmsrosters.h"

#include <QtTest>

#include <memory>

using namespace d2ltest;
using Table = QMap<int, QStringList>;
using tallomir::test::gradeTable;
using tallomir::test::readAll;
using tallomir::test::TempWorkFolder;

namespace {

// A whole sync of several requests may outlast QTRY's 5 s under the
// sanitizer on two loaded cores.
constexpr int kWholeSyncMs = 30000;

// Exposes the upload state to hand the error slot a running upload.
class D2LAccess : public D2LIntegrator
{
public:
    using D2LIntegrator::D2LIntegrator;
    using D2LIntegrator::m_requestKind;
};

// The defaults describe an entry the course list shows. A test turns one of them round to get an
// entry that has to be left out, as courseList() does with canAccess false, isActive false or the
// type "Department".
QByteArray enrollmentItem(int id, const QString &code, const QString &name, bool canAccess = true, bool isActive = true,
                          const QString &type = QStringLiteral("Course Offering"))
{
    const QJsonObject item{{QStringLiteral("Access"), QJsonObject{{QStringLiteral("CanAccess"), canAccess},
                                                                  {QStringLiteral("IsActive"), isActive}}},
                           {QStringLiteral("OrgUnit"),
                            QJsonObject{{QStringLiteral("Id"), id},
                                        {QStringLiteral("Code"), code},
                                        {QStringLiteral("Name"), name},
                                        {QStringLiteral("Type"), QJsonObject{{QStringLiteral("Code"), type}}}}}};
    return QJsonDocument(item).toJson(QJsonDocument::Compact);
}

// Joined as text, so the items can be passed in already serialised; the bookmark goes in unescaped
// and must not hold a quote or backslash. "more" and the bookmark are independent on purpose: the
// paging tests need pages that announce more with an empty or repeated bookmark.
QByteArray enrollmentPage(const QList<QByteArray> &items, bool more, const QByteArray &bookmark)
{
    return "{\"PagingInfo\":{\"Bookmark\":\"" + bookmark + "\",\"HasMoreItems\":" + (more ? "true" : "false") +
           "},\"Items\":[" + items.join(',') + "]}";
}

// Each inner list is {Identifier, Username, DisplayName}, and value() turns a missing entry into
// an empty string. The result is a bare array without PagingInfo, which the connector takes as a
// last page.
QByteArray classList(const QList<QStringList> &students)
{
    QJsonArray array;
    for (const QStringList &s : students)
        array.append(QJsonObject{{QStringLiteral("Identifier"), s.value(0)},
                                 {QStringLiteral("Username"), s.value(1)},
                                 {QStringLiteral("DisplayName"), s.value(2)}});
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// The score sync's side of the upload: calls again after every empty list
// while the counter has not passed the last student.
struct ScoreSync
{
    ScoreSync(const Table &scoreTable, const Table &sessionTable) : scores(scoreTable), sessions(sessionTable) {}

    // Own copies of both tables: each call builds its argument from them anew, so all calls of one
    // upload see the same data.
    Table scores;
    Table sessions;
    // Passed to uploadGrades() by reference, which moves it on. It starts at 0, the header's key
    // in the score table; the students follow from 1.
    int progress = 0;
    // The counter as it stood at each completion signal, before a further call could change it.
    QList<int> progressSeen;
    // One entry for each completion signal that carried rows: the outer list counts signals, the
    // next one holds that signal's rows, the innermost the cells of a row.
    QList<QList<QStringList>> rowLists;
    int noScores = 0;
    QStringList errors;
    // Set by each way an upload can finish: rows, the counter past the last student, nothing to
    // upload, or an error. It is not cleared again, so one object serves one upload.
    bool ended = false;
    QString firstReturn;

    // Connects before the first call, because signals can arrive while uploadGrades() is still
    // running; failedReadEndsTheUpload() relies on that and does not wait. The slots hold this
    // object's address and last as long as the connector, so the object must live while the
    // connector can still signal.
    void run(D2LIntegrator &connector)
    {
        QObject::connect(&connector, &LMSIntegrator::on_completedGradesUpload, &connector,
                         [this, &connector](QList<QStringList> rows) {
                             // Recorded first, since the call further down may move the counter
                             // and signal again before it returns.
                             progressSeen.append(progress);
                             if (!rows.isEmpty()) {
                                 rowLists.append(rows);
                                 ended = true;
                             } else if (progress > scores.size() - 1) {
                                 // The keys run from 0 to size() - 1. With a header and four
                                 // students the size is 5: a counter of 4 still stands on the last
                                 // student and calls again, 5 > 4 ends the upload.
                                 ended = true;
                             } else {
                                 // Goes on from wherever the previous call left the counter; the
                                 // returned text is dropped here, as only the first call's is
                                 // kept.
                                 connector.uploadGrades(gradeTable(scores, sessions), QStringLiteral("C7"), progress, 1,
                                                        true);
                             }
                         });
        QObject::connect(&connector, &LMSIntegrator::on_noScoresToUpload, &connector, [this] {
            // Counted and not just flagged, so a test can tell that the signal came exactly once.
            ++noScores;
            ended = true;
        });
        QObject::connect(&connector, &LMSIntegrator::on_errReturnedGradesUpload, &connector,
                         [this](QNetworkReply::NetworkError, QString text) {
                             errors.append(text);
                             ended = true;
                         });
        firstReturn = connector.uploadGrades(gradeTable(scores, sessions), QStringLiteral("C7"), progress, 1, true);
    }
};

// The quotes in the name carry JSON escaping into the upload tests: fullUpload() expects the peer
// to read the same name back from the body of the POST.
const QString kQuiz = QStringLiteral("Quiz \"A\"");

} // namespace

class TstD2LIntegrator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void applicationCredentials_data();
    void applicationCredentials();
    void hmacVectors_data();
    void hmacVectors();
    void signatureEdges();
    void apiVersion_data();
    void apiVersion();
    void peerChecksSignatures();

    void courseList_data();
    void courseList();
    void repeatedBookmarkEndsPaging();
    void stalledListFailsSlowListIsRead_data();
    void stalledListFailsSlowListIsRead();
    void listsNotReadWhole_data();
    void listsNotReadWhole();
    void clockDifferenceTakenFromTheLms_data();
    void clockDifferenceTakenFromTheLms();
    void refusalsReachTheUser_data();
    void refusalsReachTheUser();

    void courseRoster();
    void usernameKeptUnlessEmpty();
    void sectionRoster();
    void emptySectionIdsKeepTheRoster();
    void cancelDuringPagingWritesNothing();

    void refusals_data();
    void refusals();
    void noScoresSendsNothing();
    void fullUpload();
    void wizardFlagUploadsZeros();
    void failedReadEndsTheUpload();
    void failedWriteAndErrorText();

private:
    std::unique_ptr<D2LAccess> connector(const QByteArray &wizardExtra = QByteArray());
    Table uploadScores() const;
    Table uploadSessions() const;

    // Declared before m_lms, which is built on it. Members are destroyed in reverse order, so the
    // plugin goes before the peer it refers to.
    std::unique_ptr<LmsPeer> m_peer;
    std::unique_ptr<D2lPlugin> m_lms;
    std::unique_ptr<TempWorkFolder> m_work;
    // From initTestCase() on, the process-wide credential store points at this member, so it has
    // to outlast the connectors.
    tallomir::MemoryCredentialStore m_store;
    // The connectors get its address. init() therefore assigns a fresh value to the same object,
    // which clears what was recorded without moving it.
    RecordingGradebook m_gradebook;
    // Folder of the course "Bio" inside the current work folder; the roster tests look for
    // gradesexport.csv there. It changes with each test.
    QString m_course;
};

// Runs once. If a QVERIFY fails here, Qt Test skips the test functions, which could not work
// without the peer.
void TstD2LIntegrator::initTestCase()
{
    m_peer = std::make_unique<LmsPeer>(LmsPeer::Scheme::Https);
    QVERIFY(m_peer->start());
    QVERIFY(trustPeer(*m_peer));
    m_lms = std::make_unique<D2lPlugin>(*m_peer, kAppId, kAppKey, kUserId, kUserKey);
    // The same 5000 ms is put back by cleanup(); change both places together.
    HttpCommunication::setTransferTimeoutMs(5000);
    tallomir::setCredentialStore(&m_store);
}

// Runs before each test function and each data row. The work folder must exist before makeCourse()
// can make the course in it, so the order of these lines matters.
void TstD2LIntegrator::init()
{
    m_peer->reset();
    m_lms->clear();
    m_work = std::make_unique<TempWorkFolder>();
    m_course = m_work->makeCourse(QStringLiteral("Bio"));
    QVERIFY(writeGlobal(*m_peer));
    QVERIFY(writeConfig());
    m_gradebook = RecordingGradebook();
    // An empty function stands for the real time. The peer compares the time stamp with its own
    // clock, so tests that set no clock need the real one to have their requests accepted.
    tallomir::lms::setUtcSecondsClock({});
}

// Runs after failed tests too. A failing QVERIFY leaves a test function at once, so limits, page
// bound and clock are put back here and not at the end of the tests that change them.
void TstD2LIntegrator::cleanup()
{
    HttpCommunication::setTransferTimeoutMs(5000);
    HttpCommunication::setReplyLimits(tallomir::kLmsReplyLimits);
    tallomir::lms::setMaxListPages(10000);
    tallomir::lms::setUtcSecondsClock({});
    // Dropped here and not left to the assignment in init(): make_unique would build the new
    // folder before the old one was destroyed.
    m_work.reset();
}

// Writes the wizard file first, so that the attributes in wizardExtra are part of the record the
// connector is built from. Returns null if the file can't be written, because QVERIFY can't be
// used in a function that returns a value; callers check the pointer themselves.
std::unique_ptr<D2LAccess> TstD2LIntegrator::connector(const QByteArray &wizardExtra)
{
    if (!writeWizard(wizardExtra))
        return nullptr;
    auto made = std::make_unique<D2LAccess>(&m_gradebook, wizardRecord(), 0u);
    made->m_lmsUrl = m_peer->url(QStringLiteral("/"));
    // User ID and key are set directly, so no test has to go through a sign-in before its first
    // request.
    made->m_d2lUserId = kUserId;
    made->m_d2lUserKey = kUserKey;
    return made;
}

void TstD2LIntegrator::applicationCredentials_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QString>("id");
    QTest::newRow("the program's") << QByteArray("D2LUseCustomKeys=\"False\"")
                                   << clsGlobalSettingsXml::builtInD2LApplicationId();
    // No fallback for an institution that chose its own but left the ID empty.
    QTest::newRow("custom, empty ID") << QByteArray("D2LUseCustomKeys=\"True\" D2LApplicationID=\"\"") << QString();
}

// Builds the connector without the connector() helper, so that the CMS element holds nothing but
// its type and the row's attributes. Nothing is sent; only the chosen application ID is compared.
void TstD2LIntegrator::applicationCredentials()
{
    QFETCH(QByteArray, attributes);
    QFETCH(QString, id);
    QVERIFY(tallomir::test::writeAll(QStringLiteral("Resources/LMS_Wizard.xml"),
                                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LMSWizard>\n <CMS Type=\"D2L\" " +
                                         attributes + "/>\n</LMSWizard>\n"));
    const D2LIntegrator made(&m_gradebook, wizardRecord(), 0u);
    QCOMPARE(made.applicationId(), id);
}

// HMAC-SHA-256 vectors under the case numbers of RFC 4231. The keys go through fromLatin1(), which
// makes one character of each byte, so the digest matches only if computeSignature() turns each
// character back into one byte; UTF-8 would make two bytes of each 0xaa.
void TstD2LIntegrator::hmacVectors_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("case 1") << QString::fromLatin1(QByteArray(20, '\x0b')) << QByteArray("Hi There")
                            << QByteArray("b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    QTest::newRow("case 2") << QStringLiteral("Jefe") << QByteArray("what do ya want for nothing?")
                            << QByteArray("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // 131 bytes is longer than the 64-byte block of SHA-256, so HMAC hashes the key first and uses
    // the digest in its place.
    QTest::newRow("case 6, 131-byte key")
        << QString::fromLatin1(QByteArray(131, '\xaa'))
        << QByteArray("Test Using Larger Than Block-Size Key - Hash Key First")
        << QByteArray("60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

void TstD2LIntegrator::hmacVectors()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, hex);
    const QString signature = D2LIntegrator::computeSignature(QString::fromLatin1(data), key);
    // A digest has 32 bytes, that is ten groups of three and two bytes over. Base64 makes eleven
    // groups of four of them, 44 characters, the last one a padding "=".
    QCOMPARE(signature.size(), 44);
    QVERIFY(signature.endsWith(QLatin1Char('=')));
    QCOMPARE(QByteArray::fromBase64(signature.toLatin1()).toHex(), hex);
}

void TstD2LIntegrator::signatureEdges()
{
    // The shape of the signed text: method, path with the version filled in, and the seconds since
    // 1970, joined by "&".
    const QString text = QStringLiteral("GET&/d2l/api/lp/1.4/enrollments/myenrollments/&1700000000");
    // Against the written-out construction: no key, a block's length, one more.
    for (const QString &key : {QString(), QString(64, QLatin1Char('k')), QString(65, QLatin1Char('k'))}) {
        const QString safe = D2LIntegrator::urlSafe(D2LIntegrator::computeSignature(text, key));
        // The plugin works the signature out on its own, so the two agreeing is a check of the
        // connector and of the peer the other tests depend on.
        QCOMPARE(safe, D2lPlugin::signature(text, key));
        // The 44 Base64 characters less the one "=". The other two characters ruled out below have
        // a meaning of their own in a URL, and become "-" and "_".
        QCOMPARE(safe.size(), 43);
        QVERIFY(!safe.contains(QLatin1Char('=')) && !safe.contains(QLatin1Char('+')) &&
                !safe.contains(QLatin1Char('/')));
    }
    QCOMPARE(D2LIntegrator::urlSafe(QStringLiteral("a+b/c=")), QStringLiteral("a-b_c"));

    auto made = connector();
    QVERIFY(made);
    // The clock stands still because the time is part of the URL and of both signatures. With the
    // real clock, two URLs built across a change of second would differ.
    tallomir::lms::setUtcSecondsClock([] { return qint64(1700000000); });
    // The placeholder occurs twice, so a replacement that stopped after the first one would show.
    const QString path = QStringLiteral("d2l/api/le/:apiversion:/X/:apiversion:/");
    const QString upper = made->buildUrlPath(QStringLiteral("GET"), path, kUserId, kUserKey);
    // The method is signed in upper case whatever case the caller uses; a signature over "get"
    // would not match one over "GET".
    QCOMPARE(made->buildUrlPath(QStringLiteral("get"), path, kUserId, kUserKey), upper);
    // The whole address is compared, so the order of the parameters is fixed as well: application
    // ID, user ID, the signature with the application's key, the one with the user's key over the
    // same text, and the time that was signed.
    QCOMPARE(upper, m_peer->url(QStringLiteral("/d2l/api/le/1.4/X/1.4/?x_a=")) + kAppId + QStringLiteral("&x_b=") +
                        kUserId + QStringLiteral("&x_c=") +
                        D2lPlugin::signature(QStringLiteral("GET&/d2l/api/le/1.4/X/1.4/&1700000000"), kAppKey) +
                        QStringLiteral("&x_d=") +
                        D2lPlugin::signature(QStringLiteral("GET&/d2l/api/le/1.4/X/1.4/&1700000000"), kUserKey) +
                        QStringLiteral("&x_t=1700000000"));
    // An address without its "/" still gets one before the path.
    made->m_lmsUrl = m_peer->url();
    QCOMPARE(made->buildUrlPath(QStringLiteral("GET"), path, kUserId, kUserKey), upper);

    // No user ID given: the signed-in user's ID and key, in the caller's variables too.
    QString userId;
    // A value that must be overwritten: without a user ID the key passed along doesn't count,
    // since one user's ID with another's key would not verify.
    QString userKey = QStringLiteral("ignored");
    double version = 0;
    // All three last arguments are passed by reference and written to, the version included.
    made->getSignedUrl(QStringLiteral("GET"), path, userId, userKey, version);
    QCOMPARE(userId, kUserId);
    QCOMPARE(userKey, kUserKey);
}

void TstD2LIntegrator::apiVersion_data()
{
    QTest::addColumn<QByteArray>("forced");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    // Text and number are kept apart for such versions: as a number 1.10 is 1.1, so a path built
    // from the number would lose the zero and name another version.
    QTest::newRow("blanks around 1.10") << QByteArray(" 1.10 ") << QStringLiteral("1.10") << 1.1;
    // Text that is not a number goes into the path as it stands, while the number falls to 0.
    QTest::newRow("letters") << QByteArray("abc") << QStringLiteral("abc") << 0.0;
    // Nothing forced gives the default, 1.4, which is why the tests without this attribute script
    // their paths under 1.4.
    QTest::newRow("empty") << QByteArray() << QStringLiteral("1.4") << 1.4;
}

void TstD2LIntegrator::apiVersion()
{
    QFETCH(QByteArray, forced);
    QFETCH(QString, text);
    QFETCH(double, number);
    auto made = connector("D2LForceAPIVersion=\"" + forced + "\"");
    QVERIFY(made);
    QCOMPARE(made->getApiVersion(), text);
    QString userId = kUserId;
    QString userKey = kUserKey;
    // None of the rows expects -1, so a call that left the number untouched would fail the
    // comparison.
    double version = -1;
    const QString url = made->getSignedUrl(QStringLiteral("GET"), QStringLiteral("d2l/api/lp/:apiversion:/x"), userId,
                                           userKey, version);
    QCOMPARE(version, number);
    QVERIFY(url.contains(QStringLiteral("/d2l/api/lp/") + text + QStringLiteral("/x?x_a=")));
}

// Checks the peer's own strictness. The other tests show correct signing only because the peer
// turns down a wrong key or a stale time; if it accepted everything, they would pass without
// proving that.
void TstD2LIntegrator::peerChecksSignatures()
{
    const QString path = QStringLiteral("d2l/api/lp/1.2/enrollments/myenrollments/");
    m_lms->setPages("/" + path.toUtf8(),
                    {enrollmentPage({enrollmentItem(5, QStringLiteral("BIO"), QStringLiteral("Biology"))}, false, "")});
    auto made = connector("D2LForceAPIVersion=\"1.2\"");
    QVERIFY(made);
    struct Answer
    {
        int status;
        QString body;
    };
    // A new HttpCommunication for each request, so status and text can't be left over from the one
    // before. It also goes round the connector's reading of lists, which would answer a time
    // refusal by sending again.
    const auto get = [&](const QString &userKey) {
        HttpCommunication http;
        http.get(made->buildUrlPath(QStringLiteral("GET"), path, kUserId, userKey), QString(), QString());
        return Answer{http.getReplyStatus(), http.getErrorData()};
    };
    QCOMPARE(get(kUserKey).status, 200);
    QVERIFY(m_lms->refusals.isEmpty());

    const Answer wrongKey = get(QStringLiteral("wrong"));
    QCOMPARE(wrongKey.status, 403);
    QCOMPARE(wrongKey.body, QStringLiteral("Invalid token"));
    QCOMPARE(m_lms->refusals, QList<QByteArray>{"/" + path.toUtf8()});

    // Ten minutes between the clocks, either way: the LMS names its own time.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The peer's clock is 600 s ahead of the real one from here on. The first request is signed
    // with the real time, the second with now + 1200, so the LMS is first 600 s ahead and then 600
    // s behind. In both cases its own time is now + 600.
    m_lms->clockOffsetSeconds = 600;
    const Answer lmsAhead = get(kUserKey);
    tallomir::lms::setUtcSecondsClock([now] { return now + 1200; });
    const Answer lmsBehind = get(kUserKey);
    for (const Answer &stale : {lmsAhead, lmsBehind}) {
        QCOMPARE(stale.status, 403);
        const QStringList lines = stale.body.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), QStringLiteral("Timestamp out of range"));
        // The second line of the answer is the LMS's time in seconds. Five seconds are allowed for
        // what passes between taking "now" and the requests.
        QVERIFY2(qAbs(lines.value(1).toLongLong() - (now + 600)) <= 5, qPrintable(stale.body));
    }
    // The wrong key and the two stale times; the first request, correctly signed, is not among
    // them.
    QCOMPARE(m_lms->refusals.size(), 3);
}

// Sections are expected from version 1.3 on; under 1.2 the course list must come without asking
// for them.
void TstD2LIntegrator::courseList_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("sections");
    QTest::newRow("1.2") << QByteArray("1.2") << false;
    QTest::newRow("1.3") << QByteArray("1.3") << true;
    QTest::newRow("1.4") << QByteArray("1.4") << true;
}

void TstD2LIntegrator::courseList()
{
    QFETCH(QByteArray, version);
    QFETCH(bool, sections);
    // With this setting the course code stands before the name. clockDifferenceTakenFromTheLms()
    // runs without it and expects the bare "Biology".
    QVERIFY(writeConfig("true|-"));
    const QByteArray path = "/d2l/api/lp/" + version + "/enrollments/myenrollments/";
    // Of the first page only 11 is to be shown: 12 can't be accessed, 13 is not active, 14 is a
    // department. Course 15 on the second page has its type in lower case with blanks around it
    // and still counts, so the type is compared trimmed and without regard to case.
    m_lms->setPages(path, {enrollmentPage({enrollmentItem(11, QStringLiteral("BIO101"), QStringLiteral(" Biology ")),
                                           enrollmentItem(12, QStringLiteral("NOACC"), QStringLiteral("x"), false),
                                           enrollmentItem(13, QStringLiteral("OLD"), QStringLiteral("x"), true, false),
                                           enrollmentItem(14, QStringLiteral("DEP"), QStringLiteral("x"), true, true,
                                                          QStringLiteral("Department"))},
                                          true, "1"),
                           enrollmentPage({enrollmentItem(15, QString(), QStringLiteral("Chemistry"), true, true,
                                                          QStringLiteral(" course offering "))},
                                          false, "")});
    m_lms->setPages("/d2l/api/lp/" + version + "/11/sections/",
                    {"[{\"SectionId\":3,\"Name\":\"Morning\"},{\"SectionId\":4,\"Name\":\"Evening\"}]"});
    m_lms->setPages("/d2l/api/lp/" + version + "/15/sections/", {"[]"});
    auto made = connector("D2LForceAPIVersion=\"" + version + "\"");
    QVERIFY(made);

    // Keys are the course ID, or "course - section" for a section. Course 15 has no code, so its
    // ID takes that place, and the blanks around " Biology " are gone.
    QMap<QString, QString> expected{{QStringLiteral("11"), QStringLiteral("BIO101 - Biology")},
                                    {QStringLiteral("15"), QStringLiteral("15 - Chemistry")}};
    if (sections) {
        expected.insert(QStringLiteral("11 - 3"), QStringLiteral("BIO101 - Biology - Morning"));
        expected.insert(QStringLiteral("11 - 4"), QStringLiteral("BIO101 - Biology - Evening"));
    }
    QCOMPARE(made->downloadCourseList(), expected);
    QVERIFY(m_peer->requests().size() >= 2);
    const LmsPeer::Request &second = m_peer->requests().at(1);
    QCOMPARE(second.path, path);
    QVERIFY(second.query.endsWith("&Bookmark=1"));
    // Two pages, and from 1.3 on one sections request for each of the two courses shown. A higher
    // number would mean that sections were asked for courses left out.
    QCOMPARE(m_peer->requests().size(), sections ? 4 : 2);
}

// Both pages announce more under bookmark "1". Following it again would fetch the second page for
// ever, so reading stops after two requests and keeps the courses of both pages.
void TstD2LIntegrator::repeatedBookmarkEndsPaging()
{
    const QByteArray path = "/d2l/api/lp/1.2/enrollments/myenrollments/";
    m_lms->setPages(path, {enrollmentPage({enrollmentItem(1, QStringLiteral("A"), QStringLiteral("A"))}, true, "1"),
                           enrollmentPage({enrollmentItem(2, QStringLiteral("B"), QStringLiteral("B"))}, true, "1")});
    auto made = connector("D2LForceAPIVersion=\"1.2\"");
    QVERIFY(made);
    QCOMPARE(made->downloadCourseList().keys(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    QCOMPARE(m_peer->requests().size(), 2);
}

// A page that stalls after its head: no list, the no-answer text. A long
// list whose pages each come in time is read whole, however long it takes
// in all.
void TstD2LIntegrator::stalledListFailsSlowListIsRead_data()
{
    QTest::addColumn<bool>("stall");
    QTest::newRow("stall after headers") << true;
    QTest::newRow("100 slow pages") << false;
}

void TstD2LIntegrator::stalledListFailsSlowListIsRead()
{
    QFETCH(bool, stall);
    const int pages = 100;
    if (stall) {
        // Lowered so that the stalled request fails after half a second and not after the usual
        // five.
        HttpCommunication::setTransferTimeoutMs(500);
        LmsPeer::Reply stalled;
        stalled.method = "GET";
        stalled.endless = true;
        // The next chunk is due after an hour, far beyond the time-out, so nothing follows the
        // head within the test.
        stalled.chunkEveryMs = 3600000;
        m_peer->addReply(stalled);
    } else {
        // Each page 100 ms: ten times the request time-out and reply cap in all.
        HttpCommunication::setTransferTimeoutMs(1000);
        // Only the time part is lowered; the byte limit stays as it is. If this limit or the
        // time-out were counted over the list and not for each reply, the 10 s of the whole list
        // would exceed the 1000 ms.
        HttpCommunication::setReplyLimits({tallomir::kLmsReplyLimits.maxBytes, 1000});
        for (int i = 1; i <= pages; ++i) {
            LmsPeer::Reply page;
            page.method = "GET";
            page.delayMs = 100;
            // The bookmarks are all different, so the check for repeated ones can't end this list
            // early. "More" is false for the 100th page alone.
            page.body = enrollmentPage({enrollmentItem(i, QStringLiteral("C%1").arg(i), QStringLiteral("Course"))},
                                       i < pages, QByteArray::number(i));
            m_peer->addReply(page);
        }
    }
    auto made = connector("D2LForceAPIVersion=\"1.2\"");
    QVERIFY(made);
    if (!stall) {
        QCOMPARE(made->downloadCourseList().size(), pages);
        QCOMPARE(made->courseListFailure(), QString());
        QCOMPARE(m_peer->requests().size(), pages);
        return;
    }
    QCOMPARE(made->downloadCourseList(), (QMap<QString, QString>{}));
    QCOMPARE(made->courseListFailure(), tallomir::lms::serverErrorPrefix() + tallomir::lms::noAnswerText());
    QVERIFY2(m_peer->requests().size() < pages, qPrintable(QString::number(m_peer->requests().size())));
    // A request cut off at the limit may not have reached the peer yet:
    // dropped here, so that it reaches no later test.
    const quint16 port = m_peer->serverPort();
    m_peer->stop();
    // The same port again, so the peer's address stays as it was for the tests after this one.
    QVERIFY(m_peer->start(port));
}

// A list cut at the page bound, or whose bookmark names a page already read
// (the first page, asked for without one, by the empty bookmark), is not
// whole: a class list is not written and the user is told; a course list
// shows what was read, says so with it, and the error log says so.
void TstD2LIntegrator::listsNotReadWhole_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("form");
    // Counts requests to the list's own path, not those for sections or the class list that a test
    // needs besides.
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("logged");
    const QString repeated = QStringLiteral("D2LIntegrator: paging ended at a repeated or empty bookmark");
    for (const char *list : {"courses", "class list", "section enrollment"}) {
        QTest::addRow("%s, past the page bound", list)
            << list << "bound" << 3 << QStringLiteral("D2LIntegrator: a list goes on past 3 pages; reading no more");
        QTest::addRow("%s, back to the first page after skipping one", list) << list << "skip" << 2 << repeated;
        QTest::addRow("%s, a bookmark again", list) << list << "again" << 3 << repeated;
        QTest::addRow("%s, one page naming itself", list) << list << "self" << 1 << repeated;
    }
}

void TstD2LIntegrator::listsNotReadWhole()
{
    QFETCH(QString, list);
    QFETCH(QString, form);
    QFETCH(int, requests);
    QFETCH(QString, logged);
    const QByteArray path = list == "courses"      ? "/d2l/api/lp/1.4/enrollments/myenrollments/"
                            : list == "class list" ? "/d2l/api/le/1.4/C7/classlist/"
                                                   : "/d2l/api/lp/1.4/C7/sections/3";
    // Page n says whether more comes and which page that is.
    const auto page = [&list](int n, bool more, const QByteArray &bookmark) {
        // A section's page carries plain student IDs from 100 up under "Enrollments", the other
        // two lists carry objects under "Items". For the class list the content of the items does
        // not matter, since nothing of it may be written.
        const QByteArray items =
            list == "section enrollment"
                ? "\"Enrollments\":[" + QByteArray::number(100 + n) + "]"
                : "\"Items\":[" + enrollmentItem(n, QStringLiteral("C%1").arg(n), QString::number(n)) + "]";
        return "{\"PagingInfo\":{\"Bookmark\":\"" + bookmark + "\",\"HasMoreItems\":" + (more ? "true" : "false") +
               "}," + items + "}";
    };
    QList<QByteArray> pages;
    QStringList read;
    if (form == "bound") {
        // Five pages against a bound of 3: pages 0, 1 and 2 are read, page 2 still announces more,
        // and the fourth request is not sent.
        tallomir::lms::setMaxListPages(3);
        for (int n = 0; n < 5; ++n)
            pages.append(page(n, n < 4, QByteArray::number(n + 1)));
        read = QStringList{"0", "1", "2"};
    } else if (form == "skip") {
        // The bookmark is the index of the page to serve. Page 0 leads to 2, skipping 1; page 2
        // announces more with an empty bookmark, which would be the first page again. So 0 and 2
        // are read, in two requests.
        pages = {page(0, true, "2"), page(1, false, ""), page(2, true, "")};
        read = QStringList{"0", "2"};
    } else if (form == "again") {
        // Page 2 leads back to 1, which is already read, so the third request is the last.
        pages = {page(0, true, "1"), page(1, true, "2"), page(2, true, "1")};
        read = QStringList{"0", "1", "2"};
    } else {
        // The first page names itself by its empty bookmark and must not be asked for a second
        // time.
        pages = {page(0, true, "")};
        read = QStringList{"0"};
    }
    m_lms->setPages(path, pages);
    // The class list behind the section's enrollment.
    if (list == "section enrollment")
        m_lms->setPages("/d2l/api/le/1.4/C7/classlist/",
                        {classList({{QStringLiteral("100"), QStringLiteral("a"), QStringLiteral("Al Ant")},
                                    {QStringLiteral("102"), QStringLiteral("c"), QStringLiteral("Cy Cat")}})});
    const QString file = m_course + QStringLiteral("/gradesexport.csv");
    // A roster from before, so that a write that should not happen shows as changed content.
    QVERIFY(tallomir::test::writeAll(file, "earlier roster"));
    // The log may hold the same text from earlier rows, so the entries are counted before and
    // after and only the difference is compared.
    const int loggedBefore = tallomir::test::errorLogEntries().filter(logged).size();
    auto made = connector("D2LForceAPIVersion=\"1.4\"");
    QVERIFY(made);
    if (list == "courses") {
        // No course of these has sections.
        for (const QString &n : read)
            m_lms->setPages("/d2l/api/lp/1.4/" + n.toUtf8() + "/sections/", {"[]"});
        // The courses have their number as both ID and name, so key and value are alike.
        QMap<QString, QString> shown;
        for (const QString &n : read)
            shown.insert(n, n);
        QCOMPARE(made->downloadCourseList(), shown);
        QCOMPARE(made->courseListFailure(), QString());
        // Shown with the list as well.
        QCOMPARE(made->courseListNotice(), tallomir::lms::listCutText());
    } else if (list == "class list") {
        QCOMPARE(made->downloadCourseRoster(m_course, QStringLiteral("C7"), true), tallomir::lms::listCutText());
    } else {
        // Two calls work together here: the first returns the IDs it could read and the connector
        // remembers that the list was cut; the second, though it gets IDs that match students,
        // returns that text and writes nothing.
        const QVariantList ids =
            made->downloadSectionEnrollment(m_course, QStringLiteral("C7"), QStringLiteral("3"), true);
        QCOMPARE(made->downloadSectionRoster(m_course, QStringLiteral("C7"), ids, true), tallomir::lms::listCutText());
    }
    int asked = 0;
    for (const LmsPeer::Request &request : m_peer->requests())
        asked += request.path == path ? 1 : 0;
    QCOMPARE(asked, requests);
    QCOMPARE(readAll(file), QByteArray("earlier roster"));
    // One entry for the whole list, however many pages were read before it was cut.
    QCOMPARE(tallomir::test::errorLogEntries().filter(logged).size() - loggedBefore, 1);
}

void TstD2LIntegrator::clockDifferenceTakenFromTheLms_data()
{
    QTest::addColumn<qint64>("lmsAhead");
    QTest::newRow("LMS 600 s ahead") << qint64(600);
    QTest::newRow("LMS 600 s behind") << qint64(-600);
    QTest::newRow("LMS a day ahead") << qint64(86400);
}

// The first request is refused for its time and sent again with the LMS's;
// every later one of the connector, writes included, carries that time.
void TstD2LIntegrator::clockDifferenceTakenFromTheLms()
{
    QFETCH(qint64, lmsAhead);
    // Moves the peer's clock, not the connector's, so the first signed time is off by this much
    // and has to be corrected from the refusal.
    m_lms->clockOffsetSeconds = lmsAhead;
    m_lms->setPages(
        "/d2l/api/lp/1.4/enrollments/myenrollments/",
        {enrollmentPage({enrollmentItem(7, QStringLiteral("BIO"), QStringLiteral("Biology"))}, true, "1"),
         enrollmentPage({enrollmentItem(8, QStringLiteral("CHM"), QStringLiteral("Chemistry"))}, false, "")});
    m_lms->setPages("/d2l/api/lp/1.4/7/sections/", {"[{\"SectionId\":3,\"Name\":\"Morning\"}]"});
    m_lms->setPages("/d2l/api/lp/1.4/8/sections/", {"[]"});
    m_lms->setPages("/d2l/api/lp/1.4/C7/sections/3", {"{\"Enrollments\":[100]}"});
    m_lms->setPages("/d2l/api/le/1.4/C7/classlist/",
                    {classList({{QStringLiteral("100"), QStringLiteral("b"), QStringLiteral("Bo Bee")},
                                {QStringLiteral("101"), QStringLiteral("c"), QStringLiteral("Cy Cat")}})});
    auto made = connector();
    QVERIFY(made);

    const QMap<QString, QString> expected{{QStringLiteral("7"), QStringLiteral("Biology")},
                                          {QStringLiteral("7 - 3"), QStringLiteral("Biology - Morning")},
                                          {QStringLiteral("8"), QStringLiteral("Chemistry")}};
    QCOMPARE(made->downloadCourseList(), expected);
    QCOMPARE(made->courseListFailure(), QString());
    QCOMPARE(m_lms->refusals.size(), 1);
    // The refused request, the two pages, and a sections request for each of the two courses. If
    // the difference were not kept, each later request would be refused once as well.
    QCOMPARE(m_peer->requests().size(), 1 + 2 + 2);
    // Index 0 is the refused request and 1 the same one sent again, so the second page is at 2.
    QVERIFY(m_peer->requests().at(2).query.endsWith("&Bookmark=1"));

    QCOMPARE(made->downloadCourseRoster(m_course, QStringLiteral("C7"), true), QString());
    // Usernames are not kept by default, so the student ID stands in the username's column as well
    // as in its own.
    QVERIFY(readAll(m_course + QStringLiteral("/gradesexport.csv")).contains("101,Cat,Cy,101,#"));
    const QVariantList ids = made->downloadSectionEnrollment(m_course, QStringLiteral("C7"), QStringLiteral("3"), true);
    QCOMPARE(ids, QVariantList{100});
    QCOMPARE(made->downloadSectionRoster(m_course, QStringLiteral("C7"), ids, true), QString());

    ScoreSync sync{uploadScores(), uploadSessions()};
    sync.run(*made);
    QTRY_VERIFY_WITH_TIMEOUT(sync.ended, kWholeSyncMs);
    QVERIFY(sync.errors.isEmpty());
    QVERIFY(sync.rowLists.isEmpty());
    // 100's two scores and 102's one ("NV" is not written).
    QCOMPARE(m_lms->gradeValues(QStringLiteral("C7")).size(), 3);
    // Still the one refusal from the start, after reads and writes alike: the difference is taken
    // once and used for the connector's whole life in this test.
    QCOMPARE(m_lms->refusals.size(), 1);
}

void TstD2LIntegrator::refusalsReachTheUser_data()
{
    QTest::addColumn<bool>("wrongKey");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("requestsEach");
    // Status 0 means that no fixed reply is scripted: the peer checks the signature itself and
    // refuses the wrong key.
    QTest::newRow("bad signature") << true << 0 << QByteArray() << QStringLiteral("403 : Invalid token") << 1;
    // Sent again once with the LMS's time; a second such refusal is the answer.
    QTest::newRow("time refused again") << false << 403 << QByteArray("Timestamp out of range\r\n1")
                                        << QStringLiteral("403 : Timestamp out of range 1") << 2;
    QTest::newRow("other refusal") << false << 403 << QByteArray("Not authorized\n")
                                   << QStringLiteral("403 : Not authorized") << 1;
    // Without a body, the standard phrase for the status takes its place in the text shown.
    QTest::newRow("refusal without text") << false << 403 << QByteArray() << QStringLiteral("403 : Forbidden") << 1;
    QTest::newRow("server error") << false << 500 << QByteArray("busy") << QStringLiteral("500 : busy") << 1;
    QTest::newRow("unauthorized") << false << 401 << QByteArray("Not signed in")
                                  << QStringLiteral("401 : Not signed in") << 1;
}

// A refused course list, class list or section read is reported as the
// LMS's refusal with its status; the roster file stays as it was.
void TstD2LIntegrator::refusalsReachTheUser()
{
    QFETCH(bool, wrongKey);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);
    QFETCH(int, requestsEach);
    const QString file = m_course + QStringLiteral("/gradesexport.csv");
    QVERIFY(tallomir::test::writeAll(file, "earlier roster"));
    m_lms->setPages("/d2l/api/lp/1.4/enrollments/myenrollments/",
                    {enrollmentPage({enrollmentItem(7, QStringLiteral("BIO"), QStringLiteral("Biology"))}, false, "")});
    m_lms->setPages("/d2l/api/lp/1.4/C7/sections/3", {"{\"Enrollments\":[100]}"});
    m_lms->setPages("/d2l/api/le/1.4/C7/classlist/",
                    {classList({{QStringLiteral("100"), QStringLiteral("b"), QStringLiteral("Bo Bee")}})});
    if (status) {
        LmsPeer::Reply refusal;
        refusal.method = "GET";
        refusal.status = status;
        refusal.body = body;
        // The reply stays in force for all requests of the test. Used up after one, it would let
        // the later reads succeed.
        refusal.keep = true;
        m_peer->addReply(refusal);
    }
    auto made = connector();
    QVERIFY(made);
    // Changed in the connector alone; the peer goes on checking with the right key.
    if (wrongKey)
        made->m_d2lUserKey = QStringLiteral("wrong");
    const QString expected = tallomir::lms::serverErrorPrefix() + shown;

    QCOMPARE(made->downloadCourseList(), (QMap<QString, QString>()));
    QCOMPARE(made->courseListFailure(), expected);
    QCOMPARE(m_peer->requests().size(), requestsEach);

    QSignalSpy completed(made.get(), &LMSIntegrator::on_processRosterCompleted);
    QCOMPARE(made->downloadCourseRoster(m_course, QStringLiteral("C7"), true), expected);
    const QVariantList ids = made->downloadSectionEnrollment(m_course, QStringLiteral("C7"), QStringLiteral("3"), true);
    QVERIFY(ids.isEmpty());
    QCOMPARE(made->downloadSectionRoster(m_course, QStringLiteral("C7"), ids, true), expected);
    // The course list, the class list, the section and the class list for the section's roster:
    // four reads, each costing requestsEach requests.
    QCOMPARE(m_peer->requests().size(), 4 * requestsEach);
    QCOMPARE(readAll(file), QByteArray("earlier roster"));
    // One for each of the two roster calls: they signal completion after a failure too, so whoever
    // waits for the signal is released.
    QCOMPARE(completed.size(), 2);
    QVERIFY(m_lms->searches.isEmpty());
}

void TstD2LIntegrator::courseRoster()
{
    // Two pages of the class list, in the order the LMS gives them.
    m_lms->setPages("/d2l/api/le/1.4/C7/classlist/",
                    {"{\"PagingInfo\":{\"Bookmark\":\"1\",\"HasMoreItems\":true},\"Items\":[]}",
                     classList({{QStringLiteral("99"), QStringLiteral("mas"), QStringLiteral("Mary Ann Smith")},
                                {QStringLiteral("100"), QStringLiteral("jsmith"), QStringLiteral("John Smith")},
                                {QStringLiteral("101"), QStringLiteral("o\"neil"), QStringLiteral("Smith, John")},
                                {QStringLiteral("102"), QStringLiteral("lead"), QStringLiteral(",Lead Comma")},
                                {QStringLiteral("103"), QStringLiteral("solo"), QStringLiteral("Cher")}})});
    // The entry whose last field is true is the one missing from the pairs expected below,
    // although its student is in the class list.
    m_lms->registrations = {{QStringLiteral("jsmith"), QStringLiteral("1A2B3C98"), false},
                            {QStringLiteral("mas"), QStringLiteral("ABCDEF12"), true},
                            {QStringLiteral("o\"neil"), QStringLiteral("11223300"), false}};
    // Both are reported as unregistered before the download. The first then gets a student through
    // the registration of "jsmith", so the completion signal may carry the second one only.
    m_gradebook.unregistered = QStringList{QStringLiteral("#1A2B3C98"), QStringLiteral("#99999999")};
    auto made = connector();
    QVERIFY(made);
    QSignalSpy completed(made.get(), &LMSIntegrator::on_processRosterCompleted);

    QCOMPARE(made->downloadCourseRoster(m_course, QStringLiteral("C7"), true), QString());
    const QByteArray file = readAll(m_course + QStringLiteral("/gradesexport.csv"));
    // Compared byte for byte, so order, quoting and line ends of the roster are fixed by the
    // golden file, along with the splitting of names such as "Smith, John", ",Lead Comma" and
    // "Cher".
    QCOMPARE(file, readAll(QStringLiteral(TM_TEST_DATA_DIR "/golden/gradesexport.csv")));

    // One search for the page of students, the quote kept.
    QCOMPARE(m_lms->searches.size(), 1);
    QVERIFY(m_lms->searches.at(0).contains(QStringLiteral("o\"neil")));
    // From the registered ID to the student ID. Once usernames are kept, the username takes the
    // value's place, see usernameKeptUnlessEmpty().
    const QMap<QString, QString> registered{{QStringLiteral("1A2B3C98"), QStringLiteral("100")},
                                            {QStringLiteral("11223300"), QStringLiteral("101")}};
    QCOMPARE(made->getRosterMap(), registered);
    QCOMPARE(m_gradebook.added.size(), 1);
    QCOMPARE(m_gradebook.added.at(0), registered);
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed.at(0).at(0).value<QList<QString>>(), QList<QString>{QStringLiteral("#99999999")});
    QCOMPARE(m_gradebook.statusLabels, QStringList{QStringLiteral("API v1.4")});
    QCOMPARE(m_gradebook.statusTimes, QList<int>{60000});

    // The roster reads back as the Desire2Learn roster format.
    RosterDesire2Learn reader;
    QList<QStringList> students;
    // The reader returns an empty list for a line that is no student, such as the header, so five
    // remain.
    for (const QString &line : QString::fromUtf8(file).split(QLatin1Char('\n'))) {
        const QStringList parsed = reader.parseLine(line);
        if (!parsed.isEmpty())
            students.append(parsed);
    }
    QCOMPARE(students.size(), 5);
    // The LMS gave 99 first, yet the file begins with 100, so its order is not the LMS's. Compared
    // as text, "100" comes before "99".
    QCOMPARE(students.at(0).mid(0, 3),
             (QStringList{QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("100")}));

    // A second download keeps the first one's pairs.
    m_lms->setPages("/d2l/api/le/1.4/C8/classlist/",
                    {classList({{QStringLiteral("200"), QStringLiteral("zed"), QStringLiteral("Zed Zee")}})});
    m_lms->registrations.append({QStringLiteral("zed"), QStringLiteral("77777777"), false});
    QCOMPARE(made->downloadCourseRoster(m_course, QStringLiteral("C8"), true), QString());
    // The two pairs of the first course and the new one: the map grows over the downloads of one
    // connector and is not started afresh.
    QCOMPARE(made->getRosterMap().size(), 3);
}

void TstD2LIntegrator::usernameKeptUnlessEmpty()
{
    m_lms->setPages("/d2l/api/le/1.4/C7/classlist/",
                    {classList({{QStringLiteral("100"), QStringLiteral("jsmith"), QStringLiteral("John Smith")},
                                {QStringLiteral("101"), QString(), QStringLiteral("Ann Lee")}})});
    m_lms->registrations = {{QStringLiteral("jsmith"), QStringLiteral("1A2B3C98"), false}};
    // With this attribute the first column holds the username, except where it is empty, as for
    // 101, whose ID stands in.
    auto made = connector("D2L_SaveStudentUsername=\"True\"");
    QVERIFY(made);
    QCOMPARE(made->downloadCourseRoster(m_course, QStringLiteral("C7"), true), QString());
    // The last line ends without a line break.
    QCOMPARE(readAll(m_course + QStringLiteral("/gradesexport.csv")),
             QByteArray("Username,Last Name,First Name,Identifier,End-of-Line Indicator\n"
                        "jsmith,Smith,John,100,#\n101,Lee,Ann,101,#"));
    // The map follows the file's first column: "jsmith" here, where the default would give "100".
    // Were they to differ, a registered device could not be matched with its line in the roster.
    QCOMPARE(made->getRosterMap().value(QStringLiteral("1A2B3C98")), QStringLiteral("jsmith"));
}

// First the IDs enrolled in the section, then the class list cut down to them: 99 is in the class
// but not in the section and must not appear. The IDs come on two pages, so both have to be
// collected.
void TstD2LIntegrator::sectionRoster()
{
    m_lms->setPages("/d2l/api/lp/1.4/C7/sections/3",
                    {"{\"PagingInfo\":{\"Bookmark\":\"1\",\"HasMoreItems\":true},\"Enrollments\":[100]}",
                     "{\"Enrollments\":[101]}"});
    m_lms->setPages("/d2l/api/le/1.4/C7/classlist/",
                    {classList({{QStringLiteral("99"), QStringLiteral("a"), QStringLiteral("Al Ant")},
                                {QStringLiteral("100"), QStringLiteral("b"), QStringLiteral("Bo Bee")},
                                {QStringLiteral("101"), QStringLiteral("c"), QStringLiteral("Cy Cat")}})});
    auto made = connector();
    QVERIFY(made);
    const QVariantList ids = made->downloadSectionEnrollment(m_course, QStringLiteral("C7"), QStringLiteral("3"), true);
    QCOMPARE(ids.size(), 2);
    QCOMPARE(made->downloadSectionRoster(m_course, QStringLiteral("C7"), ids, true), QString());
    QCOMPARE(readAll(m_course + QStringLiteral("/gradesexport.csv")),
             QByteArray("Username,Last Name,First Name,Identifier,End-of-Line Indicator\n100,Bee,Bo,100,#\n"
                        "101,Cat,Cy,101,#"));
}

// A section without students must not replace the roster by an empty one. The user gets the text
// for it, and completion is signalled all the same.
void TstD2LIntegrator::emptySectionIdsKeepTheRoster()
{
    const QString path = m_course + QStringLiteral("/gradesexport.csv");
    QVERIFY(tallomir::test::writeAll(path, "earlier roster"));
    m_lms->setPages("/d2l/api/le/1.4/C7/classlist/",
                    {classList({{QStringLiteral("99"), QStringLiteral("a"), QStringLiteral("Al Ant")}})});
    auto made = connector();
    QVERIFY(made);
    QSignalSpy completed(made.get(), &LMSIntegrator::on_processRosterCompleted);
    QCOMPARE(made->downloadSectionRoster(m_course, QStringLiteral("C7"), {}, true), LMSIntegrator::noStudentsText());
    QCOMPARE(readAll(path), QByteArray("earlier roster"));
    QCOMPARE(completed.size(), 1);
}

void TstD2LIntegrator::cancelDuringPagingWritesNothing()
{
    m_lms->setPages("/d2l/api/le/1.4/C7/classlist/",
                    {classList({{QStringLiteral("99"), QStringLiteral("a"), QStringLiteral("Al Ant")}})});
    auto made = connector();
    QVERIFY(made);
    // Runs when the peer receives the request, so the cancel falls while the connector waits for
    // the answer. The connector is the context object: the peer outlives it, and the connection
    // with its reference to the local pointer ends when the connector is destroyed.
    connect(m_peer.get(), &LmsPeer::requestReceived, made.get(), [&made] { made->setAbortRequested(true); });
    QSignalSpy completed(made.get(), &LMSIntegrator::on_processRosterCompleted);
    // A cancel is not a failure: the text is empty as after a success, but unlike there, no file,
    // no completion signal and no search for registrations follows.
    QCOMPARE(made->downloadCourseRoster(m_course, QStringLiteral("C7"), true), QString());
    QVERIFY(!QFile::exists(m_course + QStringLiteral("/gradesexport.csv")));
    QVERIFY(completed.isEmpty());
    QVERIFY(m_lms->searches.isEmpty());
}

// The keys 1 and 2 belong to the score columns "1_Perf" and "2_Perf". In the LMS a session goes by
// its name with "_PF" added, such as "Quiz B_PF".
Table TstD2LIntegrator::uploadSessions() const
{
    return {{1, {QStringLiteral("L2501011000"), kQuiz, QStringLiteral("10"), QStringLiteral("10")}},
            {2, {QStringLiteral("L2501021000"), QStringLiteral("Quiz B"), QStringLiteral("10"), QStringLiteral("10")}}};
}

// Key 0 is the header, the students follow. Scores of 100 and 102 are uploaded; 2, with "#1111" in
// place of a student, and 3, without a Remote ID, are there to be passed over. Student 102 has
// "NV" for the first session, which is sent as 0 or left out depending on the settings.
Table TstD2LIntegrator::uploadScores() const
{
    const QStringList header{QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Student ID"),
                             QStringLiteral("Remote ID"), QStringLiteral("1_Perf"),     QStringLiteral("2_Perf")};
    return {{0, header},
            {1,
             {QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("100"), QStringLiteral("1A2B3C98"),
              QStringLiteral("6"), QStringLiteral("2.5")}},
            {2,
             {QStringLiteral("#1111"), QString(), QStringLiteral("#1111"), QString(), QStringLiteral("9"),
              QStringLiteral("9")}},
            {3,
             {QStringLiteral("Doe"), QStringLiteral("Ann"), QStringLiteral("101"), QString(), QStringLiteral("7"),
              QStringLiteral("7")}},
            {4,
             {QStringLiteral("Roe"), QStringLiteral("Rick"), QStringLiteral("102"), QStringLiteral("22334455"),
              QStringLiteral("NV"), QStringLiteral("4")}}};
}

// A score of -1 means that the LMS holds none. An empty row means that the upload is to go
// through; otherwise it is the one line that explains the refusal.
void TstD2LIntegrator::refusals_data()
{
    QTest::addColumn<QString>("lmsName");
    QTest::addColumn<double>("lmsPoints");
    QTest::addColumn<double>("lmsScore");
    QTest::addColumn<QStringList>("row");
    const QString session = kQuiz + QStringLiteral("_PF");
    // The points are checked under a name that differs in case: the LMS holds 20, the upload
    // brings 10, so it is refused before anything is written.
    QTest::newRow("more points, other case")
        << QStringLiteral("quiz \"a\"_pf") << 20.0 << -1.0
        << QStringList{QStringLiteral("1"),
                       QStringLiteral("Uploaded points possible less than existing points possible in LMS"),
                       QStringLiteral("Possible Points in LMS:20.00, Possible points uploaded: 10.00"),
                       session,
                       QString(),
                       QString()};
    // The LMS holds 8 for student 100, the upload brings 6, and a higher score must not be
    // replaced by a lower one.
    QTest::newRow("higher score") << session << 10.0 << 8.0
                                  << QStringList{QStringLiteral("1"),
                                                 QStringLiteral("Uploaded score less than existing score in LMS"),
                                                 QStringLiteral("LMS Score: 8"),
                                                 session,
                                                 QStringLiteral("100"),
                                                 QStringLiteral("Tallomir score: 6.00")};
    // Scores are compared only under the exact name: this one is written.
    QTest::newRow("higher score, other case") << QStringLiteral("QUIZ \"A\"_PF") << 10.0 << 8.0 << QStringList();
}

void TstD2LIntegrator::refusals()
{
    QFETCH(QString, lmsName);
    QFETCH(double, lmsPoints);
    QFETCH(double, lmsScore);
    QFETCH(QStringList, row);
    m_lms->addGradeObject(QStringLiteral("C7"), lmsName, lmsPoints);
    if (lmsScore >= 0)
        m_lms->setGradeValue(QStringLiteral("C7"), m_lms->gradeObjects(QStringLiteral("C7")).at(0).id,
                             QStringLiteral("100"), lmsScore);
    auto made = connector();
    QVERIFY(made);
    ScoreSync sync{uploadScores(), uploadSessions()};
    sync.run(*made);
    QTRY_VERIFY_WITH_TIMEOUT(sync.ended, kWholeSyncMs);
    if (row.isEmpty()) {
        QVERIFY(sync.rowLists.isEmpty());
        QVERIFY(!m_lms->writes.isEmpty());
        return;
    }
    // The refusal is known within the first call: it returns the general text, while the details
    // come with the signal.
    QCOMPARE(sync.firstReturn, LMSIntegrator::existingAssignmentText());
    QCOMPARE(sync.rowLists, QList<QList<QStringList>>{{row}});
    QVERIFY(m_lms->writes.isEmpty());

    // Later calls only end the upload.
    QObject::disconnect(made.get(), nullptr, made.get(), nullptr);
    // The driver's slots are disconnected by now, so requests counted from here on come from the
    // single call below and not from a follow-up.
    const int before = m_peer->requests().size();
    QSignalSpy completed(made.get(), &LMSIntegrator::on_completedGradesUpload);
    // A counter in the middle of the table. The connector remembers the refusal, so the call sets
    // the counter to 5, past the last student, and signals an empty list without sending anything.
    int progress = 2;
    QCOMPARE(made->uploadGrades(gradeTable(sync.scores, sync.sessions), QStringLiteral("C7"), progress, 1, true),
             QString());
    QCOMPARE(progress, sync.scores.size());
    QCOMPARE(completed.size(), 1);
    QVERIFY(completed.at(0).at(0).value<QList<QStringList>>().isEmpty());
    QCOMPARE(m_peer->requests().size(), before);
}

// Student 100 has only zeros, 102 only "NV", and the other two don't count. Zeros alone are no
// reason to upload, even with the setting that sends missing scores as 0. The signal comes within
// run(), so there is nothing to wait for.
void TstD2LIntegrator::noScoresSendsNothing()
{
    Table scores = uploadScores();
    scores[1][4] = QStringLiteral("0");
    scores[1][5] = QStringLiteral("0");
    scores[4][5] = QStringLiteral("NV");
    auto made = connector("UploadUnAvailableScoresAsZero=\"True\"");
    QVERIFY(made);
    ScoreSync sync{scores, uploadSessions()};
    sync.run(*made);
    QCOMPARE(sync.noScores, 1);
    QCOMPARE(sync.progress, 0);
    QVERIFY(m_peer->requests().isEmpty());
}

void TstD2LIntegrator::fullUpload()
{
    // Quiz "A" is missing, Quiz B too small; a third column fits as it is.
    Table sessions = uploadSessions();
    sessions.insert(
        3, {QStringLiteral("L2501031000"), QStringLiteral("Quiz C"), QStringLiteral("5"), QStringLiteral("5")});
    Table scores = uploadScores();
    scores[0].append(QStringLiteral("3_Perf"));
    for (int key : {1, 2, 3, 4})
        scores[key].append(QStringLiteral("1"));
    // Quiz B has 5 points in the LMS against 10 here, so it has to be raised; Quiz C has 5 on both
    // sides and must not be touched.
    m_lms->addGradeObject(QStringLiteral("C7"), QStringLiteral("Quiz B_PF"), 5);
    m_lms->addGradeObject(QStringLiteral("C7"), QStringLiteral("Quiz C_PF"), 5);
    const qint64 quizB = m_lms->gradeObjects(QStringLiteral("C7")).at(0).id;
    const qint64 quizC = m_lms->gradeObjects(QStringLiteral("C7")).at(1).id;
    // This locale writes a decimal comma. The score "2.5" must be read and sent with a point
    // regardless, which the comparison with 2.5 below shows.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto made = connector();
    QVERIFY(made);
    ScoreSync sync{scores, sessions};
    sync.run(*made);
    QTRY_VERIFY_WITH_TIMEOUT(sync.ended, kWholeSyncMs);
    QLocale::setDefault(QLocale::c());
    QVERIFY(sync.errors.isEmpty());
    QVERIFY(sync.rowLists.isEmpty());

    const QList<D2lPlugin::Write> writes = m_lms->writes;
    // Two changes to grade objects, the POST for Quiz A and the PUT for Quiz B, then five scores.
    // The objects come first because a score's path needs the ID of its object.
    QCOMPARE(writes.size(), 2 + 5);
    QCOMPARE(writes.at(0).method, QByteArray("POST"));
    QCOMPARE(writes.at(0).body.value(QStringLiteral("Name")).toString(), kQuiz + QStringLiteral("_PF"));
    QCOMPARE(writes.at(0).body.value(QStringLiteral("MaxPoints")).toDouble(), 10.0);
    QCOMPARE(writes.at(1).method, QByteArray("PUT"));
    QCOMPARE(writes.at(1).path, "/d2l/api/le/1.4/C7/grades/" + QByteArray::number(quizB));
    QCOMPARE(writes.at(1).body.value(QStringLiteral("MaxPoints")).toDouble(), 10.0);
    // The new object is listed after the two that were added above, hence index 2.
    const qint64 quizA = m_lms->gradeObjects(QStringLiteral("C7")).at(2).id;
    // Student by student, session by session; "NV" is not written.
    const QList<QPair<qint64, QString>> order{{quizA, QStringLiteral("100")},
                                              {quizB, QStringLiteral("100")},
                                              {quizC, QStringLiteral("100")},
                                              {quizB, QStringLiteral("102")},
                                              {quizC, QStringLiteral("102")}};
    for (int i = 0; i < order.size(); ++i) {
        const D2lPlugin::Write &write = writes.at(2 + i);
        QCOMPARE(write.path, "/d2l/api/le/1.4/C7/grades/" + QByteArray::number(order.at(i).first) + "/values/" +
                                 order.at(i).second.toUtf8());
        QCOMPARE(write.contentType, QByteArray("application/json"));
    }
    const auto values = m_lms->gradeValues(QStringLiteral("C7"));
    QCOMPARE(values.value({quizB, QStringLiteral("100")}), 2.5);
    QCOMPARE(values.value({quizA, QStringLiteral("100")}), 6.0);
    QCOMPARE(values.size(), 5);
    // The counter reaches the entries' count, one above the dialog's maximum, with the last value.
    QCOMPARE(sync.progress, scores.size());
    QCOMPARE(sync.progressSeen.last(), scores.size());
}

void TstD2LIntegrator::wizardFlagUploadsZeros()
{
    // The gradebook's own setting is off, so the zeros can come from the wizard's attribute alone.
    m_gradebook.absentAsZero = false;
    auto made = connector("UploadUnAvailableScoresAsZero=\"True\"");
    QVERIFY(made);
    Table scores = uploadScores();
    scores[1][5] = QStringLiteral("0");
    ScoreSync sync{scores, uploadSessions()};
    sync.run(*made);
    QTRY_VERIFY_WITH_TIMEOUT(sync.ended, kWholeSyncMs);
    const auto values = m_lms->gradeValues(QStringLiteral("C7"));
    // Two students by two sessions: the "0" of student 100 is written as well, since there are
    // other scores to upload.
    QCOMPARE(values.size(), 4);
    const qint64 quizA = m_lms->gradeObjects(QStringLiteral("C7")).at(0).id;
    // The default of -1 tells a missing value from a stored 0.
    QCOMPARE(values.value({quizA, QStringLiteral("102")}, -1), 0.0);
}

void TstD2LIntegrator::failedReadEndsTheUpload()
{
    LmsPeer::Reply failing;
    // The read of the second student's scores fails, after those of the first were read without
    // trouble.
    failing.path = "/d2l/api/le/1.4/C7/grades/values/102/";
    failing.status = 500;
    failing.body = "busy";
    m_peer->addReply(failing);
    auto made = connector();
    QVERIFY(made);
    ScoreSync sync{uploadScores(), uploadSessions()};
    sync.run(*made);
    // Checked without waiting: the existing scores are read inside the first call, and the failure
    // is signalled before it returns.
    QVERIFY(sync.ended);
    QCOMPARE(sync.rowLists.size(), 1);
    QCOMPARE(sync.rowLists.at(0).size(), 1);
    QVERIFY(sync.rowLists.at(0).at(0).value(1).startsWith(tallomir::lms::serverErrorPrefix()));
    QVERIFY(!sync.firstReturn.isEmpty());
    // The LMS is unchanged, not even a grade object was made: the existing scores are read in full
    // before the first write.
    QVERIFY(m_lms->writes.isEmpty());
}

void TstD2LIntegrator::failedWriteAndErrorText()
{
    LmsPeer::Reply failing;
    // Only PUT fails, so the missing grade objects can still be created by POST and the failure
    // meets the first score.
    failing.method = "PUT";
    failing.status = 500;
    failing.keep = true;
    m_peer->addReply(failing);
    auto made = connector();
    QVERIFY(made);
    ScoreSync sync{uploadScores(), uploadSessions()};
    sync.run(*made);
    QTRY_VERIFY_WITH_TIMEOUT(sync.ended, kWholeSyncMs);
    // A single message, although the scripted reply would fail each further PUT: the upload stops
    // at the first failed write.
    QCOMPARE(sync.errors, QStringList{HttpCommunication::uploadFailureMessage()});

    // The text from "server replied" on, only while an upload runs.
    QSignalSpy errors(made.get(), &LMSIntegrator::on_errReturnedGradesUpload);
    // The slot is called directly to try it in both states. With 0 no upload is running and
    // nothing is passed on; 2 and 1 both count as running.
    made->m_requestKind = 0;
    made->requestFinishedWithErr(QNetworkReply::ContentAccessDenied, QStringLiteral("x server replied: no"));
    QVERIFY(errors.isEmpty());
    made->m_requestKind = 2;
    made->requestFinishedWithErr(QNetworkReply::ContentAccessDenied, QStringLiteral("x server replied: no"));
    made->m_requestKind = 1;
    made->requestFinishedWithErr(QNetworkReply::ContentAccessDenied, QStringLiteral("no answer"));
    QCOMPARE(errors.size(), 2);
    // The "x " before the phrase is cut off; a text without the phrase, as below, is passed on
    // whole.
    QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("server replied: no"));
    QCOMPARE(errors.at(1).at(1).toString(), QStringLiteral("no answer"));
}

// The class with Q_OBJECT stands in this source and not in a header, so moc's output has to be
// included below, after the class; without it the program would not link.
QTEST_MAIN(TstD2LIntegrator)
#include "tst_d2lintegrator.moc"
