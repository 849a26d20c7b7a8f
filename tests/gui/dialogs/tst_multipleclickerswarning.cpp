/*
 * Drives MultipleClickersWarning over courses written by the fixture and checks when it shows,
 * which rows it lists and which of its three initiator signals it sends. Setting displayWin starts
 * a check that ends on a later turn of the event loop: with rows the window appears and the signal
 * waits for its closing, without rows the signal comes at once and nothing is shown. The export,
 * report and upload dialogs take another path, asking directly, filling the table and blocking in
 * waitUntilClosed(). Tests therefore set initiator and startPolling first, then start the check
 * and wait for its end.
 */
#include "warningfixture.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTranslator>
#include <QtTest>

using namespace warningfixture;

namespace {

enum CloseWay { CloseButton, TitleBar, EscapeKey };

// The way is an int because the data tables hold it in an int column. All three ways take effect
// before this returns, so callers check the window right after.
void closeBy(MultipleClickersWarning *warning, int way)
{
    switch (way) {
    case CloseButton:
        warning->findChild<QDialogButtonBox *>("closeButtonBox")->button(QDialogButtonBox::Close)->click();
        break;
    case TitleBar:
        warning->close();
        break;
    case EscapeKey:
        QTest::keyClick(warning, Qt::Key_Escape);
        break;
    }
}

QStringList tableRows(MultipleClickersWarning &warning)
{
    auto *table = warning.findChild<QTableWidget *>("table");
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells.append(table->item(r, c) ? table->item(r, c)->text() : QStringLiteral("<none>"));
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

QStringList headers(MultipleClickersWarning &warning)
{
    auto *table = warning.findChild<QTableWidget *>("table");
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c)
        texts.append(table->horizontalHeaderItem(c)->text());
    return texts;
}

// The three initiator signals, counted.
struct SignalCounts
{
    // The spies keep their own lists, so the counts can still be read after the warning has been
    // deleted, as one row of droppedCheckGivesNothing() does.
    explicit SignalCounts(MultipleClickersWarning *w)
        : mainWin(w, &MultipleClickersWarning::on_mainWinShown),
          openGradebook(w, &MultipleClickersWarning::on_openGradebook),
          closeGradebook(w, &MultipleClickersWarning::on_closeGradebook)
    {}
    // Counts as "main|open|close".
    QString text() const
    {
        return QStringLiteral("%1|%2|%3").arg(mainWin.count()).arg(openGradebook.count()).arg(closeGradebook.count());
    }
    QSignalSpy mainWin;
    QSignalSpy openGradebook;
    QSignalSpy closeGradebook;
};

// "1|0|0" for initiator 0 and so on; none for the dialogs' initiators.
QString onceFor(int initiator)
{
    // The initiator is the index of the one that is counted: 1 gives "0|1|0", while 3, 4 and 5
    // leave "0|0|0".
    QStringList counts({"0", "0", "0"});
    if (initiator >= 0 && initiator <= 2)
        counts[initiator] = QStringLiteral("1");
    return counts.join(QLatin1Char('|'));
}

// Marks every text of the warning's context, so a language change shows.
class MarkingTranslator : public QTranslator
{
public:
    // A QTranslator without a loaded file calls itself empty, and installTranslator() would then
    // return false and send no LanguageChange event.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string means "no translation here", so Qt looks further and texts of other
        // contexts stay unmarked.
        if (qstrcmp(context, "MultipleClickersWarning") != 0)
            return QString();
        return QStringLiteral("<<%1>>").arg(QString::fromUtf8(sourceText));
    }
};

// Takes the place of the desktop's URL handling, so the test sees what would be opened and no real
// browser starts.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// The check started by setDisplayWin has given its result or was dropped.
bool checkEnded(MultipleClickersWarning &warning)
{
    return !warning.findChild<MultipleClickersCheck *>()->isChecking();
}

const QStringList allRows = {"iquillan|0000000A,0000000B|Week 2", "jdoe|0000000C,0000000D|Week 1",
                             "ppoe|00000011,00000012,00000013|Week 2"};
// Without jdoe, whose duplicates are in Week 1: these are the rows expected after a poll, when
// just the newest session counts.
const QStringList newestRows = {"iquillan|0000000A,0000000B|Week 2", "ppoe|00000011,00000012,00000013|Week 2"};

} // namespace

