/*
 * Drives the dialogs that open from the gradebook grid: a student's details with the entry of
 * remote IDs, the assignment or removal of an unregistered remote, and the lists of unregistered
 * remotes and students with their exports. A modal dialog blocks the click that opens it, so a
 * WhenModal object set up before the click does the work inside the dialog, and the test goes on
 * once the dialog has closed. Results are then read from the files, the grid and the message boxes
 * seen. Each test builds its own GradebookFixture, so nothing written by one reaches the next.
 */
#include "gradebookfixture.h"
#include "gui/gradebook/addclickerid.h"
#include "gui/gradebook/studentdetails.h"
#include "gui/gradebook/unregisteredclicker.h"
#include "gui/gradebook/unregisteredremotes.h"
#include "messageboxanswerer.h"
#include "model/remoteidfilehandler.h"
#include "sessionfiles/clssession.h"
#include "ui_gradebookresultschart.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include <functional>

using namespace tallomir::test;

namespace {

// Runs action on the first modal dialog of type T that opens, then lets it
// run on; used around a click that opens a modal dialog.
template <typename T>
class WhenModal
{
public:
    // The object has to exist before the click, because the click does not return while the dialog
    // is open. The timer keeps firing in the dialog's own event loop and so reaches it from there.
    explicit WhenModal(std::function<void(T *)> action) : action(std::move(action))
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // The cast gives null while no modal widget is open or one of another type is on top,
            // and the timer then simply tries again 10 ms later.
            if (T *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
                // Stopped before the action runs, since the action may open message boxes with
                // event loops of their own, in which the timer would fire again and start the
                // action a second time.
                timer.stop();
                ++opened;
                // Inside the constructor the plain name means the parameter, which has already
                // been moved from; this-> reaches the member.
                this->action(dialog);
            }
        });
        timer.start();
    }
    // Ends as 0 or 1, since the timer is not started again. Tests compare it with 1 because checks
    // inside an action that did not run would go unnoticed.
    int opened = 0;

private:
    QTimer timer;
    std::function<void(T *)> action;
};

template <typename T>
T *child(QObject *parent, const char *name)
{
    // The search covers all levels below the parent. A missing name ends the program through
    // qFatal, so callers use the result without a null check.
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

QStringList listTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

void clickSave(QDialog *dialog)
{
    // Clicking the real button also covers its connection to the dialog, which a direct call of a
    // save method would leave out.
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Save)->click();
}

// Types a remote ID into a fresh entry dialog of details and presses OK.
bool enterRemoteId(StudentDetails *details, const QString &typed, QString *error = nullptr)
{
    // The ID is typed key by key so that the limits of the entry field apply, as they do for a
    // user. The dialog is not shown or executed; validateAndAdd() is called directly.
    AddClickerID add(details);
    QTest::keyClicks(child<QLineEdit>(&add, "clickerID"), typed);
    const bool added = add.validateAndAdd();
    // isVisibleTo() tells whether the label would show if the dialog did. isVisible() would be
    // false in either case, because the dialog itself is not shown.
    QLabel *errorText = child<QLabel>(&add, "errorText");
    if (error)
        *error = errorText->isVisibleTo(&add) ? errorText->text() : QString();
    return added;
}

int rowOf(const QStandardItemModel *model, const QString &text)
{
    // Gives the first match in column 0, so of two students with the same name the upper row is
    // found. -1 means that the text is not in the grid.
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, 0).data().toString() == text)
            return r;
    }
    return -1;
}

