// The web-voting page and settings dialogs with the service behind them: the
// real manager, Controller, web-voting source, client facade and protocol
// object against the loopback web-voting peer. Message boxes are answered by
// the shared answerer.
#include "messageboxanswerer.h"
#include "testsupport.h"
#include "webvotingchain.h"
#include "webvotingpeer.h"
#include "whenmodal.h"

#include "control/controller.h"
#include "core/tallomirvariables.h"
#include "driver/sessionsparameters.h"
#include "gui/webvoting/allcoursestallomirgosettings.h"
#include "gui/webvoting/tallomirgomanager.h"
#include "gui/webvoting/tallomirgopage.h"
#include "gui/webvoting/tallomirgosettings.h"
#include "model/basemanagementeventsqt.h"
#include "model/modeltesthelpers.h"
#include "model/votesessionstack.h"
#include "services/webvoting/protocolvellumetgotest.h"
#include "services/webvoting/tallomirwebbase.h"
#include "services/webvoting/vellumetapi.h"
#include "settings/credentialstore.h"
#include "settings/tallomirsettings.h"
#include "settings/tlssettings.h"

#include "ui_allcoursestallomirgosettings.h"
#include "ui_tallomirgopage.h"
#include "ui_tallomirgosettings.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using tallomir::test::MessageBoxAnswerer;
using tallomir::test::TempWorkFolder;

namespace {

// Has to match the one entry in courseList() that carries the variable ZIP and university. The
// list also holds "bio", which counts as a different course.
const QString kCourse = QStringLiteral("Bio");

// Builds a course list reply with four courses. "Chem" has its own ZIP and university, so data
// taken from the wrong entry would show, and "bio" differs from the current course in letter case
// alone. Values go in unescaped and must not contain characters special to XML.
QByteArray courseList(const QString &first, const QString &middle, const QString &zip, const QString &university)
{
    return QStringLiteral("<Courses><InstHdr FirstName=\"%1\" MiddleName=\"%2\" LastName=\"Lee\"/>"
                          "<Cd CourseName=\"Chem\" Zip=\"9\" UnivName=\"Other\"/>"
                          "<Cd CourseName=\"Bio\" StartTime=\"080000\" EndTime=\"090000\" Zip=\"%3\" "
                          "UnivName=\"%4\"/><Cd CourseName=\"bio\"/><Cd CourseName=\"Art\"/></Courses>")
        .arg(first, middle, zip, university)
        .toUtf8();
}

// An empty list still gives an empty Univs element, which is not the same as the empty body that
// submit() uses for an unknown ZIP.
QByteArray institutions(const QStringList &names)
{
    QByteArray out = "<Univs>";
    for (const QString &name : names)
        out += QStringLiteral("<U UnivName=\"%1\"/>").arg(name).toUtf8();
    return out + "</Univs>";
}

// Keeps the order of the peer's list, so tests can compare the sequence of calls and not just
// their number.
QStringList operations(const QList<WebVotingPeer::Request> &requests)
{
    QStringList out;
    for (const WebVotingPeer::Request &r : requests)
        out << r.operation;
    return out;
}

// The decoded child of every request of one operation.
QStringList sent(const QList<WebVotingPeer::Request> &requests, const QString &operation, int child)
{
    // Children count from 0. The tests read the ZIP as child 0 of GetUnivMAC, the XML as child 0
    // of RegisterInstructorMAC and the course name as child 2 of DelCourseSrvMAC. A missing child
    // gives an empty string.
    QStringList out;
    for (const WebVotingPeer::Request &r : requests)
        if (r.operation == operation)
            out << QString::fromUtf8(r.decoded.value(child));
    return out;
}

// Captures up to the closing quote: Zip="02139" gives 02139. Without a match the result is empty.
QString attribute(const QString &xml, const QString &name)
{
    const QRegularExpression re(name + QStringLiteral("=\"([^\"]*)\""));
    return re.match(xml).captured(1);
}

QStringList boxTexts(const MessageBoxAnswerer &answerer)
{
    QStringList out;
    for (const MessageBoxAnswerer::Seen &box : answerer.seen())
        out << box.text;
    return out;
}

// Returns false when no button has exactly this text, so a caller inside a modal loop can still
// close the dialog. It returns straight after the click, which may have closed the dialog.
bool clickButton(QWidget *dialog, const QString &text)
{
    for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
        if (b->text() == text) {
            b->click();
            return true;
        }
    }
    return false;
}

