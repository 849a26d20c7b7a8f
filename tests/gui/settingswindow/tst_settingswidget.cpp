/*
 * Drives the real settings dialog through its widgets and checks what reaches the settings store,
 * the course's config.csv, the update signals and the fakes for renaming, toolbar and
 * registration. A typical test selects a course, builds the window, displays it so that the pages
 * load from the store, changes fields, then saves or cancels and compares the results. The store
 * and the variables come from a fixture that init rebuilds before a test and cleanup destroys
 * after it. The window works on that fixture and on the fakes through plain pointers, so it has to
 * go before anything it points to. Message boxes raised by a save are answered by a helper object
 * that must exist before the save starts.
 */
#include "gui/dialogs/selectlanguage.h"
#include "gui/settingswindow/pages/basedisplaypage.h"
#include "gui/settingswindow/pages/beepregexpvalidator.h"
#include "gui/settingswindow/pages/generalpage.h"
#include "gui/settingswindow/pages/pollingpage.h"
#include "gui/settingswindow/pages/resultspage.h"
#include "gui/settingswindow/pages/rollcallregistrationpage.h"
#include "gui/settingswindow/pages/scoringpage.h"
#include "gui/settingswindow/settingswidget.h"
#include "messageboxanswerer.h"
#include "sessionfiles/demographics/demographicssettings.h"
#include "settingsfixture.h"
#include "ui_generalpage.h"
#include "ui_pollingpage.h"
#include "ui_rollcallregistrationpage.h"
#include "ui_scoringpage.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

using namespace tallomir::test;
using S = TallomirSettings;

namespace {
// The IDs are four hex bytes whose last byte is the XOR of the first three: 12 ^ 34 = 26, and 26 ^
// 56 = 70.
const QString kGoodId = QStringLiteral("12345670");      // 12 ^ 34 ^ 56 = 70
const QString kGoodIdLower = QStringLiteral("abcdef89"); // ab ^ cd ^ ef = 89
// Same first three bytes as kGoodId but ending in 78 instead of 70, so the length is right and the
// check byte alone is wrong.
const QString kBadSumId = QStringLiteral("12345678");
} // namespace

// Qt Test runs the private slots as tests in the order of their declaration. A slot whose name
// ends in _data fills the table for the test of the same name, which then runs once per row. init
// and cleanup wrap every such row, so no row sees the store or the window of the one before.
class TestSettingsWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void frameAndTabs();
    void displayReloadsPages();
    void displayCarriesOlderDemographicsOver();
    void saveWritesCourseFile();
    void rollCallThroughSaveAndReload();
    void saveWithoutCourseWarns();
    void failedWriteKeepsWindowOpen();
    void refusedRemoteStopsSave_data();
    void refusedRemoteStopsSave();
    void remoteIdMarks_data();
    void remoteIdMarks();
    void remoteChangeRefreshesRegistration_data();
    void remoteChangeRefreshesRegistration();
    void welcomeStoredUpperCase();
    void cancelStoresNothing();
    void courseName_data();
    void courseName();
    void courseNameFromSaveWhileFocused();
    void scanStatus_data();
    void scanStatus();
    void frequencyClick_data();
    void frequencyClick();
    void pageKeysWrap_data();
    void pageKeysWrap();
    void enterInFieldSaves();
    void closeRefusedWhileScanning();
    void languageSwitchesAtOnce();
    void languageChangeKeepsStartupTick();
    void placedBelowNeighbour();

private:
    SettingsWidget *makeWindow(QWidget *neighbour = nullptr);

    // Owns the store and the variables that the window points to. Members are destroyed in reverse
    // order, so the window declared last also goes first if the object dies without cleanup.
    std::unique_ptr<SettingsFixture> f;
    // The fakes are held by value and reset by assignment, so their addresses stay the same for
    // the pointers handed to the window and the store.
    FakeRenamer renamer;
    FakeToolbar toolbar;
    FakeRegistration registration;
    std::unique_ptr<SettingsWidget> window;
};

// Gives a test a new fixture and fakes with no recorded calls. The fixture must exist before the
// registration hook can be set on its store.
void TestSettingsWidget::init()
{
    // Number texts such as "2.50" depend on the default locale, and languageSwitchesAtOnce leaves
    // it on pt_BR, so it is put back here before each test.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    f = std::make_unique<SettingsFixture>();
    renamer = FakeRenamer();
    toolbar = FakeToolbar();
    registration = FakeRegistration();
    f->settings->setRegistrationHook(&registration);
}

// The window goes first because it still points into the fixture.
void TestSettingsWidget::cleanup()
{
    window.reset();
    f.reset();
}

// Builds the window on the current fixture and fakes and keeps ownership; the returned pointer is
// valid until the window is reset or replaced. No language selector is passed, so tests that need
// one, or a demographics object, construct the window themselves.
SettingsWidget *TestSettingsWidget::makeWindow(QWidget *neighbour)
{
    window = std::make_unique<SettingsWidget>(f->settings.get(), f->variables.get(), &renamer, nullptr, &registration,
                                              &toolbar, neighbour);
    return window.get();
}

