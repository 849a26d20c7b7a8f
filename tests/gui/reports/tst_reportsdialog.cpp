/*
 * Drives the report settings dialog and its runs end to end, through real clicks on a gradebook
 * course built on disk for the test. A timer-based driver performs queued steps on whichever modal
 * dialog is active, because the call that opens the settings does not return until they have
 * closed. Folder choice, the offer to open a report and the archive clock are replaced through
 * static hooks on the dialog class, and these have to be put back before the objects they capture
 * go away. Tests queue their steps, open the window, and then check the files left on disk, the
 * message boxes seen and the session entries the run recorded.
 */
#include "gui/dialogs/multipleclickerswarning.h"
#include "gui/gradebook/gradebookfixture.h"
#include "gui/lms/listsessions.h"
#include "gui/reports/progress.h"
#include "gui/reports/reports.h"
#include "messageboxanswerer.h"
#include "model/remoteidfilehandler.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/reports/myreport.h"
#include "ui_reports.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <type_traits>

using tallomir::test::GradebookFixture;
using tallomir::test::MessageBoxAnswerer;

namespace {

// The order of these names fixes the digit positions in states(): the first group follows
// kindBoxes, so its fourth digit is Question Detail, and the group after the space follows
// infoBoxes. Reordering either array changes the meaning of the expected strings in the tests.
const char *const kindBoxes[] = {"overallSummary", "sessionSummary", "studentSummary", "questionDetail"};
const char *const infoBoxes[] = {"studentName", "studentID", "clickerID"};

// Runs one step for each modal dialog other than a message box that becomes
// active, in order. A step made with on<Dialog>() waits for a dialog of that
// class, also one that was active before (a dialog that a nested one left
// open); a plain step waits for a dialog it has not handled yet.
class ModalDriver : public QObject
{
public:
    using Action = std::function<void(QWidget *)>;
    // A null kind marks a plain step, which takes the next dialog that differs from the last one
    // handled. A set kind waits for that class and ignores what was handled last.
    struct Step
    {
        // Implicit, so a lambda can be streamed straight into steps. It is a template because
        // going from lambda to Action to Step would need two user-defined conversions, which C++
        // does not chain implicitly. The constraint keeps Step itself out, so copies use the
        // ordinary copy constructor.
        template <typename F, typename = std::enable_if_t<!std::is_same<std::decay_t<F>, Step>::value>>
        Step(F act) : act(std::move(act))
        {}
        Step(const QMetaObject *kind, Action act) : kind(kind), act(std::move(act)) {}
        const QMetaObject *kind = nullptr;
        Action act;
    };
    // Polling works here because a modal dialog's own event loop still delivers timer events,
    // while the test function that opened the dialog is blocked.
    ModalDriver()
    {
        // At most one step is dispatched per tick. Message boxes are passed over, since
        // MessageBoxAnswerer deals with them, and an empty queue leaves the active dialog alone.
        connect(&timer, &QTimer::timeout, this, [this] {
            // Forgetting a hidden dialog lets the same object count as new when it is opened
            // again, as the settings dialog is in openingDefaultsAndCancel().
            if (last && !last->isVisible())
                last = nullptr;
            QWidget *w = QApplication::activeModalWidget();
            if (!w || qobject_cast<QMessageBox *>(w) || steps.isEmpty() || pending)
                return;
            // This is a reference into the list, so it must not be used after takeFirst() below
            // has removed the element. The action is therefore moved out into its own variable.
            const Step &next = steps.first();
            // QMetaObject::cast() gives null when the widget is not of that class or derived from
            // it, so a typed step stays queued until its dialog becomes active.
            if (next.kind ? !next.kind->cast(w) : w == last)
                return;
            last = w;
            // Run outside this timer's handler: a step that opens a nested
            // modal dialog must let the timer fire again for it.
            Action act = steps.takeFirst().act;
            // Blocks further ticks between taking a step and running it; otherwise a second step
            // could be queued for the same dialog before the first has acted. It is cleared before
            // the action starts, so steps for nested dialogs can run while this one is still on
            // the stack.
            pending = true;
            // The dialog may be destroyed before the queued call runs or during the action, so it
            // is tracked by a guarded pointer and tested both times.
            QPointer<QWidget> target = w;
            QTimer::singleShot(0, this, [this, act, target] {
                pending = false;
                if (!target)
                    return;
                act(target);
                // A dialog closed by its step may be reopened before the next tick sees it hidden.
                // Clearing last here as well keeps the next plain step from waiting on a dialog it
                // takes for one already handled.
                if (target && !target->isVisible())
                    last = nullptr;
            });
        });
        timer.start(20);
    }
    // Queue the steps before opening the dialog, and make sure they end with it closed or with a
    // run that closes it. With the queue empty nothing more is pressed, and the opening call would
    // not return.
    QList<Step> steps;

private:
    QTimer timer;
    QPointer<QWidget> last;
    bool pending = false;
};

// The action is passed on unchanged; the class's static meta object, which has static storage, is
// what the driver compares with, so Dialog needs Q_OBJECT of its own to be told apart from its
// base class.
template <typename Dialog>
ModalDriver::Step on(ModalDriver::Action act)
{
    return ModalDriver::Step(&Dialog::staticMetaObject, std::move(act));
}

// The lookup is by object name, and callers use the result without a null check, so the name has
// to be that of a button in the dialog.
QAbstractButton *widget(QWidget *dialog, const char *name)
{
    return dialog->findChild<QAbstractButton *>(QLatin1String(name));
}

// Found by its standard role and not by its text, because the settings dialog labels this button
// "Next". It serves the session picker too, whose button box has the same object name.
QPushButton *okButton(QWidget *dialog)
{
    return dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
}

// The check states of the six summary and student boxes and Question Detail, as "1"/"0".
QString states(QWidget *dialog)
{
    // With Overall Summary and Student Name ticked this gives "1000 100"; after a click on
    // Question Detail it gives "0001 100".
    QString out;
    for (const char *name : kindBoxes)
        out += widget(dialog, name)->isChecked() ? '1' : '0';
    out += ' ';
    for (const char *name : infoBoxes)
        out += widget(dialog, name)->isChecked() ? '1' : '0';
    return out;
}

// Which of the three summaries and two format buttons are enabled.
QString enabled(QWidget *dialog)
{
    // The digits follow the list below: three summaries, then Excel and HTML. "11111" is the
    // normal state and "00000" the one while Question Detail is ticked.
    QString out;
    for (const char *name :
         {"overallSummary", "sessionSummary", "studentSummary", "excelRadioButton", "htmlRadioButton"})
        out += widget(dialog, name)->isEnabled() ? '1' : '0';
    return out;
}

// Sessions by index, newest first: 0 "Session 3", 1 "Session 2", 2 "Session 1".
void writeCourse(GradebookFixture &f)
{
    using sessionfixture::Vote;
    // The session document comes with an empty ssnn attribute, and the name is put in by text
    // replacement. If the fixture stopped writing that attribute exactly so, the replacement would
    // match nothing and the sessions would keep no name.
    auto named = [](const char *name, QVector<Vote> votes) {
        QByteArray xml = sessionfixture::sessionXml(1, {votes});
        return xml.replace("ssnn=\"\"", QByteArray("ssnn=\"") + name + "\"");
    };
    // The higher the number in the file name, the lower the session's index. longSessionName()
    // relies on this too: its L1709281000 is higher than these three and so takes index 0.
    f.write(QStringLiteral("SessionData/L1709211000.xml"), named("Session 3", {Vote{"#0000000A", "A", ""}}));
    f.write(QStringLiteral("SessionData/L1709191000.xml"), named("Session 2", {Vote{"#0000000A", "B", ""}}));
    f.write(QStringLiteral("SessionData/L1709141000.xml"), named("Session 1", {Vote{"#0000000C", "A", ""}}));
    f.write(QStringLiteral("roster.txt"), "Adams, Ann, s1\r\nBrown, Bob, s2\r\n");
}

struct Opened
{
    // Declared first so that it is destroyed last. The Reports object is a child of the fixture's
    // window and also held by a unique_ptr; it has to be deleted before the window, or the window
    // would delete it as a child and the pointer would delete it again.
    GradebookFixture f;
    std::unique_ptr<Reports> reports;
    QStringList chooserCalls;
    QString folderAnswer;
    Reports::FolderChooser previous;