QString remoteIdFile(const GradebookFixture &f)
{
    return f.course + QStringLiteral("/SessionData/RemoteID.csv");
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds, and
// the row's values are picked up with QFETCH.
class TestGradebookDialogs : public QObject
{
    Q_OBJECT

private slots:
    void remoteIdEntry_data();
    void remoteIdEntry();
    void studentDetailsThroughTheGrid_data();
    void studentDetailsThroughTheGrid();
    void studentDetailsOpening();
    void deleteStudent_data();
    void deleteStudent();
    void failedRegistrationWritesAreFatal();
    void assignUnregisteredRemote();
    void removeUnregisteredRemote();
    void cloudVoterOpensNothing();
    void unregisteredRemotesLists();
    void unregisteredRemotesExports_data();
    void unregisteredRemotesExports();
    void exportWriteFailure();
    void forms();
};

void TestGradebookDialogs::remoteIdEntry_data()
{
    // In the IDs accepted here the last byte is the XOR of the first three: for 0A1B2C3D, 0A xor
    // 1B is 11 and 11 xor 2C is 3D. That is why 0A1B2C3E is refused, while all zeros and all F
    // pass.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("list");
    const QString invalid = QStringLiteral("Invalid entry. Please try again.");
    const QString duplicate = QStringLiteral("Duplicate entry. Please try again.");
    // The list as it stands before the entry, and again after each refusal: the one ID registered
    // to s2.
    const QStringList own{"11223300"};
    QTest::newRow("valid") << "0A1B2C3D"
                           << "" << QStringList{"11223300", "0A1B2C3D"};
    QTest::newRow("lower case stored upper") << "0a1b2c3d"
                                             << "" << QStringList{"11223300", "0A1B2C3D"};
    QTest::newRow("all zero") << "00000000"
                              << "" << QStringList{"11223300", "00000000"};
    QTest::newRow("all F") << "ffffffff"
                           << "" << QStringList{"11223300", "FFFFFFFF"};
    // The field stops at eight digits, so the last 9 is dropped and a valid ID remains.
    QTest::newRow("ninth digit cannot be typed") << "0A1B2C3D9"
                                                 << "" << QStringList{"11223300", "0A1B2C3D"};
    // The hash sign, the g and the blank are dropped while typing, which leaves 0 and A1B2C3D,
    // together the valid 0A1B2C3D.
    QTest::newRow("other characters cannot be typed") << "#0g A1B2C3D"
                                                      << "" << QStringList{"11223300", "0A1B2C3D"};
    QTest::newRow("wrong check byte") << "0A1B2C3E" << invalid << own;
    QTest::newRow("seven digits") << "0A1B2C3" << invalid << own;
    QTest::newRow("empty") << "" << invalid << own;
    QTest::newRow("already in the list") << "11223300" << duplicate << own;
    // This ID belongs to s1 in the registration file, while the dialog is open for s2. It is not
    // in the dialog's own list, so the refusal has to come from the loaded registrations.
    QTest::newRow("registered to another student") << "01020300" << duplicate << own;
}

void TestGradebookDialogs::remoteIdEntry()
{
    QFETCH(QString, typed);
    QFETCH(QString, error);
    QFETCH(QStringList, list);
    GradebookFixture f;
    QVERIFY(f.write("SessionData/RemoteID.csv", "\"#01020300\",\"s1\"\r\n\"#11223300\",\"s2\"\r\n"));
    // Loaded before the dialog is built, so that the dialog starts with the ID of s2 and can know
    // the one of s1.
    RemoteIDFileHandler registration;
    registration.loadRegisteredStudents(f.course);
    // Built directly, without a window or a grid row (-1), because nothing is saved here.
    StudentDetails details("Bio", nullptr, f.settings.get(), nullptr, -1, RosterStudent{"s2", "Bob", "Brown", "", ""},
                           &registration, {});
    QString shown;
    // An empty expected error stands for acceptance, so one column decides both the return value
    // and the text of the error line.
    QCOMPARE(enterRemoteId(&details, typed, &shown), error.isEmpty());
    QCOMPARE(shown, error);
    QCOMPARE(listTexts(child<QListWidget>(&details, "listWidget")), list);
    // A new ID is appended and selected: with two entries the current row is 1.
    if (error.isEmpty())
        QCOMPARE(child<QListWidget>(&details, "listWidget")->currentRow(), list.size() - 1);

    // After a refusal a corrected entry is taken; the error line stays shown.
    AddClickerID add(&details);
    QLineEdit *edit = child<QLineEdit>(&add, "clickerID");
    QTest::keyClicks(edit, "0A1B2C3E");
    QVERIFY(!add.validateAndAdd());
    // The refused text still fills all eight places, so without clearing it the new digits could
    // not be typed.
    edit->clear();
    QTest::keyClicks(edit, "12345670");
    QVERIFY(add.validateAndAdd());
    QVERIFY(child<QLabel>(&add, "errorText")->isVisibleTo(&add));
    QCOMPARE(listTexts(child<QListWidget>(&details, "listWidget")).last(), QStringLiteral("12345670"));
}

void TestGradebookDialogs::studentDetailsThroughTheGrid_data()
{
    // Steps on the dialog: "+ID" adds, "-ID" removes (answered "Remove"),
    // then "save" or "cancel".
    QTest::addColumn<QString>("student");
    // The file column holds the exact bytes expected after the dialog has closed, line ends
    // included. blueAfter tells whether the student's name is then blue, the mark of a student
    // with a registered remote.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("blueAfter");
    const QByteArray before = "\"#0000000A\",\"s1\"\r\n";
    // An addition is appended to the file as it is: the old line keeps its CRLF and the new one
    // ends with LF. The ID typed in lower case is stored in upper case.
    QTest::newRow("add and save") << "Brown, Bob" << QStringList{"+0a1b2c3d", "save"}
                                  << before + "\"#0A1B2C3D\",\"s2\"\n"
                                  << true;
    // A removal rewrites the file with LF line ends.
    QTest::newRow("add two, remove one") << "Brown, Bob" << QStringList{"+0A1B2C3D", "+12345670", "-0A1B2C3D", "save"}
                                         << QByteArray("\"#0000000A\",\"s1\"\n\"#12345670\",\"s2\"\n") << true;
    // The ID was not in the file at any time, yet the line end of the other student's entry
    // changes to LF. The removal makes Save rewrite the file even when no saved entry goes away.
    QTest::newRow("added and removed ends unregistered")
        << "Brown, Bob" << QStringList{"+0A1B2C3D", "-0A1B2C3D", "save"} << QByteArray("\"#0000000A\",\"s1\"\n")
        << false;
    QTest::newRow("cancel writes nothing") << "Brown, Bob" << QStringList{"+0A1B2C3D", "cancel"} << before << false;
    // Removing the last registration leaves an empty file, not a missing one.
    QTest::newRow("remove a registration") << "Adams, Ann" << QStringList{"-0000000A", "save"} << QByteArray() << false;
    // The ID has left the dialog's list by then, but the file and the blue name stay, because a
    // removal takes effect with Save.
    QTest::newRow("removal cancelled by Cancel")
        << "Adams, Ann" << QStringList{"-0000000A", "cancel"} << before << true;
}

void TestGradebookDialogs::studentDetailsThroughTheGrid()
{
    QFETCH(QString, student);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, file);
    QFETCH(bool, blueAfter);
    GradebookFixture f;
    f.writeCourse();
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    const int row = rowOf(w->model(), student);
    QVERIFY(row > 0);
    MessageBoxAnswerer answerer;
    // One removal shows two boxes, the question and the report of success, so two answers are set
    // up. No row has more than one removal.
    answerer.setRoleAnswers({QMessageBox::AcceptRole, QMessageBox::AcceptRole});
    QStringList removalTexts;
    WhenModal<StudentDetails> run([&](StudentDetails *d) {
        for (const QString &step : steps) {
            QListWidget *list = child<QListWidget>(d, "listWidget");
            if (step.startsWith('+')) {
                // The sign is cut off first: "+0a1b2c3d" is typed as "0a1b2c3d".
                QVERIFY(enterRemoteId(d, step.mid(1)));
            } else if (step.startsWith('-')) {
                const auto items = list->findItems(step.mid(1), Qt::MatchExactly);
                QCOMPARE(items.size(), 1);
                // The removal works on the selected entry, so the right one is selected first.
                // After an addition the new entry would be the current one.
                list->setCurrentItem(items.first());
                d->removeRegisteredTallomirID();
                QVERIFY(list->findItems(step.mid(1), Qt::MatchExactly).isEmpty());
            } else if (step == "save") {
                clickSave(d);
            } else {
                d->reject();
            }
        }
    });
    // Returns after the dialog has closed, so the file and the grid can be checked right away.
    w->itemClicked(w->model()->index(row, 0));
    QCOMPARE(run.opened, 1);
    QCOMPARE(readAll(remoteIdFile(f)), file);
    // Looked up again because saving may have rebuilt the grid, and the row found earlier need not
    // be the same one now.
    const int rowAfter = rowOf(w->model(), student);
    const QColor blue(0, 0, 255);
    QCOMPARE(w->model()->item(rowAfter, 0)->foreground().color() == blue, blueAfter);
    for (const auto &box : answerer.seen()) {
        QCOMPARE(box.windowTitle, QStringLiteral("Remove Tallomir ID"));
        removalTexts << box.text;
    }
    // Steps that start with a minus sign are the removals. "Add two, remove one" has one of them,
    // so two boxes are expected; rows without a removal expect none.
    const int removals = steps.filter(QRegularExpression("^-")).size();
    QCOMPARE(removalTexts.size(), 2 * removals);
    if (removals)
        QCOMPARE(removalTexts.last(), QStringLiteral("The clicker ID has been successfully removed from your roster."));
}