// Checks the window as constructed, without displaying it. The tab order matters beyond this test,
// since others select tabs by number, such as 3 for Scoring.
void TestSettingsWidget::frameAndTabs()
{
    SettingsWidget *w = makeWindow();
    const QStringList expected = {"General", "Roll Call", "Toolbar", "Scoring", "Results", "Base Display"};
    QStringList titles;
    for (int i = 0; i < w->tabs()->count(); ++i)
        titles << w->tabs()->tabText(i);
    QCOMPARE(titles, expected);
    QCOMPARE(w->tabs()->widget(0), static_cast<QWidget *>(w->generalPage()));
    QCOMPARE(w->tabs()->widget(1), static_cast<QWidget *>(w->rollCallPage()));
    QCOMPARE(w->tabs()->widget(2), static_cast<QWidget *>(w->pollingPage()));
    QCOMPARE(w->tabs()->widget(5), static_cast<QWidget *>(w->baseDisplayPage()));
    QCOMPARE(w->windowTitle(), QStringLiteral("Course Settings"));
    QVERIFY(w->isModal());
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(w->windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(w->styleSheet(), QStringLiteral("QGroupBox { font-weight: bold; }"));
    QCOMPARE(w->saveButton()->text(), QStringLiteral("Save"));
    QCOMPARE(w->buttons()->buttonRole(w->saveButton()), QDialogButtonBox::AcceptRole);
    QCOMPARE(w->buttons()->buttonRole(w->cancelButton()), QDialogButtonBox::RejectRole);
    // With nothing stored both frequency letters are A. There are two of them, so asking for a
    // third gives a zero character instead of a letter.
    QCOMPARE(w->getFrequency(1), 'A');
    QCOMPARE(w->getFrequency(2), 'A');
    QCOMPARE(w->getFrequency(3), char(0));
}

// Displaying the window must load the pages from the store again, so that edits dropped by an
// earlier cancel do not come back.
void TestSettingsWidget::displayReloadsPages()
{
    f->useCourse(QStringLiteral("Bio"));
    SettingsWidget *w = makeWindow();
    w->displaySettingsWindow();
    QVERIFY(w->isVisible());
    QCOMPARE(w->tabs()->currentIndex(), 0);
    QCOMPARE(w->generalPage()->form()->courseName->text(), QStringLiteral("Bio"));

    // These edits are abandoned by the cancel below. If the next display did not reload, the field
    // would still read 03:00.
    w->pollingPage()->form()->countDown->setChecked(true);
    w->pollingPage()->form()->timerComboBox->setEditText(QStringLiteral("03:00"));
    w->cancelClicked();
    // The store changes while the window is hidden; 45 seconds must then appear as 00:45.
    f->settings->setTimer(45);
    // Leaves another tab current, so that the return to tab 0 on the next display can be seen.
    w->tabs()->setCurrentIndex(3);
    w->displaySettingsWindow(true);
    QCOMPARE(w->tabs()->currentIndex(), 0);
    QCOMPARE(w->pollingPage()->form()->timerComboBox->currentText(), QStringLiteral("00:45"));
    // The second argument picks the tab to open on; without it the window opens on the first.
    w->displaySettingsWindow(true, 2);
    QCOMPARE(w->tabs()->currentIndex(), 2);
}

// Displaying the window for a course that has an older Demographics.xml must turn its selected
// questions into seed ids.
void TestSettingsWidget::displayCarriesOlderDemographicsOver()
{
    const QString course = f->useCourse(QStringLiteral("Bio"));
    // The target is relative to the working directory, and QFile::copy does not overwrite, so this
    // fails if the folder is absent or the file is already there.
    QVERIFY(QFile::copy(
        QStringLiteral(TM_TEST_DATA_DIR "/../../../src/gui/resources/Deployment/SqlFiles/seedDemographics.sqlite"),
        QStringLiteral("Resources/seedDemographics.sqlite")));
    // One selected question titled Age; after the display it must come out as seed id 1.
    QVERIFY(writeAll(course + QStringLiteral("/Demographics.xml"),
                     "<D AutoAdvance=\"FALSE\"><Q Selected=\"TRUE\" Title=\"Age\" Descrip=\"Age?\" A=\"1\"/></D>"));
    // A local object that the window points to, which is why the window is reset by hand at the
    // end of the test instead of being left to cleanup, which runs after this object is gone.
    DemographicsSettings demographics(f->settings.get());
    window = std::make_unique<SettingsWidget>(f->settings.get(), f->variables.get(), &renamer, nullptr, &registration,
                                              &toolbar, nullptr, &demographics);
    window->displaySettingsWindow();
    QCOMPARE(demographics.getPollSeedIds(), QStringLiteral("1"));
    window.reset();
}

// Follows a save from the widgets to the course file, and checks that the texts are normalised on
// the way.
void TestSettingsWidget::saveWritesCourseFile()
{
    const QString course = f->useCourse(QStringLiteral("Bio"));
    SettingsWidget *w = makeWindow();
    // The spy is connected before the click, as a signal emitted earlier would not be recorded.
    QSignalSpy updated(f->settings.get(), &TallomirSettings::settingsUpdatedSignal);
    w->displaySettingsWindow();
    w->scoringPage()->form()->ParticipationPoints->setText(QStringLiteral("2.5"));
    w->pollingPage()->form()->countDown->setChecked(true);
    w->pollingPage()->form()->timerComboBox->setEditText(QStringLiteral("1:30"));
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);

    QVERIFY(!w->isVisible());
    // One save must announce itself once, not once per page.
    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.at(0).at(0).toBool(), true);
    QCOMPARE(updated.at(0).at(1).toBool(), true);
    const QString file = QString::fromUtf8(readAll(course + QStringLiteral("/SessionData/config.csv")));
    // Numbers are written with two decimals, so 2.5 becomes 2.50, and the timer is padded to two
    // digits, so 1:30 becomes 01:30.
    QVERIFY2(file.contains(QStringLiteral("\"ParticipationPoints\",\"2.50\"")), qPrintable(file));
    QVERIFY2(file.contains(QStringLiteral("\"Timer\",\"01:30\"")), qPrintable(file));
    QVERIFY(file.contains(QStringLiteral("\"TimerMode\",\"Down\"")));
    // The instructor remote was not touched, so the save has no reason to refresh the
    // registration.
    QVERIFY(registration.calls.isEmpty());
}

