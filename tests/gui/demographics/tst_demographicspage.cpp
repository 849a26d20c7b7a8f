// The Demographics tab over the real store, on a temporary course with a
// copy of the shipped catalogue; its form; its place in the course-settings
// window; and the stored chart page.
#include "messageboxanswerer.h"

#include "gui/demographics/createquestion.h"
#include "gui/demographics/demographicspage.h"
#include "gui/demographics/demographicspageform.h"
#include "gui/demographics/demographicsresultschartpage.h"
#include "gui/demographics/editquestion.h"
#include "gui/demographics/questionviewer.h"
#include "gui/settingswindow/settingsfixture.h"
#include "gui/settingswindow/settingswidget.h"
#include "gui/widgets/lineeditwithfocus.h"
#include "gui/widgets/plaintexteditwithcharlimit.h"
#include "model/idemographicssettings.h"
#include "sessionfiles/demographics/demographicssettings.h"
#include "settings/crypt/storeddatacipher.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace tallomir::test;

namespace {

// Drives the tab's page object through its slots and checks the outcome in three places: the list
// widgets, the catalogue and the course's own database. init() leaves the page unloaded, so a test
// calls loadSettings() before it counts on questions being listed. Editors and boxes are modal and
// hold up the call that opens them, hence an OnModal or MessageBoxAnswerer has to exist before
// that call. After saveSettings() the files are read by rows() over a separate connection, not
// through the store. Many expected numbers follow from the catalogue's 82 questions and shift if
// it changes.
const QString kShippedCatalogue =
    QStringLiteral(TM_TEST_DATA_DIR "/../../../src/gui/resources/Deployment/SqlFiles/seedDemographics.sqlite");

// Runs an action on the next modal widget of type T (not a message box).
template <typename T>
class OnModal : public QObject
{
public:
    // The call under test blocks in the dialog's own event loop, so the action cannot simply
    // follow it. A timer polls every 10 ms from inside that loop instead; create the object before
    // the call and keep it alive until the call returns.
    explicit OnModal(std::function<void(T *)> act) : m_act(std::move(act))
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // A modal of another type, or none at all, casts to null and the poll waits for the
            // next tick. A message box raised on top of an editor is therefore left alone by
            // OnModal<CreateQuestion>.
            auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!w || !w->isVisible())
                return;
            // Stopped before the action runs, because the action may click a button that opens
            // another event loop. A timer still running there would find the same dialog and act
            // on it twice.
            m_timer.stop();
            ++m_runs;
            m_act(w);
        });
        m_timer.start();
    }
    int runs() const { return m_runs; }

private:
    std::function<void(T *)> m_act;
    QTimer m_timer;
    // Ends as 0 or 1, since the timer is never restarted. Zero after the call means that no
    // matching dialog was seen.
    int m_runs = 0;
};

// Fills the editor and closes it with the given button.
std::function<void(CreateQuestion *)> fillAndClose(const QString &title, QDialogButtonBox::StandardButton which)
{
    // Title and caption A are both filled because the save buttons stay disabled without them, and
    // click() on a disabled button does nothing: the dialog would stay open and the test would
    // hang. The captures are copies, as the returned function outlives this call.
    return [title, which](CreateQuestion *dialog) {
        dialog->form()->title->setText(title);
        dialog->form()->qPlainTextEdit->setPlainText(title + QStringLiteral("?"));
        dialog->form()->a->setText(QStringLiteral("Yes"));
        dialog->form()->buttonBox->button(which)->click();
    };
}

QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The role Qt::UserRole + 1 carries the question's row number in the catalogue, compared here as
// text, so the row after 82 reads "83". The result follows the list from top to bottom, like
// texts().
QStringList ids(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->data(Qt::UserRole + 1).toString();
    return out;
}

// Leaves the titles selected together and makes the last one found the current row: {"Age",
// "Area"} selects both with Area current. A title that is not in the list is skipped without an
// error, so a misspelt one shows up only in later comparisons.
void select(QListWidget *list, const QStringList &titles)
{
    list->clearSelection();
    for (const QString &title : titles) {
        const QList<QListWidgetItem *> found = list->findItems(title, Qt::MatchExactly);
        if (!found.isEmpty()) {
            found.first()->setSelected(true);
            // The Select flag adds to the selection. Without it the current item would be set with
            // the list's default command, which need not keep what was selected before.
            list->setCurrentItem(found.first(), QItemSelectionModel::Select);
        }
    }
}

} // namespace

class TestDemographicsPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsFixture> f;
    // The page gets plain pointers to this store and to the settings inside the fixture. The three
    // members stand in order of dependence, fixture first, so that destruction in reverse order
    // would also be right without cleanup().
    std::unique_ptr<DemographicsSettings> store;
    std::unique_ptr<DemographicsPage> page;
    // Folder of the temporary course as returned by the fixture; the course's database and its
    // SessionData folder are looked up below it.
    QString course;

    QString catalogue() const { return f->work.filePath(QStringLiteral("Resources/seedDemographics.sqlite")); }
    QString courseDatabase() const { return course + QStringLiteral("/Demographics.sqlite"); }
    Ui_DemographicsPage *ui() const { return page->form(); }

    // Returns one string per result row with its columns joined by a bar, such as "2|Zone". A
    // failed statement yields an "error: " row, so a missing table cannot pass for an empty one. A
    // file that does not open gives an empty list.
    QStringList rows(const QString &file, const QString &statement)
    {
        QStringList out;
        {
            // The inner block ends the life of the database handle and the query before
            // removeDatabase(). Qt warns and leaves queries unusable if a connection is removed
            // while handles to it still exist, and the name "inspect" is taken again by the next
            // call.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
            db.setDatabaseName(file);
            if (db.open()) {
                QSqlQuery query(db);
                if (!query.exec(statement))
                    out << QStringLiteral("error: ") + query.lastError().text();
                while (query.next()) {
                    QStringList columns;
                    for (int i = 0; i < query.record().count(); ++i)
                        columns << query.value(i).toString();
                    out << columns.join(QLatin1Char('|'));
                }
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
        return out;
    }
    // Executes the statements in order and stops executing at the first failure, which is logged.
    // There is no transaction around them, so statements before the failing one stay in effect.
    // Callers check the result, as a trigger or row that was not created would make the rest of
    // the test meaningless.
    bool run(const QString &file, const QStringList &statements)
    {
        bool ok = true;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
            db.setDatabaseName(file);
            ok = db.open();
            for (const QString &statement : statements) {
                QSqlQuery query(db);
                if (ok && !query.exec(statement)) {
                    qWarning() << statement << query.lastError().text();
                    ok = false;
                }
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
        return ok;
    }
    QMap<QString, QString> storedSettings()
    {
        using namespace tallomir::demographics;
        // The dashes are markers: one still present after the call means the store supplied no
        // value for that key, which an empty string could not tell apart from an empty stored
        // value.
        QMap<QString, QString> values{{kEnableAutoAdvance, QStringLiteral("-")},
                                      {kAutoAdvanceTimer, QStringLiteral("-")},
                                      {kDoNotAskMeForDelete, QStringLiteral("-")}};
        store->getSelectedQuestions(values);
        return values;
    }
    // Ordering by ROWID gives the order in which the selection was written, so this checks the
    // order of the questions as well as which ones were saved.
    QStringList selectionIds()
    {
        return rows(courseDatabase(), QStringLiteral("SELECT SEEDID FROM demographicsPoll ORDER BY ROWID"));
    }
    // newClicked() returns after the editor has closed, so the run count can be read straight
    // away. With Yes the question lands in the selected list, with Save in the available list. A
    // failed QCOMPARE here leaves this helper but not the calling test, which goes on with its
    // next line.
    void newQuestion(const QString &title, QDialogButtonBox::StandardButton which)
    {
        OnModal<CreateQuestion> editor(fillAndClose(title, which));
        page->newClicked();
        QCOMPARE(editor.runs(), 1);
    }

private slots:
    // Qt Test calls this before every data row as well as every plain test, so a row never sees
    // questions or triggers left by the one before it.
    void init()
    {
        f = std::make_unique<SettingsFixture>();
        course = f->useCourse(QStringLiteral("Sociology"));
        // QFile::copy() neither creates folders nor overwrites, so the fixture's Resources folder
        // has to exist and must not hold a catalogue yet.
        QVERIFY(QFile::copy(kShippedCatalogue, catalogue()));
        // The copy inherits the source file's permissions. Where the source tree is read-only,
        // inserts into the catalogue would fail without this line.
        QFile::setPermissions(catalogue(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        store = std::make_unique<DemographicsSettings>(f->settings.get(), std::unique_ptr<IStoredDataCipher>());
        page = std::make_unique<DemographicsPage>(f->settings.get(), store.get());
    }
    // The page goes first because it was given pointers to the store and the settings, then the
    // store, and last the fixture that owns the settings.
    void cleanup()
    {
        page.reset();
        store.reset();
        f.reset();
    }

    // Checks the generated-style form without a page or store. The three entries compared fit
    // steps of ten seconds: index 0 is 10 s, index 5 is 60 s or 01:00, and index 23 is 240 s or
    // 04:00.
    void form()
    {
        QWidget widget;
        Ui_DemographicsPage form;
        form.setupUi(&widget);
        QCOMPARE(widget.objectName(), QStringLiteral("DemographicsPage"));
        QCOMPARE(widget.windowTitle(), QStringLiteral("Form"));
        QCOMPARE(form.timerComboBox->count(), 24);
        QCOMPARE(form.timerComboBox->itemText(0), QStringLiteral("00:10"));
        QCOMPARE(form.timerComboBox->itemText(5), QStringLiteral("01:00"));
        QCOMPARE(form.timerComboBox->itemText(23), QStringLiteral("04:00"));
        QCOMPARE(form.timerComboBox->currentText(), QStringLiteral("00:30"));
        QVERIFY(form.label->font().bold());
        QCOMPARE(form.autoAdvance->text(), QStringLiteral("Auto advance questions every:"));
        // Moves away from the default so that the reset is visible. After retranslateUi() the
        // count is still 24, which shows the entries were replaced and not appended, and the
        // choice is 00:30 again. A page that retranslates has to restore the user's interval
        // afterwards.
        form.timerComboBox->setCurrentIndex(20);
        form.retranslateUi(&widget);
        QCOMPARE(form.timerComboBox->count(), 24);
        QCOMPARE(form.timerComboBox->currentText(), QStringLiteral("00:30"));
    }

    // No loadSettings() here: the constructor alone must leave the lists empty and the arrows and
    // the interval disabled, while the icons and the texts of the delete box are already set.
    void builtEmpty()
    {
        QVERIFY(!ui()->rightToolButton->isEnabled());
        QVERIFY(!ui()->leftToolButton->isEnabled());
        QVERIFY(!ui()->timerComboBox->isEnabled());
        QVERIFY(!ui()->rightToolButton->icon().isNull());
        QVERIFY(!ui()->leftToolButton->icon().isNull());
        QVERIFY(ui()->availableList->isSortingEnabled());
        QCOMPARE(ui()->selectedList->selectionMode(), QAbstractItemView::MultiSelection);
        QCOMPARE(ui()->availableList->count(), 0);
        QCOMPARE(page->deleteConfirmation()->text(), QStringLiteral("Are you sure you want to delete?"));
        QCOMPARE(page->deleteConfirmation()->checkBox()->text(), QStringLiteral("Do not ask me again"));
        QCOMPARE(page->deleteConfirmation()->button(QMessageBox::Ok)->text(), QStringLiteral("Delete"));
    }

    // Stored values (null: not stored) -> the page -> what Save writes back.
    void settings_data()
    {
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("timer");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("savedEnabled");
        QTest::newRow("nothing stored") << QString() << QString() << false << "00:30"
                                        << "FALSE";
        QTest::newRow("lower-case true") << "true"
                                         << "02:10" << true << "02:10"
                                         << "TRUE";
        QTest::newRow("on without timer") << "TRUE" << QString() << true << "00:30"
                                          << "TRUE";
        // Rows with "true" and "TRUE" switch the option on, while "yes" counts as off. The
        // interval is read independently of that and still shows 02:10.
        QTest::newRow("other text is off") << "yes"
                                           << "02:10" << false << "02:10"
                                           << "FALSE";
        // The list ends at 04:00, so 05:00 cannot be chosen and the default of 00:30 stays. Saving
        // then replaces the stored 05:00 with 00:30.
        QTest::newRow("timer not an entry") << "TRUE"
                                            << "05:00" << true << "00:30"
                                            << "TRUE";
    }
    void settings()
    {
        QFETCH(QString, enabled);
        QFETCH(QString, timer);
        QFETCH(bool, checked);
        QFETCH(QString, shown);
        QFETCH(QString, savedEnabled);
        QMap<QString, QString> values;
        // Null, not empty, stands for a key that is left out of the map, so a row could still
        // store an empty text on purpose.
        if (!enabled.isNull())
            values.insert(tallomir::demographics::kEnableAutoAdvance, enabled);
        if (!timer.isNull())
            values.insert(tallomir::demographics::kAutoAdvanceTimer, timer);
        QVERIFY(store->saveSelectedQuestions({}, values));
        page->loadSettings();
        QCOMPARE(ui()->autoAdvance->isChecked(), checked);
        QCOMPARE(ui()->timerComboBox->isEnabled(), checked);
        QCOMPARE(ui()->timerComboBox->currentText(), shown);
        // Saving writes what the widgets show in the store's own spelling: a stored "true" comes
        // back as "TRUE". The delete setting becomes "FALSE" although no row stored it.
        QVERIFY(page->saveSettings());
        const QMap<QString, QString> saved = storedSettings();
        QCOMPARE(saved.value(tallomir::demographics::kEnableAutoAdvance), savedEnabled);
        QCOMPARE(saved.value(tallomir::demographics::kAutoAdvanceTimer), shown);
        QCOMPARE(saved.value(tallomir::demographics::kDoNotAskMeForDelete), QStringLiteral("FALSE"));
        // Switching auto advance off keeps the interval.
        if (checked) {
            // click() goes through the checkbox's signals as a user would, so the combo box is
            // disabled along with it. Its text stays, and the next save writes the same interval
            // again.
            ui()->autoAdvance->click();
            QVERIFY(!ui()->timerComboBox->isEnabled());
            QVERIFY(page->saveSettings());
            QCOMPARE(storedSettings().value(tallomir::demographics::kEnableAutoAdvance), QStringLiteral("FALSE"));
            QCOMPARE(storedSettings().value(tallomir::demographics::kAutoAdvanceTimer), shown);
        }
    }

    void newQuestionsTakeTheNextRowNumbers()
    {
        page->loadSettings();
        QCOMPARE(ui()->availableList->count(), 82);
        // The 82 shipped questions end at row 82, so the first new one is to become 83.
        QCOMPARE(page->nextRowNumber(), 83);
        QStringList sorted = texts(ui()->availableList);
        sorted.sort();
        QCOMPARE(texts(ui()->availableList), sorted);

        // A cancelled editor uses up no number.
        OnModal<CreateQuestion> cancelled([](CreateQuestion *dialog) { dialog->reject(); });
        page->newClicked();
        QCOMPARE(cancelled.runs(), 1);
        // Pets takes 83 and stays available; Sleep Hours takes 84 and goes to the selection. Had
        // the cancelled editor used up a number, they would be 84 and 85.
        newQuestion(QStringLiteral("Pets"), QDialogButtonBox::Save);
        newQuestion(QStringLiteral("Sleep Hours"), QDialogButtonBox::Yes);
        QCOMPARE(ui()->availableList->findItems("Pets", Qt::MatchExactly).first()->data(Qt::UserRole + 1),
                 QVariant(QStringLiteral("83")));
        QCOMPARE(ids(ui()->selectedList), QStringList{"84"});
        QCOMPARE(texts(ui()->selectedList), QStringList{"Sleep Hours"});
    }

    // After a load whose largest row number is 97, four new questions become
    // rows 98 to 101; one row taken meanwhile renumbers the page's questions.
    void savedQuestionsKeepOrGetTheirRows_data()
    {
        QTest::addColumn<bool>("rowTakenMeanwhile");
        QTest::addColumn<QStringList>("selection");
        QTest::newRow("rows free") << false << QStringList{"98", "99", "100", "101"};
        QTest::newRow("row 99 taken meanwhile") << true << QStringList{"98", "100", "101", "102"};
    }
    void savedQuestionsKeepOrGetTheirRows()
    {
        QFETCH(bool, rowTakenMeanwhile);
        QFETCH(QStringList, selection);
        // Row 97 leaves a gap after 82. It shows that new numbers follow the largest row, giving
        // 98, and not the number of questions, which would give 84.
        QVERIFY(run(catalogue(), {QStringLiteral("INSERT INTO seedQuestions (RowId, title, description, caption_a) "
                                                 "VALUES (97, 'Hobby', 'Your hobby?', 'Chess')")}));
        page->loadSettings();
        QCOMPARE(page->nextRowNumber(), 98);
        for (const char *title : {"Aa", "Bb", "Cc", "Dd"})
            newQuestion(QLatin1String(title), QDialogButtonBox::Yes);
        QCOMPARE(ids(ui()->selectedList), QStringList({"98", "99", "100", "101"}));
        if (rowTakenMeanwhile)
            QVERIFY(run(catalogue(), {QStringLiteral("INSERT INTO seedQuestions (RowId, title, description, "
                                                     "caption_a) VALUES (99, 'Other', 'Other?', 'x')")}));
        // With 99 taken, Aa keeps 98, Bb moves to 100, and Cc and Dd follow as 101 and 102. The
        // new numbers have to reach the catalogue, the saved selection and the list items alike,
        // or the selection would point at the wrong question.
        QVERIFY(page->saveSettings());
        QCOMPARE(selectionIds(), selection);
        QCOMPARE(ids(ui()->selectedList), selection);
        const QStringList titles{"Aa", "Bb", "Cc", "Dd"};
        for (int i = 0; i < titles.size(); ++i)
            QCOMPARE(
                rows(catalogue(), QStringLiteral("SELECT title FROM seedQuestions WHERE RowId = %1").arg(selection[i])),
                QStringList{titles[i]});
        // Counting goes on after the last number really used: 102 when the rows were free, 103
        // when one was taken.
        QCOMPARE(page->nextRowNumber(), selection.last().toInt() + 1);
        // A second Save adds nothing.
        QVERIFY(page->saveSettings());
        // The 82 shipped questions and Hobby make 83, the four new ones bring 87, and the row
        // added in between makes 88.
        QCOMPARE(rows(catalogue(), QStringLiteral("SELECT COUNT(*) FROM seedQuestions")),
                 QStringList{QString::number(83 + 4 + (rowTakenMeanwhile ? 1 : 0))});
    }

    // A store write refused once (a trigger), then Save again: each new
    // question is in the catalogue once and the selection holds it.
    void failedSaveThenSaveAgain_data()
    {
        QTest::addColumn<bool>("catalogueRefuses");
        QTest::newRow("selection refused") << false;
        QTest::newRow("catalogue refused") << true;
    }
    void failedSaveThenSaveAgain()
    {
        QFETCH(bool, catalogueRefuses);
        page->loadSettings();
        // The course's database exists after the load.
        const QString file = catalogueRefuses ? catalogue() : courseDatabase();
        const QString table = catalogueRefuses ? QStringLiteral("seedQuestions") : QStringLiteral("demographicsPoll");
        // RAISE(ABORT) makes each insert into the table fail while reads still work, so the page
        // loads normally and just the write is refused. The trigger needs its table to exist,
        // which is why the page is loaded first.
        QVERIFY(run(file, {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                               .arg(table)}));
        newQuestion(QStringLiteral("Pets"), QDialogButtonBox::Yes);
        newQuestion(QStringLiteral("Sleep Hours"), QDialogButtonBox::Save);
        QVERIFY(!page->saveSettings());
        // A refused catalogue leaves the selection as it was.
        if (catalogueRefuses)
            QCOMPARE(selectionIds(), QStringList());
        QVERIFY(run(file, {QStringLiteral("DROP TRIGGER refuse")}));
        // When the selection was refused, the first attempt may already have put the questions
        // into the catalogue. The retry must not insert them a second time, hence one row per
        // title below.
        QVERIFY(page->saveSettings());
        for (const char *title : {"Pets", "Sleep Hours"})
            QCOMPARE(
                rows(catalogue(),
                     QStringLiteral("SELECT RowId FROM seedQuestions WHERE title = '%1'").arg(QLatin1String(title)))
                    .size(),
                1);
        // Pets was added with Yes and got 83. Sleep Hours was just saved, so it is in the
        // catalogue but not in the selection.
        QCOMPARE(selectionIds(), QStringList{"83"});
    }

    void moves()
    {
        page->loadSettings();
        MessageBoxAnswerer answerer;
        select(ui()->availableList, {"Age", "Area", "Birthplace"});
        page->updateArrowEnableState();
        QVERIFY(ui()->rightToolButton->isEnabled());
        page->moveRightClicked();
        QCOMPARE(texts(ui()->selectedList), QStringList({"Age", "Area", "Birthplace"}));
        QCOMPARE(ids(ui()->selectedList), QStringList({"1", "2", "3"}));
        QVERIFY(!ui()->rightToolButton->isEnabled());

        // NoUpdate makes row 0 current without touching the selection, which matters in a
        // multi-selection list where the two are separate.
        ui()->selectedList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        // Moving up from the top row changes nothing. Moving down then swaps Age with Area, and
        // the current row follows Age to index 1, so repeated clicks keep moving the same
        // question.
        page->moveUpClicked();
        page->moveDownClicked();
        QCOMPARE(texts(ui()->selectedList), QStringList({"Area", "Age", "Birthplace"}));
        QCOMPARE(ui()->selectedList->currentRow(), 1);
        ui()->selectedList->setCurrentRow(2, QItemSelectionModel::NoUpdate);
        // Birthplace is already last and stays there; the move up that follows swaps it with Age.
        page->moveDownClicked();
        QCOMPARE(texts(ui()->selectedList), QStringList({"Area", "Age", "Birthplace"}));
        page->moveUpClicked();
        QCOMPARE(texts(ui()->selectedList), QStringList({"Area", "Birthplace", "Age"}));

        // "No" moves nothing; "Yes" puts the question back at its place by title.
        select(ui()->selectedList, {"Birthplace"});
        // One answer is used per box, in this order: RejectRole is the "No" button and AcceptRole
        // is "Yes".
        answerer.setRoleAnswers({QMessageBox::RejectRole, QMessageBox::AcceptRole});
        page->moveLeftClicked();
        QCOMPARE(texts(ui()->selectedList), QStringList({"Area", "Birthplace", "Age"}));
        page->moveLeftClicked();
        QCOMPARE(answerer.count(), 2);
        QVERIFY(answerer.seen().first().text.startsWith("Removing questions from your Selected Question list"));
        QCOMPARE(answerer.seen().first().buttons, QStringList({"Yes", "No"}));
        QCOMPARE(texts(ui()->selectedList), QStringList({"Area", "Age"}));
        const QStringList available = texts(ui()->availableList);
        QCOMPARE(available.indexOf("Birthplace"), available.indexOf("Blindness") - 1);
        QVERIFY(page->saveSettings());
        // Area is row 2 and Age is row 1. The saved order follows the list on screen and not the
        // row numbers.
        QCOMPARE(selectionIds(), QStringList({"2", "1"}));
    }

    void editAndDeleteNeedASelection_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("informative");
        QTest::newRow("edit") << true << "Please select a question to edit and then try again.";
        QTest::newRow("delete") << false << "Please select a question to be deleted and try again.";
    }
    void editAndDeleteNeedASelection()
    {
        QFETCH(bool, edit);
        QFETCH(QString, informative);
        page->loadSettings();
        MessageBoxAnswerer answerer;
        if (edit)
            page->editClicked();
        else
            page->deleteClicked();
        // Exactly one box: with nothing selected, the delete path warns and does not go on to its
        // confirmation.
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.seen().first().text, QStringLiteral("No question selected.\t\t"));
        QCOMPARE(answerer.seen().first().informativeText, informative);
        QCOMPARE(answerer.seen().first().icon, QMessageBox::Warning);
        QCOMPARE(answerer.seen().first().windowTitle, QStringLiteral("Tallomir Classic"));
        QCOMPARE(ui()->availableList->count(), 82);
    }

    void editTheCurrentRow()
    {
        page->loadSettings();
        select(ui()->availableList, {"Age", "Area"});
        // Both questions are selected, so this states the premise of the test: the editor is to
        // open the current one, not the first one selected.
        QCOMPARE(ui()->availableList->currentItem()->text(), QStringLiteral("Area"));
        QString opened;
        QStringList inUse;
        // Capturing by reference is fine because the action runs inside editClicked(), while these
        // locals are alive. For the same reason the answerer set up below is in place by the time
        // the click on Yes raises its confirmation.
        OnModal<EditQuestion> editor([&](EditQuestion *dialog) {
            opened = dialog->form()->title->text();
            dialog->form()->title->setText(QStringLiteral("Zone"));
            dialog->form()->buttonBox->button(QDialogButtonBox::Yes)->click();
        });
        MessageBoxAnswerer answerer;
        answerer.setRoleAnswers({QMessageBox::AcceptRole});
        page->editClicked();
        QCOMPARE(opened, QStringLiteral("Area"));
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(texts(ui()->selectedList), QStringList{"Zone"});
        // The edited question keeps row 2 under its new title, so the save updates that row and
        // the course's copy carries both the old number and the new title.
        QCOMPARE(ids(ui()->selectedList), QStringList{"2"});
        QVERIFY(ui()->availableList->findItems("Area", Qt::MatchExactly).isEmpty());
        QVERIFY(page->saveSettings());
        QCOMPARE(rows(catalogue(), QStringLiteral("SELECT title FROM seedQuestions WHERE RowId = 2")),
                 QStringList{"Zone"});
        QCOMPARE(rows(courseDatabase(), QStringLiteral("SELECT SEEDID, TITLE FROM demographicsPoll")),
                 QStringList{"2|Zone"});
    }

    void deleteConfirmation()
    {
        page->loadSettings();
        // Ticked and Cancel: nothing goes, and the box comes again.
        int boxes = 0;
        // Makes a one-shot responder and hands over ownership; the callers hold it in a
        // unique_ptr. The counter is shared by reference, while tick and button are copied because
        // they end with this lambda's call.
        auto answer = [&](bool tick, QMessageBox::StandardButton button) {
            return new OnModal<QMessageBox>([&boxes, tick, button](QMessageBox *box) {
                ++boxes;
                box->checkBox()->setChecked(tick);
                box->button(button)->click();
            });
        };
        select(ui()->availableList, {"Age"});
        std::unique_ptr<QObject> first(answer(true, QMessageBox::Cancel));
        page->deleteClicked();
        QCOMPARE(boxes, 1);
        QCOMPARE(ui()->availableList->count(), 82);
        // The first responder has already run and will not act again, so the second box needs its
        // own. Age is still selected after the cancelled attempt.
        std::unique_ptr<QObject> second(answer(true, QMessageBox::Ok));
        page->deleteClicked();
        QCOMPARE(boxes, 2);
        QCOMPARE(ui()->availableList->count(), 81);
        // No box any more.
        select(ui()->availableList, {"Area", "Birthplace"});
        // Confirming with the tick set silences the box for later deletions. No responder is
        // waiting here, so a box would block the test. Two more questions go: 81 becomes 79.
        page->deleteClicked();
        QCOMPARE(boxes, 2);
        QCOMPARE(ui()->availableList->count(), 79);
        QVERIFY(page->saveSettings());
        QCOMPARE(storedSettings().value(tallomir::demographics::kDoNotAskMeForDelete), QStringLiteral("TRUE"));
        // Deleted questions stay in the catalogue with their flag set, which keeps their row
        // numbers taken. Loading again leaves them out, so the count remains 79.
        QCOMPARE(rows(catalogue(), QStringLiteral("SELECT RowId FROM seedQuestions WHERE DELETE_FLAG = 'TRUE' "
                                                  "ORDER BY RowId")),
                 QStringList({"1", "2", "3"}));
        page->loadSettings();
        QCOMPARE(ui()->availableList->count(), 79);
    }

    void previewShowsTheQuestion()
    {
        page->loadSettings();
        QString shown;
        OnModal<QuestionViewer> viewer([&shown](QuestionViewer *v) {
            shown = v->form()->plainTextEdit->toPlainText();
            v->form()->buttonBox->button(QDialogButtonBox::Close)->click();
        });
        // The list is sorted, so the row is looked up by title and not written as a number.
        const int row = ui()->availableList->row(ui()->availableList->findItems("Area", Qt::MatchExactly).first());
        page->previewAvailableQuestion(ui()->availableList->model()->index(row, 0));
        QCOMPARE(shown, QStringLiteral("Which best describes the area where you grew up?\n\nA)\tUrban\nB)\tSuburban\n"
                                       "C)\tRural\nD)\tOther\n"));
    }

    // The window's Cancel and a language change both reload: changes not saved are gone.
    void reloadDropsChanges_data()
    {
        QTest::addColumn<bool>("languageChange");
        QTest::newRow("load") << false;
        QTest::newRow("language change") << true;
    }
    void reloadDropsChanges()
    {
        QFETCH(bool, languageChange);
        // A stored interval other than the default of 00:30 shows that the reload reads the store
        // and does not merely reset the combo box.
        QVERIFY(store->saveSelectedQuestions({}, {{tallomir::demographics::kAutoAdvanceTimer, "01:10"}}));
        page->loadSettings();
        newQuestion(QStringLiteral("Pets"), QDialogButtonBox::Yes);
        select(ui()->availableList, {"Age"});
        page->moveRightClicked();
        ui()->timerComboBox->setCurrentText(QStringLiteral("03:00"));
        if (languageChange) {
            QEvent change(QEvent::LanguageChange);
            // sendEvent() delivers at once, so the page has reloaded before the checks below.
            QApplication::sendEvent(page.get(), &change);
        } else {
            page->loadSettings();
        }
        QCOMPARE(ui()->selectedList->count(), 0);
        QCOMPARE(ui()->availableList->count(), 82);
        QCOMPARE(ui()->timerComboBox->currentText(), QStringLiteral("01:10"));
        // Pets had taken 83; dropping it frees the number again. The save that follows must find
        // no new question left to insert.
        QCOMPARE(page->nextRowNumber(), 83);
        QVERIFY(page->saveSettings());
        QCOMPARE(rows(catalogue(), QStringLiteral("SELECT COUNT(*) FROM seedQuestions")), QStringList{"82"});
    }

    void inTheSettingsWindow()
    {
        // The fakes are declared before the window that receives their addresses, so they are
        // destroyed after it.
        FakeRenamer renamer;
        FakeToolbar toolbar;
        SettingsWidget window(f->settings.get(), f->variables.get(), &renamer, nullptr, nullptr, &toolbar, nullptr,
                              store.get());
        QTabWidget *tabs = window.tabs();
        QCOMPARE(tabs->tabText(tabs->count() - 1), QStringLiteral("Demographics"));
        DemographicsPage *tab = window.demographicsPage();
        QCOMPARE(tabs->widget(tabs->count() - 1), tab);
        // Showing the window loads its own page, a different object from the fixture's, on the
        // same store.
        window.displaySettingsWindow();
        QCOMPARE(tab->form()->availableList->count(), 82);
        tabs->setCurrentIndex(tabs->count() - 1);
        QCOMPARE(tab->form()->rightToolButton->minimumWidth() % 2, 0);
        QVERIFY(tab->form()->rightToolButton->minimumWidth() > 0);

        select(tab->form()->availableList, {"Age"});
        tab->moveRightClicked();
        QSignalSpy updated(f->settings.get(), &TallomirSettings::settingsUpdatedSignal);
        QTest::mouseClick(window.saveButton(), Qt::LeftButton);
        QCOMPARE(selectionIds(), QStringList{"1"});
        QCOMPARE(updated.count(), 1);

        // A store that cannot write: the window says so and stays open.
        window.displaySettingsWindow();
        // Age is still selected after the second display, so saving has a row to insert and runs
        // into the trigger. With an empty selection it would not fire.
        QVERIFY(run(courseDatabase(), {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON demographicsPoll "
                                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END")}));
        MessageBoxAnswerer answerer;
        QTest::mouseClick(window.saveButton(), Qt::LeftButton);
        QCOMPARE(answerer.count(), 1);
        QVERIFY2(answerer.seen().first().text.contains("Demographics.sqlite"),
                 qPrintable(answerer.seen().first().text));
        QVERIFY(!answerer.seen().first().text.contains("config.csv"));
        QVERIFY(window.isVisible());
        // Still 1 from the first save: a failed save sends no further update signal.
        QCOMPARE(updated.count(), 1);
        // config.csv was still written.
        QVERIFY(QFile::exists(course + QStringLiteral("/SessionData/config.csv")));
        window.hide();
    }

    void chartPage()
    {
        const QString picture = f->work.filePath(QStringLiteral("chart.jpg"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(picture, "JPG"));
        // The name says PNG; the contents decide.
        const QString misnamed = f->work.filePath(QStringLiteral("chart.png"));
        QVERIFY(QFile::copy(picture, misnamed));
        QWidget parent;
        // The parent is far larger than the 40 by 30 picture, so a page that stretched it to fit
        // would be noticed.
        parent.resize(800, 600);
        for (const QString &path : {picture, misnamed}) {
            DemographicsResultsChartPage page(path, &parent);
            QCOMPARE(page.form()->image->pixmap(Qt::ReturnByValue).size(), QSize(40, 30));
            QCOMPARE(page.form()->image->alignment(), Qt::AlignCenter);
            QVERIFY(!page.form()->image->hasScaledContents());
        }
        // A picture that cannot be loaded leaves an empty label and raises no failure. Without a
        // parent the page is a window of its own, at the form's 400 by 300.
        DemographicsResultsChartPage missing(f->work.filePath(QStringLiteral("none.jpg")));
        QVERIFY(missing.form()->image->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(missing.isWindow());
        QCOMPARE(missing.size(), QSize(400, 300));
        QCOMPARE(missing.windowTitle(), QStringLiteral("Form"));
        QCOMPARE(missing.objectName(), QStringLiteral("DemographicsResultsChartPage"));
    }
};

QTEST_MAIN(TestDemographicsPage)
#include "tst_demographicspage.moc"