using tallomir::test::whenModal;

// The web-voting chain on course "Bio" with this test's steps.
struct Fixture : WebVotingChain
{
    explicit Fixture(WebVotingPeer &peer) : WebVotingChain(peer, kCourse) {}

    // Loads the manager from the service's course list.
    void load(const QByteArray &list)
    {
        // The reply has to be set before loadData() asks for it. The log is cleared afterwards, so
        // a test sees just the requests it causes itself.
        peer.setReply(QStringLiteral("FetchCourseDetailsMAC"), list);
        manager.loadData();
        peer.clearRequests();
    }
    // Reads the stored sign-in and not the instructor data, so a test can tell whether Submit
    // rewrote it.
    QString storedEmail()
    {
        std::string email, password;
        manager.getStoredUserInfo(email, password);
        // Kept in the form the requests carry.
        return QString::fromUtf8(QByteArray::fromBase64(QByteArray::fromStdString(email)));
    }

    // Declared before page, whose initialiser takes its address. Page is therefore destroyed first
    // and leaves its parent before the window goes.
    QWidget window;
    TallomirGoPage page{&manager, &window};
};

// Joins the four labels so that one comparison covers the whole page, for example "Allowed|Ann Q
// Lee|12345|State U".
QString pageTexts(TallomirGoPage &page)
{
    Ui_TallomirGoPage *ui = page.form();
    return QStringList{ui->tallomirGOEnabled->text(), ui->InstrName->text(), ui->ZIP->text(), ui->SchoolName->text()}
        .join('|');
}

} // namespace

// One peer serves the whole run while the fixture is rebuilt for each test. The fixture is
// declared after the peer it refers to, so it is also destroyed before it.
class TestTallomirGODialogsService : public QObject
{
    Q_OBJECT
    std::unique_ptr<WebVotingPeer> peer;
    // False until the first init() and after a test has stopped the peer; init() and cleanup()
    // both start the peer when they find it false.
    bool peerUp = false;
    std::unique_ptr<Fixture> f;

private slots:
    void initTestCase()
    {
        peer = std::make_unique<WebVotingPeer>();
        QVERIFY(peer->isValid());
        // Points the client's TLS settings at the peer's CA file. It is set before the first
        // fixture exists, so connections made later can verify the loopback peer.
        qputenv(TlsSettings::environmentVariable(), QFile::encodeName(peer->caFile()));
    }
    void cleanupTestCase()
    {
        peer.reset();
        qunsetenv(TlsSettings::environmentVariable());
    }
    void init()
    {
        // A test may have stopped it; the fixture takes the new port.
        if (!peerUp)
            QVERIFY(peerUp = peer->start());
        // The peer is shared, so replies changed by one test are put back here for the next. The
        // course list is left to load(), which sets it per test.
        peer->setMisbehaviour(WebVotingPeer::Misbehaviour::None);
        peer->setReply(QStringLiteral("GetUnivMAC"), institutions({"State U"}));
        peer->setReply(QStringLiteral("RegisterInstructorMAC"), "<R><Success/></R>");
        peer->setReply(QStringLiteral("DelCourseSrvMAC"), QByteArray());
        f = std::make_unique<Fixture>(*peer);
        // The deletion checks compare against this name, so a fixture on another course has to
        // fail here first.
        QCOMPARE(f->settings.getCourseName(), kCourse);
    }
    void cleanup()
    {
        // The fixture goes while the peer object still exists. If the restart below fails, peerUp
        // stays false and the next init() tries again and reports it.
        f.reset();
        if (!peerUp) {
            peer->stop();
            peerUp = peer->start();
        }
    }

    void enabledPage_data();
    void enabledPage();
    void submit_data();
    void submit();
    void managementDialog_data();
    void managementDialog();
    void serviceUnreachable();
};

void TestTallomirGODialogsService::enabledPage_data()
{
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("texts");
    // First, middle and last name are joined by one blank each, so an empty middle name leaves two
    // blanks between "Ann" and "Lee".
    QTest::newRow("middle initial") << "Q"
                                    << "Allowed|Ann Q Lee|12345|State U";
    QTest::newRow("no middle initial: both blanks") << ""
                                                    << "Allowed|Ann  Lee|12345|State U";
}