void TestSettingsWidget::rollCallThroughSaveAndReload()
{
    const QString course = f->useCourse(QStringLiteral("Bio"));
    SettingsWidget *w = makeWindow();
    w->displaySettingsWindow();
    Ui_RollCallRegistrationPage *ui = w->rollCallPage()->form();
    // The values shown for a course with nothing saved. The choices made below differ from all
    // three, so defaults cannot pass for saved values.
    QVERIFY(ui->nameAndID->isChecked());
    QCOMPARE(ui->seconds->text(), QStringLiteral("30"));
    QVERIFY(ui->holdStudent->isChecked());

    ui->studentID->setChecked(true);
    // Leading zeros are dropped on the way to the file: 007 is stored as 7, and is shown as 7
    // after the reload.
    ui->seconds->setText(QStringLiteral("007"));
    ui->dropStudent->setChecked(true);
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    QVERIFY(!w->isVisible());
    const QString file = QString::fromUtf8(readAll(course + QStringLiteral("/SessionData/config.csv")));
    QVERIFY2(file.contains(QStringLiteral("\"CLASSREGISTRATIONDetails\",\"ID\"")), qPrintable(file));
    QVERIFY2(file.contains(QStringLiteral("\"CLASSREGISTRATIONSeconds\",\"7\"")), qPrintable(file));
    QVERIFY2(file.contains(QStringLiteral("\"CLASSREGISTRATIONStudents\",\"Drop\"")), qPrintable(file));

    // A fresh store reads the course file back; the window shows what it read.
    window.reset();
    // Assigning the new store destroys the old one, so the window using it had to be reset before
    // this line.
    f->settings = std::make_unique<TallomirSettings>(f->variables.get());
    f->settings->setCurrentCoursePath(course);
    w = makeWindow();
    // The earlier form pointer died with the first window and has to be fetched again.
    ui = w->rollCallPage()->form();
    w->displaySettingsWindow();
    QVERIFY(ui->studentID->isChecked());
    QCOMPARE(ui->seconds->text(), QStringLiteral("7"));
    QVERIFY(ui->dropStudent->isChecked());
}

// Without a course there is no file to write to. The save then warns, but still keeps the values
// in memory, announces the update and closes the window.
void TestSettingsWidget::saveWithoutCourseWarns()
{
    SettingsWidget *w = makeWindow();
    QSignalSpy updated(f->settings.get(), &TallomirSettings::settingsUpdatedSignal);
    w->displaySettingsWindow();
    w->scoringPage()->form()->ParticipationPoints->setText(QStringLiteral("3"));
    // The box opens inside saveClicked, so the answerer has to be in place before that call.
    MessageBoxAnswerer answerer;
    w->saveClicked();
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(
        answerer.seen().at(0).text,
        QStringLiteral("Warning: the course is not set yet. These settings will be stored only for this session."));
    // An exact comparison is fine here, as 3 has an exact float representation.
    QCOMPARE(f->settings->getParticipationPoints(), 3.0f);
    QVERIFY(!w->isVisible());
    QCOMPARE(updated.count(), 1);
}

// A write error must name the file in a warning, leave the window open for another try and
// announce no update.
void TestSettingsWidget::failedWriteKeepsWindowOpen()
{
    const QString course = f->useCourse(QStringLiteral("Bio"));
    // A file where the SessionData folder should be: config.csv cannot be written.
    QVERIFY(QDir(course + QStringLiteral("/SessionData")).removeRecursively());
    QVERIFY(writeAll(course + QStringLiteral("/SessionData"), "not a folder"));
    SettingsWidget *w = makeWindow();
    QSignalSpy updated(f->settings.get(), &TallomirSettings::settingsUpdatedSignal);
    w->displaySettingsWindow();
    MessageBoxAnswerer answerer;
    w->saveClicked();
    QCOMPARE(answerer.count(), 1);
    QVERIFY2(answerer.seen().at(0).text.contains(QStringLiteral("config.csv")), qPrintable(answerer.seen().at(0).text));
    QCOMPARE(answerer.seen().at(0).icon, QMessageBox::Warning);
    QVERIFY(w->isVisible());
    QCOMPARE(updated.count(), 0);
}