    Opened()
    {
        writeCourse(f);
        GradebookWindow *w = f.makeWindow();
        w->loadTableData();
        reports = std::make_unique<Reports>(f.settings.get(), f.variables.get(), nullptr, w);
        // Each call is logged as "caption|start folder", so a test can check both how often the
        // user was asked and with what. Until destination() or the test sets folderAnswer, the
        // answer is a null string, which validation() uses as a cancelled folder dialog.
        previous = Reports::setFolderChooser([this](QWidget *, const QString &caption, const QString &start) {
            chooserCalls << caption + QLatin1Char('|') + start;
            return folderAnswer;
        });
    }
    // The chooser is static and its lambda captures this object, so leaving it in place would let
    // a later test call into a destroyed Opened.
    ~Opened() { Reports::setFolderChooser(previous); }
    // The folder the chooser answers, made in the fixture's work folder.
    void destination(const char *name)
    {
        folderAnswer = f.work.filePath(QLatin1String(name));
        QDir().mkpath(folderAnswer);
    }
};

} // namespace

// Qt Test runs the private slots in declaration order and calls a test once for each row of the
// slot with the same name and the _data suffix. Each test builds its own course, so none depends
// on the files of another.
class TestReportsDialog : public QObject
{
    Q_OBJECT
private slots:
    void freshForm();
    void dialogWindow();
    void questionDetailExclusivity_data();
    void questionDetailExclusivity();
    void openingDefaultsAndCancel();
    void validation_data();
    void validation();
    void progressMaximum_data();
    void progressMaximum();
    void studentSteps();
    void overallRunArchivesAndOffers();
    void sessionRunByIndex();
    void failingBuilderOffersNothing();
    void pickerCancelThenTick();
    void duplicateWarningBeforeOpening_data();
    void duplicateWarningBeforeOpening();
    void longSessionName_data();
    void longSessionName();
    void archiveNameCollision();
    void questionDetailOnlyRun();
    void stopDuringDataDocuments();
    void studentAndOverallReports_data();
    void studentAndOverallReports();
    void refreshDuringRunRunsAfterwards();
};

// The bare form before any window touches it.
void TestReportsDialog::freshForm()
{
    QDialog window;
    Ui_Reports form;
    form.setupUi(&window);
    QCOMPARE(window.objectName(), QStringLiteral("Reports"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Report Settings"));
    // This covers the button box as well. Since nothing is ticked here, the opening choices of
    // Overall Summary, Student Name and Excel come from the Reports class and not from the form.
    for (QAbstractButton *b : window.findChildren<QAbstractButton *>()) {
        QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    }
    QCOMPARE(form.questionNote->text(), QStringLiteral(" (only available in CSV format)"));
    QCOMPARE(form.unselectAll->text(), QStringLiteral("Deselect"));
    QCOMPARE(form.formatButtonGroup->buttons().size(), 2);

    // Tab order.
    QStringList order;
    // The walk follows the focus chain and skips widgets that Tab does not stop at, such as
    // labels. The chain is circular, so the inner loop always finds a next stop. Ten stops are
    // compared; Question Detail is not among them.
    QWidget *w = form.overallSummary;
    for (int i = 0; i < 10; ++i, w = w->nextInFocusChain()) {
        while (!(w->focusPolicy() & Qt::TabFocus))
            w = w->nextInFocusChain();
        order << w->objectName();
    }
    QCOMPARE(order, (QStringList{"overallSummary", "sessionSummary", "studentSummary", "studentName", "studentID",
                                 "clickerID", "excelRadioButton", "htmlRadioButton", "selectAll", "unselectAll"}));

    // The radio buttons exclude each other; clicking the checked one keeps it.
    form.excelRadioButton->click();
    form.htmlRadioButton->click();
    form.htmlRadioButton->click();
    QVERIFY(!form.excelRadioButton->isChecked());
    QVERIFY(form.htmlRadioButton->isChecked());

    // OK does not close the window by itself; Cancel rejects it.
    window.show();
    // Because the form leaves OK unconnected to accept(), the dialog class can check the choices
    // first and stay open when it refuses them, which validation() depends on.
    form.buttonBox->button(QDialogButtonBox::Ok)->click();
    QVERIFY(window.isVisible());
    form.buttonBox->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Rejected));
}

