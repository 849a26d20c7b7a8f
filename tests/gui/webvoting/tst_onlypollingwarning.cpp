/*
 * Drives a real OnlyPollingWarning through Qt Test and checks its structure, text wrapping, exits,
 * modality and reaction to language changes. Tests that need the dialog to be modal go through
 * execWith(), which queues an action before exec() blocks; the action then runs inside the
 * dialog's event loop and has to end the dialog before the test can go on. ClickWindow supplies
 * ordinary windows whose click counts show which of them the dialog blocks. Widgets live on the
 * stack of the test that uses them, so no test depends on what another left behind.
 */
#include "gui/webvoting/onlypollingwarning.h"
#include "markingtranslator.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

namespace {

// Serves both as the expected label text and as the body of the marked translation, so it has to
// match the dialog's source text character for character.
const char *const warningText = "Please, first close session (toolbar) before editing Tallomir GO settings.";

using Marker = tallomir::test::MarkingTranslator;

// A top-level window with one button that counts its clicks.
struct ClickWindow
{
    // The click handler holds this. The QWidget member rules out copying, so that pointer stays
    // valid for as long as the button can emit.
    ClickWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        button = new QPushButton(QStringLiteral("Press"), &window);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.resize(200, 100);
        window.show();
    }
    // A click through the window system, where modal blocking applies.
    void clickThroughWindow()
    {
        // windowHandle() is null until a native window exists; show() in the constructor creates
        // it. The button's centre is mapped to window coordinates because the event goes to the
        // window and not to the button.
        QWindow *handle = window.windowHandle();
        const QPoint at = button->mapTo(&window, button->rect().center());
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, at);
    }
    QWidget window;
    QPushButton *button = nullptr;
    int clicks = 0;
};

// Runs the dialog's exec() and acts from inside its event loop.
int execWith(OnlyPollingWarning &dialog, const std::function<void()> &act)
{
    // The zero timer cannot fire before exec() runs an event loop, so it has to be queued first.
    // With the dialog as context object, the call is dropped if the dialog is destroyed early.
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        act();
    });
    return dialog.exec();
}

// The data table stores these as int, so the column needs no metatype of its own.
enum Way { OkButton, EscapeKey, CloseBox };

} // namespace

