/*
 * Builds the Ui_RollCallGUI and Ui_LoanClicker forms on plain QDialogs and compares the resulting
 * widgets, layouts, texts and behaviour with literal values. Slots ending in _data fill a table,
 * and Qt Test runs the slot of the same name once per row, where QFETCH reads the columns by name.
 * Widgets are reached through the form's pointers or by object name, so renaming one in the form
 * breaks either the build or a lookup. The test object holds no fields. What reaches beyond a
 * single test is process-wide: the installed translator, taken out again within its test, and the
 * registered resource.
 */
#include "gui/loanclicker/loanclickerstudentinfo.h"
#include "markingtranslator.h"
#include "ui_loanclicker.h"
#include "ui_rollcallgui.h"

#include <QFile>
#include <QGridLayout>
#include <QIcon>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <type_traits>

namespace {

using Marker = tallomir::test::MarkingTranslator;

template <typename T>
T *child(QObject &parent, const char *name)
{
    return parent.findChild<T *>(QString::fromLatin1(name));
}

} // namespace

// Qt Test finds the tests through the meta-object, so a test has to be a private slot to run, and
// a _data slot has to match its test's name exactly. There is no init or cleanup slot, so a test
// sets up whatever it needs itself.
class TestRollCallForms : public QObject
{
    Q_OBJECT
private slots:
    void rollCallGeometry_data();
    void rollCallGeometry();
    void rollCallLayouts();
    void rollCallRetranslate();
    void rollCallKeepsGivenName();
    void rollCallStyleSheet_data();
    void rollCallStyleSheet();

    void loanGeometry_data();
    void loanGeometry();
    void loanProperties();
    void loanRadiosExclusive();
    void loanTransmitNeverFocused();
    void loanButtonBoxAcceptsAndRejects_data();
    void loanButtonBoxAcceptsAndRejects();
    void loanRetranslate();

    void studentInfoIsPlainValue();
};

// Columns have to be added before the first row, and the values streamed into a row have to follow
// the column order and types.
void TestRollCallForms::rollCallGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    // Qt reports QWIDGETSIZE_MAX for a direction without an upper limit. The "group" row, from (0,
    // 40) to (big, 50), therefore means a height held between 40 and 50 with a free width.
    const int big = QWIDGETSIZE_MAX;
    // The first string is the row's tag in the test output; the second is the object name that the
    // test looks up.
    QTest::newRow("info") << "info"
                          << "Explanation text" << QSize(0, 0) << QSize(big, big);
    QTest::newRow("groupLabel") << "groupLabel"
                                << "Group:" << QSize(120, 0) << QSize(big, big);
    QTest::newRow("group") << "group"
                           << "0/0" << QSize(0, 40) << QSize(big, 50);
    QTest::newRow("studentsLabel") << "studentsLabel"
                                   << "Registered:" << QSize(120, 0) << QSize(big, big);
    QTest::newRow("registered") << "registered"
                                << "0/0" << QSize(0, 40) << QSize(big, 50);
    QTest::newRow("rollcallTimerLabel") << "rollcallTimerLabel"
                                        << "Time remaining:" << QSize(160, 0) << QSize(big, big);
    QTest::newRow("timer") << "timer"
                           << "00" << QSize(0, 40) << QSize(50, big);
    // Equal minimum and maximum make the button a fixed 12 by 12, whatever space the layout has to
    // give.
    QTest::newRow("rollcallAddTime") << "rollcallAddTime"
                                     << "" << QSize(12, 12) << QSize(12, 12);
    QTest::newRow("rollcallSubtractTime") << "rollcallSubtractTime"
                                          << "" << QSize(12, 12) << QSize(12, 12);
    QTest::newRow("close") << "close"
                           << "Close" << QSize(0, 0) << QSize(big, big);
}

