/*
 * Feeds window rectangles and screen areas to the two placement functions and compares the
 * resulting top left corners with positions worked out by hand. The data tables cover one and two
 * screens, and their tests also check that the placed window lies wholly inside one screen area.
 * The areas are constants, so no real display is queried.
 */
#include "gui/widgets/windowplacement.h"

#include <QtTest>

using tallomir::centredOnNeighbourScreen;
using tallomir::fittedPosition;

namespace {
const QRect kScreen(0, 0, 1024, 740); // 1024 x 768 less a 28-pixel panel
const QRect kSecond(1024, 0, 1280, 1024);
const QSize kSettings(640, 480);
const QSize kAlert(420, 300);
} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    // The course-settings window 100 pixels below its neighbour, the toolbar.
    void settingsBelowToolbar_data()
    {
        QTest::addColumn<QRect>("toolbar");
        QTest::addColumn<QList<QRect>>("areas");
        QTest::addColumn<QPoint>("expected");
        const QList<QRect> one{kScreen};
        const QList<QRect> two{kScreen, kSecond};
        QTest::newRow("fits below") << QRect(100, 20, 300, 60) << one << QPoint(100, 179);
        // The wanted y is 680 + 60 - 1 + 100 = 839, but a window 480 high must start no lower than
        // 740 - 480 = 260.
        QTest::newRow("toolbar at the bottom") << QRect(200, 680, 600, 60) << one << QPoint(200, 260);
        QTest::newRow("toolbar at the right edge") << QRect(900, 20, 124, 60) << one << QPoint(384, 179);
        QTest::newRow("bottom right corner") << QRect(950, 700, 74, 40) << one << QPoint(384, 260);
        // The limits on the second screen are x = 1024 + 1280 - 640 = 1664 and y = 1024 - 480 =
        // 544.
        QTest::newRow("on the second screen") << QRect(2000, 900, 250, 60) << two << QPoint(1664, 544);
        QTest::newRow("fits on the second screen") << QRect(1100, 10, 250, 60) << two << QPoint(1100, 169);
        // The toolbar's centre is at x = 700 + 200 = 900, left of 1024, so the first screen's
        // limit 1024 - 640 = 384 applies.
        QTest::newRow("straddling, centre on the first") << QRect(700, 10, 400, 60) << two << QPoint(384, 169);
    }
    void settingsBelowToolbar()
    {
        QFETCH(QRect, toolbar);
        QFETCH(QList<QRect>, areas);
        QFETCH(QPoint, expected);
        // The -1 matches QRect::bottom(), which is top + height - 1: a toolbar at y 20 and 60 high
        // gives 179.
        const QPoint wanted(toolbar.left(), toolbar.top() + toolbar.height() - 1 + 100);
        const QPoint at = fittedPosition(kSettings, wanted, toolbar, areas);
        QCOMPARE(at, expected);
        bool inside = false;
        for (const QRect &area : areas)
            inside = inside || area.contains(QRect(at, kSettings));
        QVERIFY(inside);
    }

    void largerThanTheScreenGoesToItsCorner()
    {
        const QRect small(0, 0, 600, 400);
        // A 640 x 480 window cannot fit into 600 x 400, so the area's corner wins over the wanted
        // (300, 300).
        QCOMPARE(fittedPosition(kSettings, QPoint(300, 300), QRect(10, 10, 50, 50), {small}), QPoint(0, 0));
    }

    // The frequency alert, centred on its toolbar's screen.
    void alertCentredOnToolbarScreen_data()
    {
        QTest::addColumn<QRect>("toolbar");
        QTest::addColumn<QPoint>("expected");
        // Centring gives (1024 - 420) / 2 = 302 and (740 - 300) / 2 = 220.
        QTest::newRow("first screen") << QRect(200, 680, 600, 60) << QPoint(302, 220);
        QTest::newRow("second screen") << QRect(2000, 900, 250, 60) << QPoint(1454, 362);
        // The toolbar's centre lies above both screens. It overlaps the first by 24 x 50 pixels
        // and the second by 176 x 50, so the second is used.
        QTest::newRow("off every screen: the one it overlaps most") << QRect(1000, -100, 200, 150) << QPoint(1454, 362);
    }
    void alertCentredOnToolbarScreen()
    {
        QFETCH(QRect, toolbar);
        QFETCH(QPoint, expected);
        const QPoint at = centredOnNeighbourScreen(kAlert, toolbar, {kScreen, kSecond});
        QCOMPARE(at, expected);
        QVERIFY(kScreen.contains(QRect(at, kAlert)) || kSecond.contains(QRect(at, kAlert)));
    }
};

QTEST_APPLESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