void TestReportsDialog::dialogWindow()
{
    Opened o;
    Reports *r = o.reports.get();
    QCOMPARE(r->parentWidget(), o.f.window.get());
    QVERIFY(!(r->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(okButton(r)->text(), QStringLiteral("Next"));
    QVERIFY(widget(r, "excelRadioButton")->isChecked());
    auto *form = r->findChild<QLabel *>(QStringLiteral("questionNote"));
    QCOMPARE(form->font().pointSize(), widget(r, "questionDetail")->font().pointSize() - 1);

    r->show();
    QVERIFY(QTest::qWaitForWindowExposed(r));
    // Compared only once the window is exposed, when its layout has been applied. Equal minimum
    // and maximum sizes mean the user cannot resize it.
    QCOMPARE(r->size(), r->sizeHint());
    QCOMPARE(r->minimumSize(), r->maximumSize());

    widget(r, "questionDetail")->click();
    widget(r, "clickerID")->click();
    const QString before = states(r);
    const QString enabledBefore = enabled(r);
    // sendEvent() delivers the change at once, so its result can be checked on the next statement.
    // Retranslation sets texts anew; the three labels must still end up blank, and ticks and
    // greyed buttons must survive it.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(r, &change);
    for (const char *name : {"label_2", "label_4", "label_5"})
        QVERIFY(r->findChild<QLabel *>(QLatin1String(name))->text().isEmpty());
    QCOMPARE(r->windowTitle(), QStringLiteral("Report Settings"));
    QCOMPARE(states(r), before);
    QCOMPARE(enabled(r), enabledBefore);
    r->hide();
}

void TestReportsDialog::questionDetailExclusivity_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");
    // Question Detail is ticked when each of these buttons is pressed. Select All swaps it for the
    // three summaries and ticks the student boxes; unticking it does not bring back the summaries
    // it cleared, so "0001 100" becomes "0000 100".
    QTest::newRow("select all") << "selectAll"
                                << "1110 111";
    QTest::newRow("deselect") << "unselectAll"
                              << "0000 000";
    // Cancel goes back to the opening's choices: Overall and Name.
    QTest::newRow("cancel") << "cancel"
                            << "1000 100";
    QTest::newRow("untick") << "questionDetail"
                            << "0000 100";
}

void TestReportsDialog::questionDetailExclusivity()
{
    QFETCH(QString, button);
    QFETCH(QString, expected);
    Opened o;
    Reports *r = o.reports.get();
    QString ticked, greyed, after, enabledAfter;
    ModalDriver driver;
    // The opening gives "1000 100", Session Summary makes it "1100 100", and Question Detail then
    // clears the summaries for "0001 100" and greys the summaries and formats. The student boxes
    // keep their ticks.
    driver.steps << [&](QWidget *w) {
        widget(w, "sessionSummary")->click();
        widget(w, "questionDetail")->click();
        ticked = states(w);
        greyed = enabled(w);
        if (button == QLatin1String("cancel")) {
            w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        } else {
            widget(w, qPrintable(button))->click();
            after = states(w);
            enabledAfter = enabled(w);
            w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        }
    };
    r->displayReportsWindow();
    QCOMPARE(ticked, QStringLiteral("0001 100"));
    QCOMPARE(greyed, QStringLiteral("00000"));
    // Cancel closes the dialog, so its effect is read from the hidden dialog once the opening call
    // has returned; the other buttons were read while it was still open.
    if (button == QLatin1String("cancel")) {
        after = states(r);
        enabledAfter = enabled(r);
    }
    QCOMPARE(after, expected);
    QCOMPARE(enabledAfter, QStringLiteral("11111"));
}

// Each opening starts from Overall Summary, Student Name and Excel, whatever
// the last opening left.
void TestReportsDialog::openingDefaultsAndCancel()
{
    Opened o;
    Reports *r = o.reports.get();
    QStringList opened;
    QList<bool> excel;
    ModalDriver driver;
    // Leaves the dialog as far from the defaults as it can, with Select All and HTML, and closes
    // it without Next, so the second opening shows whether anything was carried over.
    driver.steps << [&](QWidget *w) {
        opened << states(w);
        excel << widget(w, "excelRadioButton")->isChecked();
        widget(w, "selectAll")->click();
        widget(w, "htmlRadioButton")->click();
        w->close();
    };
    r->displayReportsWindow();
    // format() follows the radio button even though the dialog was closed without Next: 1 after
    // HTML was clicked, and 0 below once the second opening has put Excel back.
    QCOMPARE(r->format(), 1);
    driver.steps << [&](QWidget *w) {
        opened << states(w);
        excel << widget(w, "excelRadioButton")->isChecked();
        QTest::keyClick(w, Qt::Key_Escape);
    };
    r->displayReportsWindow();
    QCOMPARE(opened, (QStringList{"1000 100", "1000 100"}));
    QCOMPARE(excel, (QList<bool>{true, true}));
    QCOMPARE(r->format(), 0);
}

void TestReportsDialog::validation_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("info");
    // The rules behind these rows: at least one report kind is required, and Student Summary and
    // Question Detail also need one student box ticked. Overall Summary is accepted without
    // student information. The info column is compared only for accepted rows.
    QTest::newRow("no kind") << QStringList{"studentName"} << true << "";
    QTest::newRow("student summary, no info") << QStringList{"studentSummary"} << true << "";
    QTest::newRow("question detail, no info") << QStringList{"questionDetail"} << true << "";
    QTest::newRow("overall alone, no info") << QStringList{"overallSummary"} << false << "";
    // The info string lists the ticked fields in the order name, id, clicker, each followed by a
    // comma and a space, so the last entry has that ending too.
    QTest::newRow("student summary, id and clicker")
        << QStringList{"studentSummary", "studentID", "clickerID"} << false << "@StudentId, @RemoteId, ";
    QTest::newRow("all info") << QStringList{"overallSummary", "studentName", "studentID", "clickerID"} << false
                              << "@name, @StudentId, @RemoteId, ";
}