void TestRollCallForms::rollCallGeometry()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QDialog dialog;
    Ui_RollCallGUI form;
    form.setupUi(&dialog);
    QCOMPARE(dialog.objectName(), QStringLiteral("RollCallGUI"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    // The dialog is not shown here, so this is the size setupUi gave it, before showing could let
    // the layout or window system change it.
    QCOMPARE(dialog.size(), QSize(990, 650));
    QWidget *widget = dialog.findChild<QWidget *>(name);
    QVERIFY(widget);
    // A layout is not a widget: widgets placed in nested layouts still become children of the
    // dialog that owns the outermost one.
    QCOMPARE(widget->parentWidget(), &dialog);
    // Reading through the property system lets one line serve labels and buttons alike without
    // casting to the concrete class.
    QCOMPARE(widget->property("text").toString(), text);
    QCOMPARE(widget->minimumSize(), minimum);
    QCOMPARE(widget->maximumSize(), maximum);
}

// Walks the layout tree from the outside in. The widget(), layout() and spacerItem() calls return
// null for an item of another kind, so a comparison checks both the kind of the item and which
// object it is.
void TestRollCallForms::rollCallLayouts()
{
    QDialog dialog;
    Ui_RollCallGUI form;
    form.setupUi(&dialog);
    // QCOMPARE wants the same type on both sides, hence the casts to the base class here and
    // below.
    QCOMPARE(dialog.layout(), static_cast<QLayout *>(form.rollcallMainLayout));
    const QMargins main = form.rollcallMainLayout->contentsMargins();
    QCOMPARE(main.top(), 10);
    QCOMPARE(main.bottom(), 10);
    // Left and right stay the style's default for a dialog's layout.
    QDialog plain;
    // A layout without margins of its own asks its parent widget's style, so the reference layout
    // needs a real dialog as parent. That dialog also owns the layout and deletes it.
    const QMargins defaults = (new QVBoxLayout(&plain))->contentsMargins();
    QCOMPARE(main.left(), defaults.left());
    QCOMPARE(main.right(), defaults.right());
    // The count is checked before the items, since itemAt returns null past the end and the calls
    // on its result would then crash.
    QCOMPARE(form.rollcallMainLayout->count(), 3);
    QCOMPARE(form.rollcallMainLayout->itemAt(0)->widget(), static_cast<QWidget *>(form.info));
    QCOMPARE(form.rollcallMainLayout->itemAt(1)->layout(), static_cast<QLayout *>(form.horizontalLayout_3));
    QCOMPARE(form.rollcallMainLayout->itemAt(2)->layout(), static_cast<QLayout *>(form.horizontalLayout));

    QCOMPARE(form.horizontalLayout_3->count(), 5);
    QVERIFY(form.horizontalLayout_3->itemAt(0)->spacerItem());
    QCOMPARE(form.horizontalLayout_3->itemAt(1)->layout(), static_cast<QLayout *>(form.verticalLayout));
    QCOMPARE(form.horizontalLayout_3->itemAt(2)->layout(), static_cast<QLayout *>(form.verticalLayout_2));
    QCOMPARE(form.horizontalLayout_3->itemAt(3)->layout(), static_cast<QLayout *>(form.verticalLayout_4));
    QVERIFY(form.horizontalLayout_3->itemAt(4)->spacerItem());
    QCOMPARE(form.horizontalLayout_3->itemAt(4)->spacerItem()->sizeHint(), QSize(40, 20));
    QCOMPARE(form.verticalLayout->itemAt(1)->widget(), static_cast<QWidget *>(form.group));
    QCOMPARE(form.verticalLayout_2->itemAt(1)->widget(), static_cast<QWidget *>(form.registered));
    QCOMPARE(form.verticalLayout_4->itemAt(1)->layout(), static_cast<QLayout *>(form.horizontalLayout_2));
    QCOMPARE(form.horizontalLayout_2->itemAt(0)->widget(), static_cast<QWidget *>(form.timer));
    QCOMPARE(form.horizontalLayout_2->itemAt(1)->layout(), static_cast<QLayout *>(form.verticalLayout_3));
    QCOMPARE(form.verticalLayout_3->spacing(), 0);
    // QMargins takes left, top, right, bottom, so this is 10 on the right and 8 below.
    QCOMPARE(form.verticalLayout_3->contentsMargins(), QMargins(0, 0, 10, 8));
    QCOMPARE(form.verticalLayout_3->itemAt(0)->widget(), static_cast<QWidget *>(form.rollcallAddTime));
    QCOMPARE(form.verticalLayout_3->itemAt(1)->widget(), static_cast<QWidget *>(form.rollcallSubtractTime));
    QVERIFY(form.horizontalLayout->itemAt(0)->spacerItem());
    QCOMPARE(form.horizontalLayout->itemAt(1)->widget(), static_cast<QWidget *>(form.close));
}

// Shows that retranslateUi resets every text it handles, the counters included: "3/4" in group
// comes back as the translated "0/0". Code that calls it on a live dialog has to fill in the
// current values again afterwards.
void TestRollCallForms::rollCallRetranslate()
{
    QDialog dialog;
    Ui_RollCallGUI form;
    form.setupUi(&dialog);
    form.group->setText(QStringLiteral("3/4"));
    form.registered->setText(QStringLiteral("5/21"));
    form.timer->setText(QStringLiteral("17"));
    form.rollcallAddTime->setText(QStringLiteral("+"));
    // The argument is the translation context the form's strings are looked up in. As the
    // comparisons below show, a string found there comes back between << and >>, which tells a
    // translated text from one merely left in place.
    Marker marker("RollCallGUI");
    QCoreApplication::installTranslator(&marker);
    // A plain QDialog does not pass a language change on to the form, so the call is made by hand
    // while the translator is installed.
    form.retranslateUi(&dialog);
    // The widgets keep the strings they were given, so the translator can go before the
    // comparisons, which leave the function at the first mismatch.
    QCoreApplication::removeTranslator(&marker);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("<<Dialog>>"));
    QCOMPARE(form.info->text(), QStringLiteral("<<Explanation text>>"));
    QCOMPARE(form.groupLabel->text(), QStringLiteral("<<Group:>>"));
    QCOMPARE(form.rollcallTimerLabel->text(), QStringLiteral("<<Time remaining:>>"));
    QCOMPARE(form.close->text(), QStringLiteral("<<Close>>"));
    QCOMPARE(form.group->text(), QStringLiteral("<<0/0>>"));
    QCOMPARE(form.registered->text(), QStringLiteral("<<0/0>>"));
    QCOMPARE(form.timer->text(), QStringLiteral("<<00>>"));
    // The "+" set above makes this a real reset. The expected result is a plain empty string,
    // without the << >> marks.
    QCOMPARE(form.rollcallAddTime->text(), QString());
    QCOMPARE(form.rollcallSubtractTime->text(), QString());
}