void TestGradebookDialogs::studentDetailsOpening()
{
    GradebookFixture f;
    f.writeCourse();
    // The ID 0000000B is registered to "S1" in upper case and still has to appear for s1, because
    // student IDs are compared without regard to case.
    QVERIFY(f.write("SessionData/RemoteID.csv",
                    "\"#0000000A\",\"s1\"\r\n\"#0000000A\",\"s1\"\r\n\"#0000000B\",\"S1\"\r\n"));
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    // Later only compared with null to show that the action ran; everything needed from the dialog
    // is copied while it is open.
    StudentDetails *seen = nullptr;
    QStringList ids;
    bool removeEnabled = false;
    QString labels;
    WhenModal<StudentDetails> run([&](StudentDetails *d) {
        seen = d;
        ids = listTexts(child<QListWidget>(d, "listWidget"));
        removeEnabled = child<QPushButton>(d, "removeButton")->isEnabled();
        // A bar follows each label, so the empty email leaves two bars at the end:
        // "s1|Ann|Adams||". The roster's "S1" is shown as "s1".
        for (const char *name : {"studentID", "firstName", "lastName", "email"})
            labels += child<QLabel>(d, name)->text() + '|';
        QVERIFY(child<QPushButton>(d, "deleteStudentButton")->isEnabled());
        d->reject();
    });
    w->itemClicked(w->model()->index(rowOf(w->model(), "Adams, Ann"), 0));
    QVERIFY(seen);
    QCOMPARE(ids, QStringList({"0000000A", "0000000B"})); // a repeated line listed once
    QVERIFY(removeEnabled);
    QCOMPARE(labels, QStringLiteral("s1|Ann|Adams||"));

    // No registration: Remove disabled and still so after an addition; with
    // another LMS type Delete Student is disabled.
    f.settings->setCMS(4);
    // An empty handler that has loaded no file stands for a student without any registration.
    RemoteIDFileHandler registration;
    StudentDetails d("Bio", nullptr, f.settings.get(), nullptr, -1, RosterStudent{"s3", "Cy", "Clark", "", ""},
                     &registration, {});
    QVERIFY(!child<QPushButton>(&d, "removeButton")->isEnabled());
    QVERIFY(!child<QPushButton>(&d, "deleteStudentButton")->isEnabled());
    QVERIFY(child<QPushButton>(&d, "addButton")->isEnabled());
    // Called directly, without the entry dialog and its checks.
    d.addRemoteID("0A1B2C3D");
    QVERIFY(!child<QPushButton>(&d, "removeButton")->isEnabled());

    // The Add button runs the entry dialog.
    WhenModal<AddClickerID> add([](AddClickerID *a) {
        QTest::keyClicks(child<QLineEdit>(a, "clickerID"), "12345670");
        a->accept();
    });
    // The click returns once the entry dialog has closed, so the new ID is already in the list
    // below the one added before.
    child<QPushButton>(&d, "addButton")->click();
    QCOMPARE(add.opened, 1);
    QCOMPARE(listTexts(child<QListWidget>(&d, "listWidget")), QStringList({"0A1B2C3D", "12345670"}));
}