// A refused choice leaves the dialog open with its boxes; an accepted one
// goes on to the folder dialog, whose Cancel also leaves the dialog open.
void TestReportsDialog::validation()
{
    QFETCH(QStringList, ticked);
    QFETCH(bool, refused);
    QFETCH(QString, info);
    Opened o;
    Reports *r = o.reports.get();
    MessageBoxAnswerer boxes;
    bool openAfterNext = false;
    QString statesBefore, statesAfter;
    ModalDriver driver;
    driver.steps << [&](QWidget *w) {
        widget(w, "unselectAll")->click();
        for (const QString &name : ticked)
            widget(w, qPrintable(name))->click();
        statesBefore = states(w);
        // click() returns after the refusal's message box has been answered or the folder chooser
        // has given its null answer, so the next two statements see the dialog as the user would
        // find it.
        okButton(w)->click();
        openAfterNext = w->isVisible();
        statesAfter = states(w);
        w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    };
    r->displayReportsWindow();
    QVERIFY(openAfterNext);
    QCOMPARE(statesAfter, statesBefore);
    QCOMPARE(boxes.count(), refused ? 1 : 0);
    QCOMPARE(o.chooserCalls.size(), refused ? 0 : 1);
    if (refused) {
        QCOMPARE(boxes.seen().at(0).windowTitle, QStringLiteral("Report Settings"));
        QCOMPARE(boxes.seen().at(0).text,
                 QStringLiteral("Please select student information and a report type. Then try again."));
        QCOMPARE(boxes.seen().at(0).icon, QMessageBox::Information);
        QVERIFY(boxes.seen().at(0).hadParent);
    } else {
        const QString reports = o.f.course + QStringLiteral("/Reports");
        QCOMPARE(o.chooserCalls.at(0), QStringLiteral("Select Destination Folder for Report File(s)|") + reports);
        // No report has been written at this point, so the CSV folder is made before the folder
        // question is settled.
        QVERIFY(QDir(reports + QStringLiteral("/CSV")).exists());
        QCOMPARE(r->getStudentInfoString(), info);
    }
}

void TestReportsDialog::progressMaximum_data()
{
    QTest::addColumn<bool>("session");
    QTest::addColumn<bool>("student");
    QTest::addColumn<bool>("overall");
    QTest::addColumn<int>("expected");
    // For these counts Session contributes 290, Student 6 and Overall 5: 290 + 6 = 296, and 296 +
    // 5 = 301. Overall's 5 counts only beside another kind, so it gives 0 alone but 6 + 5 = 11
    // with Student.
    QTest::newRow("session") << true << false << false << 290;
    QTest::newRow("session, student") << true << true << false << 296;
    QTest::newRow("session, student, overall") << true << true << true << 301;
    QTest::newRow("overall alone counts nothing") << false << false << true << 0;
    QTest::newRow("student, overall") << false << true << true << 11;
}

// Student steps 2, five course sessions holding 40 questions.
void TestReportsDialog::progressMaximum()
{
    QFETCH(bool, session);
    QFETCH(bool, student);
    QFETCH(bool, overall);
    QFETCH(int, expected);
    QCOMPARE(Reports::progressMaximum(session, student, overall, 2, 5, 40), expected);
}

void TestReportsDialog::studentSteps()
{
    // The same counts give 3 with the flag set and 0 without it, and zero counts give 0 even with
    // the flag set.
    QCOMPARE(Reports::studentStepsFor(4, 3, 25, true), 3);
    QCOMPARE(Reports::studentStepsFor(4, 3, 25, false), 0);
    QCOMPARE(Reports::studentStepsFor(0, 0, 9, true), 0);
}

namespace {

// QDesktopServices calls its handler by slot name on a QObject, so open() has to be a slot known
// to the meta-object system; a plain callback would not do.
struct UrlCatcher : QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

// Answers the open-file dialog of a run and counts its offers.
struct Offers
{
    QStringList filters;
    QString answer;
    // Runs inside the chooser, while the report run is still going on, so a test can act on the
    // gradebook or look at it in the middle of a run.
    std::function<void()> whileOffered;
    Reports::OpenFileChooser previous;
    Offers()
    {
        // As with the folder chooser, the hook is static and the lambda captures this object; the
        // destructor puts the former chooser back.
        previous =
            Reports::setOpenFileChooser([this](QWidget *, const QString &, const QString &, const QString &filter) {
                filters << filter;
                if (whileOffered)
                    whileOffered();
                return answer;
            });
    }
    ~Offers() { Reports::setOpenFileChooser(previous); }
};

// Ticks the picker's rows with these titles, then presses its Next.
void pickSessions(QWidget *picker, const QStringList &titles)
{
    // Rows are matched by the title in their first column, so the picker's sort order does not
    // matter. A title that is not in the table is passed over without notice.
    auto *table = picker->findChild<QTableWidget *>(QStringLiteral("table"));
    for (int row = 0; row < table->rowCount(); ++row) {
        if (titles.contains(table->item(row, 0)->text()))
            table->item(row, 0)->setCheckState(Qt::Checked);
    }
    okButton(picker)->click();
}

QStringList filesIn(const QString &folder, const QString &pattern)
{
    // Gives bare file names sorted by name. A folder that does not exist also gives an empty list,
    // so an empty result does not prove the folder is there.
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}

} // namespace