void TestTallomirGODialogsService::enabledPage()
{
    QFETCH(QString, middle);
    QFETCH(QString, texts);
    // The page was built with the fixture, before this data arrived, so it has to pick up the
    // loaded course afterwards.
    f->load(courseList("Ann", middle, "12345", "State U"));
    QVERIFY(f->manager.isGOEnabled());
    f->window.show();
    QCOMPARE(pageTexts(f->page), texts);
}

// The settings dialog, opened by the manager over the page of the enabled
// course "Bio" (stored: ZIP 12345, "State U"), changed as each row says and
// submitted; a dialog still open after Submit is cancelled.
void TestTallomirGODialogsService::submit_data()
{
    // offeredAtOpen is what the service answers while the dialog is being built, offeredAtSubmit
    // what it answers from then on. An empty editedZip leaves the field alone, and an empty
    // registered column means that no registration was sent.
    QTest::addColumn<QStringList>("offeredAtOpen");
    QTest::addColumn<QString>("editedZip");
    QTest::addColumn<QStringList>("offeredAtSubmit");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("registered"); // ZIP|university the registration carried
    QTest::addColumn<QString>("page");

    const QStringList stored{"State U"};
    const QString unchanged = "Allowed|Ann Q Lee|12345|State U";
    // The ZIP goes from 12345 to 02139 without Lookup, so Submit itself asks for the institutions
    // and takes the first, "North College", in place of the "State U" still shown. The lookup and
    // the registration are each preceded by a ping.
    QTest::newRow("ZIP edited without Lookup: the first institution offered")
        << stored << "02139" << QStringList{"North College", "East U"} << true << true
        << QStringList{"PingWS", "GetUnivMAC", "PingWS", "RegisterInstructorMAC"} << QStringList{}
        << "02139|North College"
        << "Allowed|Ann Q Lee|02139|North College";
    // Submit stops after the lookup: nothing is registered, and the page keeps the old ZIP and
    // university.
    QTest::newRow("ZIP edited without Lookup: no institution for it")
        << stored << "00000" << QStringList{} << true << false << QStringList{"PingWS", "GetUnivMAC"}
        << QStringList{"Invalid Institution Zip/Postal Code"} << "" << unchanged;
    // "State U" is not among the two institutions offered, so nothing is selected and validation
    // fails before any request goes out.
    QTest::newRow("stored university not offered")
        << QStringList{"North College", "East U"} << "" << QStringList{} << true << false << QStringList{}
        << QStringList{"University name cannot be blank"} << "" << unchanged;
    // The ZIP is unchanged, so there is no lookup. Registration comes first and the deletion
    // follows, with a single ping ahead of both.
    QTest::newRow("Not Allowed: registered, then the course deleted")
        << stored << "" << QStringList{} << false << true
        << QStringList{"PingWS", "RegisterInstructorMAC", "DelCourseSrvMAC"} << QStringList{} << "12345|State U"
        << "Not Allowed|[Not Yet Registered]|[Not Yet Registered]|[Not Yet Registered]";
}