class TestOnlyPollingWarning : public QObject
{
    Q_OBJECT
private slots:
    void builtAsDesigned()
    {
        // Declared before the dialog, so the dialog is destroyed first and page never tries to
        // delete a child that lives on the stack.
        QWidget page;
        OnlyPollingWarning dialog(&page);
        QCOMPARE(dialog.objectName(), QStringLiteral("OnlyPollingWarning"));
        QCOMPARE(dialog.parentWidget(), &page);
        QVERIFY(dialog.isWindow());
        // Read before the dialog is shown, so no window manager has had a say in the size.
        QCOMPARE(dialog.size(), QSize(300, 117));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Close Polling"));
        QCOMPARE(dialog.windowModality(), Qt::WindowModal);

        // A plain dialog carries the context-help hint; this one does not.
        QDialog plain(&page);
        // Shows that the running Qt sets the hint by default; without this the next check would
        // prove nothing.
        QVERIFY(plain.windowFlags() & Qt::WindowContextHelpButtonHint);
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        // Adding the hint back has to give the plain dialog's flags exactly, so no other flag may
        // differ.
        QCOMPARE(dialog.windowFlags() | Qt::WindowContextHelpButtonHint, plain.windowFlags());

        auto *layout = dialog.findChild<QVBoxLayout *>(QStringLiteral("verticalLayout"));
        auto *text = dialog.findChild<QLabel *>(QStringLiteral("text"));
        auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QVERIFY(layout && text && buttons);
        QCOMPARE(dialog.layout(), layout);
        QCOMPARE(layout->count(), 2);
        QCOMPARE(layout->itemAt(0)->widget(), text);
        QCOMPARE(layout->itemAt(1)->widget(), buttons);
        QCOMPARE(text->text(), QString::fromLatin1(warningText));
        QVERIFY(text->wordWrap());
        QCOMPARE(buttons->orientation(), Qt::Horizontal);
        QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok);
        QCOMPARE(buttons->buttons().size(), 1);
    }

    void textWrapsToTheDialogsWidth()
    {
        QWidget page;
        OnlyPollingWarning dialog(&page);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *text = dialog.findChild<QLabel *>(QStringLiteral("text"));
        const QFontMetrics metrics(text->font());
        QVERIFY(text->width() <= dialog.width());
        // On one line the text would be wider than the label, so it must have been broken; the
        // height check then shows room for at least two lines.
        QVERIFY(metrics.horizontalAdvance(text->text()) > text->width());
        QVERIFY(text->height() >= 2 * metrics.lineSpacing());
    }

    void everyWayOutEndsIt_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << int(OkButton) << int(QDialog::Accepted);
        QTest::newRow("Escape") << int(EscapeKey) << int(QDialog::Rejected);
        QTest::newRow("close box") << int(CloseBox) << int(QDialog::Rejected);
    }
    void everyWayOutEndsIt()
    {
        QFETCH(int, way);
        QFETCH(int, result);
        QWidget page;
        page.show();
        OnlyPollingWarning dialog(&page);
        const int code = execWith(dialog, [&dialog, way] {
            switch (way) {
            case OkButton:
                dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                break;
            case EscapeKey:
                QTest::keyClick(&dialog, Qt::Key_Escape);
                break;
            case CloseBox:
                // QDialog turns the closing of a visible dialog into reject(), so exec() returns
                // Rejected here just as it does for Escape.
                dialog.close();
                break;
            }
        });
        QCOMPARE(code, result);
        QVERIFY(!dialog.isVisible());
        QVERIFY(page.isVisible());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Close Polling"));
    }

    void blocksOnlyItsOwnWindow()
    {
        ClickWindow owner;
        ClickWindow outsider;
        QVERIFY(QTest::qWaitForWindowExposed(&owner.window));
        QVERIFY(QTest::qWaitForWindowExposed(&outsider.window));
        // Clicks pass before the dialog opens.
        owner.clickThroughWindow();
        QCOMPARE(owner.clicks, 1);

        OnlyPollingWarning dialog(&owner.window);
        // No window can have -1 clicks, so an action that never ran shows up as a failure.
        int ownerClicksWhileOpen = -1;
        int outsiderClicksWhileOpen = -1;
        execWith(dialog, [&] {
            owner.clickThroughWindow();
            outsider.clickThroughWindow();
            ownerClicksWhileOpen = owner.clicks;
            outsiderClicksWhileOpen = outsider.clicks;
            dialog.accept();
        });
        // The owner stood at 1 and its click under the dialog was swallowed, so it is still 1,
        // while the outsider went from 0 to 1. Once the dialog is gone the owner's next click
        // arrives and makes 2.
        QCOMPARE(ownerClicksWhileOpen, 1);
        QCOMPARE(outsiderClicksWhileOpen, 1);
        owner.clickThroughWindow();
        QCOMPARE(owner.clicks, 2);
    }

    void languageChangeRetranslates()
    {
        QWidget page;
        OnlyPollingWarning dialog(&page);
        dialog.show();
        auto *text = dialog.findChild<QLabel *>(QStringLiteral("text"));
        // Two contexts: the first translator must leave the dialog's texts alone, and only the one
        // for the dialog's own context may mark them.
        Marker other("TallomirGoPage");
        Marker own("OnlyPollingWarning");

        // The application posts the language change to its windows.
        auto languageChange = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange); };
        QVERIFY(QCoreApplication::installTranslator(&other));
        languageChange();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Close Polling"));
        QCOMPARE(text->text(), QString::fromLatin1(warningText));

        QVERIFY(QCoreApplication::installTranslator(&own));
        languageChange();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("<<Close Polling>>"));
        QCOMPARE(text->text(), QStringLiteral("<<%1>>").arg(QString::fromLatin1(warningText)));

        QVERIFY(QCoreApplication::removeTranslator(&own));
        QVERIFY(QCoreApplication::removeTranslator(&other));
        languageChange();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Close Polling"));
        QCOMPARE(text->text(), QString::fromLatin1(warningText));
        // Other change events still reach the base class.
        dialog.setEnabled(false);
        QVERIFY(!text->isEnabled());
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestOnlyPollingWarning)
#include "tst_onlypollingwarning.moc"