// Overall Summary alone: the workbook lands in the destination, every data
// document there (an old one too) moves into the archive with its time
// stamp, and the offered file reaches the desktop as a local URL. The
// gradebook stays busy throughout.
void TestReportsDialog::overallRunArchivesAndOffers()
{
    Opened o;
    Reports *r = o.reports.get();
    MessageBoxAnswerer boxes;
    // The # would start a fragment if the path were parsed as URL text. The comparison with
    // QUrl::fromLocalFile() below therefore fails unless the path is converted as a local file.
    o.destination("out #1");
    QVERIFY(tallomir::test::writeAll(o.folderAnswer + QStringLiteral("/Session_Report_A.xml"), "<a/>"));
    const QString workbook = o.folderAnswer + QStringLiteral("/Overall_Summary_Report.xlsx");
    QStringList offers;
    bool busyWhileOffered = false;
    auto previous = Reports::setOpenFileChooser(
        [&](QWidget *, const QString &caption, const QString &start, const QString &filter) {
            offers << caption << start << filter;
            busyWhileOffered = o.f.window->isBusy();
            return workbook;
        });
    UrlCatcher catcher;
    // Takes over the file scheme, so opening the report calls the catcher and starts no program on
    // the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    ModalDriver driver;
    driver.steps << [&](QWidget *w) { okButton(w)->click(); };
    r->displayReportsWindow();
    // Both hooks are undone before the first check, because a failing QCOMPARE or QVERIFY returns
    // from the function at once and would leave them pointing at dead locals.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    Reports::setOpenFileChooser(previous);

    QCOMPARE(boxes.count(), 0);
    QVERIFY(QFileInfo(workbook).size() > 0);
    QCOMPARE(offers, (QStringList{"Report File(s)", o.folderAnswer, "Report Files (*.xlsx)"}));
    QVERIFY(busyWhileOffered);
    QVERIFY(!o.f.window->isBusy());
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(workbook)});
    QVERIFY(QDir(o.folderAnswer).entryList({"*.xml"}, QDir::Files).isEmpty());
    QStringList archived = QDir(o.folderAnswer + QStringLiteral("/xmlDataArchive")).entryList(QDir::Files, QDir::Name);
    QCOMPARE(archived.size(), 2);
    // The stamp is month, day, year, hour, minute and second, put between the base name and the
    // suffix: Session_Report_A.xml becomes, for instance,
    // Session_Report_A_12_31_2017_14_05_09.xml.
    const QRegularExpression stamp(QStringLiteral("^(Overall_Summary_Report|Session_Report_A)"
                                                  "_\\d\\d_\\d\\d_\\d{4}_\\d\\d_\\d\\d_\\d\\d\\.xml$"));
    for (const QString &name : archived)
        QVERIFY2(stamp.match(name).hasMatch(), qPrintable(name));
    // Three course sessions, no session report: one empty entry each.
    QCOMPARE(r->lastSessionReports().size(), 3);
    QVERIFY(r->lastSessionReports().at(2).reportFileName.isEmpty());
}

// Sessions ticked in the picker, its rows sorted by date, reach the run by
// their indexes; HTML session reports land in the destination.
void TestReportsDialog::sessionRunByIndex()
{
    Opened o;
    Reports *r = o.reports.get();
    MessageBoxAnswerer boxes;
    o.destination("html");
    Offers offers;
    ModalDriver driver;
    driver.steps << [&](QWidget *w) {
        widget(w, "unselectAll")->click();
        widget(w, "sessionSummary")->click();
        widget(w, "clickerID")->click();
        widget(w, "htmlRadioButton")->click();
        okButton(w)->click();
    };
    driver.steps << [&](QWidget *w) {
        auto *table = w->findChild<QTableWidget *>(QStringLiteral("table"));
        // Oldest first puts Session 1 (index 2) in row 0 and Session 3 (index 0) in row 2. The
        // recorded entries are expected in index order, 0 then 2, and not in the order of the
        // rows.
        table->sortItems(1, Qt::AscendingOrder);
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0)->text() != QLatin1String("Session 2"))
                table->item(row, 0)->setCheckState(Qt::Checked);
        }
        okButton(w)->click();
    };
    r->displayReportsWindow();

    QCOMPARE(boxes.count(), 0);
    QCOMPARE(offers.filters.size(), 1);
    QList<int> indexes;
    for (const SessionReportEntry &e : r->lastSessionReports()) {
        indexes << e.sessionIndex;
        QVERIFY2(e.reportFileName.endsWith(QLatin1String(".htm")), qPrintable(e.reportFileName));
        QVERIFY2(QFileInfo::exists(o.folderAnswer + QLatin1Char('/') + e.reportFileName), qPrintable(e.reportFileName));
        QVERIFY(QFileInfo::exists(o.folderAnswer + QStringLiteral("/xmlDataArchive")));
    }
    QCOMPARE(indexes, (QList<int>{0, 2}));
}

// A session report whose template archive is missing: its builder's error
// is shown and nothing is offered, though the overall report was built.
void TestReportsDialog::failingBuilderOffersNothing()
{
    Opened o;
    Reports *r = o.reports.get();
    MessageBoxAnswerer boxes;
    o.destination("failing");
    const QString kind = QStringLiteral("sessionSummary.xlsx");
    // reportParameters is shared by the whole program, so the real path is kept and put back right
    // after the run, ahead of the checks, which may return early.
    const QString archive = MyReport::reportParameters.value(kind);
    MyReport::reportParameters.insert(kind, QStringLiteral(":/Reports/Excel/missing.zip"));
    Offers offers;
    ModalDriver driver;
    driver.steps << [&](QWidget *w) {
        // Overall Summary stays ticked from the opening defaults, so this run has one report that
        // can be built and one that cannot.
        widget(w, "sessionSummary")->click();
        okButton(w)->click();
    };
    driver.steps << [&](QWidget *w) {
        auto *table = w->findChild<QTableWidget *>(QStringLiteral("table"));
        table->item(0, 0)->setCheckState(Qt::Checked);
        okButton(w)->click();
    };
    r->displayReportsWindow();
    MyReport::reportParameters.insert(kind, archive);

    QCOMPARE(offers.filters.size(), 0);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen().at(0).text, QStringLiteral("Excel Report Error"));
    QVERIFY2(
        boxes.seen().at(0).informativeText.startsWith(QLatin1String("Error: createExcelReport(-21)\nerror(-21)\n")),
        qPrintable(boxes.seen().at(0).informativeText));
    QVERIFY(QFileInfo::exists(o.folderAnswer + QStringLiteral("/Overall_Summary_Report.xlsx")));
}

