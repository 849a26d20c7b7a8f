#include "gui/widgets/dialogstacking.h"

#include <QDialog>
#include <QMessageBox>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

bool hasHint(const QWidget &window)
{
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// Counts the raises a window goes through.
class RaiseCounter : public QObject
{
public:
    explicit RaiseCounter(QWidget *window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            ++count;
        return false;
    }
};

// A window of the program that stays on top by its own making, as the
// toolbar and the results chart do.
std::unique_ptr<QWidget> onTopWindow(const QString &title)
{
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setWindowTitle(title);
    window->resize(200, 40);
    return window;
}

// True when the window or one of its owners stays on top.
bool heldOnTop(const QWindow *window)
{
    for (const QWindow *w = window; w; w = w->transientParent())
        if (w->flags().testFlag(Qt::WindowStaysOnTopHint))
            return true;
    return false;
}

std::unique_ptr<QDialog> modalDialog()
{
    auto dialog = std::make_unique<QDialog>();
    dialog->setModal(true);
    return dialog;
}

} // namespace

class TestDialogStacking : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DialogStacking::install(); }

    void liftedOverTheToolbar_data();
    void liftedOverTheToolbar();
    void hintGoesWithTheOnTopWindows();
    void hintGoesWithTheDialog();
    void ownHintStays();
    void noOwnerHeldOnTop_data();
    void noOwnerHeldOnTop();
};

// Only what waits for an answer goes over the toolbar and goes back over it
// when it lifts itself; any other window keeps the normal stacking and can be
// put behind other programs.
void TestDialogStacking::liftedOverTheToolbar_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("lifted");
    QTest::newRow("modal dialog") << "modal" << true;
    QTest::newRow("window-modal dialog") << "window-modal" << true;
    QTest::newRow("message box") << "box" << true;
    QTest::newRow("message box opened window-modal") << "box opened" << true;
    QTest::newRow("non-modal dialog") << "non-modal" << false;
}

void TestDialogStacking::liftedOverTheToolbar()
{
    QFETCH(QString, kind);
    QFETCH(bool, lifted);
    const std::unique_ptr<QWidget> toolbar = onTopWindow(QStringLiteral("Toolbar"));
    toolbar->show();
    QVERIFY(QTest::qWaitForWindowExposed(toolbar.get()));

    std::unique_ptr<QDialog> dialog;
    if (kind.startsWith(QLatin1String("box")))
        dialog =
            std::make_unique<QMessageBox>(QMessageBox::Information, QStringLiteral("Title"), QStringLiteral("Text"));
    else
        dialog = std::make_unique<QDialog>();
    if (kind == QLatin1String("modal"))
        dialog->setModal(true);
    else if (kind == QLatin1String("window-modal"))
        dialog->setWindowModality(Qt::WindowModal);
    RaiseCounter raises(dialog.get());
    if (kind == QLatin1String("box opened"))
        dialog->open();
    else
        dialog->show();
    QVERIFY(dialog->isVisible());
    QCOMPARE(hasHint(*dialog), lifted);
    // With no other window shown, only a lifted one belongs to the toolbar.
    QCOMPARE(dialog->windowHandle()->transientParent() == toolbar->windowHandle(), lifted);

    raises.count = 0;
    toolbar->raise();
    QCOMPARE(raises.count > 0, lifted);
    QCOMPARE(hasHint(*dialog), lifted);
}

// The hint lasts while an always-on-top window of the program is shown.
void TestDialogStacking::hintGoesWithTheOnTopWindows()
{
    const std::unique_ptr<QWidget> toolbar = onTopWindow(QStringLiteral("Toolbar"));
    const std::unique_ptr<QWidget> chart = onTopWindow(QStringLiteral("Results Chart"));
    toolbar->show();
    chart->show();
    const std::unique_ptr<QDialog> dialog = modalDialog();
    dialog->show();
    QVERIFY(hasHint(*dialog));

    toolbar->hide();
    QVERIFY(hasHint(*dialog)); // the chart is still up
    chart->hide();
    QVERIFY(!hasHint(*dialog));
    QVERIFY(dialog->isVisible());
    toolbar->show();
    QVERIFY(hasHint(*dialog));
    toolbar->showMinimized();
    QTRY_VERIFY(toolbar->isMinimized());
    QTRY_VERIFY(!hasHint(*dialog));
}

