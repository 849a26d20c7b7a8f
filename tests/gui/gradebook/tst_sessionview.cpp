// The session view over a real session file: what it shows of each kind of
// question, and every edit rewritten and rescored in the file.
#include "messageboxanswerer.h"
#include "sessionviewfixture.h"

#include "gui/chart/correctanswersdialog.h"
#include "gui/gradebook/sessionviewscoring.h"
#include "gui/gradebook/sessionviewscoringform.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace tallomir::test;

namespace {

// Bar colours used once a question has a correct answer: green for a correct row, dark red for the
// rest. Without a correct answer the rows take their own palette colours, so a test that expects a
// palette colour also shows that nothing is marked correct.
const QColor kGreen(40, 205, 40);
const QColor kDarkRed(139, 0, 0);

// The grid row of a remote, as texts.
QStringList gridRowOf(GradebookWindow *w, const QString &remote)
{
    // The first row whose first column contains the remote's id is returned, so extra characters
    // around the id do not matter. An unknown remote gives an empty list, which callers must check
    // before comparing rows.
    QStandardItemModel *m = w->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->index(r, 0).data().toString().contains(remote))
            return rowTexts(m, r);
    }
    return {};
}

} // namespace

// Each test builds its own fixture, so edits made to one session file never reach another test.
// The pattern is to drive the view, then check both the widgets and a fresh read of the file. Qt
// Test runs a slot once per row of the slot with the same name plus _data. The session has seven
// questions: multiple choice, numeric, short answer, long answer, self-paced, anonymous and
// deleted.
class TestSessionView : public QObject
{
    Q_OBJECT

private slots:
    void viewShowsQuestionZeroAndClosingRebuildsTheGrid();
    void questionHeader_data();
    void questionHeader();
    void barsAndTexts_data();
    void barsAndTexts();
    void longAnswerOrderAndOtherResponseRow();
    void numbersSortByValueInTheLocale();
    void navigation();
    void tickingMultipleChoiceKeepsOneAnswer();
    void typedAnswers_data();
    void typedAnswers();
    void pointsEdit_data();
    void pointsEdit();
    void significantCountRegroups_data();
    void significantCountRegroups();
    void deleteAndUndeleteByKey();
    void refusedEdits_data();
    void refusedEdits();
    void scoringAcceptedRedrawsPoints();
    void languageChange();
};

void TestSessionView::viewShowsQuestionZeroAndClosingRebuildsTheGrid()
{
    SessionViewFixture f;
    // Taken before the view opens, as the baseline for the row compared after the view has closed.
    const QStringList before = gridRowOf(f.window.get(), "0000000C");
    QVERIFY(!before.isEmpty());
    SessionViewWindow *view = f.openView();
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QVERIFY(!f.window->isVisible());
    // The view and the list count questions from 0, while the labels and the session file's
    // methods count from 1. Index 0 is therefore "Question 1" here and getCorrectAnswers(1)
    // elsewhere.
    QCOMPARE(view->currentQuestion(), 0u);
    QCOMPARE(f.ui()->listWidget->currentRow(), 0);
    QCOMPARE(f.ui()->listWidget->count(), 7);
    QCOMPARE(f.ui()->questionNum->text(), QStringLiteral("Question 1"));
    QCOMPARE(view->windowTitle(), QStringLiteral("Week 1 - 9/23/13, 11:02:00"));
    QListWidgetItem *deleted = f.ui()->listWidget->item(6);
    // The trailing newline, and the space after "(Deleted)", are part of the item's text and must
    // match exactly.
    QCOMPARE(deleted->text(), QStringLiteral("Question 7 (Deleted) \n"));
    QCOMPARE(deleted->foreground().color(), QColor(Qt::red));
    QCOMPARE(f.ui()->listWidget->item(0)->text(), QStringLiteral("Question 1\n"));

    // B becomes correct: remote C earns the correct-answer points.
    f.view()->rowItems("B").value(0)->setCheckState(Qt::Checked);
    // Setting the check state from code does not emit the table's click signal, so the handler is
    // called by hand to apply the edit.
    view->itemClicked(f.view()->rowItems("B").value(0));
    view->close();
    QVERIFY(!view->isVisible());
    QVERIFY(f.window->isVisible());
    // The model is fetched from the window again inside gridRowOf, so the comparison still works
    // if closing the view gave the window a new model.
    const QStringList after = gridRowOf(f.window.get(), "0000000C");
    QVERIFY(!after.isEmpty());
    QVERIFY2(after != before, qPrintable(after.join(',')));
    QVERIFY2(after.join(',').contains("6.00"), qPrintable(after.join(',')));
}

