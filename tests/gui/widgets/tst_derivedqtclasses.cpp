/*
 * Drives the small widgets and styles derived from Qt classes with popups, sent events, key clicks
 * and direct draw calls, then reads back the state they show. The helpers come first: a bare
 * signal source, a style that records its first draw request, and a spin box that opens up Qt's
 * own validation for comparison. Functions with a _data partner run once per row, while the others
 * take one object through a sequence in which later checks build on earlier steps. Each test
 * function builds its own objects, so their order does not matter.
 */
#include "gui/widgets/comboboxnofocus.h"
#include "gui/widgets/lineeditwithfocus.h"
#include "gui/widgets/menunofocus.h"
#include "gui/widgets/ontopmessage.h"
#include "gui/widgets/plaintexteditwithcharlimit.h"
#include "gui/widgets/qactionhideshortcut.h"
#include "gui/widgets/spinboxwithvalidator.h"
#include "gui/widgets/toolpushbuttonstyle.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <memory>

namespace {
// Stands in for a shortcut: anything with the signal activated().
class FakeShortcut : public QObject
{
    Q_OBJECT
signals:
    // The tests emit this themselves, so no key press or active window is needed to set off the
    // action.
    void activated();
};

// Records what the push-button style is asked to draw.
template <class Style>
class RecordingStyle : public Style
{
public:
    // The style under test is the base class, so its drawComplexControl() reaches this override
    // through the virtual call. Passing the call on keeps the real drawing going.
    void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // The first call is ours; the rest come from drawing its parts.
        if (calls++ == 0) {
            lastElement = element;
            // The cast gives null for any other kind of option, and last then keeps its default
            // value. The option belongs to the caller, so it is copied rather than pointed to.
            if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option))
                last = *button;
        }
        Style::drawControl(element, option, painter, widget);
    }
    // Mutable because drawControl() is const. Setting it back to 0 makes the next call the
    // recorded one.
    mutable int calls = 0;
    // Starts at a value other than CE_PushButton, so a style that draws nothing cannot pass for
    // one that drew a button.
    mutable QStyle::ControlElement lastElement = QStyle::CE_CustomBase;
    mutable QStyleOptionButton last;
};

// QSpinBox keeps validate() protected; the using line makes it callable, with Qt's behaviour
// unchanged.
class PlainSpinBox : public QSpinBox
{
public:
    using QSpinBox::validate;
};

// False has two meanings: the flag is not set, or the widget has no native window of its own yet.
bool acceptsNoFocus(QWidget *w)
{
    return w->windowHandle() && (w->windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus);
}
} // namespace

class TstDerivedQtClasses : public QObject
{
    Q_OBJECT
private slots:
    void menuWindowTakesNoFocusAndIsPreparedOnce()
    {
        MenuNoFocus menu(nullptr);
        menu.addAction(QStringLiteral("One"));
        QVERIFY(!menu.isNativeWindowPrepared());
        menu.popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QVERIFY(menu.isNativeWindowPrepared());
        QVERIFY(acceptsNoFocus(&menu));
        QVERIFY(menu.testAttribute(Qt::WA_ShowWithoutActivating));
        menu.hide();

        // A second popup does not repeat the step.
        QWindow *window = menu.windowHandle();
        // The flag is taken off by hand, so a second preparation would give itself away by putting
        // it back.
        window->setFlags(window->flags() & ~Qt::WindowDoesNotAcceptFocus);
        menu.popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QVERIFY(!acceptsNoFocus(&menu));
        menu.hide();
    }