void TestTallomirGODialogsService::submit()
{
    QFETCH(QStringList, offeredAtOpen);
    QFETCH(QString, editedZip);
    QFETCH(QStringList, offeredAtSubmit);
    QFETCH(bool, allowed);
    QFETCH(bool, accepted);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, boxes);
    QFETCH(QString, registered);
    QFETCH(QString, page);

    f->load(courseList("Ann", "Q", "12345", "State U"));
    f->window.show();
    // Set after load() and before showSettings(), so this is the list the dialog finds when it
    // opens.
    peer->setReply(QStringLiteral("GetUnivMAC"), institutions(offeredAtOpen));
    QList<WebVotingPeer::Request> seen;
    bool allowedAtOpen = false;
    bool submitted = false;
    bool stayedOpen = false;
    MessageBoxAnswerer answerer;
    // Queued before showSettings() blocks. The lambda just records what it sees and the checks
    // follow after the dialog has closed, because a failing check in here would leave only the
    // lambda and not the test.
    whenModal<TallomirGOSettings>([&](TallomirGOSettings *dialog) {
        Ui_TallomirGOSettings *ui = dialog->form();
        allowedAtOpen = ui->allowed->isChecked();
        if (!editedZip.isEmpty())
            ui->zipCode->setText(editedZip);
        (allowed ? ui->allowed : ui->notAllowed)->setChecked(true);
        // An empty reply is the service's answer for a code it does not know.
        peer->setReply(QStringLiteral("GetUnivMAC"),
                       offeredAtSubmit.isEmpty() ? QByteArray() : institutions(offeredAtSubmit));
        // Cleared after the dialog has opened, so the log holds only what Submit causes.
        peer->clearRequests();
        submitted = clickButton(dialog, QStringLiteral("Submit"));
        seen = peer->requests();
        // Read before the lambda returns, while showSettings() is still running; a dialog left
        // open is then rejected so that the call can end.
        stayedOpen = dialog->isVisible();
        if (stayedOpen)
            dialog->reject();
    });
    QCOMPARE(f->manager.showSettings(&f->page), accepted);
    QVERIFY(allowedAtOpen);
    QVERIFY(submitted);
    QCOMPARE(stayedOpen, !accepted);
    QCOMPARE(operations(seen), requests);
    QCOMPARE(boxTexts(answerer), boxes);
    // Exactly one lookup, carrying the edited ZIP and not the stored one.
    if (!editedZip.isEmpty())
        QCOMPARE(sent(seen, "GetUnivMAC", 0), QStringList{editedZip});
    const QStringList registration = sent(seen, "RegisterInstructorMAC", 0);
    // first() must not run on an empty list, so a missing registration is compared as an empty
    // string. Otherwise the two attributes are joined, giving for example "02139|North College".
    QCOMPARE(registration.isEmpty()
                 ? QString()
                 : attribute(registration.first(), "Zip") + "|" + attribute(registration.first(), "UnivName"),
             registered);
    // Only a course set to "not allowed" may be deleted, and then once and by its exact name.
    QCOMPARE(sent(seen, "DelCourseSrvMAC", 2), allowed ? QStringList() : QStringList{kCourse});
    QCOMPARE(pageTexts(f->page), page);
}

// "Manage Tallomir Courses" over the settings dialog: the instructor's other
// courses ("bio" is not the current "Bio"), the checked ones deleted in list
// order, and on accepting every field of the settings dialog reloaded from
// the service's new data.
void TestTallomirGODialogsService::managementDialog_data()
{
    // Row numbers refer to the list as shown, without the current course: 0 is "Chem", 1 is "bio"
    // and 2 is "Art". Checking 2 and then 0 therefore still deletes "Chem" before "Art".
    QTest::addColumn<QList<int>>("checkedRows");
    QTest::addColumn<QStringList>("deleted");
    QTest::newRow("nothing checked") << QList<int>{} << QStringList{};
    QTest::newRow("the other letter case") << QList<int>{1} << QStringList{"bio"};
    QTest::newRow("checked last to first, deleted in list order") << QList<int>{2, 0} << QStringList{"Chem", "Art"};
}