// The picker's Next with nothing ticked is answered by the picker; its
// Cancel leaves the settings open without asking for a folder; Next again
// and a ticked session go on to the run.
void TestReportsDialog::pickerCancelThenTick()
{
    Opened o;
    Reports *r = o.reports.get();
    MessageBoxAnswerer boxes;
    o.destination("picked");
    Offers offers;
    // Starts at -1 so that 0 proves two things: the third step did run, and no folder had been
    // asked for by then.
    int foldersAfterCancel = -1;
    ModalDriver driver;
    // Typed steps are needed because the settings dialog becomes active again when the picker
    // closes. The click on Next here is still on the stack while the picker's step runs, and it
    // returns only when the picker has gone.
    driver.steps << on<Reports>([&](QWidget *w) {
        widget(w, "sessionSummary")->click();
        okButton(w)->click();
    }) << on<ListSessions>([&](QWidget *w) {
        okButton(w)->click();
        w->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Cancel)->click();
    }) << on<Reports>([&](QWidget *w) {
        foldersAfterCancel = o.chooserCalls.size();
        okButton(w)->click();
    }) << on<ListSessions>([&](QWidget *w) { pickSessions(w, {"Session 1"}); });
    r->displayReportsWindow();

    QCOMPARE(foldersAfterCancel, 0);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen().at(0).text, QStringLiteral("No session selected to report"));
    QCOMPARE(o.chooserCalls.size(), 1);
    QCOMPARE(r->lastSessionReports().size(), 1);
    // Session 1 is the oldest of the three, hence index 2.
    QCOMPARE(r->lastSessionReports().at(0).sessionIndex, 2);
    QVERIFY(QFileInfo::exists(o.folderAnswer + QLatin1Char('/') + r->lastSessionReports().at(0).reportFileName));
    QCOMPARE(offers.filters.size(), 1);
}

void TestReportsDialog::duplicateWarningBeforeOpening_data()
{
    QTest::addColumn<bool>("duplicates");
    QTest::newRow("two remotes of one student in a session") << true;
    QTest::newRow("none") << false;
}

// Opening asks the duplicate-remote check as the report dialog (initiator
// 4); its window, when it has rows, is closed before the settings open.
void TestReportsDialog::duplicateWarningBeforeOpening()
{
    QFETCH(bool, duplicates);
    GradebookFixture f;
    writeCourse(f);
    QByteArray registrations = RemoteIDFileHandler::formatLine("0000000A", "s1").toUtf8() + "\r\n";
    if (duplicates) {
        using sessionfixture::Vote;
        // The second remote is registered to the same student, and Session 3 is rewritten so that
        // both remotes vote in it. This is done before the window is made, so the first load
        // already sees the duplicate.
        registrations += RemoteIDFileHandler::formatLine("0000000B", "s1").toUtf8() + "\r\n";
        QByteArray xml = sessionfixture::sessionXml(1, {{Vote{"#0000000A", "A", ""}, Vote{"#0000000B", "B", ""}}});
        f.write(QStringLiteral("SessionData/L1709211000.xml"), xml.replace("ssnn=\"\"", "ssnn=\"Session 3\""));
    }
    f.write(QStringLiteral("SessionData/RemoteID.csv"), registrations);
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    auto *warning = new MultipleClickersWarning(nullptr, nullptr, nullptr, f.settings.get(), nullptr, nullptr, nullptr,
                                                nullptr, nullptr, nullptr, f.variables.get(), nullptr, w);
    Reports reports(f.settings.get(), f.variables.get(), warning, w);
    QStringList shown;
    ModalDriver driver;
    if (duplicates) {
        driver.steps << on<MultipleClickersWarning>([&](QWidget *d) {
            shown << QStringLiteral("warning");
            // The close is queued, so it happens from the event loop after the step has returned.
            QTimer::singleShot(0, d, &QWidget::close);
        });
    }
    driver.steps << on<Reports>([&](QWidget *d) {
        shown << QStringLiteral("settings");
        QTest::keyClick(d, Qt::Key_Escape);
    });
    reports.displayReportsWindow();
    // The initiator is set in both rows, so the check is asked for even when it finds no
    // duplicates and shows no window.
    QCOMPARE(warning->getShowInitiator(), 4u);
    QCOMPARE(shown, duplicates ? (QStringList{"warning", "settings"}) : QStringList{"settings"});
}

void TestReportsDialog::longSessionName_data()
{
    QTest::addColumn<bool>("html");
    QTest::newRow("excel") << false;
    QTest::newRow("html") << true;
}