void TestSessionView::questionHeader_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("significant"); // caption, or "-" when hidden
    // The maximum and spinEnabled columns are read only when a caption is expected. In rows with
    // "-" their values have no effect.
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("spinEnabled");
    QTest::addColumn<bool>("answerField");
    QTest::addColumn<bool>("badge");
    QTest::addColumn<bool>("chart");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("tableEnabled");
    QTest::addColumn<bool>("checkColumn");
    QTest::addColumn<QString>("answer");

    QTest::newRow("MC") << 0 << "Multiple Choice"
                        << "-" << 0 << true << true << false << true << "Delete Question" << true << true << "";
    QTest::newRow("NU") << 1 << "Numeric"
                        << "Significant Figures:" << 8 << true << true << false << true << "Delete Question" << true
                        << true << "5.5";
    QTest::newRow("AN") << 2 << "Short Answer"
                        << "Significant Characters:" << 16 << true << true << false << true << "Delete Question" << true
                        << true << "";
    // A long answer has no field to type the correct answer in and no chart, but it keeps the
    // check column, so its answers are marked by ticking rows.
    QTest::newRow("LA") << 3 << "Long Answer"
                        << "-" << 0 << true << false << false << false << "Delete Question" << true << true << "";
    QTest::newRow("AN_QUIZ") << 4 << "Self Paced Polling"
                             << "-" << 0 << true << true << false << true << "Delete Question" << true << true << "";
    // An anonymous question shows the badge and hides the check column, yet its table stays
    // enabled and it can still be deleted.
    QTest::newRow("anonymous") << 5 << "Multiple Choice"
                               << "-" << 0 << false << false << true << true << "Delete Question" << true << false
                               << "";
    // A deleted question is shown with its stored answer "A", but its table and chart button are
    // disabled and the button offers to undelete it.
    QTest::newRow("deleted") << 6 << "Multiple Choice"
                             << "-" << 0 << false << true << false << false << "Undelete Question" << false << true
                             << "A";
}

void TestSessionView::questionHeader()
{
    QFETCH(int, question);
    SessionViewFixture f;
    // The view has to be open before the checks below: isVisible() is true only when the widget's
    // parents are shown as well.
    f.openView();
    f.go(question);
    Ui_SessionViewWindow *ui = f.ui();
    QFETCH(QString, type);
    QCOMPARE(ui->typeOfQuestion->text(), type);
    QCOMPARE(ui->questionNum->text(), QStringLiteral("Question %1").arg(question + 1));
    QFETCH(QString, significant);
    QCOMPARE(ui->significantFigures->isVisible(), significant != "-");
    if (significant != "-") {
        QCOMPARE(ui->significantLabel->text(), significant);
        QFETCH(int, maximum);
        QCOMPARE(ui->significantFigures->maximum(), maximum);
        QFETCH(bool, spinEnabled);
        QCOMPARE(ui->significantFigures->isEnabled(), spinEnabled);
    }
    QFETCH(bool, answerField);
    QCOMPARE(ui->correctAnswer->isVisible(), answerField);
    QCOMPARE(ui->correctAnswerLable->isVisible(), answerField);
    QFETCH(bool, badge);
    QCOMPARE(ui->anonymousLabel->isVisible(), badge);
    QFETCH(bool, chart);
    QCOMPARE(ui->viewChart->isEnabled(), chart);
    QFETCH(QString, button);
    QCOMPARE(ui->deleteQuestion->text(), button);
    QFETCH(bool, tableEnabled);
    QCOMPARE(ui->tableWidget->isEnabled(), tableEnabled);
    QFETCH(bool, checkColumn);
    QCOMPARE(ui->tableWidget->isColumnHidden(0), !checkColumn);
    QFETCH(QString, answer);
    QCOMPARE(ui->correctAnswer->text(), answer);
    // The validator depends on the type shown, so the anonymous and deleted questions have one
    // too, while self-paced polling has none.
    QCOMPARE(ui->correctAnswer->validator() != nullptr, type == "Multiple Choice");
}