class TestMultipleClickersWarning : public QObject
{
    Q_OBJECT

private slots:
    void nothingFoundNeverShows_data();
    void nothingFoundNeverShows();
    void rowsShownUntilClosed_data();
    void rowsShownUntilClosed();
    void checkEndsOnALaterTurnOfTheEventLoop();
    void droppedCheckGivesNothing_data();
    void droppedCheckGivesNothing();
    void gradebookInstanceWaitsUntilClosed_data();
    void gradebookInstanceWaitsUntilClosed();
    void waitReturnsAtOnceWhenNothingCanEndIt_data();
    void waitReturnsAtOnceWhenNothingCanEndIt();
    void deletedWhileWaited();
    void supportLinkOpensSupportPage_data();
    void supportLinkOpensSupportPage();
    void languageChangeKeepsRows();
};

void TestMultipleClickersWarning::nothingFoundNeverShows_data()
{
    QTest::addColumn<int>("course");
    QTest::addColumn<uint>("initiator");
    QTest::addColumn<bool>("startPolling");
    // Duplicates are stored here, yet the toolbar without a poll must stay silent. The next row
    // has polled, but its duplicates lie in an older session.
    QTest::newRow("toolbar without a poll, duplicates stored") << int(Duplicates) << 0u << false;
    QTest::newRow("toolbar after a poll, older duplicates only") << int(OlderDuplicatesOnly) << 0u << true;
    QTest::newRow("main window, no sessions") << int(NoSessions) << 1u << false;
    QTest::newRow("gradebook hidden, no sessions") << int(NoSessions) << 2u << false;
    QTest::newRow("export, no sessions") << int(NoSessions) << 3u << false;
}