// A hint given for one showing is taken back when the dialog hides.
void TestDialogStacking::hintGoesWithTheDialog()
{
    const std::unique_ptr<QWidget> toolbar = onTopWindow(QStringLiteral("Toolbar"));
    toolbar->show();
    const std::unique_ptr<QDialog> dialog = modalDialog();
    dialog->show();
    QVERIFY(hasHint(*dialog));
    dialog->hide();
    QVERIFY(!hasHint(*dialog));
    toolbar->hide();
    dialog->show();
    QVERIFY(!hasHint(*dialog));
}

// A dialog that stays on top by itself (as Course Settings) keeps its hint,
// and a box over it goes over it while it is shown.
void TestDialogStacking::ownHintStays()
{
    const std::unique_ptr<QWidget> toolbar = onTopWindow(QStringLiteral("Toolbar"));
    toolbar->show();
    const std::unique_ptr<QDialog> settings = modalDialog();
    settings->setWindowFlags(settings->windowFlags() | Qt::WindowStaysOnTopHint);
    settings->show();
    toolbar->hide();
    QVERIFY(hasHint(*settings));

    QMessageBox box(QMessageBox::Question, QStringLiteral("Title"), QStringLiteral("Save?"),
                    QMessageBox::Yes | QMessageBox::No, settings.get());
    box.open();
    QVERIFY(hasHint(box));
    QCOMPARE(box.windowHandle()->transientParent(), settings->windowHandle());
    settings->hide();
    QVERIFY(!hasHint(box));
    box.hide();
    QVERIFY(hasHint(*settings));
}

// A dialog opened without a parent that waits for no answer takes no owner
// held up by an always-on-top window, as roll call is by the toolbar, though
// roll call is the window worked in last: such an owner would carry the
// dialog over every program. A parent given stays its owner.
void TestDialogStacking::noOwnerHeldOnTop_data()
{
    QTest::addColumn<bool>("mainWindow");
    QTest::addColumn<bool>("rollCallParent");
    QTest::newRow("only the toolbar and roll call") << false << false;
    QTest::newRow("main window worked in before roll call") << true << false;
    QTest::newRow("roll call given as parent") << true << true;
}

void TestDialogStacking::noOwnerHeldOnTop()
{
    QFETCH(bool, mainWindow);
    QFETCH(bool, rollCallParent);
    QWidget main;
    main.setWindowTitle(QStringLiteral("Main"));
    main.resize(300, 200);
    if (mainWindow) {
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
    }
    const std::unique_ptr<QWidget> toolbar = onTopWindow(QStringLiteral("Toolbar"));
    toolbar->show();
    QDialog rollCall(toolbar.get());
    rollCall.setWindowTitle(QStringLiteral("Roll Call Registration"));
    rollCall.show();
    rollCall.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&rollCall));
    QVERIFY(heldOnTop(rollCall.windowHandle()));

    QDialog dialog(rollCallParent ? &rollCall : nullptr);
    dialog.show();
    QVERIFY(!hasHint(dialog));
    const QWindow *owner = dialog.windowHandle()->transientParent();
    if (rollCallParent) {
        QCOMPARE(owner, rollCall.windowHandle());
        return;
    }
    QVERIFY(!heldOnTop(owner));
    QCOMPARE(owner, mainWindow ? main.windowHandle() : nullptr);
}

QTEST_MAIN(TestDialogStacking)
#include "tst_dialogstacking.moc"