void TestSessionView::barsAndTexts_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("key");
    // A full bar is 315 pixels and fractions are cut, not rounded: 50% is 157.5 and gives 157, and
    // 33.3% is 104.9 and gives 104. The percent text is rounded instead, so 66.7% reads "67%".
    QTest::addColumn<int>("width");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("texts"); // percent|votes|points
    QTest::addColumn<bool>("checked");

    QTest::newRow("MC 66.7%") << 0 << "A" << 210 << QColor(23, 151, 221) << "67%|2|1.00" << false;
    QTest::newRow("MC 33.3%") << 0 << "B" << 104 << QColor(197, 53, 104) << "33%|1|1.00" << false;
    QTest::newRow("MC 0%") << 0 << "C" << 0 << QColor(238, 238, 0) << "0%|0|1.00" << false;
    // Rows without votes are still listed and keep their place in the palette; only the bar has no
    // width.
    QTest::newRow("MC fifth colour") << 0 << "E" << 0 << QColor(233, 141, 0) << "0%|0|1.00" << false;
    // The numeric question already has 5.5 stored as correct, so its rows use green and dark red,
    // and the correct row shows 3.00 points against 1.00 for the other.
    QTest::newRow("NU 50% correct") << 1 << "5.5" << 157 << kGreen << "50%|1|3.00" << true;
    QTest::newRow("NU 50% wrong") << 1 << "6.5" << 157 << kDarkRed << "50%|1|1.00" << false;
    QTest::newRow("AN upper-cased") << 2 << "PARMA" << 157 << QColor(197, 53, 104) << "50%|1|1.00" << false;
    QTest::newRow("deleted, stored correct") << 6 << "A" << 315 << kGreen << "100%|1|3.00" << true;
}

void TestSessionView::barsAndTexts()
{
    QFETCH(int, question);
    QFETCH(QString, key);
    SessionViewFixture f;
    f.openView();
    f.go(question);
    const QVector<QTableWidgetItem *> items = f.view()->rowItems(key);
    // Six cells per row: 0 holds the tick box, and 3, 4 and 5 hold percent, votes and points.
    QCOMPARE(items.size(), 6);
    QFETCH(int, width);
    QCOMPARE(f.view()->rowBarView(key)->width(), width);
    QCOMPARE(f.view()->rowBarView(key)->height(), 20);
    QFETCH(QColor, colour);
    QCOMPARE(f.barColour(key), colour);
    QFETCH(QString, texts);
    QCOMPARE(QStringList({items[3]->text(), items[4]->text(), items[5]->text()}).join('|'), texts);
    QFETCH(bool, checked);
    QCOMPARE(items[0]->checkState() == Qt::Checked, checked);
    // The tick box carries its row's key as status tip, which ties a clicked box to an answer.
    QCOMPARE(items[0]->statusTip(), key);
    QVERIFY(items[5]->flags() & Qt::ItemIsEditable);
    QVERIFY(!(items[3]->flags() & Qt::ItemIsEditable));
}

void TestSessionView::longAnswerOrderAndOtherResponseRow()
{
    SessionViewFixture f;
    f.openView();
    f.go(3);
    QTableWidget *t = f.ui()->tableWidget;
    // Rows come in falling order of votes, and the other-response row is present even with no
    // votes.
    QCOMPARE(f.tableRows(), QStringList({"blue sky|75%|3|1.00", "red|25%|1|1.00", "[ Other Response ]|0%|0|1.00"}));
    QVERIFY(t->isColumnHidden(2));
    QCOMPARE(t->columnWidth(1), 400);
    // Ticking the other-response row makes it correct and adds the correct points.
    QTableWidgetItem *other = f.view()->rowItems(OTHER_RESPONSE_LONG_ANSWER).value(0);
    other->setCheckState(Qt::Checked);
    f.view()->itemClicked(other);
    QCOMPARE(f.reread()->getCorrectAnswers(4), QStringList(OTHER_RESPONSE_LONG_ANSWER));
    QCOMPARE(f.view()->rowItems(OTHER_RESPONSE_LONG_ANSWER).value(5)->text(), QStringLiteral("3.00"));
    // This call changes only the cell. The file still holds the answer as correct, which is why
    // the reload below brings 3.00 back.
    f.view()->refreshPointsColumn(OTHER_RESPONSE_LONG_ANSWER, Qt::Unchecked);
    QCOMPARE(f.view()->rowItems(OTHER_RESPONSE_LONG_ANSWER).value(5)->text(), QStringLiteral("1.00"));
    // Reloaded, the stored correct answer ticks the row again.
    f.go(0);
    f.go(3);
    QCOMPARE(f.check(OTHER_RESPONSE_LONG_ANSWER), Qt::Checked);
    QCOMPARE(f.view()->rowItems(OTHER_RESPONSE_LONG_ANSWER).value(5)->text(), QStringLiteral("3.00"));
}