void TestGradebookDialogs::deleteStudent_data()
{
    QTest::addColumn<QString>("student");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("failWrite");
    QTest::addColumn<QByteArray>("roster");
    QTest::addColumn<QStringList>("titlesAndTexts");
    // Two students are called Ann Adams, and the roster writes the second one's ID as "S1" while
    // the grid uses "s1". Only the ID can tell which line has to go.
    const QByteArray roster = "Adams, Ann, s9\r\nClark, Cy, s3\r\nAdams, Ann, S1, lms-1\r\nBrown, Bob, s2\r\n";
    QTest::newRow("ID without regard to case, same-named student kept")
        << "Adams, Ann" << true << false << QByteArray("Adams, Ann, s9\r\nClark, Cy, s3\r\nBrown, Bob, s2\r\n")
        << QStringList{"Are you sure you want to delete this student from your roster? This action cannot be undone.",
                       "The student has been deleted from your roster."};
    // The refused question is the one box seen, and the roster keeps all four lines.
    QTest::newRow("No") << "Brown, Bob" << false << false << roster
                        << QStringList{"Are you sure you want to delete this student from your roster? This action "
                                       "cannot be undone."};
    // The question is accepted here, so the second box has to report the failure, and the roster
    // file has to be left whole.
    QTest::newRow("write fails") << "Brown, Bob" << true << true << roster
                                 << QStringList{"Are you sure you want to delete this student from your roster? This "
                                                "action cannot be undone.",
                                                "The student could not be deleted from the roster file (roster.txt)."};
}

void TestGradebookDialogs::deleteStudent()
{
    QFETCH(QString, student);
    QFETCH(bool, confirm);
    QFETCH(bool, failWrite);
    QFETCH(QByteArray, roster);
    QFETCH(QStringList, titlesAndTexts);
    GradebookFixture f;
    f.writeCourse();
    QVERIFY(f.write("roster.txt", "Adams, Ann, s9\r\nClark, Cy, s3\r\nAdams, Ann, S1, lms-1\r\nBrown, Bob, s2\r\n"));
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    const int studentsBefore = w->getStudentRows().size();
    MessageBoxAnswerer answerer;
    answerer.setRoleAnswers({confirm ? QMessageBox::AcceptRole : QMessageBox::RejectRole});
    // The s1 row (its name is blue) is the one with a registration.
    int row = rowOf(w->model(), student);
    // rowOf() gives the upper of the two rows with this name. They stand next to each other, so if
    // the upper one is not blue the next one is s1.
    if (student == "Adams, Ann" && w->model()->item(row, 0)->foreground().color() != QColor(0, 0, 255))
        ++row;
    // Grid rows and student rows share their index, which lets the ID of the chosen row be checked
    // before anything is deleted.
    QCOMPARE(w->getStudentRows().value(row).studentId, QString(student == "Adams, Ann" ? "s1" : "s2"));
    bool stillOpen = false;
    bool deleted = false;
    std::unique_ptr<FileSizeLimit> full;
    WhenModal<StudentDetails> run([&](StudentDetails *d) {
        // The write limit covers deleteStudent() alone. It is lifted before the dialog closes, so
        // what the window does afterwards is not affected by it.
        if (failWrite)
            full = std::make_unique<FileSizeLimit>();
        d->deleteStudent();
        full.reset();
        // The state is read here, inside the action, because the dialog need not exist once the
        // click has returned.
        stillOpen = d->isVisible();
        deleted = d->studentDeleted;
        // A successful deletion closes the dialog by itself. After a refusal or a failed write it
        // stays open and has to be closed here, or the click would not return.
        if (stillOpen)
            d->reject();
    });
    w->itemClicked(w->model()->index(row, 0));
    QCOMPARE(run.opened, 1);
    QCOMPARE(readAll(f.course + "/roster.txt"), roster);
    QStringList seen;
    for (const auto &box : answerer.seen())
        seen << box.text;
    QCOMPARE(seen, titlesAndTexts);
    // The expected roster tells the outcome: three of the four lines left means that the student
    // was deleted.
    const bool removed = roster.count('\n') == 3;
    QCOMPARE(deleted, removed);
    QCOMPARE(stillOpen, !removed);
    QCOMPARE(w->getStudentRows().size(), studentsBefore - (removed ? 1 : 0));
}

void TestGradebookDialogs::failedRegistrationWritesAreFatal()
{
    GradebookFixture f;
    f.writeCourse();
    // The file has to go first, since a folder cannot be made where a file of that name exists.
    // With the folder in place the registration file cannot be opened for writing.
    QVERIFY(QFile::remove(remoteIdFile(f)));
    QVERIFY(QDir().mkpath(remoteIdFile(f))); // a folder where the file goes
    RemoteIDFileHandler registration;
    // Has to exist before the first save, so that the fatal exit is caught and counted and does
    // not end the test program.
    FatalExitCatcher fatal;
    StudentDetails details("Bio", nullptr, f.settings.get(), nullptr, -1, RosterStudent{"s2", "Bob", "Brown", "", ""},
                           &registration, {});
    // Gives Save something to write; the failure is expected there and not at the addition.
    details.addRemoteID("0A1B2C3D");
    TM_EXPECT_FATAL_EXIT(details.saveButtonClicked(), -1);
    // The flag has to stay false, so that nobody takes the registrations for saved.
    QVERIFY(!details.registrationsChanged);

    // The two lists run in parallel: the name shown at an index belongs to the student ID at the
    // same index.
    UnregisteredClicker clicker("#0000000B", {"Brown, Bob (s2)"}, {"s2"}, f.settings.get(), nullptr, &registration);
    TM_EXPECT_FATAL_EXIT(clicker.saveClickerID(), -1);
    QVERIFY(!clicker.clickerSaved);
    QCOMPARE(fatal.calls(), 2);
}