void TestMultipleClickersWarning::nothingFoundNeverShows()
{
    QFETCH(int, course);
    QFETCH(uint, initiator);
    QFETCH(bool, startPolling);
    Fixture f;
    QVERIFY(f.write(course));
    auto warning = f.makeWarning();
    // Counts shows as well, because isVisible() at the end would miss a window that flashed up and
    // was hidden again.
    ShowCounter shows(warning.get());
    SignalCounts signalCounts(warning.get());
    warning->setProperty("showInitiator", initiator);
    warning->setProperty("startPolling", startPolling);

    // setProperty() returns false for a name that is no declared property, so this also proves
    // that displayWin can be set by name.
    QVERIFY(warning->setProperty("displayWin", true));
    QTRY_VERIFY(checkEnded(*warning));
    // The initiator is told once even though nothing was shown, so that it can go on; for
    // initiator 3 the expected text is "0|0|0".
    QCOMPARE(signalCounts.text(), onceFor(int(initiator)));
    QCOMPARE(shows.shows, 0);
    QVERIFY(!warning->isVisible());
    QCOMPARE(warning->property("displayWin").toBool(), false);
    QVERIFY(tableRows(*warning).isEmpty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestMultipleClickersWarning::rowsShownUntilClosed_data()
{
    QTest::addColumn<int>("course");
    QTest::addColumn<uint>("initiator");
    QTest::addColumn<int>("way");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("toolbar after a poll, Close button") << int(Duplicates) << 0u << int(CloseButton) << newestRows;
    QTest::newRow("toolbar after a poll, title bar") << int(Duplicates) << 0u << int(TitleBar) << newestRows;
    QTest::newRow("main window, Escape") << int(Duplicates) << 1u << int(EscapeKey) << allRows;
    QTest::newRow("main window, title bar") << int(Duplicates) << 1u << int(TitleBar) << allRows;
    // The same course that stays silent for the toolbar must show its Week 1 row here, as
    // initiator 2 looks at older sessions too.
    QTest::newRow("gradebook hidden, Close button, older session")
        << int(OlderDuplicatesOnly) << 2u << int(CloseButton) << QStringList({"jdoe|0000000C,0000000D|Week 1"});
    QTest::newRow("gradebook hidden, Escape") << int(Duplicates) << 2u << int(EscapeKey) << allRows;
    QTest::newRow("report, Close button") << int(Duplicates) << 4u << int(CloseButton) << allRows;
}

void TestMultipleClickersWarning::rowsShownUntilClosed()
{
    QFETCH(int, course);
    QFETCH(uint, initiator);
    QFETCH(int, way);
    QFETCH(QStringList, rows);
    Fixture f;
    QVERIFY(f.write(course));
    auto warning = f.makeWarning();
    SignalCounts signalCounts(warning.get());
    warning->setShowInitiator(initiator);
    // Set for all rows, though the expected rows differ by it for initiator 0 alone, which gets
    // newestRows instead of allRows.
    warning->setStartPolling(true);

    warning->setDisplayWin(true);
    QTRY_VERIFY(warning->isVisible());
    QVERIFY(!warning->isModal());
    QVERIFY(warning->isDisplayWin());
    // While the window is open no signal has been sent; it comes with the closing below.
    QCOMPARE(signalCounts.text(), QStringLiteral("0|0|0"));
    QCOMPARE(tableRows(*warning), rows);
    QCOMPARE(headers(*warning), QStringList({"Student ID", "Clicker ID", "Session Name"}));
    auto *table = warning->findChild<QTableWidget *>("table");
    QCOMPARE(table->rowHeight(0), 30);
    QVERIFY(table->selectedItems().isEmpty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    closeBy(warning.get(), way);
    QVERIFY(!warning->isVisible());
    QCOMPARE(warning->isDisplayWin(), false);
    QCOMPARE(signalCounts.text(), onceFor(int(initiator)));
    // Hiding it afterwards gives nothing more.
    warning->setDisplayWin(false);
    QCOMPARE(signalCounts.text(), onceFor(int(initiator)));
}

void TestMultipleClickersWarning::checkEndsOnALaterTurnOfTheEventLoop()
{
    Fixture f;
    QVERIFY(f.write(Duplicates));
    auto warning = f.makeWarning();
    SignalCounts signalCounts(warning.get());
    warning->setShowInitiator(1);
    // Posted before the check starts: it runs before the check's end, while
    // the wait cursor is up and nothing is shown yet.
    QString seenByPostedCall;
    // Captures locals by reference, which holds because the QTRY below runs the event loop before
    // they go out of scope.
    QTimer::singleShot(0, warning.get(), [&] {
        seenByPostedCall = QStringLiteral("visible %1, cursor %2, %3")
                               .arg(warning->isVisible())
                               .arg(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : -1)
                               .arg(signalCounts.text());
    });
    warning->setDisplayWin(true);
    // Right after the setter returns neither window nor signal may be there, even if the check
    // itself is quick.
    QVERIFY(!warning->isVisible());
    QCOMPARE(signalCounts.text(), QStringLiteral("0|0|0"));
    QTRY_VERIFY(warning->isVisible());
    // The posted call found the window hidden, the wait cursor set and no signal sent; had no
    // cursor been set, the text would hold -1.
    QCOMPARE(seenByPostedCall, QStringLiteral("visible 0, cursor %1, 0|0|0").arg(int(Qt::WaitCursor)));
    QCOMPARE(tableRows(*warning), allRows);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(signalCounts.text(), QStringLiteral("0|0|0"));
}

namespace {
enum DropWay { Hidden, StartedAgain, Deleted, CheckedForADialog };
}

void TestMultipleClickersWarning::droppedCheckGivesNothing_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("counts"); // once every check's thread has ended
    QTest::newRow("hidden") << int(Hidden) << "0|0|0";
    // Only the newer check's initiator: the dropped one's result never comes.
    QTest::newRow("started again by the gradebook's close") << int(StartedAgain) << "0|0|1";
    QTest::newRow("deleted") << int(Deleted) << "0|0|0";
    QTest::newRow("asked by a dialog") << int(CheckedForADialog) << "0|0|0";
}

void TestMultipleClickersWarning::droppedCheckGivesNothing()
{
    QFETCH(int, way);
    QFETCH(QString, counts);
    Fixture f;
    // This course has rows for the initiators used here, so a dropped check that carried on would
    // show the window and be noticed.
    QVERIFY(f.write(OlderDuplicatesOnly));
    auto warning = f.makeWarning();
    SignalCounts signalCounts(warning.get());
    // The check belongs to the warning, so this pointer is not used after the "deleted" row resets
    // it.
    auto *check = warning->findChild<MultipleClickersCheck *>();
    warning->setShowInitiator(1);
    warning->setDisplayWin(true);
    // Makes sure the drop really happens in the middle of a check; one already finished would
    // prove nothing.
    QVERIFY(check->isChecking());
    switch (way) {
    case Hidden:
        warning->setDisplayWin(false);
        break;
    case StartedAgain:
        // Now without sessions: the newer check ends at once.
        for (const QString &name : QDir(f.course + QStringLiteral("/SessionData")).entryList({"L*.xml"}))
            QVERIFY(QFile::remove(f.course + QStringLiteral("/SessionData/") + name));
        warning->setShowInitiator(2);
        warning->setDisplayWin(true);
        break;
    case Deleted:
        warning.reset();
        break;
    case CheckedForADialog:
        warning->setShowInitiator(3);
        // The dialog's direct question still gets its answer, yet the running check is dropped and
        // no window may open for it.
        QVERIFY(warning->isMultipleClickersInSession());
        break;
    }
    if (warning) {
        // A dropped check's threads can outlive the drop. Only when they have ended is it certain
        // that no late result is still to come.
        QTRY_VERIFY(!check->hasWorkers());
        // The dropped check's last posted calls have been handled too.
        QCoreApplication::processEvents();
        QVERIFY(!warning->isVisible());
    }
    QCOMPARE(signalCounts.text(), counts);
    // Checked for the "deleted" row as well: a warning that goes away during a check must take its
    // wait cursor with it.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestMultipleClickersWarning::gradebookInstanceWaitsUntilClosed_data()
{
    QTest::addColumn<uint>("initiator");
    QTest::addColumn<int>("way");
    QTest::newRow("export, Close button") << 3u << int(CloseButton);
    QTest::newRow("report, title bar") << 4u << int(TitleBar);
    QTest::newRow("upload, Escape") << 5u << int(EscapeKey);
}

void TestMultipleClickersWarning::gradebookInstanceWaitsUntilClosed()
{
    QFETCH(uint, initiator);
    QFETCH(int, way);
    Fixture f;
    QVERIFY(f.write(Duplicates));
    QWidget gradebook;
    auto warning = f.makeWarning(&gradebook);
    SignalCounts signalCounts(warning.get());

    // What the export, report and upload dialogs do.
    warning->setShowInitiator(initiator);
    QVERIFY(warning->isMultipleClickersInSession());
    QVERIFY(warning->populateTable());
    // Window modality blocks the gradebook's window alone, unlike the check path above, where the
    // warning is not modal at all.
    warning->open();
    QCOMPARE(warning->windowModality(), Qt::WindowModal);
    QCOMPARE(tableRows(*warning), allRows);

    bool closedWhileWaiting = false;
    // Queued before the wait starts, so it can run only inside the wait's own event loop; the flag
    // checked below shows that the loop did turn.
    QTimer::singleShot(0, warning.get(), [&]() {
        closedWhileWaiting = true;
        closeBy(warning.get(), way);
    });
    QCOMPARE(warning->waitUntilClosed(), 0);
    QVERIFY(closedWhileWaiting);
    QVERIFY(!warning->isVisible());
    // Initiators 3 to 5 are dialogs that learn of the closing from waitUntilClosed() returning, so
    // none of the three signals is sent.
    QCOMPARE(signalCounts.text(), QStringLiteral("0|0|0"));
}

void TestMultipleClickersWarning::waitReturnsAtOnceWhenNothingCanEndIt_data()
{
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<bool>("shown");
    QTest::newRow("the state machine's instance") << false << true;
    QTest::newRow("the gradebook's instance, hidden") << true << false;
}

// Two cases must not block: a warning without a parent, even if shown, and one with a parent that
// is hidden. The call then gives -1 instead of the 0 of a real wait.
void TestMultipleClickersWarning::waitReturnsAtOnceWhenNothingCanEndIt()
{
    QFETCH(bool, withParent);
    QFETCH(bool, shown);
    Fixture f;
    QVERIFY(f.write(Duplicates));
    QWidget gradebook;
    auto warning = f.makeWarning(withParent ? &gradebook : nullptr);
    warning->setShowInitiator(1);
    QVERIFY(warning->isMultipleClickersInSession());
    warning->populateTable();
    if (shown)
        warning->show();
    bool loopRan = false;
    QTimer::singleShot(0, warning.get(), [&]() { loopRan = true; });
    QCOMPARE(warning->waitUntilClosed(), -1);
    // The timer was due at once, so if it has not fired, no event loop was run at all.
    QVERIFY(!loopRan);
    QCOMPARE(warning->isVisible(), shown);
}

void TestMultipleClickersWarning::deletedWhileWaited()
{
    Fixture f;
    QVERIFY(f.write(Duplicates));
    QWidget gradebook;
    auto warning = f.makeWarning(&gradebook);
    warning->setShowInitiator(3);
    QVERIFY(warning->isMultipleClickersInSession());
    warning->populateTable();
    warning->open();

    // A second wait while one runs returns at once; then the gradebook drops the window.
    int nestedResult = 0;
    // Ownership leaves the smart pointer because the posted call deletes the window; otherwise it
    // would be deleted twice.
    MultipleClickersWarning *raw = warning.release();
    // The context object is the gradebook and not the warning, since the warning is destroyed
    // inside this very call.
    QTimer::singleShot(0, &gradebook, [&]() {
        nestedResult = raw->waitUntilClosed();
        delete raw;
    });
    // The window dies while its own method is still on the stack. The wait must nevertheless come
    // back, with 0, without touching the deleted object.
    QCOMPARE(raw->waitUntilClosed(), 0);
    QCOMPARE(nestedResult, -1);
    QVERIFY(gradebook.findChildren<MultipleClickersWarning *>().isEmpty());
}

// Targets the label might report. None of them may be opened, as the address comes from the
// warning and not from the link.
void TestMultipleClickersWarning::supportLinkOpensSupportPage_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("another site") << "https://elsewhere.example/help";
    QTest::newRow("script") << "javascript:alert(1)";
    QTest::newRow("local file") << "file:///etc/passwd";
    QTest::newRow("empty") << "";
}

void TestMultipleClickersWarning::supportLinkOpensSupportPage()
{
    QFETCH(QString, target);
    Fixture f;
    auto warning = f.makeWarning();
    const QString address = warning->supportPageAddress();
    QCOMPARE(address, f.variables->getWebSiteUrl() + QStringLiteral("/Response-Technology-Support"));
    auto *label = warning->findChild<QLabel *>("hyperlinkLabel");
    QVERIFY(label->text().contains(QStringLiteral("href=\"%1\"").arg(address)));

    UrlRecorder recorder;
    const QString scheme = QUrl(address).scheme();
    // The script and file schemes are caught too, so a target passed on by mistake would land in
    // the recorder and not on the desktop.
    const QStringList schemes = {scheme, "javascript", "file"};
    for (const QString &s : schemes)
        QDesktopServices::setUrlHandler(s, &recorder, "open");
    emit label->linkActivated(target);
    for (const QString &s : schemes)
        QDesktopServices::unsetUrlHandler(s);
    // Exactly one address, the support page, whichever target was reported.
    QCOMPARE(recorder.opened, QList<QUrl>({QUrl(address)}));
}

void TestMultipleClickersWarning::languageChangeKeepsRows()
{
    Fixture f;
    QVERIFY(f.write(Duplicates));
    auto warning = f.makeWarning();
    warning->setShowInitiator(1);
    warning->setDisplayWin(true);
    QTRY_VERIFY(warning->isVisible());
    auto label = [&](const char *name) { return warning->findChild<QLabel *>(name); };

    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The LanguageChange event is posted, not sent directly, so the new title shows up only after
    // the event loop has turned.
    QTRY_COMPARE(warning->windowTitle(), QStringLiteral("<<Duplicate Clicker Warning>>"));
    QVERIFY(label("warning")->text().startsWith(QStringLiteral("<<Warning! The student(s)")));
    QVERIFY(label("info")->text().startsWith(QStringLiteral("<<Often, this occurs")));
    QVERIFY(label("hyperlinkLabel")->text().startsWith(QStringLiteral("<<If you have questions")));
    QCOMPARE(headers(*warning), QStringList({"<<Student ID>>", "<<Clicker ID>>", "<<Session Name>>"}));
    // The rows are data and not texts to translate, so they carry no marks and must survive the
    // rebuilding of the headers.
    QCOMPARE(tableRows(*warning), allRows);
    QVERIFY(warning->isVisible());

    QCoreApplication::removeTranslator(&translator);
    QTRY_COMPARE(warning->windowTitle(), QStringLiteral("Duplicate Clicker Warning"));
    QCOMPARE(headers(*warning), QStringList({"Student ID", "Clicker ID", "Session Name"}));
    QCOMPARE(tableRows(*warning), allRows);
}

QTEST_MAIN(TestMultipleClickersWarning)
#include "tst_multipleclickerswarning.moc"