    void comboBoxPreparedOnFirstContextMenu()
    {
        QWidget top;
        auto *combo = new ComboBoxNoFocus(&top);
        combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        // Showing the combo box is not enough; the step waits for the context menu event.
        QVERIFY(!combo->isNativeWindowPrepared());
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2));
        // sendEvent() delivers at once, so the result can be checked on the next line.
        QApplication::sendEvent(combo, &event);
        QVERIFY(combo->isNativeWindowPrepared());
        // This also proves that the combo box now has its own window handle, though it is a child
        // of top.
        QVERIFY(acceptsNoFocus(combo));
    }

    void hiddenShortcutFollowsEnabledState()
    {
        QActionHideShortcut action(QStringLiteral("Go"), nullptr);
        FakeShortcut shortcut;
        QSignalSpy triggered(&action, &QAction::triggered);
        // Setting the object alone connects nothing, so the signal below must leave the count at
        // 0.
        action.setHiddenShortcut(&shortcut);
        QVERIFY(!action.isHiddenShortcutConnected()); // only at the next change
        emit shortcut.activated();
        QCOMPARE(triggered.count(), 0);

        // A new action is already enabled, so it has to be turned off first for setEnabled(true)
        // to be a change.
        action.setEnabled(false);
        action.setEnabled(true);
        QVERIFY(action.isHiddenShortcutConnected());
        emit shortcut.activated();
        QCOMPARE(triggered.count(), 1);

        // Other changes while enabled never connect it a second time.
        action.setText(QStringLiteral("Go on"));
        // Called on top of a connection that exists. One activation must take the count from 1 to
        // 2; a doubled connection would make it 3 or more.
        action.enableHiddenShortcut();
        action.connectHiddenShortcut();
        emit shortcut.activated();
        QCOMPARE(triggered.count(), 2);
        // Cuts the connection while the action itself stays enabled, so the count stays at 2.
        action.disableHiddenShortcut();
        emit shortcut.activated();
        QCOMPARE(triggered.count(), 2);
        // Connected again so that the disabling below has something to cut.
        action.enableHiddenShortcut();

        action.setEnabled(false);
        QVERIFY(!action.isHiddenShortcutConnected());
        emit shortcut.activated();
        QCOMPARE(triggered.count(), 2);

        // Enabling brings the connection back without another setHiddenShortcut(), so the object
        // is remembered while the action is disabled.
        action.setEnabled(true);
        emit shortcut.activated();
        QCOMPARE(triggered.count(), 3);
    }

    void hiddenShortcutWithoutObjectOrAfterItIsGone()
    {
        QActionHideShortcut action(QStringLiteral("Go"), nullptr);
        // With no object set this must do nothing, and the action must not report itself as
        // connected.
        action.connectHiddenShortcut();
        QVERIFY(!action.isHiddenShortcutConnected());
        auto shortcut = std::make_unique<FakeShortcut>();
        action.setHiddenShortcut(shortcut.get());
        action.enableHiddenShortcut();
        QVERIFY(action.isHiddenShortcutConnected());
        // Deletes the object while the action still holds it as its connected shortcut.
        shortcut.reset();
        action.setEnabled(false); // must not touch the deleted object
        action.setEnabled(true);
        QVERIFY(action.isEnabled());
    }

    void realShortcutObject()
    {
        QWidget window;
        QActionHideShortcut action(QStringLiteral("Go"), nullptr);
        // Owned by window, which is declared before the action and so outlives it.
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL + Qt::Key_G), &window);
        QSignalSpy triggered(&action, &QAction::triggered);
        action.setHiddenShortcut(shortcut);
        action.enableHiddenShortcut();
        emit shortcut->activated();
        QCOMPARE(triggered.count(), 1);
    }

    void spinBoxValidation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        // Invalid is 0 in QValidator, so -1 cannot be mistaken for a real state.
        QTest::addColumn<int>("expected"); // -1: whatever QSpinBox says
        QTest::newRow("plus") << "+3" << 2 << int(QValidator::Invalid);
        QTest::newRow("trailing blank") << "1 " << 2 << int(QValidator::Invalid);
        // The cursor stands before the blank, yet the text is still refused.
        QTest::newRow("inner blank") << "1 2" << 1 << int(QValidator::Invalid);
        QTest::newRow("first zero") << "0" << 1 << int(QValidator::Invalid);
        QTest::newRow("zero before digit") << "05" << 1 << int(QValidator::Invalid);
        // This zero follows a digit, so it is no leading zero, and QSpinBox alone judges 10
        // against the range 1 to 8.
        QTest::newRow("ten at 2") << "10" << 2 << -1;
        QTest::newRow("digit") << "5" << 1 << -1;
        QTest::newRow("out of range") << "9" << 1 << -1;
        // There is no character before the cursor at 0, so the check must cope with having nothing
        // to look at.
        QTest::newRow("empty") << "" << 0 << -1;
    }
    void spinBoxValidation()
    {
        QFETCH(QString, text);
        QFETCH(int, pos);
        QFETCH(int, expected);
        SpinBoxWithValidator box(nullptr);
        box.setRange(1, 8);
        PlainSpinBox plain;
        plain.setRange(1, 8);
        // validate() takes text and cursor by reference and may change them, so each box gets its
        // own copies.
        QString t1 = text, t2 = text;
        int p1 = pos, p2 = pos;
        const int state = box.validate(t1, p1);
        if (expected >= 0)
            QCOMPARE(state, expected);
        else
            QCOMPARE(state, int(plain.validate(t2, p2)));
    }

    void spinBoxRefusesTypedSignAndZero()
    {
        SpinBoxWithValidator box(nullptr);
        box.setRange(1, 8);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto *edit = box.findChild<QLineEdit *>();
        QVERIFY(edit);
        // The range lifts the starting value from 0 to 1, and that 1 would otherwise stand beside
        // the typed characters.
        edit->clear();
        // Keys arrive one at a time: the zero, the plus and the blank are each refused, and only
        // the 3 is left.
        QTest::keyClicks(edit, QStringLiteral("0+ 3"));
        QCOMPARE(edit->text(), QStringLiteral("3"));
    }

    void lineEditSignalsFocus()
    {
        LineEditWithFocus edit(nullptr);
        QSignalSpy in(&edit, &LineEditWithFocus::focusInSignal);
        QSignalSpy out(&edit, &LineEditWithFocus::focusOutSignal);
        // Sent directly, so the test does not depend on the window system giving the widget the
        // focus.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &focusIn);
        QCOMPARE(in.count(), 1);
        QCOMPARE(out.count(), 0);
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &focusOut);
        QCOMPARE(in.count(), 1);
        QCOMPARE(out.count(), 1);
    }

    void charLimit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("initial"); // characters already there, cursor at the start
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expectedLength");
        QTest::addColumn<int>("expectedCursor");
        // 299 characters are below the limit, so the key goes in: the length becomes 300 and the
        // cursor moves from 0 to 1.
        QTest::newRow("300th typed") << 300 << 299 << int(Qt::Key_A) << 300 << 1;
        QTest::newRow("301st refused") << 300 << 300 << int(Qt::Key_A) << 300 << 0;
        // At the start of the text there is nothing to remove, so this row shows only that nothing
        // changes; backspaceAtLimitDeletes() covers a real deletion.
        QTest::newRow("backspace at limit") << 300 << 300 << int(Qt::Key_Backspace) << 300 << 0;
        QTest::newRow("delete at limit refused") << 300 << 300 << int(Qt::Key_Delete) << 300 << 0;
        // If the key got through, the cursor would move to 1; at the limit it stays at 0.
        QTest::newRow("arrow at limit refused") << 300 << 300 << int(Qt::Key_Right) << 300 << 0;
        QTest::newRow("delete below limit") << 300 << 10 << int(Qt::Key_Delete) << 9 << 0;
        QTest::newRow("limit 0 refuses typing") << 0 << 0 << int(Qt::Key_A) << 0 << 0;
        // Five characters are already over a limit of 0, so even a key that would shorten the text
        // is refused.
        QTest::newRow("limit 0 refuses delete") << 0 << 5 << int(Qt::Key_Delete) << 5 << 0;
    }
    void charLimit()
    {
        QFETCH(int, limit);
        QFETCH(int, initial);
        QFETCH(int, key);
        QFETCH(int, expectedLength);
        QFETCH(int, expectedCursor);
        PlainTextEditWithCharLimit edit(nullptr);
        // For 0 the setter is not called, so those rows test the limit a new widget starts with.
        if (limit)
            edit.setCharLimit(limit);
        // The limit holds back keys, not text set by the program: the last row puts 5 characters
        // in at limit 0.
        edit.setPlainText(QString(initial, QLatin1Char('x')));
        edit.moveCursor(QTextCursor::Start);
        QTest::keyClick(&edit, Qt::Key(key));
        QCOMPARE(edit.toPlainText().length(), expectedLength);
        QCOMPARE(edit.textCursor().position(), expectedCursor);
    }

    void backspaceAtLimitDeletes()
    {
        PlainTextEditWithCharLimit edit(nullptr);
        edit.setCharLimit(3);
        // The first three letters reach the limit of 3 and the d is refused.
        QTest::keyClicks(&edit, QStringLiteral("abcd"));
        QCOMPARE(edit.toPlainText(), QStringLiteral("abc"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.toPlainText(), QStringLiteral("ab"));
        // Backspace left two characters, one below the limit, so typing works again and fills the
        // text back up to three.
        QTest::keyClick(&edit, Qt::Key_Z);
        QCOMPARE(edit.toPlainText(), QStringLiteral("abz"));
    }

    void onTopMessage()
    {
        QWidget chart;
        auto *message = new OnTopMessage(&chart);
        QVERIFY(message->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(message->windowFlags() & Qt::CustomizeWindowHint);
        QVERIFY(!(message->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(message->minimumSize(), QSize(292, 182));
        QCOMPARE(message->maximumSize(), QSize(292, 182));

        // The labels are looked up by object name, so renaming one in the widget makes its pointer
        // null and fails the check below.
        auto *heading = message->findChild<QLabel *>(QStringLiteral("msgHeading"));
        auto *content = message->findChild<QLabel *>(QStringLiteral("msgContent"));
        auto *icon = message->findChild<QLabel *>(QStringLiteral("msgIcon"));
        QVERIFY(heading && content && icon);
        QVERIFY(heading->font().bold());
        QVERIFY(content->wordWrap());

        message->setMessage(QStringLiteral("Chart"), QStringLiteral("First"), QStringLiteral("one"));
        message->show();
        QCOMPARE(message->windowTitle(), QStringLiteral("Chart"));
        QCOMPARE(heading->text(), QStringLiteral("First"));
        QCOMPARE(content->text(), QStringLiteral("one"));
        // A style may have no warning icon. Both pixmaps must then be null, or else both must hold
        // a picture.
        QVERIFY(icon->pixmap(Qt::ReturnByValue).isNull() ==
                QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).isNull());

        // A second message replaces all three texts in the same window, which stays visible
        // without another show().
        message->setMessage(QStringLiteral("Chart 2"), QStringLiteral("Second"), QStringLiteral("two"));
        QCOMPARE(message->windowTitle(), QStringLiteral("Chart 2"));
        QCOMPARE(heading->text(), QStringLiteral("Second"));
        QCOMPARE(content->text(), QStringLiteral("two"));
        QVERIFY(message->isVisible());
    }

    void toolButtonDrawnAsPushButton_data()
    {
        QTest::addColumn<bool>("defaultStyle");
        QTest::addColumn<bool>("withDefaultAction");
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("sunken");
        QTest::addColumn<bool>("raised");
        QTest::addColumn<bool>("defaultFeature");
        // Without a default action the plain style shows a held button as neither sunken nor
        // raised; the next row adds the action and gets sunken.
        QTest::newRow("plain, pressed, no action") << false << false << true << false << false << false << false;
        QTest::newRow("plain, pressed, action") << false << true << true << false << true << false << false;
        QTest::newRow("plain, released, action") << false << true << false << false << false << true << false;
        QTest::newRow("plain, checked") << false << true << false << true << false << true << false;
        // Here the default style differs from the plain one: the held button is sunken even
        // without an action. The default feature still needs the action, as the next row shows.
        QTest::newRow("default, pressed, no action") << true << false << true << false << true << false << false;
        QTest::newRow("default, pressed, action") << true << true << true << false << true << false << true;
        QTest::newRow("default, released, action") << true << true << false << false << false << true << true;
    }
    void toolButtonDrawnAsPushButton()
    {
        QFETCH(bool, defaultStyle);
        QFETCH(bool, withDefaultAction);
        QFETCH(bool, down);
        QFETCH(bool, checked);
        QFETCH(bool, sunken);
        QFETCH(bool, raised);
        QFETCH(bool, defaultFeature);

        QToolButton button;
        QAction action(QStringLiteral("Start Session"));
        if (withDefaultAction) {
            // Set before setChecked() below, which has no effect on a button that is not
            // checkable. The button takes this setting, and its text, from its default action.
            action.setCheckable(checked);
            button.setDefaultAction(&action);
        } else {
            button.setText(QStringLiteral("Start Session"));
            button.setCheckable(checked);
        }
        button.setChecked(checked);
        button.setDown(down);

        QPixmap pixmap(100, 30);
        QPainter painter(&pixmap);
        // Left empty on purpose: the text and state recorded later must therefore have been read
        // from the button itself.
        QStyleOptionToolButton unused;
        QStyleOptionButton drawn;
        int calls = 0;
        QStyle::ControlElement element = QStyle::CE_CustomBase;
        // The style is a template argument, so each kind needs its own branch. The results are
        // copied out because the style ends with its block.
        if (defaultStyle) {
            RecordingStyle<ToolDefaultPushButtonStyle> style;
            style.drawComplexControl(QStyle::CC_ToolButton, &unused, &painter, &button);
            drawn = style.last, calls = style.calls, element = style.lastElement;
        } else {
            RecordingStyle<ToolPushButtonStyle> style;
            style.drawComplexControl(QStyle::CC_ToolButton, &unused, &painter, &button);
            drawn = style.last, calls = style.calls, element = style.lastElement;
        }
        // Without a recorded call, the checks below would compare default values instead of
        // something drawn.
        QVERIFY(calls >= 1);
        QCOMPARE(element, QStyle::CE_PushButton);
        QCOMPARE(bool(drawn.state & QStyle::State_Sunken), sunken);
        QCOMPARE(bool(drawn.state & QStyle::State_Raised), raised);
        QCOMPARE(bool(drawn.state & QStyle::State_On), checked);
        // Both features are expected to be set or missing together, so one column serves for the
        // two checks.
        QCOMPARE(bool(drawn.features & QStyleOptionButton::DefaultButton), defaultFeature);
        QCOMPARE(bool(drawn.features & QStyleOptionButton::AutoDefaultButton), defaultFeature);
        QCOMPARE(drawn.text, QStringLiteral("Start Session"));
    }

    void toolButtonWithMenu()
    {
        QToolButton button;
        QMenu menu;
        menu.addAction(QStringLiteral("x"));
        button.setMenu(&menu);
        QPixmap pixmap(100, 30);
        QPainter painter(&pixmap);
        QStyleOptionToolButton unused;
        RecordingStyle<ToolDefaultPushButtonStyle> style;
        style.drawComplexControl(QStyle::CC_ToolButton, &unused, &painter, &button);
        QVERIFY(style.last.features & QStyleOptionButton::HasMenu);
        // The button is not held down and its menu is closed, so nothing should make it look
        // pressed yet.
        QVERIFY(!(style.last.state & QStyle::State_Sunken));
        // popup() returns at once, unlike exec(), so the button can be drawn while the menu is
        // open.
        menu.popup(QPoint(0, 0));
        // Only the first call after a reset is recorded; without this, last would still hold the
        // drawing made with the menu closed.
        style.calls = 0;
        style.drawComplexControl(QStyle::CC_ToolButton, &unused, &painter, &button);
        QVERIFY(style.last.state & QStyle::State_Sunken); // menu open
        menu.hide();
    }

    void otherWidgetsKeepTheirLook()
    {
        QWidget notAButton;
        QPixmap pixmap(50, 50);
        QPainter painter(&pixmap);
        QStyleOptionSlider slider;
        slider.initFrom(&notAButton);
        RecordingStyle<ToolPushButtonStyle> style;
        style.drawComplexControl(QStyle::CC_Slider, &slider, &painter, &notAButton);
        // Some styles paint a slider without any drawControl() call, so 0 calls is fine. If there
        // were calls, the first must not ask for a push button.
        QVERIFY(style.calls == 0 || style.lastElement != QStyle::CE_PushButton);
    }
};

// Creates the QApplication that widgets need. The moc file included after it holds the generated
// code for the Q_OBJECT classes declared in this source file.
QTEST_MAIN(TstDerivedQtClasses)
#include "tst_derivedqtclasses.moc"