void TestGradebookDialogs::assignUnregisteredRemote()
{
    GradebookFixture f;
    f.writeCourse();
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    const QByteArray before = readAll(remoteIdFile(f));

    // Cancel after choosing a student: nothing written, no reload.
    QStringList entries;
    QString shown;
    WhenModal<UnregisteredClicker> cancel([&](UnregisteredClicker *d) {
        auto *combo = child<QComboBox>(d, "studentNameList");
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        shown = child<QLabel>(d, "unregisteredClickerID")->text();
        // Another student is chosen before the dialog is cancelled, which shows that the choice
        // alone saves nothing.
        combo->setCurrentIndex(2);
        d->reject();
    });
    w->itemClicked(w->model()->index(rowOf(w->model(), "0000000B"), 0));
    QCOMPARE(cancel.opened, 1);
    // The entries are ordered by name, not as in the roster file, where Clark comes first. Index 2
    // is therefore Clark with the ID s3.
    QCOMPARE(entries, QStringList({"Adams, Ann (s1)", "Brown, Bob (s2)", "Clark, Cy (s3)"}));
    QCOMPARE(shown, QStringLiteral("0000000B"));
    QCOMPARE(readAll(remoteIdFile(f)), before);

    WhenModal<UnregisteredClicker> save([](UnregisteredClicker *d) {
        child<QComboBox>(d, "studentNameList")->setCurrentIndex(2);
        clickSave(d);
    });
    w->itemClicked(w->model()->index(rowOf(w->model(), "0000000B"), 0));
    QCOMPARE(save.opened, 1);
    // The grid and the dialog show the ID without the hash sign, but the file stores it with one.
    // The new line is appended and ends with LF.
    QCOMPARE(readAll(remoteIdFile(f)), before + "\"#0000000B\",\"s3\"\n");
    QCOMPARE(rowOf(w->model(), "0000000B"), -1);
    const int clark = rowOf(w->model(), "Clark, Cy");
    QCOMPARE(w->model()->item(clark, 0)->foreground().color(), QColor(0, 0, 255));
    // Clark had no remote and no loaned vote before, and #0000000B voted once, in the newer
    // session. The reloaded grid has to count that vote for Clark.
    QCOMPARE(rowTexts(w->model(), clark).at(5), QStringLiteral("6.00"));

    // A web voter's long ID is assigned as shown and reads back.
    WhenModal<UnregisteredClicker> web([](UnregisteredClicker *d) { clickSave(d); });
    w->itemClicked(w->model()->index(rowOf(w->model(), web20()), 0));
    QCOMPARE(web.opened, 1);
    QCOMPARE(rowOf(w->model(), web20()), -1);
    QVERIFY(w->getStudentRemoteIdMap().value("s1").contains(web20()));
}

void TestGradebookDialogs::removeUnregisteredRemote()
{
    GradebookFixture f;
    f.writeCourse();
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    const QString newer = f.course + "/SessionData/L1703081000.xml";
    const QString older = f.course + "/SessionData/L1703011000.xml";
    // Opens the session anew on each call, so the answer comes from the file and not from what the
    // window has loaded.
    const auto votes = [&f](const QString &path, const QString &id) {
        clsSession session(1, path, f.course, QFileInfo(path).fileName());
        return session.hasOwnVotes(id);
    };
    // Both remotes must have votes at the start, or finding none later would prove nothing.
    QVERIFY(votes(newer, "#0000000B"));
    QVERIFY(votes(newer, "#0000000C"));

    // "Cancel" in the question box: the dialog stays open, nothing changes.
    MessageBoxAnswerer answerer;
    // The first answer refuses the first call and the second accepts the next one. Together with
    // the report of success this makes the three boxes counted below.
    answerer.setRoleAnswers({QMessageBox::RejectRole, QMessageBox::AcceptRole});
    bool openAfterCancel = false;
    bool firstAnswer = true;
    WhenModal<UnregisteredClicker> run([&](UnregisteredClicker *d) {
        firstAnswer = d->removeClickerID();
        openAfterCancel = d->isVisible() && !d->clickerRemoved;
        d->removeClickerID();
    });
    w->itemClicked(w->model()->index(rowOf(w->model(), "0000000B"), 0));
    QCOMPARE(run.opened, 1);
    QVERIFY(!firstAnswer);
    QVERIFY(openAfterCancel);
    QCOMPARE(answerer.count(), 3);
    QCOMPARE(answerer.seen().at(2).text,
             QStringLiteral("The clicker ID has been successfully removed from your roster."));
    QVERIFY(!votes(newer, "#0000000B"));
    // This remote did not vote in the older session, so that file has nothing to lose.
    QVERIFY(!votes(older, "#0000000B"));
    // The other remote voted in the same session file, so this shows that the rewrite took out
    // nothing but the votes of the chosen ID.
    QVERIFY(votes(newer, "#0000000C"));
    QCOMPARE(rowOf(w->model(), "0000000B"), -1);
    QVERIFY(rowOf(w->model(), "0000000C") > 0);

    // A session file that cannot be written: a warning, no success box, and
    // the grid is still rebuilt.
    answerer.setRoleAnswers({QMessageBox::AcceptRole});
    // Taken as a base so that only the boxes of the next removal are counted.
    const int seenBefore = answerer.count();
    {
        WhenModal<UnregisteredClicker> failing([&](UnregisteredClicker *d) {
            // The limit ends with the action, and the dialog's event loop ends after that, so the
            // grid is rebuilt without it.
            FileSizeLimit full;
            // The removal counts as done although a file failed, because clickerRemoved is what
            // has the grid read again.
            QVERIFY(d->removeClickerID());
            QVERIFY(d->clickerRemoved);
        });
        w->itemClicked(w->model()->index(rowOf(w->model(), "0000000C"), 0));
        QCOMPARE(failing.opened, 1);
    }
    // The question and the warning; the report of success is left out.
    QCOMPARE(answerer.count(), seenBefore + 2);
    QCOMPARE(answerer.seen().last().text,
             QStringLiteral("The remote's votes could not be removed from every session file."));
    QCOMPARE(answerer.seen().last().icon, QMessageBox::Warning);
    // The failed write has to leave the old session file intact, votes included.
    QVERIFY(votes(newer, "#0000000C"));
}

