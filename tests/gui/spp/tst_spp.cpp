// The self-paced polling windows offscreen: the answer-key editor on new and
// opened keys, the settings dialog's checks and results, and the progress
// window fed by a real self-paced poll.
#include "messageboxanswerer.h"
#include "testsupport.h"

#include "control/controller.h"
#include "core/tallomirvariables.h"
#include "driver/sessionsparameters.h"
#include "gui/spp/minutevalidator.h"
#include "gui/spp/newanswerkey.h"
#include "gui/spp/sppfilechooser.h"
#include "gui/spp/sppprogress.h"
#include "gui/spp/sppsettings.h"
#include "model/ivotesession.h"
#include "model/rollcall/specialsessions.h"
#include "model/totalanswers.h"
#include "model/voteelement.h"
#include "model/voteeventsqt.h"
#include "model/votesessionstack.h"
#include "sessionfiles/dbconnection.h"
#include "settings/coursesettingssnapshot.h"
#include "settings/tallomirsettings.h"
#include "ui_newanswerkey.h"
#include "ui_sppprogress.h"
#include "ui_sppsettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QUuid>
#include <QtTest>

#include <memory>

using tallomir::test::MessageBoxAnswerer;

namespace {

// Runs one statement on a database file through a connection of its own and returns one string per
// record, with the columns joined by '|', so question 1 with answer A reads "1|A". A NULL column
// becomes an empty string. A file that does not open and a statement that fails both give an empty
// list, the same result as a query without records.
QStringList rows(const QString &file, const QString &statement)
{
    QStringList out;
    // addDatabase() replaces a connection that already has the given name, so a fresh UUID keeps
    // this one apart from earlier calls and from the editor's own connections.
    const QString name = QStringLiteral("inspect-") + QUuid::createUuid().toString();
    {
        // The inner block ends the lives of the database handle and the query before
        // removeDatabase() is called. With either still alive, Qt warns that the connection is in
        // use and its queries stop working.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(db);
            // The statement may also be one that returns no records, such as an UPDATE. next() is
            // then false at once and the list stays empty.
            query.exec(statement);
            while (query.next()) {
                QStringList columns;
                for (int i = 0; i < query.record().count(); ++i)
                    columns << query.value(i).toString();
                out << columns.join(QLatin1Char('|'));
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

// Creates an answer key as a test fixture, with one row per answer in list order. Question and
// Points both get the 1-based position, and SQLite numbers RowId from 1, so {"A", "", "B"} becomes
// the questions 1, 2 and 3 with the second answer empty. Returns false as soon as one step has
// failed, which includes a file that already holds the table.
bool writeKey(const QString &file, const QStringList &answers)
{
    const QString name = QStringLiteral("write-") + QUuid::createUuid().toString();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        // The && keeps the CREATE from running on a file that did not open. The temporary query is
        // gone at the end of the statement, so it does not hold on to the connection.
        ok = db.open() && QSqlQuery(db).exec(QStringLiteral(
                              "CREATE TABLE UTB_SPP_ANSWER_KEY (RowId integer primary key, Question integer, "
                              "CorrectAnswer varchar(200), Points real)"));
        for (int i = 0; i < answers.size(); ++i) {
            QSqlQuery q(db);
            q.prepare(
                QStringLiteral("INSERT INTO UTB_SPP_ANSWER_KEY (Question, CorrectAnswer, Points) VALUES (?, ?, ?)"));
            q.addBindValue(i + 1);
            q.addBindValue(answers.at(i));
            q.addBindValue(i + 1);
            // With ok on the left, no further row is inserted after the first failure, and a later
            // success cannot hide it.
            ok = ok && q.exec();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Sorting by RowId and not by Question shows the order in which the rows are stored, so an answer
// saved under the wrong number or in the wrong place changes the result.
QStringList keyRows(const QString &file)
{
    return rows(file, QStringLiteral("SELECT Question, CorrectAnswer FROM UTB_SPP_ANSWER_KEY ORDER BY RowId"));
}

// Reads the texts of one model column from top to bottom as a view would show them, so numbers are
// compared in their displayed form, such as "2.5".
QStringList column(QAbstractItemModel *model, int c)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, c).data().toString();
    return out;
}

// Answers every file question with a fixed path and records the questions.
struct ChooserScript
{
    // Left empty, it plays a file question that the user cancelled; settingsForm() relies on this.
    QString answer;
    QStringList asked; // "open|caption|folder|filter"
    tallomir::spp::FileChooser previous;

    ChooserScript()
    {
        // setFileChooser() hands back the chooser it replaces, which the destructor puts in again.
        // The lambda keeps a pointer to this object, so the object has to stay where it is and
        // outlive the dialogs that ask through it.
        previous = tallomir::spp::setFileChooser([this](tallomir::spp::FileDialogKind kind, QWidget *,
                                                        const QString &caption, const QString &folder,
                                                        const QString &filter) {
            asked << QStringList{kind == tallomir::spp::FileDialogKind::Save ? "save" : "open", caption, folder, filter}
                         .join(QLatin1Char('|'));
            return answer;
        });
    }
    ~ChooserScript() { tallomir::spp::setFileChooser(previous); }
};

// Answers the program's own save dialog once: types a name into it and
// accepts it. Should the dialog stay open (its replace question answered
// No), it is cancelled.
struct SaveDialogTyping
{
    QTimer timer;
    // Counts the timer ticks that found a file dialog. A test reads it afterwards to prove that
    // the real dialog was shown at all.
    int shown = 0;

    explicit SaveDialogTyping(const QString &typed)
    {
        // The dialog blocks the test inside its own event loop, so the typing has to come from a
        // timer that fires within that loop. The timer is a member, so the connection ends
        // together with the object that the lambda points to.
        QObject::connect(&timer, &QTimer::timeout, [this, typed] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            // A tick that finds no modal widget, or another one such as a message box, does
            // nothing and leaves the work to a later tick.
            if (!dialog)
                return;
            // The first tick that sees the dialog types and accepts. If a second tick still sees
            // one, the accept did not close it, and rejecting it is what lets the blocked test go
            // on.
            if (shown++ > 0) {
                dialog->reject();
                return;
            }
            // This is the object name of the name field in Qt's own file dialog. Should it not be
            // found, the dialog is rejected, since nobody else would close it and the test would
            // hang.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!name) {
                dialog->reject();
                return;
            }
            name->setText(typed);
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own accept() still runs, with its check for an existing file.
            static_cast<QDialog *>(dialog)->accept(); // the Save button's road
        });
        timer.start(10);
    }
};

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each run, and a
// slot ending in _data supplies the rows for the test of the same name. Every run thus has a new
// work folder, course and settings. The dialogs hold plain pointers to these objects, so each test
// lets its dialogs go before it returns.
class TestSpp : public QObject
{
    Q_OBJECT

    std::unique_ptr<tallomir::test::TempWorkFolder> work;
    // The settings are built on a pointer to these variables, so the variables are created first
    // and released last.
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;
    QString course;

    // An empty path gives the editor for a new key, and the path of an existing file opens that
    // key. The dialog has no parent, so the returned pointer is its only owner and its end
    // destroys the dialog.
    std::unique_ptr<NewAnswerKey> editor(const QString &file = QString())
    {
        return std::make_unique<NewAnswerKey>(nullptr, nullptr, settings.get(), variables.get(), file);
    }
    void setCount(NewAnswerKey &dialog, int count)
    {
        // The count is put in the spin box first and numOfQChanged() is then called directly. The
        // model therefore has its new rows when the next line of a test reads it, without a
        // simulated key press.
        dialog.form()->numQSpinBox->setValue(count);
        dialog.numOfQChanged();
    }

private slots:
    void init()
    {
        work = std::make_unique<tallomir::test::TempWorkFolder>();
        course = work->makeCourse(QStringLiteral("Biology"));
        variables = std::make_unique<TallomirVariables>(TallomirVariables::BuildValues::current(), nullptr);
        settings = std::make_unique<TallomirSettings>(variables.get());
        // The course has to be current for the tests to work, since the expected save path, the
        // key paths and the open folder all lie in it.
        settings->setCurrentCoursePath(course);
        // These are the points that a new key gives to each question. newKeyWritesTheChosenFile()
        // expects the value as "2.5" in all ten rows.
        settings->setPerformanceCorrectChoice(2.5f);
    }
    // Releases the objects in the reverse order of init(): the settings use the variables, and the
    // course lies in the work folder.
    void cleanup()
    {
        settings.reset();
        variables.reset();
        work.reset();
        // A connection name starting with "for" that is still registered here fails the test,
        // because it means a dialog ended without removing its connection. The helpers above use
        // the prefixes "inspect-" and "write-" and remove their connections themselves.
        for (const QString &name : QSqlDatabase::connectionNames())
            QVERIFY2(!name.startsWith(QLatin1String("for")), qPrintable(name));
    }

    // ---- Answer-key editor ----

    void newKeyWritesTheChosenFile()
    {
        ChooserScript chooser;
        chooser.answer = course + QStringLiteral("/quiz.sqlite");
        MessageBoxAnswerer boxes;
        auto dialog = editor();
        auto *model = dialog->tableModel();
        // A new key starts with ten questions. Column 1 holds the question number, column 2 the
        // answer and column 3 the points.
        QCOMPARE(column(model, 1), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        QCOMPARE(column(model, 3).join(QLatin1Char(' ')),
                 QStringList(QVector<QString>(10, QStringLiteral("2.5")).toList()).join(QLatin1Char(' ')));
        // The cursor starts in the first answer cell, so the user can type at once. The number
        // column is read-only, because numbers follow from the row positions.
        QCOMPARE(dialog->form()->tableView->currentIndex(), model->index(0, 2));
        QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));
        QCOMPARE(dialog->form()->upArrowToolButton->toolTip(), QStringLiteral("Move question up"));
        QVERIFY(!dialog->form()->upArrowToolButton->icon().isNull());

        // Going down to 3 and up to 4 again checks that an added row continues the numbering where
        // the remaining rows stop.
        setCount(*dialog, 3);
        QCOMPARE(model->rowCount(), 3);
        setCount(*dialog, 4);
        QCOMPARE(column(model, 1), (QStringList{"1", "2", "3", "4"}));
        model->setData(model->index(0, 2), QStringLiteral("A"));
        model->setData(model->index(1, 2), QStringLiteral("B"));
        // Spaces alone count as an empty answer and block the save. The word BLANK in the next row
        // is an accepted answer and is what the warning tells the user to enter.
        model->setData(model->index(2, 2), QStringLiteral("  "));
        model->setData(model->index(3, 2), QStringLiteral("BLANK"));

        // An empty answer: the warning, no file question, nothing written.
        dialog->form()->buttonBox->button(QDialogButtonBox::Save)->click();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.seen().at(0).windowTitle, QStringLiteral("Answer Key"));
        QVERIFY(boxes.seen().at(0).text.contains(QLatin1String("\"BLANK\"")));
        QVERIFY(chooser.asked.isEmpty());

        model->setData(model->index(2, 2), QStringLiteral("C"));
        // Move the second question down: numbers stay, answers move.
        dialog->form()->tableView->setCurrentIndex(model->index(1, 2));
        dialog->downArrowPressed();
        QCOMPARE(column(model, 1), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(column(model, 2), (QStringList{"A", "C", "B", "BLANK"}));
        // The selection moves along with the question, which is why repeated presses carry on with
        // the same answer: B goes from the second row to the third, then to the fourth, and the
        // last press leaves it there.
        dialog->downArrowPressed();
        dialog->downArrowPressed(); // on the last row: nothing
        QCOMPARE(column(model, 2), (QStringList{"A", "C", "BLANK", "B"}));
        dialog->form()->tableView->setCurrentIndex(model->index(0, 2));
        dialog->upArrowPressed(); // on the first row: nothing
        QCOMPARE(column(model, 2), (QStringList{"A", "C", "BLANK", "B"}));

        dialog->form()->buttonBox->button(QDialogButtonBox::Save)->click();
        // The question proposes a file name inside the course folder. The file is written where
        // the chooser answered, so the proposed name has no influence on the result.
        QCOMPARE(chooser.asked,
                 QStringList{"save|Save Answer Key File|" + course + "/answerkey.sqlite|Sqllite files (*.sqlite)"});
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // The file holds the order after the moves, numbered anew: B was entered as question 2 and
        // is saved as question 4.
        QCOMPARE(keyRows(chooser.answer), (QStringList{"1|A", "2|C", "3|BLANK", "4|B"}));
        // Once the key is saved, the editor's working file must not be left in the course folder.
        QVERIFY(!QFile::exists(course + QStringLiteral("/tallomirsqldb.sqlite")));
    }

    // Each row pairs a typed name with the file name expected on disk. Dots at the end go first,
    // then ".sqlite" is added unless it is there, and a suffix in capitals becomes lower case.
    // "week 3.1.." thus turns into "week 3.1" and then "week 3.1.sqlite". The dot inside "week
    // 3.1" does not count as the start of a suffix.
    void savedKeyStartsPolling_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no suffix") << "quiz1"
                                   << "quiz1.sqlite";
        QTest::newRow("with the suffix") << "quiz1.sqlite"
                                         << "quiz1.sqlite";
        QTest::newRow("another dot") << "week 3.1"
                                     << "week 3.1.sqlite";
        QTest::newRow("capital suffix") << "quiz1.SQLITE"
                                        << "quiz1.sqlite";
        QTest::newRow("a dot at the end") << "quiz1."
                                          << "quiz1.sqlite";
        QTest::newRow("dots at the end") << "week 3.1.."
                                         << "week 3.1.sqlite";
    }