// The two ways an ID can be refused: too short, or full length with a check byte that does not
// match.
void TestSettingsWidget::refusedRemoteStopsSave_data()
{
    QTest::addColumn<QString>("remote");
    QTest::newRow("incomplete") << "1234";
    QTest::newRow("bad check byte") << kBadSumId;
}

// An invalid remote ID must stop the save at the General page, before later pages store anything
// and before the file is written.
void TestSettingsWidget::refusedRemoteStopsSave()
{
    QFETCH(QString, remote);
    const QString course = f->useCourse(QStringLiteral("Bio"));
    SettingsWidget *w = makeWindow();
    QSignalSpy updated(f->settings.get(), &TallomirSettings::settingsUpdatedSignal);
    w->displaySettingsWindow();
    // Starts away from the General page, so that the jump back to tab 0 shows that the window
    // leads the user to the refused field.
    w->tabs()->setCurrentIndex(3);
    QLineEdit *field = w->generalPage()->form()->InstructorRemoteIDInputText;
    // Real key presses go through the field's validator as typing does, which setText would
    // bypass.
    field->clear();
    QTest::keyClicks(field, remote);
    // A change on a page behind General; it must not get through when General refuses.
    w->pollingPage()->form()->countDown->setChecked(true);
    MessageBoxAnswerer answerer;
    w->saveClicked();
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(
        answerer.seen().at(0).informativeText,
        QStringLiteral("This is an invalid Remote ID.\nPlease enter a valid Remote ID or leave this field blank."));
    QCOMPARE(w->tabs()->currentIndex(), 0);
    QVERIFY(w->isVisible());
    QCOMPARE(updated.count(), 0);
    QCOMPARE(f->settings->getInstructorRemote(), QString());
    QCOMPARE(f->settings->getTimer(), 0u); // later pages not stored
    QVERIFY(!QFile::exists(course + QStringLiteral("/SessionData/config.csv")));
}

// Invalid and red are separate results. Seven characters are not yet a usable ID but may still be
// completed, so they are not marked; eight characters with a wrong check byte are marked at once.
// An empty field counts as valid, meaning no remote.
void TestSettingsWidget::remoteIdMarks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<bool>("red");
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("7 characters") << "1234567" << true << false;
    QTest::newRow("good") << kGoodId << false << false;
    QTest::newRow("good lower case") << kGoodIdLower << false << false;
    QTest::newRow("bad check byte") << kBadSumId << true << true;
}

void TestSettingsWidget::remoteIdMarks()
{
    QFETCH(QString, typed);
    QFETCH(bool, invalid);
    QFETCH(bool, red);
    SettingsWidget *w = makeWindow();
    w->displaySettingsWindow();
    Ui_GeneralPage *ui = w->generalPage()->form();
    QTest::keyClicks(ui->InstructorRemoteIDInputText, typed);
    // The field keeps the case as typed; the change to upper case happens when the page is saved.
    QCOMPARE(ui->InstructorRemoteIDInputText->text(), typed);
    QCOMPARE(w->generalPage()->isRemoteIdInvalid(), invalid);
    QCOMPARE(ui->warningLabel->isVisible(), red);
    QCOMPARE(ui->InstructorRemoteIDInputText->styleSheet(), red ? QStringLiteral("border: 2px solid red") : QString());
    // The empty row comes here too and must store an empty string.
    if (!invalid) {
        QVERIFY(w->generalPage()->saveSettings());
        QCOMPARE(f->settings->getInstructorRemote(), typed.toUpper());
    }
}

// A refresh is due when the remote really changes, including its removal. Stored ABCDEF89 against
// typed abcdef89 is the same remote, so case alone must not cause one.
void TestSettingsWidget::remoteChangeRefreshesRegistration_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refreshed");
    QTest::newRow("new remote") << "" << kGoodIdLower << true;
    QTest::newRow("same remote in lower case") << kGoodIdLower.toUpper() << kGoodIdLower << false;
    QTest::newRow("remote removed") << kGoodId << "" << true;
    QTest::newRow("untouched") << kGoodId << kGoodId << false;
}

void TestSettingsWidget::remoteChangeRefreshesRegistration()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, refreshed);
    f->useCourse(QStringLiteral("Bio"));
    // Stored before the window exists, so that the display loads it as the value to compare with
    // on save.
    f->settings->setInstructorRemote(stored);
    SettingsWidget *w = makeWindow();
    w->displaySettingsWindow();
    QLineEdit *field = w->generalPage()->form()->InstructorRemoteIDInputText;
    field->clear();
    QTest::keyClicks(field, typed);
    w->saveClicked();
    QVERIFY(!w->isVisible());
    // When a refresh is due, both calls are expected in this order; otherwise the list must stay
    // empty.
    const QStringList expected =
        refreshed ? QStringList{QStringLiteral("courses 1"), QStringLiteral("send 0 0")} : QStringList{};
    QCOMPARE(registration.calls, expected);
}