void TestTallomirGODialogsService::managementDialog()
{
    QFETCH(QList<int>, checkedRows);
    QFETCH(QStringList, deleted);

    f->load(courseList("Ann", "Q", "12345", "State U"));
    f->window.show();
    TallomirGOSettings dialog(&f->manager, &f->settings, &f->controller, &f->page);
    Ui_TallomirGOSettings *ui = dialog.form();
    // Typed values that must be lost. Finding "Anna" and the stored address afterwards proves that
    // the fields were reloaded and not merely left alone.
    ui->firstName->setText(QStringLiteral("typed"));
    ui->email->setText(QStringLiteral("typed@example.edu"));

    QStringList listed;
    whenModal<AllCoursesTallomirGoSettings>([&](AllCoursesTallomirGoSettings *manage) {
        QListWidget *list = manage->form()->listCourses;
        for (int row = 0; row < list->count(); ++row)
            listed << list->item(row)->text();
        // item() is null past the end, so such a row is skipped and a short list fails later, at
        // the comparison of the listed names.
        for (int row : checkedRows)
            if (row < list->count())
                list->item(row)->setCheckState(Qt::Checked);
        // What the service holds by the time the dialogs reload.
        peer->setReply(QStringLiteral("FetchCourseDetailsMAC"), courseList("Anna", "", "02139", "North College"));
        peer->setReply(QStringLiteral("GetUnivMAC"), institutions({"East U", "North College"}));
        peer->clearRequests();
        // Without the button the dialog is rejected, since manageClicked() could not return
        // otherwise.
        if (!clickButton(manage, QStringLiteral("Disable Course(s)")))
            manage->reject();
    });
    MessageBoxAnswerer answerer;
    dialog.manageClicked();
    const QList<WebVotingPeer::Request> seen = peer->requests();
    QCOMPARE(answerer.count(), 0);
    QCOMPARE(listed, QStringList({"Chem", "bio", "Art"}));
    QCOMPARE(sent(seen, "DelCourseSrvMAC", 2), deleted);
    QStringList expected;
    // One deletion per checked course, followed by a single reload. With two checked rows the
    // expected sequence is two deletions, then the course list, then the institutions.
    for (int i = 0; i < deleted.size(); ++i)
        expected << QStringLiteral("DelCourseSrvMAC");
    QCOMPARE(operations(seen), expected << "FetchCourseDetailsMAC"
                                        << "GetUnivMAC");

    QCOMPARE(ui->firstName->text(), QStringLiteral("Anna"));
    QCOMPARE(ui->email->text(), QStringLiteral("ann@example.edu"));
    QCOMPARE(ui->zipCode->text(), QStringLiteral("02139"));
    QCOMPARE(ui->univList->count(), 2);
    // "North College" is second in the list, so it was selected because it is the course's
    // university and not because it came first.
    QCOMPARE(ui->univList->currentText(), QStringLiteral("North College"));
    QVERIFY(ui->allowed->isChecked());
    QCOMPARE(pageTexts(f->page), QStringLiteral("Allowed|Anna  Lee|02139|North College"));
}

// The service gone after the dialog opened: Lookup keeps the list, Submit
// neither stores nor registers, and the dialog stays open.
void TestTallomirGODialogsService::serviceUnreachable()
{
    f->load(courseList("Ann", "Q", "12345", "State U"));
    f->window.show();
    // "State U" is placed second, so its selection below shows that the stored university was
    // looked up in the list.
    peer->setReply(QStringLiteral("GetUnivMAC"), institutions({"East U", "State U"}));
    TallomirGOSettings dialog(&f->manager, &f->settings, &f->controller, &f->page);
    Ui_TallomirGOSettings *ui = dialog.form();
    QCOMPARE(ui->univList->currentText(), QStringLiteral("State U"));
    // Stopped only now, so the dialog already holds its full list. The flag makes cleanup() start
    // the peer again for the next test.
    peer->stop();
    peerUp = false;

    MessageBoxAnswerer answerer;
    ui->zipCode->setText(QStringLiteral("02139"));
    // The lookup for the new ZIP fails and brings the first of the two message boxes.
    ui->lookUp->click();
    QCOMPARE(ui->univList->count(), 2);
    QCOMPARE(ui->univList->currentText(), QStringLiteral("State U"));

    // Back to the stored ZIP, so Submit has no changed code to look up. Both email fields change
    // together, because a mismatch would fail validation before the network is tried.
    ui->zipCode->setText(QStringLiteral("12345"));
    ui->email->setText(QStringLiteral("new@example.edu"));
    ui->confirmEmail->setText(QStringLiteral("new@example.edu"));
    ui->firstName->setText(QStringLiteral("Bo"));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.submitClicked();
    QCOMPARE(accepted.count(), 0);
    // The sign-in and the instructor's name are read through separate calls, and neither may have
    // taken the new values.
    QCOMPARE(f->storedEmail(), QStringLiteral("ann@example.edu"));
    QString first, middle, last;
    f->manager.getInstructorName(first, middle, last);
    QCOMPARE(first, QStringLiteral("Ann"));

    // One box from Lookup and one from Submit, both with the same text and icon.
    QCOMPARE(answerer.count(), 2);
    for (const MessageBoxAnswerer::Seen &box : answerer.seen()) {
        QCOMPARE(box.text, QStringLiteral("Tallomir GO Network Connection Error"));
        QCOMPARE(box.informativeText,
                 QStringLiteral("There was an error connecting to the network. Check your connection and try again."));
        QCOMPARE(box.icon, QMessageBox::Warning);
    }
}

QTEST_MAIN(TestTallomirGODialogsService)
#include "tst_tallomirgodialogsservice.moc"