void TestGradebookDialogs::cloudVoterOpensNothing()
{
    GradebookFixture f;
    f.writeCourse();
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    // Waits for any kind of dialog, message boxes included, and closes it at once, so an
    // unexpected one is counted and does not block the test.
    WhenModal<QDialog> any([](QDialog *d) { d->reject(); });
    w->itemClicked(w->model()->index(rowOf(w->model(), "Unknown VORN User"), 0));
    // Lets events still waiting run before the count is read.
    QCoreApplication::processEvents();
    QCOMPARE(any.opened, 0);
}

void TestGradebookDialogs::unregisteredRemotesLists()
{
    GradebookFixture f;
    f.writeCourse();
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    // The dialog takes its lists from the window passed as the last argument, so the grid has to
    // be loaded before it.
    UnregisteredRemotes dialog(f.settings.get(), f.variables.get(), w);
    QVERIFY(dialog.parent() == w);
    // A card whose key matches a registration only after trimming counts as registered.
    w->getRosterCards().insert(" s9 ", CardData("Nine", "Ninety", "s9", nullptr));
    w->getStudentRemoteIdMap().insert("s9", {"12345670"});
    dialog.refreshLists();
    // Left out are the registered #0000000A, the removed #0000000D and the cloud voter. #0000000E
    // stays in, as the loan to someone off the roster does not register it.
    QCOMPARE(listTexts(child<QListWidget>(&dialog, "clickerListWidget")),
             QStringList({"#0000000B", "#0000000C", "#0000000E", "#" + web20()}));
    QCOMPARE(listTexts(child<QListWidget>(&dialog, "studentListWidget")),
             QStringList({"Brown, Bob, s2", "Clark, Cy, s3"}));
    QVERIFY(child<QPushButton>(&dialog, "exportTxtButton")->isEnabled());
    QVERIFY(child<QPushButton>(&dialog, "exportCsvButton")->isEnabled());

    // Every student registered and no unregistered remote: both disabled.
    QVERIFY(f.write("SessionData/RemoteID.csv", "\"#0000000A\",\"s1\"\r\n\"#0000000B\",\"s2\"\r\n"
                                                "\"#0000000C\",\"s3\"\r\n\"#" +
                                                    web20().toLatin1() + "\",\"s3\"\r\n"));
    // #0000000E and the cloud voter appear in the older session alone, so rewriting that file
    // without them takes both away without a registration.
    QVERIFY(f.write("SessionData/L1703011000.xml",
                    sessionfixture::sessionXml(1, {{sessionfixture::Vote{"#0000000A", "A", ""}}})));
    // The window has to read the files again first, because refreshLists() works on what the
    // window holds.
    QVERIFY(w->refreshGradebook());
    dialog.refreshLists();
    QCOMPARE(child<QListWidget>(&dialog, "clickerListWidget")->count(), 0);
    QCOMPARE(child<QListWidget>(&dialog, "studentListWidget")->count(), 0);
    QVERIFY(!child<QPushButton>(&dialog, "exportTxtButton")->isEnabled());
    QVERIFY(!child<QPushButton>(&dialog, "exportCsvButton")->isEnabled());
}

void TestGradebookDialogs::unregisteredRemotesExports_data()
{
    QTest::addColumn<QStringList>("remotes");
    QTest::addColumn<QByteArray>("roster");
    QTest::addColumn<bool>("csv");
    QTest::addColumn<QByteArray>("expected");
    // Line breaks stand between entries and not after the last, so a single ID is written without
    // one. Each ID gets its hash sign.
    QTest::newRow("one ID, no line break")
        << QStringList{"0000000B"} << QByteArray("Adams, Ann, s1\r\n") << false << QByteArray("#0000000B");
    QTest::newRow("three IDs") << QStringList{"0000000B", "0000000C", "12345670"} << QByteArray("Adams, Ann, s1\r\n")
                               << false << QByteArray("#0000000B\r\n#0000000C\r\n#12345670");
    // Adams is registered in every row of this test, so Brown is the one student listed below the
    // heading.
    QTest::newRow("one student") << QStringList{} << QByteArray("Brown, Bob, s2\r\nAdams, Ann, s1\r\n") << true
                                 << QByteArray("Last Name, First Name, Student ID\r\n\"Brown\", \"Bob\", \"s2\"");
    // A quote inside a field is written twice, as in "O""Neil". The students come out sorted, so
    // =Sum stands before O"Neil although the roster has them the other way round.
    QTest::newRow("quotes doubled, UTF-8")
        << QStringList{} << QByteArray("O\"Neil, J\xc3\xb6rg, q1\r\n=Sum, @x, -1\r\nAdams, Ann, s1\r\n") << true
        << QByteArray("Last Name, First Name, Student ID\r\n\"=Sum\", \"@x\", \"-1\"\r\n"
                      "\"O\"\"Neil\", \"J\xc3\xb6rg\", \"q1\"");
}