// The welcome text holds eight characters, as many as in "hi there". A refused key leaves the text
// alone and marks the field and its label red, and the stored text is in upper case.
void TestSettingsWidget::welcomeStoredUpperCase()
{
    SettingsWidget *w = makeWindow();
    w->displaySettingsWindow();
    QLineEdit *welcome = w->generalPage()->form()->welcome;
    welcome->clear();
    QTest::keyClicks(welcome, QStringLiteral("hi there!"));
    QCOMPARE(welcome->text(), QStringLiteral("hi there")); // "!" refused
    QCOMPARE(welcome->styleSheet(), QStringLiteral("border: 2px solid red"));
    QCOMPARE(w->generalPage()->form()->welcomeLabel->styleSheet(), QStringLiteral("color: red"));
    // A time above zero means that the red mark is temporary and its removal is still pending.
    QVERIFY(w->generalPage()->welcomeValidator()->resetRemainingMs() > 0);
    QTest::keyClicks(welcome, QStringLiteral("x")); // a ninth character
    QCOMPARE(welcome->text(), QStringLiteral("hi there"));
    QVERIFY(w->generalPage()->saveSettings());
    QCOMPARE(f->settings->getWelcomeMessage(), QStringLiteral("HI THERE"));
}

// Edits several pages and then cancels. The exported store must be the same text as before, with
// no update signal, no toolbar call and no file.
void TestSettingsWidget::cancelStoresNothing()
{
    const QString course = f->useCourse(QStringLiteral("Bio"));
    SettingsWidget *w = makeWindow();
    QSignalSpy updated(f->settings.get(), &TallomirSettings::settingsUpdatedSignal);
    QSignalSpy reset(f->settings.get(), &TallomirSettings::resetLocationSignal);
    w->displaySettingsWindow();
    // Taken after the display, so that anything the display itself does to the store is not
    // counted as a change.
    const QString before = f->settings->exportCSVconfigFile();
    w->generalPage()->form()->welcome->setText(QStringLiteral("NEW"));
    w->generalPage()->form()->f1C->setChecked(true);
    w->pollingPage()->form()->toolbar->setCurrentIndex(0);
    // The exception to the rule of this test: the reset button acts at once, so its signal is
    // expected once even though the window is cancelled.
    QTest::mouseClick(w->pollingPage()->form()->reset, Qt::LeftButton);
    w->scoringPage()->form()->ParticipationPoints->setText(QStringLiteral("9"));
    // findChild searches the whole tree below the window by object name. A renamed button would
    // give a null pointer and crash the test here.
    w->findChild<QRadioButton *>(QStringLiteral("histo"))->setChecked(true);
    w->findChild<QRadioButton *>(QStringLiteral("mc_num"))->setChecked(true);
    QTest::mouseClick(w->cancelButton(), Qt::LeftButton);

    QVERIFY(!w->isVisible());
    QCOMPARE(reset.count(), 1);
    QCOMPARE(f->settings->exportCSVconfigFile(), before);
    QCOMPARE(updated.count(), 0);
    QVERIFY(toolbar.calls.isEmpty());
    QVERIFY(!QFile::exists(course + QStringLiteral("/SessionData/config.csv")));
}

void TestSettingsWidget::courseName_data()
{
    QTest::addColumn<QString>("typed");
    // What the fake renamer returns: 0 for success, -1 for a failed rename, -2 for a name already
    // in use.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("fieldAfter");
    QTest::addColumn<QStringList>("calls");
    const QStringList none;
    QTest::newRow("empty") << "" << 0 << false << "Course name cannot be empty"
                           << "Bio" << none;
    QTest::newRow("blanks") << "   " << 0 << false << "Course name cannot be empty"
                            << "Bio" << none;
    // Trimming " Bio " gives the current name, so the edit succeeds with no rename and no message,
    // and the field keeps its blanks.
    QTest::newRow("same after trimming") << " Bio " << 0 << true << ""
                                         << " Bio " << none;
    QTest::newRow("case only") << "bio" << 0 << true << "Course successfully renamed"
                               << "bio" << QStringList{"safeRename Bio -> bio", "list Bio -> bio"};
    // The trimmed name goes to the renamer, while the field keeps the text as typed.
    QTest::newRow("renamed, trimmed") << " Chem 1 " << 0 << true << "Course successfully renamed"
                                      << " Chem 1 " << QStringList{"safeRename Bio -> Chem 1", "list Bio -> Chem 1"};
    // A failed rename puts the old name back, unlike the next row, where the clashing name stays
    // in the field for the user to correct. In both, the course list is not updated.
    QTest::newRow("rename failed") << "Chem" << -1 << false << "Error renaming course"
                                   << "Bio" << QStringList{"safeRename Bio -> Chem"};
    QTest::newRow("exists") << "Chem" << -2 << false << "The course already exists"
                            << "Chem" << QStringList{"safeRename Bio -> Chem"};
    // The renamer would answer 0 here, but it must not be asked at all: a name leading out of the
    // classes folder is refused beforehand.
    QTest::newRow("path outside the classes") << "../Chem" << 0 << false << "Error renaming course"
                                              << "Bio" << none;
}