// A session named with 300 characters: one data document whose base keeps
// within 230 characters, and its report builds in either format.
void TestReportsDialog::longSessionName()
{
    QFETCH(bool, html);
    Opened o;
    Reports *r = o.reports.get();
    using sessionfixture::Vote;
    const QString name = QStringLiteral("Week").repeated(75);
    QByteArray xml = sessionfixture::sessionXml(1, {{Vote{"#0000000A", "A", ""}}});
    // Opened has already loaded the course, so the table is loaded again below for the picker to
    // list this fourth session.
    o.f.write(QStringLiteral("SessionData/L1709281000.xml"),
              xml.replace("ssnn=\"\"", "ssnn=\"" + name.toUtf8() + "\""));
    QVERIFY(o.f.window->loadTableData());
    MessageBoxAnswerer boxes;
    o.destination("long");
    Offers offers;
    ModalDriver driver;
    driver.steps << on<Reports>([&](QWidget *w) {
        widget(w, "unselectAll")->click();
        widget(w, "sessionSummary")->click();
        widget(w, "studentName")->click();
        if (html)
            widget(w, "htmlRadioButton")->click();
        okButton(w)->click();
    }) << on<ListSessions>([&](QWidget *w) { pickSessions(w, {name}); });
    r->displayReportsWindow();

    QCOMPARE(boxes.count(), 0);
    QCOMPARE(r->lastSessionReports().size(), 1);
    const SessionReportEntry entry = r->lastSessionReports().at(0);
    QCOMPARE(entry.sessionIndex, 0);
    const QString base = entry.dataFileName.chopped(4);
    // A base of 230 characters, the 20 of an archive stamp and the 4 of ".xml" make 254, which
    // stays under the 255 that common file systems allow for a name.
    QVERIFY2(base.size() <= 230 && base.startsWith(QLatin1String("Session_Report_Week")), qPrintable(base));
    QCOMPARE(entry.reportFileName, base + (html ? QStringLiteral(".htm") : QStringLiteral(".xlsx")));
    QVERIFY(QFileInfo(o.folderAnswer + QLatin1Char('/') + entry.reportFileName).size() > 0);
    QCOMPARE(filesIn(o.folderAnswer + QStringLiteral("/xmlDataArchive"), base + QStringLiteral("_*.xml")).size(), 1);
    QCOMPARE(offers.filters.size(), 1);
}

// A data document whose archive name is taken stays where it is; the
// other one moves, stamped with the archive clock.
void TestReportsDialog::archiveNameCollision()
{
    Opened o;
    Reports *r = o.reports.get();
    MessageBoxAnswerer boxes;
    o.folderAnswer = o.f.work.filePath(QStringLiteral("collide"));
    const QString archive = o.folderAnswer + QStringLiteral("/xmlDataArchive/");
    QVERIFY(tallomir::test::writeAll(o.folderAnswer + QStringLiteral("/Session_Report_A.xml"), "<new/>"));
    QVERIFY(tallomir::test::writeAll(archive + QStringLiteral("Session_Report_A_12_31_2017_14_05_09.xml"), "<old/>"));
    // With the clock held at this moment, Session_Report_A.xml would be archived under exactly the
    // name planted above, while the overall report's name is still free.
    const auto previousClock = Reports::setArchiveClock([] { return QDateTime(QDate(2017, 12, 31), QTime(14, 5, 9)); });
    Offers offers;
    ModalDriver driver;
    driver.steps << on<Reports>([&](QWidget *w) { okButton(w)->click(); });
    r->displayReportsWindow();
    Reports::setArchiveClock(previousClock);

    QCOMPARE(boxes.count(), 0);
    // Both contents are compared to show that neither document replaced the other. The collision
    // is silent: no message box was seen.
    QCOMPARE(tallomir::test::readAll(o.folderAnswer + QStringLiteral("/Session_Report_A.xml")), QByteArray("<new/>"));
    QCOMPARE(tallomir::test::readAll(archive + QStringLiteral("Session_Report_A_12_31_2017_14_05_09.xml")),
             QByteArray("<old/>"));
    QCOMPARE(filesIn(archive, QStringLiteral("*.xml")), (QStringList{"Overall_Summary_Report_12_31_2017_14_05_09.xml",
                                                                     "Session_Report_A_12_31_2017_14_05_09.xml"}));
    QCOMPARE(filesIn(o.folderAnswer, QStringLiteral("*.xml")), QStringList{"Session_Report_A.xml"});
}

