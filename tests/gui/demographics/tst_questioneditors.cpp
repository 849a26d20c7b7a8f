// The question editor and its edit mode, driven through their widgets; the
// message boxes they raise are answered by MessageBoxAnswerer.
#include "messageboxanswerer.h"

#include "gui/demographics/createquestion.h"
#include "gui/demographics/editquestion.h"
#include "gui/widgets/lineeditwithfocus.h"
#include "gui/widgets/plaintexteditwithcharlimit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QtTest>

using tallomir::test::MessageBoxAnswerer;

namespace {

// Builds an editor on the stack, fills its fields and clicks its buttons, mostly without showing
// it or running exec(). click() calls the handlers directly, so result(), the two save flags and
// getQuestion() can be read on the next line. A click that raises a message box blocks until it is
// answered, so the MessageBoxAnswerer and its answers come first. CreateQuestion is covered before
// EditQuestion, whose tests open the question made by area() and judge changes against it.
QPushButton *button(CreateQuestion &dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.form()->buttonBox->button(which);
}

// True needs both buttons enabled. A false result does not tell which of them is off.
bool saveButtonsEnabled(CreateQuestion &dialog)
{
    const bool save = button(dialog, QDialogButtonBox::Save)->isEnabled();
    const bool yes = button(dialog, QDialogButtonBox::Yes)->isEnabled();
    return save && yes;
}

// Joins number and style into one string such as "5 color: red", so a single comparison covers the
// characters left and the warning colour.
QString counterOf(const QLabel *label)
{
    return label->text() + QLatin1Char(' ') + label->styleSheet();
}

// Captions D and E stay empty. The title has four letters, which leaves 26 of 30 on its counter,
// and identifier 12 lets a test see that editing keeps it.
DemographicsQuestion area()
{
    DemographicsQuestion q;
    q.identifier = QStringLiteral("12");
    q.title = QStringLiteral("Area");
    q.description = QStringLiteral("What best describes the type of area you live in?");
    q.captionA = QStringLiteral("Rural");
    q.captionB = QStringLiteral("Urban");
    q.captionC = QStringLiteral("Suburban");
    return q;
}

QList<QMessageBox::ButtonRole> roles(std::initializer_list<QMessageBox::ButtonRole> list)
{
    return QList<QMessageBox::ButtonRole>(list);
}

} // namespace

class TestQuestionEditors : public QObject
{
    Q_OBJECT

private slots:
    // The starting numbers are the limits themselves: 30 characters for the title, 300 for the
    // question and 80 for a caption. Both save buttons begin disabled because title and captions
    // are empty.
    void freshDialog()
    {
        CreateQuestion dialog({}, {}, true);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Create New Question"));
        // isHidden() is used because the dialog is never shown: isVisible() would be false for the
        // label whether or not it had been hidden explicitly.
        QVERIFY(dialog.form()->headingLabel->isHidden());
        QCOMPARE(counterOf(dialog.form()->titleCountDown), QStringLiteral("30 color: black"));
        QCOMPARE(counterOf(dialog.form()->qCountDown), QStringLiteral("300 color: black"));
        QCOMPARE(counterOf(dialog.form()->answerCountDown), QStringLiteral("80 color: black"));
        QCOMPARE(button(dialog, QDialogButtonBox::Yes)->text(), QStringLiteral("Save and Add to List"));
        QVERIFY(!button(dialog, QDialogButtonBox::Save)->isEnabled());
        QVERIFY(!button(dialog, QDialogButtonBox::Yes)->isEnabled());
        QVERIFY(dialog.windowFlags() & Qt::CustomizeWindowHint);
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(dialog.cancelConfirmation()->windowTitle(), QStringLiteral("Tallomir Classic"));
        QCOMPARE(dialog.cancelConfirmation()->windowType(), Qt::Sheet);
    }