void TestSettingsWidget::courseName()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(QString, warning);
    QFETCH(QString, fieldAfter);
    QFETCH(QStringList, calls);
    f->useCourse(QStringLiteral("Bio"));
    renamer.answer = answer;
    SettingsWidget *w = makeWindow();
    QSignalSpy edited(f->settings.get(), &TallomirSettings::onCourseNameEditedSignal);
    w->displaySettingsWindow();
    Ui_GeneralPage *ui = w->generalPage()->form();
    ui->courseName->setText(typed); // programmatic: the field's validator is not asked
    QCOMPARE(w->generalPage()->editCourseName(), result);
    QCOMPARE(renamer.calls, calls);
    QCOMPARE(ui->courseName->text(), fieldAfter);
    // The label serves for good news as well, so it is also visible after a successful rename.
    QCOMPARE(ui->warningCourse->isVisible(), !warning.isEmpty());
    if (!warning.isEmpty())
        QCOMPARE(ui->warningCourse->text(), warning);
    // A refused name blocks the whole window: Save is disabled and turns red until the error is
    // cleared.
    QCOMPARE(w->hasCourseNameError(), !result);
    QCOMPARE(w->saveButton()->isEnabled(), result);
    QCOMPARE(w->saveButton()->styleSheet(), result ? QString() : QStringLiteral("color:red"));
    // Two recorded calls mean that the rename went through and the list was updated, and then the
    // edit is announced once. With no call, or with safeRename alone, there is no signal.
    QCOMPARE(edited.count(), calls.size() == 2 ? 1 : 0);
    if (!result) {
        QCOMPARE(ui->courseName->styleSheet(), QStringLiteral("border: 2px solid red"));
        // Cancelling must clear the error, or the window would come back with Save still disabled.
        w->cancelClicked();
        QVERIFY(w->saveButton()->isEnabled());
        QCOMPARE(w->saveButton()->styleSheet(), QString());
    }
}

// Save has to check the course name itself, since the edit may not have been finished by the field
// when the save starts.
void TestSettingsWidget::courseNameFromSaveWhileFocused()
{
    f->useCourse(QStringLiteral("Bio"));
    SettingsWidget *w = makeWindow();
    QSignalSpy updated(f->settings.get(), &TallomirSettings::settingsUpdatedSignal);
    w->displaySettingsWindow();
    // A widget gets keyboard focus only in the active window, and activation may take some time,
    // hence the wait of up to two seconds below.
    QApplication::setActiveWindow(w);
    QLineEdit *name = w->generalPage()->form()->courseName;
    name->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return name->hasFocus(); }, 2000));
    name->clear(); // an empty field never finishes editing by itself
    w->saveClicked();
    QVERIFY(w->isVisible());
    QCOMPARE(updated.count(), 0);
    QCOMPARE(w->generalPage()->form()->warningCourse->text(), QStringLiteral("Course name cannot be empty"));
    QCOMPARE(name->text(), QStringLiteral("Bio"));
}

// Status 2 means a check is running: the frequency group and the dialog buttons are locked.
// Statuses 1 and 5 hide the label but keep the checking text in it, and 6 is accepted as a value
// without altering the display.
void TestSettingsWidget::scanStatus_data()
{
    QTest::addColumn<uint>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("groupEnabled");
    QTest::addColumn<bool>("buttonsEnabled");
    QTest::newRow("0") << 0u << "Plug the base in ..."
                       << "color: grey" << true << true << true;
    QTest::newRow("1") << 1u << "Checking for nearby bases ..."
                       << "color: black" << false << true << true;
    QTest::newRow("2") << 2u << "Checking for nearby bases ..."
                       << "color: black" << true << false << false;
    QTest::newRow("3") << 3u << "Selected frequency works properly"
                       << "color: green" << true << true << true;
    QTest::newRow("4") << 4u << "Warning: this frequency is used by another device.\n Please change sub-frequencies"
                       << "color: red" << true << true << true;
    QTest::newRow("5") << 5u << "Checking for nearby bases ..."
                       << "color: black" << false << true << true;
    QTest::newRow("6 changes nothing") << 6u << "Checking for nearby bases ..."
                                       << "color: black" << true << false << false;
}

