/*
 * Checks on a real X server that the menu and the combo box end up with a window manager hint that
 * refuses keyboard input. The windows are made through Qt, while their hints are read back over a
 * second X connection opened once for the run. The two connections are not synchronised with one
 * another, so the checks poll until the expected hint appears. A plain menu serves as the control.
 */
#include "gui/widgets/comboboxnofocus.h"
#include "gui/widgets/menunofocus.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
// Reads the window's WM_HINTS input field through a connection of our own:
// 1 takes input, 0 does not, -1 no hints or no input field.
int inputHint(Display *display, WId window)
{
    // Waits until the server has handled this connection's requests. It does not flush Qt's own
    // connection, which is why callers retry.
    XSync(display, False);
    XWMHints *hints = XGetWMHints(display, Window(window));
    if (!hints)
        return -1;
    // The input field has a meaning only when the InputHint flag is set, so without the flag the
    // result is -1 and not 0.
    const int result = (hints->flags & InputHint) ? (hints->input ? 1 : 0) : -1;
    XFree(hints);
    return result;
}
} // namespace

class TstNoFocusX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        m_display = XOpenDisplay(nullptr);
        QVERIFY(m_display);
    }
    void cleanupTestCase()
    {
        // The pointer is still null when initTestCase() stopped at the platform check.
        if (m_display)
            XCloseDisplay(m_display);
    }

    void menuTakesNoInput()
    {
        MenuNoFocus menu(nullptr);
        menu.addAction(QStringLiteral("Multiple choice"));
        menu.addAction(QStringLiteral("Numeric"));
        menu.popup(QPoint(20, 20));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QVERIFY(menu.isNativeWindowPrepared());
        QTRY_COMPARE(inputHint(m_display, menu.winId()), 0);
        // The menu still works after the change.
        QSignalSpy triggered(&menu, &QMenu::triggered);
        menu.actions().first()->trigger();
        QCOMPARE(triggered.count(), 1);
        menu.hide();
        // Shown a second time, the window must still carry the hint.
        menu.popup(QPoint(20, 20));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QTRY_COMPARE(inputHint(m_display, menu.winId()), 0);
        menu.hide();
    }

    void plainMenuTakesInput()
    {
        // Control: without the step the same kind of window asks for input.
        QMenu menu;
        menu.addAction(QStringLiteral("x"));
        menu.popup(QPoint(20, 20));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // Both 1 and -1 pass here; what matters is that a plain menu does not show 0.
        QTRY_VERIFY(inputHint(m_display, menu.winId()) != 0);
        menu.hide();
    }

    void comboBoxTakesNoInput()
    {
        QWidget top;
        top.resize(200, 60);
        auto *combo = new ComboBoxNoFocus(&top);
        combo->addItem(QStringLiteral("English"));
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2));
        QApplication::sendEvent(combo, &event);
        QVERIFY(combo->isNativeWindowPrepared());
        QTRY_COMPARE(inputHint(m_display, combo->winId()), 0);
    }

private:
    Display *m_display = nullptr;
};

QTEST_MAIN(TstNoFocusX11)
#include "tst_nofocus_x11.moc"