    // Pins the colour change: 30 - 24 leaves 6 in black, 30 - 25 leaves 5 in red. Typing 31
    // characters loses just the last one, so 30 are kept and the counter stops at 0.
    void titleCounterAndLimit_data()
    {
        QTest::addColumn<int>("typed");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<int>("kept");
        QTest::newRow("24") << 24 << "6 color: black" << 24;
        QTest::newRow("25") << 25 << "5 color: red" << 25;
        QTest::newRow("30") << 30 << "0 color: red" << 30;
        QTest::newRow("31 typed") << 31 << "0 color: red" << 30;
    }
    void titleCounterAndLimit()
    {
        QFETCH(int, typed);
        QFETCH(QString, counter);
        QFETCH(int, kept);
        CreateQuestion dialog({}, {}, true);
        // Sends single key presses, so the limit is met at the 31st key. Inserting the same text
        // in one piece is refused as a whole, as the paste test shows.
        QTest::keyClicks(dialog.form()->title, QString(typed, QLatin1Char('t')));
        QCOMPARE(dialog.form()->title->text().size(), kept);
        QCOMPARE(counterOf(dialog.form()->titleCountDown), counter);
    }

    void pastePastLimitsRefused()
    {
        CreateQuestion dialog({}, {}, true);
        // insert() hands over the text in one piece, like a paste. 31 characters exceed the
        // title's 30, and the field stays empty instead of keeping the first 30.
        dialog.form()->title->insert(QString(31, QLatin1Char('t')));
        QCOMPARE(dialog.form()->title->text(), QString());
        // Exactly 80 characters fit a caption; one more is refused and leaves the text as it was.
        dialog.form()->e->insert(QString(80, QLatin1Char('e')));
        QCOMPARE(dialog.form()->e->text().size(), 80);
        dialog.form()->e->insert(QStringLiteral("x"));
        QCOMPARE(dialog.form()->e->text().size(), 80);

        // The question text: a paste past 300 is undone, the cursor at the end.
        PlainTextEditWithCharLimit *q = dialog.form()->qPlainTextEdit;
        q->insertPlainText(QString(290, QLatin1Char('q')));
        QCOMPARE(counterOf(dialog.form()->qCountDown), QStringLiteral("10 color: black"));
        // 290 + 11 makes 301, one too many, so the whole insertion is taken back and the counter
        // returns to 10. The next one, 290 + 10, reaches 300 exactly and stays.
        q->insertPlainText(QString(11, QLatin1Char('p')));
        QCOMPARE(q->toPlainText(), QString(290, QLatin1Char('q')));
        QCOMPARE(q->textCursor().position(), 290);
        QCOMPARE(counterOf(dialog.form()->qCountDown), QStringLiteral("10 color: black"));
        q->insertPlainText(QString(10, QLatin1Char('p')));
        QCOMPARE(counterOf(dialog.form()->qCountDown), QStringLiteral("0 color: red"));
        // Full: keys are ignored but Backspace.
        QTest::keyClick(q, Qt::Key_X);
        QCOMPARE(q->toPlainText().size(), 300);
        // Backspace has to get through in a full field, otherwise the user could not shorten the
        // text again: 300 becomes 299.
        QTest::keyClick(q, Qt::Key_Backspace);
        QCOMPARE(q->toPlainText().size(), 299);
    }