void TestSettingsWidget::scanStatus()
{
    QFETCH(uint, status);
    QFETCH(QString, text);
    QFETCH(QString, style);
    QFETCH(bool, shown);
    QFETCH(bool, groupEnabled);
    QFETCH(bool, buttonsEnabled);
    SettingsWidget *w = makeWindow();
    w->displaySettingsWindow();
    // Starting from the locked state shows that the other statuses unlock it again, and gives the
    // row for 6 a known display to leave unchanged.
    w->setProperty("scanStatus", 2u); // start from "checking"
    w->setProperty("scanStatus", status);
    QCOMPARE(w->property("scanStatus").toUInt(), status);
    Ui_GeneralPage *ui = w->generalPage()->form();
    QCOMPARE(ui->scanFreq->text(), text);
    QCOMPARE(ui->scanFreq->styleSheet(), style);
    // isVisible also depends on the parents, so this relies on the General tab being current, as
    // it is after a display.
    QCOMPARE(ui->scanFreq->isVisible(), shown);
    QCOMPARE(ui->freqGroupBox->isEnabled(), groupEnabled);
    QCOMPARE(w->buttons()->isEnabled(), buttonsEnabled);
}

// A click on a frequency asks for a scan in mode 1 and not in mode 0; the chosen letter changes in
// both.
void TestSettingsWidget::frequencyClick_data()
{
    QTest::addColumn<uint>("mode");
    QTest::addColumn<int>("emitted");
    QTest::newRow("mode 0") << 0u << 0;
    QTest::newRow("mode 1") << 1u << 1;
}

void TestSettingsWidget::frequencyClick()
{
    QFETCH(uint, mode);
    QFETCH(int, emitted);
    // Letters other than the default A, so that the checked buttons prove that the store was
    // loaded.
    f->settings->setFrequencies(QChar('B'), QChar('D'));
    SettingsWidget *w = makeWindow();
    QSignalSpy scan(w, &SettingsWidget::scanNeededSignal);
    w->displaySettingsWindow();
    Ui_GeneralPage *ui = w->generalPage()->form();
    QVERIFY(ui->f1B->isChecked());
    QVERIFY(ui->f2D->isChecked());
    QCOMPARE(scan.count(), 0); // loading clicks nothing
    QCOMPARE(w->getFrequency(1), 'B');
    QCOMPARE(w->getFrequency(2), 'D');
    w->setProperty("mode", mode);
    // Changes the first letter alone; the second must stay D both in the window and in the store.
    QTest::mouseClick(ui->f1C, Qt::LeftButton);
    QCOMPARE(w->getFrequency(1), 'C');
    QCOMPARE(w->getFrequency(2), 'D');
    QCOMPARE(scan.count(), emitted);
    QVERIFY(w->generalPage()->saveSettings());
    QCOMPARE(f->settings->getFrequency(1), QChar('C'));
    QCOMPARE(f->settings->getFrequency(2), QChar('D'));
}

// Page Down and Page Up step through the six tabs in a circle, passing over disabled ones. From 5
// down comes 0; from 1 up with tab 0 disabled, the step skips 0 and wraps to 5. A value of -1
// disables nothing.
void TestSettingsWidget::pageKeysWrap_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("disabled");
    QTest::addColumn<int>("to");
    QTest::newRow("down") << 1 << int(Qt::Key_PageDown) << -1 << 2;
    QTest::newRow("down from last wraps") << 5 << int(Qt::Key_PageDown) << -1 << 0;
    QTest::newRow("up from first wraps") << 0 << int(Qt::Key_PageUp) << -1 << 5;
    QTest::newRow("up") << 3 << int(Qt::Key_PageUp) << -1 << 2;
    QTest::newRow("down skips disabled") << 1 << int(Qt::Key_PageDown) << 2 << 3;
    QTest::newRow("up skips disabled") << 3 << int(Qt::Key_PageUp) << 2 << 1;
    QTest::newRow("up skips disabled first") << 1 << int(Qt::Key_PageUp) << 0 << 5;
}

void TestSettingsWidget::pageKeysWrap()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, disabled);
    QFETCH(int, to);
    SettingsWidget *w = makeWindow();
    w->displaySettingsWindow();
    w->tabs()->setCurrentIndex(from);
    // No row disables the tab it starts from, so disabling does not move the current tab by
    // itself.
    if (disabled >= 0)
        w->tabs()->setTabEnabled(disabled, false);
    // sendEvent delivers at once and does not take ownership, so an event on the stack is fine.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QCOMPARE(w->tabs()->currentIndex(), to);
}