    // A key saved under a name typed without ".sqlite" is written with it,
    // and starts a self-paced poll under that name.
    void savedKeyStartsPolling()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        ChooserScript chooser;
        // The scripted chooser returns the name exactly as typed. No file dialog can add a default
        // suffix here, so the editor itself has to complete the name.
        chooser.answer = course + QLatin1Char('/') + typed;
        MessageBoxAnswerer boxes;
        auto dialog = editor();
        setCount(*dialog, 2);
        dialog->tableModel()->setData(dialog->tableModel()->index(0, 2), QStringLiteral("A"));
        dialog->tableModel()->setData(dialog->tableModel()->index(1, 2), QStringLiteral("B"));
        dialog->form()->buttonBox->button(QDialogButtonBox::Save)->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(keyRows(course + QLatin1Char('/') + written), (QStringList{"1|A", "2|B"}));
        // Where the names differ, nothing may be left under the typed one. Where they are equal,
        // the file is the saved key itself and the check does not apply.
        if (typed != written)
            QVERIFY(!QFileInfo::exists(course + QLatin1Char('/') + typed));

        // The settings dialog opens with the answer-key choice already made, so a file name is all
        // it needs. The name is given without a folder and is looked up in the course folder.
        SppSettings start(settings.get());
        start.form()->answerKeyFilenameLineEdit->setText(written);
        start.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(boxes.count(), 0);
        QVERIFY(start.startRequested);
        QCOMPARE(start.answerKeyPath, course + QLatin1Char('/') + written);
        QCOMPARE(start.numberOfQuestions, 2);
    }

    // Saving through the real dialog never replaces a key unasked: the
    // question names the file that would be replaced, whichever asks it, and
    // the key is written under a name ending in lower-case ".sqlite", which
    // starts a self-paced poll.
    void aKeyIsNeverReplacedUnasked_data()
    {
        // The rows cross the typed name with a key that is or is not present and with the answer
        // Yes or No. Where present is empty no question comes up, so the value of replace has no
        // effect there.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("present"); // a key already in the folder
        QTest::addColumn<bool>("replace");    // the answer to the question
        QTest::addColumn<QString>("written"); // empty: nothing written
        QTest::newRow("another dot, replaced") << "week 3.1"
                                               << "week 3.1.sqlite" << true << "week 3.1.sqlite";
        QTest::newRow("another dot, kept") << "week 3.1"
                                           << "week 3.1.sqlite" << false << "";
        QTest::newRow("capital suffix") << "quiz1.SQLITE"
                                        << "" << true << "quiz1.sqlite";
        // On a case-sensitive file system "quiz1.SQLITE" and "quiz1.sqlite" are two files. A check
        // of the typed name alone would find nothing, yet the lower-case file is the one about to
        // be replaced, so the question has to be about that one.
        QTest::newRow("capital suffix, lower case present, kept") << "quiz1.SQLITE"
                                                                  << "quiz1.sqlite" << false << "";
        QTest::newRow("no suffix, kept") << "quiz1"
                                         << "quiz1.sqlite" << false << "";
        QTest::newRow("the suffix, replaced") << "quiz1.sqlite"
                                              << "quiz1.sqlite" << true << "quiz1.sqlite";
        QTest::newRow("a dot at the end, kept") << "quiz1."
                                                << "quiz1.sqlite" << false << "";
        QTest::newRow("a dot at the end, replaced") << "quiz1."
                                                    << "quiz1.sqlite" << true << "quiz1.sqlite";
    }

    void aKeyIsNeverReplacedUnasked()
    {
        QFETCH(QString, typed);
        QFETCH(QString, present);
        QFETCH(bool, replace);
        QFETCH(QString, written);
        // The old key has three rows with other answers, and the new one has two. A replaced,
        // mixed or partly written file can therefore be told from an untouched one.
        if (!present.isEmpty())
            QVERIFY(writeKey(course + QLatin1Char('/') + present, {"X", "Y", "Z"}));
        // The keys in the folder, the editor's working file left out.
        const auto keys = [this] {
            QStringList names = QDir(course).entryList(QDir::Files);
            // The name is taken out only if it is there, so the comparison works whether or not
            // the working file exists at that moment.
            names.removeOne(QStringLiteral("tallomirsqldb.sqlite"));
            return names;
        };
        const QStringList before = keys();
        // Without a chooser the editor opens its real save dialog, which SaveDialogTyping then
        // serves.
        const tallomir::spp::FileChooser previous = tallomir::spp::setFileChooser(nullptr);
        int shown = 0;
        QList<MessageBoxAnswerer::Seen> asked;
        // Neither Accepted (1) nor Rejected (0), so a result that was not filled in cannot pass
        // for one of them.
        int result = -1;
        {
            // The checks wait until after this block, and the outcome is copied into outer
            // variables. A failing QVERIFY or QCOMPARE returns from the function, and doing so in
            // here would skip putting the previous chooser back for the tests that follow.
            MessageBoxAnswerer boxes(replace ? QMessageBox::Yes : QMessageBox::No);
            SaveDialogTyping typing(typed);
            auto dialog = editor();
            setCount(*dialog, 2);
            dialog->tableModel()->setData(dialog->tableModel()->index(0, 2), QStringLiteral("A"));
            dialog->tableModel()->setData(dialog->tableModel()->index(1, 2), QStringLiteral("B"));
            dialog->form()->buttonBox->button(QDialogButtonBox::Save)->click();
            result = dialog->result();
            shown = typing.shown;
            asked = boxes.seen();
        }
        tallomir::spp::setFileChooser(previous);
        QVERIFY(shown >= 1);
        // Exactly one question is allowed for a present key. Two would mean that both the file
        // dialog and the editor asked about the same file.
        QCOMPARE(asked.size(), present.isEmpty() ? 0 : 1);
        // The text begins with the bare file name that would be replaced, for example
        // "quiz1.sqlite" when "quiz1." was typed.
        if (!present.isEmpty())
            QCOMPARE(asked.at(0).text, present + QStringLiteral(" already exists.\nDo you want to replace it?"));
        // An answer of No must leave everything as it was: the editor is not accepted, the old
        // answers X, Y and Z are intact, and no file has appeared under another name. The rows
        // that leave written empty all name a present key, so there is a file to read here.
        if (written.isEmpty()) {
            QCOMPARE(result, int(QDialog::Rejected));
            QCOMPARE(keyRows(course + QLatin1Char('/') + present), (QStringList{"1|X", "2|Y", "3|Z"}));
            QCOMPARE(keys(), before);
            return;
        }
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(keyRows(course + QLatin1Char('/') + written), (QStringList{"1|A", "2|B"}));
        QStringList files = before;
        // A replaced key is already in the earlier list, hence removeDuplicates(). entryList()
        // returns its names sorted, so the expected list needs sorting before the two are
        // compared.
        files << written;
        files.removeDuplicates();
        files.sort();
        QCOMPARE(keys(), files);

        // The first answerer ended with the block above. This new one counts from zero, so a count
        // of 0 speaks for the settings dialog alone.
        MessageBoxAnswerer boxes;
        SppSettings start(settings.get());
        start.form()->answerKeyFilenameLineEdit->setText(written);
        start.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(boxes.count(), 0);
        QVERIFY(start.startRequested);
        QCOMPARE(start.answerKeyPath, course + QLatin1Char('/') + written);
        QCOMPARE(start.numberOfQuestions, 2);
    }

    // The save question of the program itself adds the suffix to a bare
    // name, so its question whether to replace a file is about that name.
    void saveQuestionAddsTheSuffix()
    {
        const tallomir::spp::FileChooser previous = tallomir::spp::setFileChooser(nullptr);
        QString suffix;
        // Stays -1 if no file dialog appears, which the comparison with AcceptSave then reports.
        int mode = -1;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            // The dialog's properties are read while it is open, and rejecting it is what makes
            // getFileName() return, with an empty string.
            if (auto *question = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                suffix = question->defaultSuffix();
                mode = question->acceptMode();
                question->reject();
            }
        });
        // The timer has to run before getFileName() is called, since that call does not return
        // until the dialog has been closed.
        answer.start(10);
        auto dialog = editor();
        const QString chosen = dialog->getFileName();
        answer.stop();
        tallomir::spp::setFileChooser(previous);
        QCOMPARE(chosen, QString());
        QCOMPARE(mode, int(QFileDialog::AcceptSave));
        QCOMPARE(suffix, QStringLiteral("sqlite"));
    }

    // The rows are the ways out of the editor without a save: the Cancel button, closing the
    // window, and Cancel after a save that failed. All three must bring back the removed rows.
    void loweringAnOpenedKeyThenLeavingKeepsTheFile_data()
    {
        QTest::addColumn<bool>("refusedSaveFirst");
        QTest::addColumn<bool>("byClose");
        QTest::newRow("cancel") << false << false;
        QTest::newRow("close") << false << true;
        QTest::newRow("refused save, then cancel") << true << false;
    }
    void loweringAnOpenedKeyThenLeavingKeepsTheFile()
    {
        QFETCH(bool, refusedSaveFirst);
        QFETCH(bool, byClose);
        const QString file = course + QStringLiteral("/key.sqlite");
        QVERIFY(writeKey(file, {"A", "B", "C", "D"}));
        // RowId is read as well, so the restored rows must carry their old ids and not just the
        // same questions and answers. The first record reads "1|1|A".
        const QStringList before = rows(file, "SELECT RowId, Question, CorrectAnswer FROM UTB_SPP_ANSWER_KEY");
        ChooserScript chooser;
        chooser.answer = course + QStringLiteral("/other.sqlite");
        MessageBoxAnswerer boxes;
        {
            auto dialog = editor(file);
            QCOMPARE(dialog->form()->numQSpinBox->value(), 4);
            // Two separate steps, from 4 to 3 and from 3 to 2, show that leaving undoes all the
            // removals and not just the latest one.
            setCount(*dialog, 3);
            setCount(*dialog, 2);
            // Removals of an opened file reach the file at once.
            QCOMPARE(keyRows(file), (QStringList{"1|A", "2|B"}));
            if (refusedSaveFirst) {
                // Text in the points column makes the save fail with a message. The point of this
                // step is that the failed attempt must not settle the earlier removals: a Cancel
                // after it still restores the file.
                dialog->tableModel()->setData(dialog->tableModel()->index(0, 3), QStringLiteral("lots"));
                dialog->form()->buttonBox->button(QDialogButtonBox::Save)->click();
                QCOMPARE(boxes.count(), 1);
                QCOMPARE(boxes.seen().at(0).text, QStringLiteral("Unable to save records to the database."));
                QVERIFY(dialog->isVisible() || dialog->result() != QDialog::Accepted);
            }
            // The window is shown first so that the check for invisibility after leaving means
            // something.
            dialog->show();
            if (byClose)
                dialog->close();
            else
                dialog->form()->buttonBox->button(QDialogButtonBox::Cancel)->click();
            QVERIFY(!dialog->isVisible());
        }
        // Read after the editor has been destroyed, so anything its destructor does to the file is
        // covered too.
        QCOMPARE(rows(file, "SELECT RowId, Question, CorrectAnswer FROM UTB_SPP_ANSWER_KEY"), before);
        // The key's own table must be the only one left, with no helper table remaining in the
        // user's file.
        QCOMPARE(rows(file, "SELECT name FROM sqlite_master WHERE type = 'table'"), QStringList{"UTB_SPP_ANSWER_KEY"});
        QVERIFY(!QFile::exists(chooser.answer));
    }

    void openedKeyIsRenumbered()
    {
        const QString file = course + QStringLiteral("/key.sqlite");
        QStringList answers;
        for (int i = 0; i < 120; ++i)
            answers << QString::number(i);
        QVERIFY(writeKey(file, answers));
        // Makes the stored numbers 10, 20 and so on up to 1200, so a last number of 120 can only
        // come from renumbering. An UPDATE returns no records, hence the empty list.
        QVERIFY(rows(file, "UPDATE UTB_SPP_ANSWER_KEY SET Question = Question * 10").isEmpty());
        auto dialog = editor(file);
        // More than 99 rows: every row is renumbered all the same.
        QCOMPARE(dialog->form()->numQSpinBox->value(), 120);
        const QStringList numbers = column(dialog->tableModel(), 1);
        QCOMPARE(numbers.first(), QStringLiteral("1"));
        QCOMPARE(numbers.last(), QStringLiteral("120"));
        dialog->cmdCancelClicked();
    }

    void keys()
    {
        auto dialog = editor();
        dialog->show();
        // Simulated keys are reliable only once the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->form()->numQSpinBox->setFocus();
        // With the old count selected, the typed 3 replaces it and is not added to its digits.
        dialog->form()->numQSpinBox->selectAll();
        QTest::keyClicks(dialog->form()->numQSpinBox, "3");
        QTest::keyClick(dialog->form()->numQSpinBox, Qt::Key_Return);
        // Return applies the count and neither saves nor closes.
        QCOMPARE(dialog->tableModel()->rowCount(), 3);
        QVERIFY(dialog->isVisible());
        // Escape would reject an ordinary QDialog; this editor must stay open, so that a stray key
        // does not throw away the answers.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        // With no current cell there is no question to move, and the up arrow selects the first
        // row instead.
        dialog->form()->tableView->setCurrentIndex(QModelIndex());
        dialog->upArrowPressed();
        QCOMPARE(dialog->form()->tableView->currentIndex().row(), 0);
        dialog->cmdCancelClicked();
    }

    // ---- Settings dialog ----

    void minuteValidator_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("state");
        // An empty field has to be Intermediate and not Invalid, or the user could not clear it to
        // type another number.
        QTest::newRow("empty") << "" << int(QValidator::Intermediate);
        QTest::newRow("0") << "0" << int(QValidator::Acceptable);
        QTest::newRow("59") << "59" << int(QValidator::Acceptable);
        // 60 is Invalid and not Intermediate, so a line edit with this validator refuses the
        // second digit while it is being typed.
        QTest::newRow("60") << "60" << int(QValidator::Invalid);
        QTest::newRow("99") << "99" << int(QValidator::Invalid);
        QTest::newRow("three digits") << "100" << int(QValidator::Invalid);
        QTest::newRow("letter") << "a" << int(QValidator::Invalid);
    }
    void minuteValidator()
    {
        QFETCH(QString, input);
        QFETCH(int, state);
        MinuteValidator validator;
        // validate() takes the cursor position as a non-const reference, so it needs a variable.
        int pos = input.size();
        QCOMPARE(int(validator.validate(input, pos)), state);
    }

    // Each row describes one filled-in form and its outcome. Code 0 starts polling. The others are
    // refusals: -1 for hours and minutes both empty, -2 for both zero, -3 for a stop time that is
    // not later than now, -4 for a missing or zero question count, -5 for no key name and -6 for a
    // key file that is missing or has the wrong suffix.
    void startPolling_data()
    {
        QTest::addColumn<QString>("limit"); // open, stop, none
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QTime>("stopAt");
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<QString>("keyText");
        QTest::addColumn<QString>("questions");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("duration");
        QTest::addColumn<int>("count");

        // A default QTime is invalid, which tells the test to leave the time field alone.
        const QTime t;
        QTest::newRow("untouched") << "none"
                                   << ""
                                   << "" << t << true << ""
                                   << "" << -5 << 0 << 0;
        // The key has three rows, but the one with an empty answer is not counted, so the poll
        // gets 2 questions.
        QTest::newRow("key, no limit") << "none"
                                       << ""
                                       << "" << t << true << "key.sqlite"
                                       << "" << 0 << 0 << 2;
        QTest::newRow("1 hour") << "open"
                                << "1"
                                << "" << t << false << ""
                                << "12" << 0 << 3600 << 12;
        QTest::newRow("30 minutes") << "open"
                                    << "0"
                                    << "30" << t << false << ""
                                    << "5" << 0 << 1800 << 5;
        // 9 hours are 32400 seconds and 59 minutes are 3540, together 35940.
        QTest::newRow("longest") << "open"
                                 << "9"
                                 << "59" << t << false << ""
                                 << "5" << 0 << 35940 << 5;
        QTest::newRow("both empty") << "open"
                                    << ""
                                    << "" << t << false << ""
                                    << "5" << -1 << 0 << 0;
        QTest::newRow("both zero") << "open"
                                   << "0"
                                   << "00" << t << false << ""
                                   << "5" << -2 << 0 << 0;
        // The clock stands at 10:00 when the checks run, so 10:30 leaves 1800 seconds. A stop time
        // equal to the current time is refused, as the next row shows.
        QTest::newRow("stop later") << "stop"
                                    << ""
                                    << "" << QTime(10, 30) << false << ""
                                    << "5" << 0 << 1800 << 5;
        QTest::newRow("stop now") << "stop"
                                  << ""
                                  << "" << QTime(10, 0) << false << ""
                                  << "5" << -3 << 0 << 0;
        // 00:30 is compared within the same day and counts as earlier than 10:00. It is not taken
        // to mean the following night.
        QTest::newRow("stop after midnight") << "stop"
                                             << ""
                                             << "" << QTime(0, 30) << false << ""
                                             << "5" << -3 << 0 << 0;
        QTest::newRow("no questions") << "none"
                                      << ""
                                      << "" << t << false << ""
                                      << "" << -4 << 0 << 0;
        QTest::newRow("zero questions") << "none"
                                        << ""
                                        << "" << t << false << ""
                                        << "0" << -4 << 0 << 0;
        QTest::newRow("capital suffix") << "none"
                                        << ""
                                        << "" << t << true << "key.SQLITE"
                                        << "" << -6 << 0 << 0;
        QTest::newRow("missing key") << "none"
                                     << ""
                                     << "" << t << true << "none.sqlite"
                                     << "" << -6 << 0 << 0;
    }
    void startPolling()
    {
        QFETCH(QString, limit);
        QFETCH(QString, hours);
        QFETCH(QString, minutes);
        QFETCH(QTime, stopAt);
        QFETCH(bool, withKey);
        QFETCH(QString, keyText);
        QFETCH(QString, questions);
        QFETCH(int, code);
        QFETCH(int, duration);
        QFETCH(int, count);
        QVERIFY(writeKey(course + QStringLiteral("/key.sqlite"), {"A", "", "B"}));
        // Both spellings exist side by side, so "key.SQLITE" is refused for its suffix and not
        // because the file is missing. This needs a case-sensitive file system.
        QVERIFY(QFile::copy(course + QStringLiteral("/key.sqlite"), course + QStringLiteral("/key.SQLITE")));

        QTime now(9, 0);
        // The lambda refers to the local variable, so assigning to now moves the dialog's clock.
        // The previous clock has to be put back before this variable goes out of scope.
        const SppSettings::Clock previous = SppSettings::setClock([&now] { return now; });
        MessageBoxAnswerer boxes;
        SppSettings dialog(settings.get());
        // The stop time's minimum was set at 09:00; the checks run at 10:00.
        now = QTime(10, 0);
        auto *ui = dialog.form();
        QCOMPARE(dialog.form()->buttonBox->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Start Polling"));
        if (limit == "open")
            ui->openPollingForRadio->click();
        else if (limit == "stop")
            ui->stopPollingAtRadio->click();
        ui->hoursLineEdit->setText(hours);
        ui->minutesLineEdit->setText(minutes);
        // The field does not take a time below its minimum, so an earlier value is first raised to
        // 09:01.
        if (stopAt.isValid())
            ui->timeEdit->setTime(stopAt < QTime(9, 1) ? QTime(9, 1) : stopAt);
        // For the midnight row the minimum is lowered by hand, so that 00:30 really stands in the
        // field and the check made on Start Polling has to refuse it.
        if (stopAt == QTime(0, 30))
            ui->timeEdit->setMinimumTime(QTime(0, 0)), ui->timeEdit->setTime(stopAt);
        if (!withKey)
            ui->noAnswerKeyRadio->click();
        ui->qNumLineEdit->setText(questions);
        ui->answerKeyFilenameLineEdit->setText(keyText);

        ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        // Restored before the comparisons, which return from the function when they fail.
        SppSettings::setClock(previous);
        // A refusal shows exactly one message, the one belonging to its code, and must not request
        // a start.
        if (code != 0) {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.seen().at(0).windowTitle, QStringLiteral("Self-Paced Polling"));
            QCOMPARE(boxes.seen().at(0).text, SppSettings::messageFor(code));
            QVERIFY(!dialog.startRequested);
            return;
        }
        QCOMPARE(boxes.count(), 0);
        QVERIFY(dialog.startRequested);
        QCOMPARE(dialog.durationSeconds, duration);
        QCOMPARE(dialog.numberOfQuestions, count);
        QCOMPARE(dialog.answerKeyPath, withKey ? course + QStringLiteral("/key.sqlite") : QString());
    }

    void settingsForm()
    {
        // Its answer stays empty, so the Browse button below meets a cancelled file question.
        ChooserScript chooser;
        SppSettings dialog(settings.get());
        auto *ui = dialog.form();
        // The time-limit and key groups are exclusive each, and apart from each other.
        QVERIFY(ui->noTimeLimitRadio->isChecked() && ui->answerKeyRadio->isChecked());
        ui->openPollingForRadio->click();
        QVERIFY(!ui->noTimeLimitRadio->isChecked() && ui->answerKeyRadio->isChecked());
        // Only the fields that belong to the chosen limit can be edited: hours are open here while
        // the stop time is locked.
        QVERIFY(ui->hoursLineEdit->isEnabled() && !ui->timeEdit->isEnabled());
        ui->noAnswerKeyRadio->click();
        QVERIFY(ui->openPollingForRadio->isChecked() && !ui->answerKeyRadio->isChecked());
        QVERIFY(ui->qNumLineEdit->isEnabled() && !ui->browseButton->isEnabled());
        QVERIFY(!ui->label_4->isEnabled());
        QCOMPARE(ui->hoursLineEdit->validator()->metaObject()->className(),
                 QByteArrayLiteral("QRegularExpressionValidator"));
        ui->answerKeyRadio->click();
        ui->answerKeyFilenameLineEdit->setText(QStringLiteral("typed.sqlite"));
        ui->browseButton->click();
        // A cancelled file question empties the field.
        QCOMPARE(ui->answerKeyFilenameLineEdit->text(), QString());
        // The open question starts in the course folder itself, whereas the save question also
        // proposes a file name.
        QCOMPARE(chooser.asked, QStringList{"open|Select Answer Key|" + course + "|Sqllite files (*.sqlite)"});
        ui->buttonBox->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.startRequested);
    }

    // ---- Progress window ----

    void progress_data()
    {
        // Each table row is written as id|name|score|complete. The name is empty because these
        // tests register no remote. Score is the share of all questions answered correctly, not
        // the share of those answered, so one right answer out of three gives 33%.
        QTest::addColumn<QStringList>("key");   // empty: no key
        QTest::addColumn<QStringList>("votes"); // remote|question|answer
        QTest::addColumn<QStringList>("table"); // id|name|score|complete per row
        QTest::addColumn<QString>("average");
        QTest::addColumn<QString>("complete");
        QTest::newRow("one of three") << QStringList{"A", "B", "C"} << QStringList{"1A1A1A|1|A"}
                                      << QStringList{"#1A1A1A||33%|33%"} << "33%"
                                      << "33%";
        // The later answer takes the place of the earlier one. B is wrong and A is right, so the
        // score rises to 33% while the completion stays at one question of three.
        QTest::newRow("answering again does not complete more")
            << QStringList{"A", "B", "C"} << QStringList{"1A1A1A|1|B", "1A1A1A|1|A"} << QStringList{"#1A1A1A||33%|33%"}
            << "33%"
            << "33%";
        // The first question accepts A as well as B, so both remotes score 1 of 2. The answer C to
        // the BLANK question earns nothing but still counts as completed. Completion is 100% and
        // 50%, on average 75%.
        QTest::newRow("either of A,B; BLANK scores nobody")
            << QStringList{"A,B", "BLANK"} << QStringList{"1A1A1A|1|B", "1A1A1A|2|C", "2B2B2B|1|A"}
            << QStringList{"#1A1A1A||50%|100%", "#2B2B2B||50%|50%"} << "50%"
            << "75%";
        QTest::newRow("average of 50 and 100")
            << QStringList{"A", "B"} << QStringList{"1A1A1A|1|A", "1A1A1A|2|B", "2B2B2B|1|A", "2B2B2B|2|C"}
            << QStringList{"#1A1A1A||100%|100%", "#2B2B2B||50%|100%"} << "75%"
            << "100%";
        // Without a key there is nothing to score and the score columns read NA. Completion is
        // still worked out from the 2 questions of the session: 50% and 100%, on average 75%.
        QTest::newRow("no key") << QStringList() << QStringList{"1A1A1A|1|A", "2B2B2B|1|A", "2B2B2B|2|A"}
                                << QStringList{"#1A1A1A||NA|50%", "#2B2B2B||NA|100%"} << "NA"
                                << "75%";
    }
    void progress()
    {
        QFETCH(QStringList, key);
        QFETCH(QStringList, votes);
        QFETCH(QStringList, table);
        QFETCH(QString, average);
        QFETCH(QString, complete);
        // Must match the number of entries in the key, or 2 without one, because the percentages
        // are shares of this count.
        const int questions = key.isEmpty() ? 2 : (key.size() == 2 ? 2 : 3);

        // Each of these objects is given pointers to earlier ones. Declared in this order, they
        // are destroyed in reverse, and no object outlives what it points to.
        VoteEventsQt events;
        CourseSettingsSnapshot snapshot(settings.get());
        SpecialSessions special(&events);
        VoteSessionStack stack(&events, &snapshot, &special);
        Controller controller(settings.get(), &stack, new SessionsParameters, nullptr, nullptr, nullptr, nullptr);
        if (!key.isEmpty()) {
            // The key's path has to be set and the file written before startSession(), which is
            // followed by the check that the window found a key.
            controller.sppAnswerKeyName = course + QStringLiteral("/key.sqlite");
            QVERIFY(writeKey(controller.sppAnswerKeyName, key));
        }
        SppProgress window(nullptr, &controller, &stack, &events, nullptr, settings.get());
        window.startSession();
        QCOMPARE(window.hasAnswerKey(), !key.isEmpty());
        stack.newSppVoteSession(IVoteConstants::SelfPaced, false, questions, 7, &window);
        stack.getCurrentSession()->setStatus(Running);
        for (const QString &v : votes) {
            // The text lists remote, question and answer, but VoteElement takes the answer second
            // and the question number last, so the parts are not passed on in order.
            const QStringList p = v.split(QLatin1Char('|'));
            stack.getCurrentSession()->addVote(new VoteElement(VoteTime::now(), p.at(0).toStdString(),
                                                               p.at(2).toStdString(), IVoteConstants::SelfPaced, 0,
                                                               false, false, 7, p.at(1).toInt()));
        }
        // Votes reach the window through events, so the values are awaited and not read at once.
        // When the completion and the number of rows are right, the remaining values can be
        // compared directly.
        QTRY_COMPARE(window.form()->averageCompleteValue->text(), complete);
        QTRY_COMPARE(window.resultModel()->rowCount(), table.size());
        QStringList shown;
        for (int r = 0; r < window.resultModel()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << window.resultModel()->index(r, c).data().toString();
            shown << cells.join(QLatin1Char('|'));
        }
        QCOMPARE(shown, table);
        QCOMPARE(window.form()->classAverageValue->text(), average);
        QCOMPARE(window.getSummaryText(), complete);
        // The window's summary and the session's own progress text must agree, since both present
        // the same completion figure.
        QCOMPARE(stack.getCurrentSession()->getTotalAnswers()->getSppProgressText(), complete);

        // A new session starts empty.
        window.startSession();
        QCOMPARE(window.resultModel()->rowCount(), 0);
        QCOMPARE(window.getSummaryText(), QString());
        QCOMPARE(window.form()->classAverageValue->text(), QString());
    }

    void progressWindowShowsAndCloses()
    {
        VoteEventsQt events;
        CourseSettingsSnapshot snapshot(settings.get());
        SpecialSessions special(&events);
        VoteSessionStack stack(&events, &snapshot, &special);
        Controller controller(settings.get(), &stack, new SessionsParameters, nullptr, nullptr, nullptr, nullptr);
        QVERIFY(QDir().mkpath(course + QStringLiteral("/SessionData")));
        // Registers the remote under a student ID. The last part of the test expects to see this
        // ID in place of the "#1A1A1A" shown for unregistered remotes.
        QVERIFY(
            tallomir::test::writeAll(course + QStringLiteral("/SessionData/RemoteID.csv"), "\"#1A1A1A\",\"S-1\"\n"));
        // The warning is switched on and saved, so that the later check for an unset value on disk
        // proves a change made by the window.
        settings->setSelfPacedProgressAlertShow(true);
        QVERIFY(settings->saveToDisk());
        SppProgress window(nullptr, &controller, &stack, &events, nullptr, settings.get());
        window.startSession();
        QSignalSpy closed(&window, &SppProgress::windowClosed);
        QSignalSpy warned(&window, &SppProgress::on_closePriorToOpeningSppProgressWarning);

        // The warning first; ticking its box turns it off for the course.
        window.displayProgressWindow();
        QVERIFY(window.warningBox()->isVisible());
        QVERIFY(!window.isVisible());
        QCOMPARE(window.warningBox()->text(),
                 QStringLiteral("You are about to display student data. Make sure that your screen is not viewable "
                                "by students before continuing."));
        window.warningCheckBox()->setChecked(true);
        // The window opens only after the warning has been confirmed, and the signal tells once
        // that the warning is closed.
        window.warningBox()->button(QMessageBox::Ok)->click();
        QCOMPARE(warned.count(), 1);
        QVERIFY(window.isVisible());
        QVERIFY(!settings->getSelfPacedProgressAlertShow());
        // A second settings object reads the course afresh, which shows that the choice was
        // written to disk and not just kept in memory.
        TallomirSettings reread(variables.get());
        reread.setCurrentCoursePath(course);
        QVERIFY(!reread.getSelfPacedProgressAlertShow());

        // Closing outside polling only hides; during polling it also tells the states.
        window.form()->buttonBox->button(QDialogButtonBox::Close)->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(closed.count(), 0);
        // The same closing that sent no signal before must send windowClosed now, because polling
        // is on.
        controller.setPolling(true);
        window.displayProgressWindow();
        QVERIFY(window.isVisible());
        window.close();
        QCOMPARE(closed.count(), 1);
        // While the end of the session is asked, showing it reports a close instead.
        window.setEndConfirmationOpen(true);
        window.displayProgressWindow();
        QCOMPARE(closed.count(), 2);
        QVERIFY(!window.isVisible());

        // A registered remote shows its student ID.
        stack.newSppVoteSession(IVoteConstants::SelfPaced, false, 2, 7, &window);
        stack.getCurrentSession()->setStatus(Running);
        window.startSession();
        stack.getCurrentSession()->addVote(
            new VoteElement(VoteTime::now(), "1A1A1A", "A", IVoteConstants::SelfPaced, 0, false, false, 7, 1));
        QTRY_COMPARE(window.resultModel()->rowCount(), 1);
        // The ID was registered as "S-1" and is shown in lower case.
        QCOMPARE(window.resultModel()->index(0, 0).data().toString(), QStringLiteral("s-1"));

        // sendEvent() delivers the language change before it returns, so no waiting is needed.
        // Setting the form's texts again leaves the completion value empty.
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&window, &change);
        QCOMPARE(window.form()->averageCompleteValue->text(), QString());
    }
};

// Supplies main() with a QApplication, which the widgets need. The generated file included after
// it is required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSpp)
#include "tst_spp.moc"