void TestSessionView::numbersSortByValueInTheLocale()
{
    SessionViewFixture f;
    // The default locale is set before the view opens, so that the cells are built with its
    // separators: 1.234 is one thousand two hundred and thirty-four, and 0,50 is a half.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    f.openView();
    f.go(4);
    QTableWidget *t = f.ui()->tableWidget;
    t->horizontalHeader()->setSortIndicator(4, Qt::AscendingOrder);
    // Sorted as text, "1.234" would come first and "9" last. By value the order is 9, 10, 1234. Y
    // and Z both round to 1% of the 1253 votes, so only the vote column tells them apart.
    QCOMPARE(f.tableRows(), QStringList({"Y|1%|9|0,50", "Z|1%|10|0,50", "X|98%|1.234|0,50"}));
    t->horizontalHeader()->setSortIndicator(4, Qt::DescendingOrder);
    QCOMPARE(f.tableRows().first(), QStringLiteral("X|98%|1.234|0,50"));
}

void TestSessionView::navigation()
{
    SessionViewFixture f;
    f.openView();
    Ui_SessionViewWindow *ui = f.ui();
    QVERIFY(!ui->prevButton->isEnabled());
    QVERIFY(ui->nextButton->isEnabled());
    // With the button enabled and the slot called directly, the slot's own lower bound is tested,
    // not just the disabled button. The index is unsigned, so a step below 0 would wrap to a huge
    // number.
    ui->prevButton->setEnabled(true);
    f.view()->prevButtonClicked(); // stays at the first question
    QCOMPARE(f.view()->currentQuestion(), 0u);
    ui->nextButton->click();
    QCOMPARE(f.view()->currentQuestion(), 1u);
    QCOMPARE(ui->listWidget->currentRow(), 1);
    QVERIFY(ui->prevButton->isEnabled());
    f.go(6);
    QVERIFY(!ui->nextButton->isEnabled());
    // The same check at the upper end: the slot itself must stop at index 6, the last of the seven
    // questions.
    f.view()->nextButtonClicked(); // stays at the last question
    QCOMPARE(f.view()->currentQuestion(), 6u);
    ui->prevButton->click();
    QCOMPARE(f.view()->currentQuestion(), 5u);
    QCOMPARE(ui->questionNum->text(), QStringLiteral("Question 6"));
}

void TestSessionView::tickingMultipleChoiceKeepsOneAnswer()
{
    SessionViewFixture f;
    f.openView();
    // Mimics a user's click in two steps: the box changes state first, then the handler runs and
    // reads it.
    const auto tick = [&](const QString &key, Qt::CheckState state) {
        QTableWidgetItem *box = f.view()->rowItems(key).value(0);
        box->setCheckState(state);
        f.view()->itemClicked(box);
    };
    tick("A", Qt::Checked);
    // Ticking B must clear A, because a multiple choice question here keeps a single correct
    // answer.
    tick("B", Qt::Checked);
    QCOMPARE(f.check("A"), Qt::Unchecked);
    QCOMPARE(f.check("B"), Qt::Checked);
    QCOMPARE(f.barColour("B"), kGreen);
    for (const char *key : {"A", "C", "D", "E"})
        QCOMPARE(f.barColour(key), kDarkRed);
    QCOMPARE(f.ui()->correctAnswer->text(), QStringLiteral("B"));
    auto stored = f.reread();
    QCOMPARE(stored->getCorrectAnswers(1), QStringList("B"));
    // C: 3 for B and 1 for the long answer, and 2 for taking part.
    QCOMPARE(stored->getStudentTotalScore("#0000000C"), 6.0);
    // Unticking the only answer leaves none.
    tick("B", Qt::Unchecked);
    QCOMPARE(f.ui()->correctAnswer->text(), QString());
    // The list is joined before comparing, so an empty list and a list holding one empty string
    // both count as no answer.
    QCOMPARE(f.reread()->getCorrectAnswers(1).join(""), QString());
}