// Return in a field must act like Save, exactly once, and Escape like Cancel.
void TestSettingsWidget::enterInFieldSaves()
{
    f->useCourse(QStringLiteral("Bio"));
    SettingsWidget *w = makeWindow();
    QSignalSpy updated(f->settings.get(), &TallomirSettings::settingsUpdatedSignal);
    w->displaySettingsWindow();
    w->tabs()->setCurrentIndex(w->tabs()->indexOf(w->scoringPage()));
    QLineEdit *points = w->scoringPage()->form()->PerformanceScore;
    points->setText(QStringLiteral("4"));
    QTest::keyClick(points, Qt::Key_Return);
    QCOMPARE(updated.count(), 1);
    QVERIFY(!w->isVisible());
    QCOMPARE(f->settings->settingText(S::PerformanceCorrectChoice), QStringLiteral("4.00"));

    w->displaySettingsWindow();
    // The key goes to the tab widget, so it has to travel up to the dialog to close it. The count
    // staying at 1 shows that nothing was saved.
    QTest::keyClick(w->tabs(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QCOMPARE(updated.count(), 1);
}

// While a scan runs the window refuses to close, not just through its disabled buttons but also
// through close itself. Once the status moves on to 3, the same call succeeds.
void TestSettingsWidget::closeRefusedWhileScanning()
{
    SettingsWidget *w = makeWindow();
    w->displaySettingsWindow();
    w->setScanStatus(2);
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    w->setScanStatus(3);
    QVERIFY(w->close());
    QVERIFY(!w->isVisible());
}

// The language is the setting that does not wait for Save: choosing it in the box stores it and
// changes the default locale, and a cancel does not undo it.
void TestSettingsWidget::languageSwitchesAtOnce()
{
    // A local object the window points to, so the window is reset at the end of the test, before
    // this one goes out of scope.
    SelectLanguage language(qApp, nullptr, f->settings.get(), f->variables.get(), nullptr);
    window = std::make_unique<SettingsWidget>(f->settings.get(), f->variables.get(), &renamer, &language, &registration,
                                              &toolbar, nullptr);
    f->settings->setLanguage(QStringLiteral("English"));
    window->displaySettingsWindow();
    QComboBox *combo = window->generalPage()->form()->selectLanguage;
    QCOMPARE(combo->currentData().toString(), QStringLiteral("English"));
    SelectLanguage::chooseLanguage(combo, QStringLiteral("Portuguese"));
    QCOMPARE(f->settings->getLanguage(), QStringLiteral("Portuguese"));
    QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
    window->cancelClicked();
    QCOMPARE(f->settings->getLanguage(), QStringLiteral("Portuguese"));

    // The Scoring page shows and reads numbers in the new default locale.
    f->settings->setParticipationPoints(2.5f);
    // The event is sent by hand to this page, so the test does not depend on how Qt spreads it
    // through the widgets.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(window->scoringPage(), &change);
    window->displaySettingsWindow();
    // The stored 2.5 is now written with a decimal comma, as pt_BR does.
    QCOMPARE(window->scoringPage()->form()->ParticipationPoints->text(), QStringLiteral("2,50"));
    window.reset();
}

// A language change reloads the General page from the store, so an unsaved welcome text falls back
// to HELLO. The startup tick is the exception and must keep its unsaved state.
void TestSettingsWidget::languageChangeKeepsStartupTick()
{
    f->settings->setShowLanguageSelection(false);
    f->settings->setWelcomeMessage(QStringLiteral("HELLO"));
    SettingsWidget *w = makeWindow();
    w->displaySettingsWindow();
    Ui_GeneralPage *ui = w->generalPage()->form();
    ui->showLanguageSelection->setChecked(true);
    ui->welcome->setText(QStringLiteral("OTHER"));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(w->generalPage(), &change);
    QVERIFY(ui->showLanguageSelection->isChecked());
    QCOMPARE(ui->welcome->text(), QStringLiteral("HELLO"));
    // Translating the entries again must replace them; appending would leave more than five.
    QCOMPARE(ui->freqAlert->count(), 5);
}

void TestSettingsWidget::placedBelowNeighbour()
{
    QWidget neighbour;
    neighbour.setGeometry(300, 50, 400, 80);
    neighbour.show();
    // Read after show, since the size of the window frame is not known before the window is on the
    // screen.
    const QRect frame = neighbour.frameGeometry();
    SettingsWidget *w = makeWindow(&neighbour);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = w->sizeHint();
    // Below the neighbour when the dialog fits there; otherwise moved only as
    // far as needed into the screen, or to its top-left edge when larger than it.
    auto expected = [&](int wanted, int low, int length, int extent) {
        // With low 0, length 1000 and extent 300, a wanted 900 is pulled back to 700, the last
        // position that fits. An extent of 1200 gives 0 and must be handled apart, because qBound
        // needs its lower limit not to exceed the upper one.
        return extent > length ? low : qBound(low, wanted, low + length - extent);
    };
    QCOMPARE(w->pos().x(), expected(frame.left(), area.left(), area.width(), size.width()));
    // The window asks for a place 100 pixels under the neighbour's frame, aligned with its left
    // edge.
    QCOMPARE(w->pos().y(), expected(frame.bottom() + 100, area.top(), area.height(), size.height()));

    // Shown again after something moved it off the screen: back inside, as little as needed.
    w->move(area.right() + 50, area.bottom() + 50);
    // Both coordinates start beyond the far edges, so the display has to bring the window back to
    // the right and bottom limits, not to its first place below the neighbour.
    w->displaySettingsWindow();
    QVERIFY(w->isVisible());
    QCOMPARE(w->pos().x(), expected(area.right() + 50, area.left(), area.width(), size.width()));
    QCOMPARE(w->pos().y(), expected(area.bottom() + 50, area.top(), area.height(), size.height()));
    w->hide();
}

// Supplies main with the application object that widgets need. The moc include must follow the
// class, because the class is declared in this source file and its meta-object code is compiled
// along with it.
QTEST_MAIN(TestSettingsWidget)
#include "tst_settingswidget.moc"