// setupUi names the dialog only if it has no name yet. The geometry tests cover the unnamed case,
// where the dialog ends up as "RollCallGUI" or "LoanClicker"; here both forms have to leave an
// existing name alone.
void TestRollCallForms::rollCallKeepsGivenName()
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("mine"));
    Ui_RollCallGUI form;
    form.setupUi(&dialog);
    QCOMPARE(dialog.objectName(), QStringLiteral("mine"));
    Ui_LoanClicker loan;
    QDialog other;
    other.setObjectName(QStringLiteral("theirs"));
    loan.setupUi(&other);
    QCOMPARE(other.objectName(), QStringLiteral("theirs"));
}

// Captions are expected at 12 points and the values beneath them at 18.
void TestRollCallForms::rollCallStyleSheet_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("groupLabel") << "groupLabel" << 12;
    QTest::newRow("studentsLabel") << "studentsLabel" << 12;
    QTest::newRow("rollcallTimerLabel") << "rollcallTimerLabel" << 12;
    QTest::newRow("group") << "group" << 18;
    QTest::newRow("registered") << "registered" << 18;
    QTest::newRow("timer") << "timer" << 18;
}

// Applies the style sheet from the resource to a real form and reads back the fonts, so a selector
// that no longer matches its widget shows up as a wrong family, size or weight.
void TestRollCallForms::rollCallStyleSheet()
{
    QFETCH(QString, name);
    QFETCH(int, pointSize);
    // Has to come before any ":/rollcall/" path is opened. Resources linked in from a static
    // library are not registered by themselves, and this call does it explicitly.
    Q_INIT_RESOURCE(rollcall);
    QFile file(QStringLiteral(":/rollcall/rollcallStyle.qss"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDialog dialog;
    Ui_RollCallGUI form;
    form.setupUi(&dialog);
    dialog.setStyleSheet(QString::fromLatin1(file.readAll()));
    // Style sheet fonts reach a widget when it is polished, which happens at the latest on
    // showing. Reading font() earlier could give the unstyled font.
    dialog.show();
    QWidget *label = dialog.findChild<QWidget *>(name);
    QVERIFY(label);
    // font() holds the family that was asked for, not the one the system substitutes, so this also
    // passes on a machine without Arial.
    QCOMPARE(label->font().family(), QStringLiteral("Arial"));
    QCOMPARE(label->font().pointSize(), pointSize);
    QVERIFY(label->font().bold());
    // The info label has no row in the table; checking it guards against a rule so broad that it
    // turns every label bold.
    QVERIFY(!form.info->font().bold());
    // With the style applied and the layout active, the buttons still have to keep their fixed
    // size.
    for (QToolButton *button : {form.rollcallAddTime, form.rollcallSubtractTime})
        QCOMPARE(button->size(), QSize(12, 12));
    // Both images are in the resource and draw.
    for (const char *image : {":/rollcall/btn_TimerUp_REST.svg", ":/rollcall/btn_TimerDown_REST.svg"})
        QVERIFY2(!QIcon(QString::fromLatin1(image)).pixmap(12, 12).isNull(), image);
}

void TestRollCallForms::loanGeometry_data()
{
    // The cell of the dialog's grid each widget is in, or, for the widgets of
    // a row, the cell of their row: captions left, what they name right.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("label") << "label"
                           << "Remote ID:" << 0 << 0;
    QTest::newRow("label_2") << "label_2"
                             << "Student:" << 1 << 0;
    QTest::newRow("label_3") << "label_3"
                             << "Duration:" << 2 << 0;
    // Cell (0, 1) is expected for three widgets, this one, transmitToolButton and characterCode,
    // because a widget inside a nested row counts as being in that row's cell.
    QTest::newRow("remoteIDLineEdit") << "remoteIDLineEdit"
                                      << "" << 0 << 1;
    QTest::newRow("studentComboBox") << "studentComboBox"
                                     << "" << 1 << 1;
    QTest::newRow("transmitToolButton") << "transmitToolButton"
                                        << "" << 0 << 1;
    QTest::newRow("characterCode") << "characterCode"
                                   << "8-character code" << 0 << 1;
    QTest::newRow("temporaryRadioButton") << "temporaryRadioButton"
                                          << "Temporary (session)" << 2 << 1;
    QTest::newRow("permanentRadioButton") << "permanentRadioButton"
                                          << "Permanent (term)" << 2 << 1;
    QTest::newRow("reasonTemporaryDisabled") << "reasonTemporaryDisabled"
                                             << "Session must be active." << 3 << 1;
    QTest::newRow("layoutWidget") << "layoutWidget"
                                  << "" << 4 << 0;
}

// The layout cell that holds the widget, directly or through a row of its own.
static bool cellOf(QGridLayout *grid, QWidget *widget, int *row, int *column)
{
    for (int i = 0; i < grid->count(); ++i) {
        QLayoutItem *item = grid->itemAt(i);
        bool inside = item->widget() == widget;
        // indexOf looks only at the nested layout's own items, so the search goes one level deep.
        // A widget further down is reported as not found.
        if (QLayout *nested = item->layout())
            inside = inside || nested->indexOf(widget) >= 0;
        if (inside) {
            // getItemPosition also delivers the spans, which are dropped: for an item covering
            // several cells, only its top left cell is reported.
            int rowSpan = 0;
            int columnSpan = 0;
            grid->getItemPosition(i, row, column, &rowSpan, &columnSpan);
            return true;
        }
    }
    // On failure row and column keep the values the caller gave them.
    return false;
}

void TestRollCallForms::loanGeometry()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(int, column);
    QDialog dialog;
    Ui_LoanClicker form;
    form.setupUi(&dialog);
    QCOMPARE(dialog.objectName(), QStringLiteral("LoanClicker"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Loan Clicker"));
    QCOMPARE(dialog.size(), QSize(470, 178));
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    QVERIFY(grid);
    QWidget *widget = dialog.findChild<QWidget *>(name);
    QVERIFY(widget);
    // helpToolButton and cancelSaveBox have no rows in the table because their parent is
    // layoutWidget, not the dialog; loanProperties checks them instead.
    QCOMPARE(widget->parentWidget(), &dialog);
    // Grid cells count from 0, so -1 cannot be mistaken for a position that was found.
    int foundRow = -1;
    int foundColumn = -1;
    QVERIFY(cellOf(grid, widget, &foundRow, &foundColumn));
    QCOMPARE(foundRow, row);
    QCOMPARE(foundColumn, column);
    // A widget without a text property, such as the combo box or layoutWidget, yields an invalid
    // variant, which converts to the empty string its row expects.
    QCOMPARE(widget->property("text").toString(), text);
}

void TestRollCallForms::loanProperties()
{
    QDialog dialog;
    Ui_LoanClicker form;
    form.setupUi(&dialog);
    QCOMPARE(form.characterCode->font().pointSize(), 11);
    QCOMPARE(form.reasonTemporaryDisabled->font(), form.characterCode->font());
    QCOMPARE(form.transmitToolButton->iconSize(), QSize(16, 16));
    QCOMPARE(form.helpToolButton->iconSize(), QSize(16, 16));
    QCOMPARE(form.helpToolButton->text(), QString());
    const QSizePolicy policy = form.temporaryRadioButton->sizePolicy();
    QCOMPARE(policy.horizontalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(policy.verticalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(policy.horizontalStretch(), 0);
    QCOMPARE(policy.verticalStretch(), 0);
    QCOMPARE(form.temporaryRadioButton->layoutDirection(), Qt::LeftToRight);
    // Unlike a nested layout, layoutWidget is a real widget with a layout of its own, so it
    // becomes the parent of what that layout holds.
    QCOMPARE(form.helpToolButton->parentWidget(), form.layoutWidget);
    QCOMPARE(form.cancelSaveBox->parentWidget(), form.layoutWidget);
    QCOMPARE(form.layoutWidget->layout(), static_cast<QLayout *>(form.horizontalLayout));
    QCOMPARE(form.horizontalLayout->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(form.horizontalLayout->count(), 3);
    QCOMPARE(form.horizontalLayout->itemAt(0)->widget(), static_cast<QWidget *>(form.helpToolButton));
    QCOMPARE(form.horizontalLayout->itemAt(1)->spacerItem()->sizeHint(), QSize(158, 20));
    QCOMPARE(form.horizontalLayout->itemAt(2)->widget(), static_cast<QWidget *>(form.cancelSaveBox));
    QCOMPARE(form.cancelSaveBox->orientation(), Qt::Horizontal);
    // Compares the complete set of flags, so an extra button fails as surely as a missing one.
    QCOMPARE(form.cancelSaveBox->standardButtons(), QDialogButtonBox::Cancel | QDialogButtonBox::Save);
}

// Radio buttons are by default exclusive among those with the same parent, whatever layout they
// sit in. Clicking permanent, temporary, permanent tries the switch in both directions, whichever
// button starts out checked.
void TestRollCallForms::loanRadiosExclusive()
{
    QDialog dialog;
    Ui_LoanClicker form;
    form.setupUi(&dialog);
    form.permanentRadioButton->click();
    QVERIFY(form.permanentRadioButton->isChecked());
    QVERIFY(!form.temporaryRadioButton->isChecked());
    form.temporaryRadioButton->click();
    QVERIFY(form.temporaryRadioButton->isChecked());
    QVERIFY(!form.permanentRadioButton->isChecked());
    form.permanentRadioButton->click();
    QVERIFY(!form.temporaryRadioButton->isChecked());
}

// Checks that the transmit button takes focus neither from a click nor from tabbing, so that
// pressing it leaves the cursor in the remote ID field.
void TestRollCallForms::loanTransmitNeverFocused()
{
    QDialog dialog;
    Ui_LoanClicker form;
    form.setupUi(&dialog);
    dialog.show();
    // Widgets hold keyboard focus only within the active window; without this wait the focus
    // checks would depend on timing.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(form.transmitToolButton->focusPolicy(), Qt::NoFocus);
    // Gives the focus a known owner before the click, so that the comparison below can tell
    // whether it moved.
    form.remoteIDLineEdit->setFocus();
    QTest::mouseClick(form.transmitToolButton, Qt::LeftButton);
    QVERIFY(!form.transmitToolButton->hasFocus());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form.remoteIDLineEdit));
    // Each Tab moves the focus one step along the dialog's chain, which starts again from the
    // beginning after its last widget.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(&dialog, Qt::Key_Tab);
        QVERIFY(!form.transmitToolButton->hasFocus());
    }
}

void TestRollCallForms::loanButtonBoxAcceptsAndRejects_data()
{
    // The enum values travel as int, which needs no metatype registration and matches the type of
    // QDialog::result().
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("save") << int(QDialogButtonBox::Save) << int(QDialog::Accepted);
    QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << int(QDialog::Rejected);
}

// Follows a click from the button box to the end of the dialog. In the "save" row the result
// starts as Rejected, and the click has to turn it into Accepted, emit finished exactly once and
// hide the dialog.
void TestRollCallForms::loanButtonBoxAcceptsAndRejects()
{
    QFETCH(int, button);
    QFETCH(int, result);
    QDialog dialog;
    Ui_LoanClicker form;
    form.setupUi(&dialog);
    // The dialog has to be visible first, or the last check would hold without the click doing
    // anything.
    dialog.show();
    // A spy records only signals emitted after it is created, so it has to exist before the click.
    QSignalSpy finished(&dialog, &QDialog::finished);
    // Start from the other result, so the one checked comes from the click.
    dialog.setResult(result == QDialog::Accepted ? QDialog::Rejected : QDialog::Accepted);
    form.cancelSaveBox->button(QDialogButtonBox::StandardButton(button))->click();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(dialog.result(), result);
    QVERIFY(!dialog.isVisible());
}

// The counterpart of rollCallRetranslate for the other form, with its own context. The "x" put on
// the transmit button has to be cleared again, while helpToolButton only has to stay empty.
void TestRollCallForms::loanRetranslate()
{
    QDialog dialog;
    Ui_LoanClicker form;
    form.setupUi(&dialog);
    form.transmitToolButton->setText(QStringLiteral("x"));
    Marker marker("LoanClicker");
    QCoreApplication::installTranslator(&marker);
    form.retranslateUi(&dialog);
    QCoreApplication::removeTranslator(&marker);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("<<Loan Clicker>>"));
    QCOMPARE(form.label->text(), QStringLiteral("<<Remote ID:>>"));
    QCOMPARE(form.characterCode->text(), QStringLiteral("<<8-character code>>"));
    QCOMPARE(form.temporaryRadioButton->text(), QStringLiteral("<<Temporary (session)>>"));
    QCOMPARE(form.permanentRadioButton->text(), QStringLiteral("<<Permanent (term)>>"));
    QCOMPARE(form.reasonTemporaryDisabled->text(), QStringLiteral("<<Session must be active.>>"));
    QCOMPARE(form.transmitToolButton->text(), QString());
    QCOMPARE(form.helpToolButton->text(), QString());
}

void TestRollCallForms::studentInfoIsPlainValue()
{
    // Checked at compile time: a member that cannot be copied breaks the build rather than this
    // test.
    static_assert(std::is_copy_constructible_v<LoanClickerStudentInfo>);
    static_assert(std::is_copy_assignable_v<LoanClickerStudentInfo>);
    // The fields in their order: the listed entry, first name, last name, ID.
    const LoanClickerStudentInfo info{QStringLiteral("Doe, Jane (jd1)"), QStringLiteral("Jane"), QStringLiteral("Doe"),
                                      QStringLiteral("jd1")};
    // Default construction followed by assignment exercises operator=, which initialising from
    // info directly would not. The initialisers above are all strings, so swapping two fields in
    // the struct would still compile; the comparisons by name are what catch it.
    LoanClickerStudentInfo copy;
    copy = info;
    QCOMPARE(copy.student, QStringLiteral("Doe, Jane (jd1)"));
    QCOMPARE(copy.firstName, QStringLiteral("Jane"));
    QCOMPARE(copy.lastName, QStringLiteral("Doe"));
    QCOMPARE(copy.studentId, QStringLiteral("jd1"));
}

// Supplies a main that creates the application object, which has to exist before any widget, and
// then runs the slots. The moc output is included below because the Q_OBJECT class is defined in
// this source file rather than in a header.
QTEST_MAIN(TestRollCallForms)
#include "tst_rollcallforms.moc"