// Question Detail alone writes its CSV into the course's Reports/CSV folder
// although HTML was chosen before, offers nothing and is not kept for the
// next opening.
void TestReportsDialog::questionDetailOnlyRun()
{
    Opened o;
    Reports *r = o.reports.get();
    MessageBoxAnswerer boxes;
    o.destination("detail");
    Offers offers;
    QString reopened, enabledReopened;
    ModalDriver driver;
    driver.steps << on<Reports>([&](QWidget *w) {
        // HTML has to be chosen first, since ticking Question Detail greys the format buttons.
        widget(w, "htmlRadioButton")->click();
        widget(w, "questionDetail")->click();
        okButton(w)->click();
    }) << on<ListSessions>([&](QWidget *w) { pickSessions(w, {"Session 2"}); });
    r->displayReportsWindow();
    driver.steps << on<Reports>([&](QWidget *w) {
        reopened = states(w);
        enabledReopened = enabled(w);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    r->displayReportsWindow();

    QCOMPARE(boxes.count(), 0);
    QCOMPARE(offers.filters.size(), 0);
    QVERIFY(!filesIn(o.f.course + QStringLiteral("/Reports/CSV"), QStringLiteral("*.csv")).isEmpty());
    QVERIFY(filesIn(o.folderAnswer, QStringLiteral("*")).isEmpty());
    QCOMPARE(reopened, QStringLiteral("1000 100"));
    QCOMPARE(enabledReopened, QStringLiteral("11111"));
}

// Stop pressed in the progress window while the session documents are
// written: no report is built, nothing archived and nothing offered.
void TestReportsDialog::stopDuringDataDocuments()
{
    Opened o;
    Reports *r = o.reports.get();
    MessageBoxAnswerer boxes;
    o.destination("stopped");
    Offers offers;
    Progress *progress = r->progressWindow();
    // After the first document, while the run lets events through.
    QTimer stopper;
    // A zero interval fires whenever the run processes events. The test of stopRequested makes
    // sure that Stop is pressed once, although the timer keeps firing until the run has ended.
    connect(&stopper, &QTimer::timeout, this, [progress] {
        if (progress->currentSteps() >= 2 && !progress->stopRequested) {
            progress->showUnlessDone();
            progress->findChild<QPushButton *>(QStringLiteral("stopButton"))->click();
        }
    });
    stopper.start(0);
    ModalDriver driver;
    driver.steps << on<Reports>([&](QWidget *w) {
        widget(w, "sessionSummary")->click();
        okButton(w)->click();
    }) << on<ListSessions>([&](QWidget *w) {
        pickSessions(w, {"Session 1", "Session 2", "Session 3"});
    });
    r->displayReportsWindow();
    stopper.stop();

    QVERIFY(progress->stopRequested);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(offers.filters.size(), 0);
    // The folder must hold one or two files, and filtering by the .xml ending must leave the list
    // unchanged. So writing had begun, it stopped before the third session, and no report was
    // built.
    const QStringList left = filesIn(o.folderAnswer, QStringLiteral("*"));
    QVERIFY2(!left.isEmpty() && left.filter(QRegularExpression(QStringLiteral("\\.xml$"))) == left,
             qPrintable(left.join(' ')));
    QVERIFY2(left.size() < 3, qPrintable(left.join(' ')));
    QVERIFY(!QFileInfo::exists(o.folderAnswer + QStringLiteral("/xmlDataArchive")));
    QVERIFY(r->lastSessionReports().isEmpty());
    QVERIFY(!progress->isVisible());
    QVERIFY(!o.f.window->isBusy());
}

void TestReportsDialog::studentAndOverallReports_data()
{
    QTest::addColumn<bool>("html");
    QTest::newRow("excel") << false;
    QTest::newRow("html") << true;
}

// Student and Overall Summary: their reports land in the destination, their
// documents in the archive, and the format's filter is offered.
void TestReportsDialog::studentAndOverallReports()
{
    QFETCH(bool, html);
    Opened o;
    Reports *r = o.reports.get();
    MessageBoxAnswerer boxes;
    o.destination("students");
    Offers offers;
    ModalDriver driver;
    driver.steps << on<Reports>([&](QWidget *w) {
        widget(w, "unselectAll")->click();
        widget(w, "studentSummary")->click();
        widget(w, "overallSummary")->click();
        widget(w, "studentID")->click();
        if (html)
            widget(w, "htmlRadioButton")->click();
        okButton(w)->click();
    });
    r->displayReportsWindow();

    const QString extension = html ? QStringLiteral(".htm") : QStringLiteral(".xlsx");
    QCOMPARE(boxes.count(), 0);
    const QStringList reports = filesIn(o.folderAnswer, QStringLiteral("Student_Summary_Report*") + extension);
    QVERIFY(!reports.isEmpty());
    for (const QString &name : reports)
        QVERIFY2(QFileInfo(o.folderAnswer + QLatin1Char('/') + name).size() > 0, qPrintable(name));
    QCOMPARE(filesIn(o.folderAnswer, QStringLiteral("*.xml")), QStringList{});
    // Each student report has one data document of its own, so the two counts must agree however
    // many files the run was split into.
    QCOMPARE(filesIn(o.folderAnswer + QStringLiteral("/xmlDataArchive"), QStringLiteral("Student_Summary_Report*.xml"))
                 .size(),
             reports.size());
    QCOMPARE(offers.filters,
             QStringList{html ? QStringLiteral("Report Files (*.htm)") : QStringLiteral("Report Files (*.xlsx)")});
    QVERIFY(QFileInfo(o.folderAnswer + QStringLiteral("/Overall_Summary_Report") + extension).size() > 0);
    QCOMPARE(filesIn(o.folderAnswer + QStringLiteral("/xmlDataArchive"), QStringLiteral("Overall_Summary_Report_*.xml"))
                 .size(),
             1);
    // No session report in this run: one empty entry per course session.
    QCOMPARE(r->lastSessionReports().size(), 3);
    for (const SessionReportEntry &e : r->lastSessionReports())
        QVERIFY(e.reportFileName.isEmpty() && e.dataFileName.isEmpty());
}

// A rebuild asked for during a run waits: the grid and the session list
// the data classes read stay as they were, and the rebuild runs once the
// run has ended.
void TestReportsDialog::refreshDuringRunRunsAfterwards()
{
    Opened o;
    Reports *r = o.reports.get();
    GradebookWindow *w = o.f.window.get();
    MessageBoxAnswerer boxes;
    o.destination("refresh");
    // Kept to compare addresses during the run only. After the rebuild the list is fetched again
    // through sessions(), because the old one may have been replaced.
    const clsLectures *before = w->sessions();
    const int columns = w->model()->columnCount();
    bool refused = false;
    bool gridOff = false;
    bool sameList = false;
    Offers offers;
    offers.whileOffered = [&] {
        using sessionfixture::Vote;
        QByteArray xml = sessionfixture::sessionXml(1, {{Vote{"#0000000D", "A", ""}}});
        o.f.write(QStringLiteral("SessionData/L1709281000.xml"), xml.replace("ssnn=\"\"", "ssnn=\"Session 4\""));
        // Asks twice, and each request must be refused. The new session file is already on disk,
        // so a rebuild that did go through would show up in the counts checked below.
        refused = !w->loadTableData() && !w->loadTableData();
        gridOff = !w->centralWidget()->isEnabled();
        sameList =
            w->sessions() == before && w->sessions()->getSessionCount() == 3 && w->model()->columnCount() == columns;
    };
    ModalDriver driver;
    driver.steps << on<Reports>([&](QWidget *d) { okButton(d)->click(); });
    r->displayReportsWindow();

    QCOMPARE(boxes.count(), 0);
    QCOMPARE(offers.filters.size(), 1);
    QVERIFY(refused);
    QVERIFY(gridOff);
    QVERIFY(sameList);
    QVERIFY(!w->isBusy());
    QVERIFY(w->centralWidget()->isEnabled());
    // The waiting rebuild has finished by the time the opening call returns: the fourth session is
    // in the list and adds one column to the grid.
    QCOMPARE(w->sessions()->getSessionCount(), 4);
    QCOMPARE(w->model()->columnCount(), columns + 1);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included at the
// end because classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestReportsDialog)
#include "tst_reportsdialog.moc"