void TestGradebookDialogs::unregisteredRemotesExports()
{
    QFETCH(QStringList, remotes);
    QFETCH(QByteArray, roster);
    QFETCH(bool, csv);
    QFETCH(QByteArray, expected);
    GradebookFixture f;
    // #0000000A votes in every row and is registered to s1, so neither this remote nor Adams may
    // show up in an export.
    QVector<sessionfixture::Vote> votes{{"#0000000A", "A", ""}};
    for (const QString &id : remotes)
        votes.append({"#" + id, "A", ""});
    QVERIFY(f.write("SessionData/L1703011000.xml", sessionfixture::sessionXml(1, {votes})));
    QVERIFY(f.write("SessionData/RemoteID.csv", "\"#0000000A\",\"s1\"\r\n"));
    QVERIFY(f.write("roster.txt", roster));
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    UnregisteredRemotes dialog(f.settings.get(), f.variables.get(), w);
    dialog.refreshLists();

    QStringList asked;
    const QString target = f.work.filePath(csv ? "out.csv" : "out.txt");
    // The chooser is shared by all objects of the class and takes the place of the file dialog.
    // This one refers to local variables, so the previous chooser is put back right after the
    // click.
    const auto previous = UnregisteredRemotes::setExportFileChooser(
        [&](QWidget *parent, const QString &caption, const QString &start, const QString &filter) {
            asked << caption << start << filter << QString::number(parent == &dialog);
            // The blanks and the tab around the path have to be cut off, since the file is later
            // read under the plain name.
            return "  " + target + " \t";
        });
    child<QPushButton>(&dialog, csv ? "exportCsvButton" : "exportTxtButton")->click();
    UnregisteredRemotes::setExportFileChooser(previous);
    const QString start =
        f.settings->getCurrentCoursePath() + (csv ? "/UnregisteredStudentList" : "/UnregisteredRemoteList");
    // The suggested name lies in the course folder and has no extension. The final "1" says that
    // the export dialog itself was passed as parent.
    QCOMPARE(asked, QStringList({"Save Export File", start,
                                 csv ? "Comma Seperated Values (*.csv)" : "Text files (*.txt)", "1"}));
    QCOMPARE(readAll(target), expected);
}

void TestGradebookDialogs::exportWriteFailure()
{
    GradebookFixture f;
    f.writeCourse();
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    UnregisteredRemotes dialog(f.settings.get(), f.variables.get(), w);
    dialog.refreshLists();
    // A plain file cannot hold other files, so a target below it cannot be created.
    QVERIFY(writeAll(f.work.filePath("afile"), "x"));
    const QStringList targets{f.work.filePath("afile/out.txt"), f.work.filePath("")}; // a file as folder; a folder
    MessageBoxAnswerer answerer;
    for (const QString &target : targets) {
        const auto previous = UnregisteredRemotes::setExportFileChooser(
            [&](QWidget *, const QString &, const QString &, const QString &) { return target; });
        dialog.on_exportToTextFile();
        // The lambda refers to the loop variable, so it must not stay installed after this pass.
        UnregisteredRemotes::setExportFileChooser(previous);
        QVERIFY(answerer.count() > 0);
        // The message has to name the failed path, in the form used by the platform; on Windows
        // that means backslashes.
        QVERIFY2(answerer.seen().last().text.contains(QDir::toNativeSeparators(target)),
                 qPrintable(answerer.seen().last().text));
    }
    // One box for each of the two targets, so a failed export reports itself once.
    QCOMPARE(answerer.count(), 2);
    // The file used as a folder has to keep its content.
    QCOMPARE(readAll(f.work.filePath("afile")), QByteArray("x"));

    // Cancelled: nothing asked, nothing written.
    const auto previous = UnregisteredRemotes::setExportFileChooser(
        [](QWidget *, const QString &, const QString &, const QString &) { return QString(); });
    // An empty path stands for a cancelled choice, and the count of boxes stays at two.
    dialog.on_exportToCsvFile();
    UnregisteredRemotes::setExportFileChooser(previous);
    QCOMPARE(answerer.count(), 2);
}