void TestSessionView::typedAnswers_data()
{
    // "field" is the text left in the line edit, "ticked" the rows checked afterwards, and
    // "stored" the sorted answers in the file.
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("stored");

    QTest::newRow("MC lower case") << 0 << "b"
                                   << "B" << QStringList{"B"} << QStringList{"B"};
    // An answer nobody gave has no row to tick, but it is still stored as correct.
    QTest::newRow("NU without a row") << 1 << "7"
                                      << "7" << QStringList{} << QStringList{"7"};
    // The field keeps the order typed, 6.5 before 5.5. The expected lists are in ascending order
    // because the test collects ticks in the order of its key list and sorts the stored answers.
    QTest::newRow("NU two rows") << 1 << "6.5,5.5"
                                 << "6.5,5.5" << QStringList{"5.5", "6.5"} << QStringList{"5.5", "6.5"};
    QTest::newRow("AN upper-cased") << 2 << "paris"
                                    << "PARIS" << QStringList{"PARIS"} << QStringList{"PARIS"};
}

void TestSessionView::typedAnswers()
{
    QFETCH(int, question);
    SessionViewFixture f;
    f.openView();
    f.go(question);
    QLineEdit *edit = f.ui()->correctAnswer;
    // The numeric question starts with "5.5" in the field; without clearing it the keystrokes
    // would be added to that text.
    edit->clear();
    QFETCH(QString, typed);
    edit->setFocus();
    // Keys arrive one at a time, so the view also handles the partial texts "6", "6." and "6.5" on
    // the way to "6.5,5.5". Only the final state is checked.
    QTest::keyClicks(edit, typed);
    QFETCH(QString, field);
    QCOMPARE(f.ui()->correctAnswer->text(), field);
    QFETCH(QStringList, ticked);
    QStringList shown;
    const QStringList keys = {"A", "B", "C", "D", "E", "5.5", "6.5", "PARIS", "PARMA"};
    for (const QString &key : keys) {
        // Rows that the current question lacks are skipped first, since check() is meant for a row
        // that exists.
        if (!f.view()->rowItems(key).isEmpty() && f.check(key) == Qt::Checked)
            shown << key;
    }
    QCOMPARE(shown, ticked);
    // With 7 stored as the correct answer, the 5.5 row is no longer correct and must turn from
    // green to dark red.
    if (ticked.isEmpty())
        QCOMPARE(f.barColour("5.5"), kDarkRed);
    QFETCH(QStringList, stored);
    QStringList inFile = f.reread()->getCorrectAnswers(question + 1);
    inFile.sort();
    QCOMPARE(inFile, stored);
}

void TestSessionView::pointsEdit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("changed");
    QTest::newRow("number") << "2.5"
                            << "2.5" << true;
    QTest::newRow("not a number") << "abc"
                                  << "1.00" << false;
}

void TestSessionView::pointsEdit()
{
    SessionViewFixture f;
    f.openView();
    const QByteArray before = readAll(f.sessionPath());
    QTableWidgetItem *points = f.view()->rowItems("B").value(5);
    QFETCH(QString, typed);
    // Changing the text from code emits the table's item-changed signal, as finishing an edit in
    // the cell would.
    points->setText(typed);
    QFETCH(bool, changed);
    QFETCH(QString, shown);
    // The cell is looked up again by key, since an edit may rebuild the row and leave the earlier
    // pointer stale.
    QCOMPARE(f.view()->rowItems("B").value(5)->text(), shown);
    if (!changed) {
        // Refused text must leave the file the same byte for byte, not merely with equal points.
        QCOMPARE(readAll(f.sessionPath()), before);
        return;
    }
    // The statistics use lower-case letters as keys, while the table's rows use upper case.
    QCOMPARE(f.reread()->getAnswerStatistics(1).value("b").value("Points"), 2.5);
    QCOMPARE(f.view()->rowItems("B").value(5)->data(Qt::UserRole).toDouble(), 2.5);
}

