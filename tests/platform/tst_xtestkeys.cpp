// XTest delivers a Page Down to the focused window of a real X server.
#include "platform/keyinjector.h"

#include <QKeyEvent>
#include <QWidget>
#include <QtTest>

namespace {

class KeyWindow : public QWidget
{
public:
    QList<int> pressed;
    QList<int> released;

protected:
    void keyPressEvent(QKeyEvent *event) override { pressed << event->key(); }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        if (!event->isAutoRepeat())
            released << event->key();
    }
};

} // namespace

class TestXTestKeys : public QObject
{
    Q_OBJECT

private slots:
    void pageDownReachesTheFocusedWindow();
};

void TestXTestKeys::pageDownReachesTheFocusedWindow()
{
    KeyWindow window;
    window.setFocusPolicy(Qt::StrongFocus);
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.setFocus();

    tallomir::platform::XTestKeyInjector injector;
    QVERIFY(injector.keyEvent(tallomir::platform::InjectedKey::PageDown, true));
    QVERIFY(injector.keyEvent(tallomir::platform::InjectedKey::PageDown, false));
    QTRY_COMPARE(window.pressed, QList<int>{Qt::Key_PageDown});
    QTRY_COMPARE(window.released, QList<int>{Qt::Key_PageDown});
}

QTEST_MAIN(TestXTestKeys)
#include "tst_xtestkeys.moc"
