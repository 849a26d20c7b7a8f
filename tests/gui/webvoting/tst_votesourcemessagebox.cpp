// The vote sources' two message boxes as the gui shows them: texts, icon,
// parent window, and the splash screen that only the network error ends.
#include "messageboxanswerer.h"

#include "gui/webvoting/votesourcemessagebox.h"

#include <QDialog>
#include <QPixmap>
#include <QSplashScreen>
#include <QtTest>

using tallomir::test::MessageBoxAnswerer;

namespace {

// Compared in full by boxes(), so a changed word or line break in either informative text fails
// its rows.
const QString kNetworkInfo = QStringLiteral("A network or server error has occurred. The server cannot be reached.\n\n"
                                            "Please check your internet connection and try again.");
const QString kPostalInfo =
    QStringLiteral("Please check the Institution ZIP/Postal Code entered; or contact support if you feel the "
                   "information is correct but does not exist in the database.");

} // namespace

// Qt Test finds the test functions by listing the private slots, and pairs boxes() with
// boxes_data() by name alone.
class TestVoteSourceMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void boxes_data();
    void boxes();
};

void TestVoteSourceMessageBox::boxes_data()
{
    QTest::addColumn<bool>("networkError");
    QTest::addColumn<bool>("asking");
    // Decides both whether a splash screen is shown and whether the boxes are given a pointer to
    // it or null.
    QTest::addColumn<bool>("splash");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("informative");
    QTest::addColumn<bool>("hadParent");
    QTest::addColumn<bool>("splashShownAfter");

    const QString network = QStringLiteral("Tallomir GO: Network or server error");
    const QString postal = QStringLiteral("Invalid Institution Zip/Postal Code");
    // The network error takes no window, so hadParent is false, and the splash that was visible
    // before the call must be hidden after it.
    QTest::newRow("network error ends the splash")
        << true << false << true << network << kNetworkInfo << false << false;
    QTest::newRow("network error without a splash")
        << true << false << false << network << kNetworkInfo << false << false;
    QTest::newRow("postal code over the asking window, splash kept")
        << false << true << true << postal << kPostalInfo << true << true;
    // No splash was ever shown here, so the false at the end means "still hidden", not "ended by
    // the box".
    QTest::newRow("postal code without a window") << false << false << false << postal << kPostalInfo << false << false;
}

void TestVoteSourceMessageBox::boxes()
{
    QFETCH(bool, networkError);
    QFETCH(bool, asking);
    QFETCH(bool, splash);
    QFETCH(QString, text);
    QFETCH(QString, informative);
    QFETCH(bool, hadParent);
    QFETCH(bool, splashShownAfter);

    QPixmap picture(40, 20);
    picture.fill(Qt::gray);
    // Built in each row, even when it stays hidden, so that the visibility check at the end works
    // for every row.
    QSplashScreen screen(picture);
    if (splash) {
        screen.show();
        // The splash has to be really up first; otherwise a hidden screen afterwards would say
        // nothing about the network error.
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
    }
    QDialog window;
    VoteSourceMessageBox boxes(splash ? &screen : nullptr);
    // In place before the box is asked for, since the count is read as soon as the call returns.
    MessageBoxAnswerer answerer;
    if (networkError)
        boxes.showNetworkError(QStringLiteral("Tallomir GO"));
    else
        boxes.showInvalidPostalCode(asking ? &window : nullptr);

    // Checked before first() is used, which needs a list that is not empty.
    QCOMPARE(answerer.count(), 1);
    const MessageBoxAnswerer::Seen &seen = answerer.seen().first();
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.informativeText, informative);
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(seen.hadParent, hadParent);
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
    // Tells the two boxes apart: with a splash shown, the network error leaves it hidden and the
    // postal code box leaves it visible.
    QCOMPARE(screen.isVisible(), splashShownAfter);
}

QTEST_MAIN(TestVoteSourceMessageBox)
#include "tst_votesourcemessagebox.moc"