void TestSessionView::significantCountRegroups_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("rows");
    // Figures are cut, not rounded: 5.5 becomes 5 and 6.5 becomes 6, so the two rows stay apart
    // with one vote each.
    QTest::newRow("NU at one figure") << 1 << 1 << QStringList{"5|50%|1|", "6|50%|1|"};
    // PARIS and PARMA share their first three letters, so their votes merge into one row, PAR,
    // with 2 votes and 100%.
    QTest::newRow("AN at three characters") << 2 << 3 << QStringList{"PAR|100%|2|"};
}

void TestSessionView::significantCountRegroups()
{
    QFETCH(int, question);
    QFETCH(int, count);
    SessionViewFixture f;
    f.openView();
    f.go(question);
    f.ui()->significantFigures->setValue(count);
    QCOMPARE(f.reread()->getSigCharacters(question + 1), count);
    QStringList shown;
    // Keeps the answer, percent and votes and drops the points, so "5|50%|1|1.00" would become
    // "5|50%|1|".
    for (const QString &row : f.tableRows())
        shown << row.section('|', 0, 2) + '|';
    QFETCH(QStringList, rows);
    QCOMPARE(shown, rows);
    QCOMPARE(f.ui()->significantFigures->value(), count);
}

void TestSessionView::deleteAndUndeleteByKey()
{
    SessionViewFixture f;
    f.openView();
    MessageBoxAnswerer answers;
    answers.setRoleAnswers({QMessageBox::RejectRole});
    QTest::keyClick(f.view(), Qt::Key_Delete);
    // The count runs on through the whole test: 1 after the refused deletion, 2 after the accepted
    // one, and still 2 after the undelete, which shows that no further box appeared.
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.seen().at(0).windowTitle, QStringLiteral("Delete Question"));
    QVERIFY(!f.reread()->isQuestionDeleted(1));
    QCOMPARE(f.ui()->listWidget->currentRow(), 0);

    answers.setRoleAnswers({QMessageBox::AcceptRole});
    QTest::keyClick(f.view(), Qt::Key_Delete);
    QVERIFY(f.reread()->isQuestionDeleted(1));
    QCOMPARE(f.ui()->listWidget->item(0)->text(), QStringLiteral("Question 1 (Deleted) \n"));
    QCOMPARE(f.ui()->deleteQuestion->text(), QStringLiteral("Undelete Question"));
    QCOMPARE(f.ui()->listWidget->currentRow(), 0);

    // A session the cloud service never held restores without asking.
    QTest::keyClick(f.view(), Qt::Key_Backspace);
    QCOMPARE(answers.count(), 2);
    QVERIFY(!f.reread()->isQuestionDeleted(1));
    QCOMPARE(f.ui()->deleteQuestion->text(), QStringLiteral("Delete Question"));
    // Other keys do nothing.
    QTest::keyClick(f.view(), Qt::Key_X);
    QCOMPARE(answers.count(), 2);
}

using ViewEdit = std::function<void(SessionViewFixture &)>;
// Lets the edit functions be stored in a QVariant, which addColumn and QFETCH need. It must stand
// at file scope, ahead of their first use with this type.
Q_DECLARE_METATYPE(ViewEdit)

void TestSessionView::refusedEdits_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<ViewEdit>("edit");
    QTest::addColumn<QString>("check"); // the row whose tick must follow the file, or empty

    // The edit itself leaves the box checked, so the expected unchecked state can come only from
    // the view undoing it after the failed write.
    QTest::newRow("tick") << 0 << ViewEdit([](SessionViewFixture &f) {
        QTableWidgetItem *box = f.view()->rowItems("B").value(0);
        box->setCheckState(Qt::Checked);
        f.view()->itemClicked(box);
    }) << "B";
    QTest::newRow("typed") << 0 << ViewEdit([](SessionViewFixture &f) {
        f.ui()->correctAnswer->setFocus();
        QTest::keyClicks(f.ui()->correctAnswer, "c");
    }) << "C";
    QTest::newRow("points") << 0
                            << ViewEdit([](SessionViewFixture &f) { f.view()->rowItems("B").value(5)->setText("7"); })
                            << "";
    QTest::newRow("significant figures") << 1 << ViewEdit([](SessionViewFixture &f) {
        f.ui()->significantFigures->setValue(1);
    }) << "";
    QTest::newRow("delete") << 0 << ViewEdit([](SessionViewFixture &f) { f.view()->deleteButtonClicked(); }) << "";
    // The same handler deletes or restores depending on the question's current state; question 6
    // starts out deleted.
    QTest::newRow("undelete") << 6 << ViewEdit([](SessionViewFixture &f) { f.view()->deleteButtonClicked(); }) << "";
}