    // Blanks do not count as text in the title or in a caption. One filled caption is enough and
    // it need not be A, as the row with just E shows.
    void savingNeedsTitleAndCaption_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("blank title") << "   " << QStringList{"Yes", "", "", "", ""} << false;
        QTest::newRow("blank captions") << "Age" << QStringList{" ", "", "  ", "", ""} << false;
        QTest::newRow("only E") << "Age" << QStringList{"", "", "", "", "61+"} << true;
        QTest::newRow("A") << "Age" << QStringList{"14-18", "", "", "", ""} << true;
    }
    void savingNeedsTitleAndCaption()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, captions);
        QFETCH(bool, enabled);
        CreateQuestion dialog({}, {}, true);
        dialog.form()->title->setText(title);
        // Listed from A to E so that index i matches captions[i] from the data row.
        const QList<QLineEdit *> fields{dialog.form()->a, dialog.form()->b, dialog.form()->c, dialog.form()->d,
                                        dialog.form()->e};
        for (int i = 0; i < fields.size(); ++i)
            fields[i]->setText(captions[i]);
        QCOMPARE(saveButtonsEnabled(dialog), enabled);
        // The question text plays no part.
        dialog.form()->qPlainTextEdit->setPlainText(QStringLiteral("Where?"));
        QCOMPARE(saveButtonsEnabled(dialog), enabled);
    }

    void enteringACaptionShowsItsCounter()
    {
        CreateQuestion dialog({}, {}, true);
        dialog.show();
        // Focus events reach a widget only in the active window, so the test waits for activation
        // before it moves the focus.
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.form()->c->setText(QString(78, QLatin1Char('c')));
        // The caption fields share one counter. A is changed last, so it shows 80 - 1 = 79,
        // although C already holds 78 characters.
        dialog.form()->a->setText(QStringLiteral("x"));
        QCOMPARE(counterOf(dialog.form()->answerCountDown), QStringLiteral("79 color: black"));
        // Nothing is typed here: entering C alone must switch the counter to 80 - 78 = 2, which is
        // in the red range.
        dialog.form()->c->setFocus();
        QTRY_COMPARE(counterOf(dialog.form()->answerCountDown), QStringLiteral("2 color: red"));
    }

    void cancel_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<bool>("rejected");
        QTest::newRow("empty") << "" << int(QMessageBox::AcceptRole) << 0 << true;
        QTest::newRow("blank") << "   " << int(QMessageBox::AcceptRole) << 0 << true;
        // The roles read the other way round from what one might expect: AcceptRole belongs to
        // "Don't Cancel" and keeps the dialog open, RejectRole belongs to "Cancel" and closes it.
        QTest::newRow("text, Don't Cancel") << "Age" << int(QMessageBox::AcceptRole) << 1 << false;
        QTest::newRow("text, Cancel") << "Age" << int(QMessageBox::RejectRole) << 1 << true;
    }
    void cancel()
    {
        QFETCH(QString, title);
        QFETCH(int, answer);
        QFETCH(int, boxes);
        QFETCH(bool, rejected);
        MessageBoxAnswerer answerer;
        answerer.setRoleAnswers(roles({QMessageBox::ButtonRole(answer)}));
        CreateQuestion dialog({}, {}, true);
        // A new QDialog already has the result 0, which equals Rejected. Starting from -1
        // separates a dialog that was closed from one that is still open.
        dialog.setResult(-1);
        dialog.form()->title->setText(title);
        button(dialog, QDialogButtonBox::Cancel)->click();
        QCOMPARE(answerer.count(), boxes);
        if (boxes) {
            QCOMPARE(answerer.seen().first().text,
                     QStringLiteral("Are you sure you want to cancel? Your changes will be lost if you don't save "
                                    "them."));
            QCOMPARE(answerer.seen().first().buttons, QStringList({"Don't Cancel", "Cancel"}));
        }
        QCOMPARE(dialog.result() == QDialog::Rejected, rejected);
        // The title is left as typed, blanks included, so a user who chooses to go on loses
        // nothing.
        QCOMPARE(dialog.form()->title->text(), title);
        QVERIFY(!dialog.isSaveClicked());
        QVERIFY(!dialog.isSaveAndAddClicked());
    }

    void escapeRejectsWithoutAsking()
    {
        MessageBoxAnswerer answerer;
        CreateQuestion dialog({}, {}, true);
        dialog.form()->title->setText(QStringLiteral("Age"));
        // exec() blocks, so the key press is queued beforehand and delivered from the dialog's own
        // event loop.
        QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
        // Escape takes QDialog's reject path and not the Cancel button's handler. That is why no
        // box appears here, although the title holds text and the button would ask.
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(answerer.count(), 0);
    }

    void duplicateTitle_data()
    {
        QTest::addColumn<QStringList>("inUse");
        QTest::addColumn<QStringList>("leftOut");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("warns");
        // Titles are compared without regard to case or outer blanks, so " age " collides with
        // "Age".
        QTest::newRow("other case, blanks") << QStringList{"Age"} << QStringList{} << " age " << true;
        // Leaving out a title removes one occurrence from those in use. Of two entries "Age" one
        // remains and still causes the warning.
        QTest::newRow("twice, left out once") << QStringList{"Age", "Age"} << QStringList{"Age"} << "Age" << true;
        QTest::newRow("left out") << QStringList{"Age"} << QStringList{"Age"} << "Age" << false;
        // Unlike the check for duplicates, leaving out goes by exact spelling: "age" does not
        // remove "Age", so the title still counts as used.
        QTest::newRow("left out in other case") << QStringList{"Age"} << QStringList{"age"} << "Age" << true;
        QTest::newRow("new title") << QStringList{"Age"} << QStringList{} << "Major" << false;
    }
    void duplicateTitle()
    {
        QFETCH(QStringList, inUse);
        QFETCH(QStringList, leftOut);
        QFETCH(QString, title);
        QFETCH(bool, warns);
        MessageBoxAnswerer answerer;
        // Cancel in the warning keeps the dialog open; Save then accepts.
        answerer.setRoleAnswers(roles({QMessageBox::RejectRole, QMessageBox::AcceptRole}));
        CreateQuestion dialog(inUse, leftOut, true);
        dialog.setResult(-1);
        dialog.form()->title->setText(title);
        dialog.form()->b->setText(QStringLiteral(" 19-24 "));
        // In the warning rows this click is answered with Cancel: the result stays -1 and the
        // typed title is untouched. The second click raises the warning again, gets Save and
        // closes the dialog, which makes two boxes.
        button(dialog, QDialogButtonBox::Save)->click();
        if (warns) {
            QCOMPARE(answerer.count(), 1);
            QCOMPARE(answerer.seen().first().windowTitle, QStringLiteral("Tallomir Classic"));
            QVERIFY(answerer.seen().first().text.startsWith("This question title is already being used."));
            QCOMPARE(answerer.seen().first().buttons, QStringList({"Save", "Cancel"}));
            QCOMPARE(dialog.result(), -1);
            QCOMPARE(dialog.form()->title->text(), title);
            button(dialog, QDialogButtonBox::Save)->click();
            QCOMPARE(answerer.count(), 2);
        } else {
            QCOMPARE(answerer.count(), 0);
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.isSaveClicked());
        QVERIFY(!dialog.isSaveAndAddClicked());
        const DemographicsQuestion q = dialog.getQuestion();
        // Blanks are removed when the question is read out, not in the fields. A new question has
        // no identifier yet.
        QCOMPARE(q.title, title.trimmed());
        QCOMPARE(q.captionB, QStringLiteral("19-24"));
        QCOMPARE(q.captionA, QString());
        QVERIFY(q.identifier.isEmpty());
    }

    void saveAndAddSetsItsFlag()
    {
        CreateQuestion dialog({}, {}, true);
        dialog.form()->title->setText(QStringLiteral("Major"));
        dialog.form()->qPlainTextEdit->setPlainText(QStringLiteral("  What is your major?\n"));
        dialog.form()->a->setText(QStringLiteral("Biology"));
        // Yes is the button labelled "Save and Add to List". It sets its own flag and leaves
        // isSaveClicked() false, which is how a caller tells the two ways of saving apart.
        button(dialog, QDialogButtonBox::Yes)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.isSaveAndAddClicked());
        QVERIFY(!dialog.isSaveClicked());
        // Trimming covers the line break at the end as well as the leading blanks.
        QCOMPARE(dialog.getQuestion().description, QStringLiteral("What is your major?"));
    }

    void editOpensTheQuestion()
    {
        EditQuestion dialog(area(), {"Area"}, {});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Demographics Question Editor"));
        QVERIFY(dialog.form()->headingLabel->isHidden());
        QCOMPARE(dialog.form()->title->text(), QStringLiteral("Area"));
        QCOMPARE(dialog.form()->qPlainTextEdit->toPlainText(), area().description);
        QCOMPARE(dialog.form()->c->text(), QStringLiteral("Suburban"));
        QCOMPARE(counterOf(dialog.form()->titleCountDown), QStringLiteral("26 color: black"));
        QCOMPARE(dialog.form()->qCountDown->text(), QString::number(300 - area().description.size()));
        QVERIFY(saveButtonsEnabled(dialog));
        // Filling the fields on opening must not count as a change, or closing an untouched
        // question would ask for confirmation.
        QVERIFY(!dialog.hasChanged());
    }

    // Each row: what is typed over the opened question, the button, the
    // answers given, then the boxes' texts seen and whether it was accepted.
    void editSave_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("captionA");
        QTest::addColumn<int>("which");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("accepted");
        using R = QList<int>;
        // The texts are matched as beginnings. The question mark matters: without it this text
        // would also match the longer one for Save and Add.
        const QString save = QStringLiteral("Are you sure you want to save this question?");
        const QString add =
            QStringLiteral("Are you sure you want to save this question and add to your selected question list?");
        const QString duplicate = QStringLiteral("This question title is already being used.");
        QTest::newRow("unchanged Save") << "Area"
                                        << "Rural" << int(QDialogButtonBox::Save) << R{} << QStringList{} << true;
        // The title is compared after trimming, so added blanks are no change and no box appears.
        QTest::newRow("blanks around the title")
            << "  Area "
            << "Rural" << int(QDialogButtonBox::Save) << R{} << QStringList{} << true;
        QTest::newRow("caption changed, Cancel")
            << "Area"
            << "Farm" << int(QDialogButtonBox::Save) << R{QMessageBox::RejectRole} << QStringList{save} << false;
        QTest::newRow("caption changed, Save")
            << "Area"
            << "Farm" << int(QDialogButtonBox::Save) << R{QMessageBox::AcceptRole} << QStringList{save} << true;
        QTest::newRow("caption changed, Save and Add")
            << "Area"
            << "Farm" << int(QDialogButtonBox::Yes) << R{QMessageBox::AcceptRole} << QStringList{add} << true;
        // Two boxes in a fixed order, each with its own answer: first the duplicate title, then
        // the confirmation for overwriting.
        QTest::newRow("other question's title, then Save")
            << "AGE"
            << "Rural" << int(QDialogButtonBox::Save) << R{QMessageBox::AcceptRole, QMessageBox::AcceptRole}
            << QStringList{duplicate, save} << true;
        // Refusing at the first box ends the save, so the confirmation is never shown.
        QTest::newRow("other question's title, Cancel")
            << "age"
            << "Rural" << int(QDialogButtonBox::Save) << R{QMessageBox::RejectRole} << QStringList{duplicate} << false;
        // Writing the question's own title in capitals counts as a duplicate and as a change. Only
        // the exact spelling passes without the warning.
        QTest::newRow("own title in other case")
            << "AREA"
            << "Rural" << int(QDialogButtonBox::Save) << R{QMessageBox::AcceptRole, QMessageBox::AcceptRole}
            << QStringList{duplicate, save} << true;
    }
    void editSave()
    {
        QFETCH(QString, title);
        QFETCH(QString, captionA);
        QFETCH(int, which);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, texts);
        QFETCH(bool, accepted);
        MessageBoxAnswerer answerer;
        QList<QMessageBox::ButtonRole> asked;
        for (int role : answers)
            asked << QMessageBox::ButtonRole(role);
        answerer.setRoleAnswers(asked);
        EditQuestion dialog(area(), {"Age", "Area"}, {});
        dialog.setResult(-1);
        // Passing through another title makes the second setText() a real change even when the
        // row's title is "Area" again. The unchanged rows then show that the values are compared
        // with the opened question, not that edits are merely noted.
        dialog.form()->title->setText(QStringLiteral("Other"));
        dialog.form()->title->setText(title);
        dialog.form()->a->setText(captionA);
        button(dialog, QDialogButtonBox::StandardButton(which))->click();
        QStringList seen;
        for (const auto &box : answerer.seen())
            seen << box.text;
        // Compared first because the loop below indexes both lists with the same i.
        QCOMPARE(seen.size(), texts.size());
        for (int i = 0; i < texts.size(); ++i)
            QVERIFY2(seen[i].startsWith(texts[i]), qPrintable(seen[i]));
        if (texts.contains(QStringLiteral("Are you sure you want to save this question?"))) {
            const auto &confirm = answerer.seen().last();
            QCOMPARE(confirm.informativeText,
                     QStringLiteral("If you have made any changes to this question's content, it will overwrite "
                                    "the original question and you will not be able to undo."));
            QCOMPARE(confirm.buttons, QStringList({"Save", "Cancel"}));
        }
        if (which == QDialogButtonBox::Yes)
            QCOMPARE(answerer.seen().last().buttons, QStringList({"Save and Add to List", "Cancel"}));
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        // A refused box leaves the editor open, so the result is still the -1 set above and there
        // is no saved question to examine.
        if (!accepted) {
            QCOMPARE(dialog.result(), -1);
            return;
        }
        QCOMPARE(dialog.isSaveClicked(), which == QDialogButtonBox::Save);
        QCOMPARE(dialog.isSaveAndAddClicked(), which == QDialogButtonBox::Yes);
        const DemographicsQuestion q = dialog.getQuestion();
        // The identifier has no field in the form. It has to be carried over from the opened
        // question, as the caller needs it to find the row to update.
        QCOMPARE(q.identifier, QStringLiteral("12"));
        QCOMPARE(q.title, title.trimmed());
        QCOMPARE(q.captionA, captionA);
        QCOMPARE(q.captionC, QStringLiteral("Suburban"));
        QCOMPARE(q.description, area().description);
    }

    void editCancel_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("boxes");
        QTest::newRow("typed and deleted again") << false << 0;
        QTest::newRow("changed") << true << 1;
    }
    void editCancel()
    {
        QFETCH(bool, changed);
        QFETCH(int, boxes);
        MessageBoxAnswerer answerer;
        // RejectRole is the "Cancel" button, which discards the change. The dialog therefore ends
        // as rejected in both rows, with a box in just one of them.
        answerer.setRoleAnswers(roles({QMessageBox::RejectRole}));
        EditQuestion dialog(area(), {"Area"}, {});
        dialog.setResult(-1);
        // An X followed by Backspace brings caption B back to "Urban". That equals the opened
        // question, so nothing is asked; the X alone leaves a difference and raises the box.
        QTest::keyClick(dialog.form()->b, Qt::Key_X);
        if (!changed)
            QTest::keyClick(dialog.form()->b, Qt::Key_Backspace);
        button(dialog, QDialogButtonBox::Cancel)->click();
        QCOMPARE(answerer.count(), boxes);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // An older file's description past 300 characters is neither cut nor lost.
    void editKeepsALongerStoredText()
    {
        DemographicsQuestion q = area();
        // 400 characters are 100 over the limit for typing. Opening must not treat them like a
        // paste that gets undone, and saving without a change must return them complete and
        // without a box.
        q.description = QString(400, QLatin1Char('d'));
        MessageBoxAnswerer answerer;
        EditQuestion dialog(q, {"Area"}, {});
        QCOMPARE(dialog.form()->qPlainTextEdit->toPlainText(), q.description);
        QVERIFY(!dialog.hasChanged());
        button(dialog, QDialogButtonBox::Save)->click();
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.getQuestion().description, q.description);
    }
};

QTEST_MAIN(TestQuestionEditors)
#include "tst_questioneditors.moc"