void TestGradebookDialogs::forms()
{
    GradebookFixture f;
    f.writeCourse();
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    RemoteIDFileHandler registration;
    // The dialogs get the window as parent here, but they are only built and inspected; no action
    // is saved.
    StudentDetails details("Bio", nullptr, f.settings.get(), nullptr, -1, RosterStudent{"s2", "Bob", "Brown", "", ""},
                           &registration, {}, w);
    UnregisteredClicker clicker("#0000000B", {"Brown, Bob (s2)"}, {"s2"}, f.settings.get(), nullptr, &registration, w);
    UnregisteredRemotes remotes(f.settings.get(), f.variables.get(), w);
    AddClickerID add(&details);
    struct Form
    {
        QDialog *dialog;
        const char *name;
        const char *title;
        QSize size;
        bool fixed;
        // The designed size, or wider where its tab titles need more.
        bool atLeast = false;
    };
    const QList<Form> forms{
        {&details, "StudentDetails", "Student Details", {432, 368}, true},
        {&clicker, "UnregisteredClicker", "Unregistered Clicker", {478, 120}, false},
        {&remotes, "UnregisteredRemotes", "View and Export Unregistered Remote(s)/ Student(s)", {496, 579}, true, true},
        {&add, "AddClickerID", "Add Clicker ID", {285, 124}, false}};
    for (const Form &form : forms) {
        QCOMPARE(form.dialog->objectName(), QString(form.name));
        QCOMPARE(form.dialog->windowTitle(), QString(form.title));
        if (form.atLeast) {
            // Tab titles need different widths depending on the font, so here the width is a lower
            // limit while the height stays exact.
            QCOMPARE(form.dialog->height(), form.size.height());
            QVERIFY(form.dialog->width() >= form.size.width());
        } else {
            QCOMPARE(form.dialog->size(), form.size);
        }
        // Equal minimum and maximum sizes are what keeps a dialog from being resized.
        if (form.fixed)
            QCOMPARE(form.dialog->minimumSize(), form.dialog->maximumSize());
        // None of the dialogs may offer a maximize button, except the ID entry, where the flag is
        // left open.
        QVERIFY(!(form.dialog->windowFlags() & Qt::WindowMaximizeButtonHint) || form.dialog == &add);
    }
    QVERIFY(clicker.windowFlags() & Qt::CustomizeWindowHint);

    const auto texts = [](QObject *parent, const QList<const char *> &names) {
        QStringList out;
        for (const char *name : names) {
            // Labels and buttons have no common class with a text() method, so the text is read as
            // a property, which works for both.
            QObject *o = child<QObject>(parent, name);
            out << o->property("text").toString();
        }
        return out;
    };
    QCOMPARE(texts(&details, {"label", "label_2", "label_3", "label_4", "label_5", "addButton", "removeButton",
                              "deleteStudentButton"}),
             QStringList({"Student ID:", "First Name:", "Last Name:", "Email:", "Registered Tallomir IDs:", "Add",
                          "Remove", "Delete Student"}));
    QVERIFY(child<QLabel>(&details, "label_5")->font().bold());
    QCOMPARE(child<QLabel>(&details, "label")->maximumWidth(), 120);
    QCOMPARE(child<QPushButton>(&details, "deleteStudentButton")->minimumWidth(), 140);
    QVERIFY(child<QListWidget>(&details, "listWidget")->alternatingRowColors());
    QCOMPARE(child<QDialogButtonBox>(&details, "buttonBox")->standardButtons(),
             QDialogButtonBox::StandardButtons(QDialogButtonBox::Save | QDialogButtonBox::Cancel));

    QCOMPARE(texts(&clicker, {"label", "unregisteredClickerID", "label_3", "removeButton"}),
             QStringList({"Unregistered Clicker:", "0000000B", "Assign to student ID:", "Remove"}));
    QCOMPARE(child<QLabel>(&clicker, "unregisteredClickerID")->minimumWidth(), 310);
    QCOMPARE(child<QComboBox>(&clicker, "studentNameList")->minimumWidth(), 310);
    QCOMPARE(child<QDialogButtonBox>(&clicker, "buttonBox")->standardButtons(),
             QDialogButtonBox::StandardButtons(QDialogButtonBox::Save | QDialogButtonBox::Cancel));

    auto *tabs = child<QTabWidget>(&remotes, "tabWidget");
    // The dialog opens on the second tab, the one with the students.
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(QStringList({tabs->tabText(0), tabs->tabText(1)}),
             QStringList({"Unregistered Tallomir Remotes", "Unregistered Students"}));
    QCOMPARE(texts(&remotes, {"exportTxtButton", "exportCsvButton"}), QStringList({"Export to TXT", "Export to CSV"}));
    // In a dialog, push buttons take the Enter key by default; this one must not, or Enter could
    // start an export.
    QVERIFY(!child<QPushButton>(&remotes, "exportTxtButton")->autoDefault());
    auto *exitBox = child<QDialogButtonBox>(&remotes, "buttonBox");
    QCOMPARE(exitBox->buttons().size(), 1);
    // The button keeps its Cancel role, which closes the dialog, and only its text is changed.
    QCOMPARE(exitBox->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Exit"));
    // Shown first, because a dialog that was not visible before would pass the last check without
    // being closed by the button.
    remotes.show();
    QVERIFY(remotes.isVisible());
    exitBox->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(!remotes.isVisible());

    QVERIFY(child<QLabel>(&add, "errorText")->isHidden());
    QCOMPARE(child<QLabel>(&add, "errorText")->styleSheet(), QStringLiteral("color: red"));
    QCOMPARE(child<QLabel>(&add, "errorText")->textFormat(), Qt::RichText);

    // The form is set up on a plain dialog, so these checks cover the layout alone.
    QDialog chartDialog;
    Ui::GradebookResultsChart chart;
    chart.setupUi(&chartDialog);
    QCOMPARE(chartDialog.objectName(), QStringLiteral("GradebookResultsChart"));
    QCOMPARE(chartDialog.windowTitle(), QStringLiteral("View Chart"));
    QCOMPARE(chartDialog.size(), QSize(420, 424));
    QCOMPARE(chartDialog.maximumHeight(), 424);
    QCOMPARE(chartDialog.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(QStringList({chart.tabWidget->tabText(0), chart.tabWidget->tabText(1)}), QStringList({"Tab 1", "Tab 2"}));
    QCOMPARE(chart.tabWidget->elideMode(), Qt::ElideNone);
    QVERIFY(chart.tabWidget->usesScrollButtons());
    QCOMPARE(chart.imageLabel->alignment(), Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(chart.imageLabel->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(chart.buttonBox->standardButtons(), QDialogButtonBox::StandardButtons(QDialogButtonBox::Close));
    QCOMPARE(chart.buttonBox->maximumHeight(), 32);
    QDialog named;
    // setupUi() gives the dialog the form's name only when it has none yet, so a name set before
    // has to survive.
    named.setObjectName("kept");
    Ui::GradebookResultsChart().setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("kept"));

    // A newly made record has to be empty throughout: no text, not disabled and all dates zero.
    const StudentDetails::StudentRegistrationInfo info;
    QVERIFY(info.firstName.isEmpty() && info.clickerId.isEmpty() && info.addUrl.isEmpty() && info.further.isEmpty());
    QVERIFY(!info.disabled);
    QCOMPARE(info.dateAdded + info.dateUpdated + info.dateDisabled, 0.0);
}

// Creates the application object that the widgets need and runs the private slots. The moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestGradebookDialogs)
#include "tst_gradebookdialogs.moc"