void TestSessionView::refusedEdits()
{
    QFETCH(int, question);
    QFETCH(ViewEdit, edit);
    SessionViewFixture f;
    f.openView();
    f.go(question);
    const QByteArray before = readAll(f.sessionPath());
    const QString buttonText = f.ui()->deleteQuestion->text();
    MessageBoxAnswerer answers;
    // The deletion's question has to be accepted, or the edit would stop there and never try to
    // write.
    answers.setRoleAnswers({QMessageBox::AcceptRole});
    {
        // The limit lasts only for this block, so it covers the edit but not the reads and checks
        // that follow.
        FileSizeLimit full;
        edit(f);
    }
    QCOMPARE(readAll(f.sessionPath()), before);
    bool warned = false;
    // A deletion also shows its confirmation, so every box seen is searched for one that names the
    // session file.
    for (const auto &seen : answers.seen())
        warned = warned || seen.text.contains(QDir::toNativeSeparators(f.sessionPath()));
    QVERIFY(warned);
    // The view shows what the file holds.
    QCOMPARE(f.ui()->deleteQuestion->text(), buttonText);
    QFETCH(QString, check);
    if (!check.isEmpty())
        QCOMPARE(f.check(check), Qt::Unchecked);
    // B's points start at 1.00, so the typed 7, or any points from a refused tick, must be gone
    // again.
    if (question == 0)
        QCOMPARE(f.view()->rowItems("B").value(5)->text(), QStringLiteral("1.00"));
    if (question == 1)
        QCOMPARE(f.ui()->significantFigures->value(), 8);
}

void TestSessionView::scoringAcceptedRedrawsPoints()
{
    SessionViewFixture f;
    f.openView();
    // Queued before the dialog opens, because the call below returns only once the dialog is
    // closed. The timer fires inside that call, fills in the form and presses OK.
    QTimer::singleShot(0, [&] {
        auto *dialog = f.view()->findChild<SessionViewScoring *>();
        QVERIFY(dialog);
        dialog->form()->pointsForResponding->setText("4.00");
        dialog->form()->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    f.view()->openSessionScoring();
    // Question 1 has no correct answer, so the points for A are those for responding alone and
    // follow the new value.
    QCOMPARE(f.view()->rowItems("A").value(5)->text(), QStringLiteral("4.00"));
    QCOMPARE(f.reread()->getAnswerStatistics(1).value("a").value("Points"), 4.0);
}

void TestSessionView::languageChange()
{
    SessionViewFixture f;
    SessionViewWindow *view = f.openView();
    view->close();
    // Hidden: only the form is retranslated; the title reads the form's.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(view, &change);
    QCOMPARE(view->windowTitle(), QStringLiteral("MainWindow"));
    // Opening again shows the same window object, so the pointer taken earlier is still the one to
    // send the event to.
    f.openView();
    // The short answer question is chosen because its caption depends on the kind of question, so
    // it must be set again after the form's own texts are reloaded.
    f.go(2);
    QCoreApplication::sendEvent(view, &change);
    QCOMPARE(view->windowTitle(), QStringLiteral("Week 1 - 9/23/13, 11:02:00"));
    QCOMPARE(f.ui()->questionNum->text(), QStringLiteral("Question 3"));
    QCOMPARE(f.ui()->significantLabel->text(), QStringLiteral("Significant Characters:"));
    // The list must still have seven entries: refilling it without clearing it first would double
    // them.
    QCOMPARE(f.ui()->listWidget->count(), 7);
}

// Supplies main() with an application object. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSessionView)
#include "tst_sessionview.moc"
