/*
 * Drives the two update failure dialogs through a real modal event loop and checks their return
 * code, their texts and the web addresses they ask to open. Handlers for http and https are set
 * once before the first test, so opened links land in a shared recorder. The recorder is emptied
 * after each test and each data row, which lets a check compare the whole list. Dialogs are built
 * per test on one shared identity object, and expected names and addresses are read from that same
 * object.
 */
#include "core/tallomirvariables.h"
#include "gui/updater/updatefaildialogs.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name as a string, so it must stay a slot and keep the
    // name given to setUrlHandler.
    void open(const QUrl &url) { opened << url; }
};

QPushButton *buttonNamed(QDialog *dialog, const QString &text)
{
    // The search covers nested children and compares the full text exactly, so a label with a
    // mnemonic such as "&Cancel" would not match "Cancel".
    for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Runs the dialog and acts on it once its event loop runs.
int runWith(QDialog *dialog, const std::function<void(QDialog *)> &act)
{
    // The timer has to be queued before exec(), which blocks until the dialog finishes. With the
    // dialog as context object, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, dialog, [dialog, act] { act(dialog); });
    return dialog->exec();
}

} // namespace

class TestUpdateFailDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void results_data();
    void results();
    void textsAndShape();
    void onlyWebAddressesOpen();

private:
    std::unique_ptr<QDialog> make(bool critical) const;
    std::unique_ptr<TallomirVariables> m_identity;
    UrlRecorder m_urls;
};

void TestUpdateFailDialogs::initTestCase()
{
    m_identity = std::make_unique<TallomirVariables>(nullptr);
    for (const char *scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_urls, "open");
}

void TestUpdateFailDialogs::cleanup()
{
    m_urls.opened.clear();
}

std::unique_ptr<QDialog> TestUpdateFailDialogs::make(bool critical) const
{
    if (critical)
        return std::make_unique<UpdateFailCritical>(m_identity.get(), nullptr);
    return std::make_unique<UpdateFailWarning>(m_identity.get(), nullptr);
}

void TestUpdateFailDialogs::results_data()
{
    QTest::addColumn<bool>("critical");
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("opensSite");
    // Result 1 is QDialog::Accepted and 0 is QDialog::Rejected. Download Manually also ends with
    // 0, so only the recorded address tells it apart from Cancel.
    QTest::newRow("warning: Try Again") << false << "Try Again" << 1 << false;
    QTest::newRow("warning: Cancel") << false << "Cancel" << 0 << false;
    QTest::newRow("warning: Download Manually") << false << "Download Manually" << 0 << true;
    QTest::newRow("warning: Escape") << false << "Escape" << 0 << false;
    QTest::newRow("warning: close") << false << "close" << 0 << false;
    QTest::newRow("critical: Try restore again") << true << "Try restore again" << 1 << false;
    QTest::newRow("critical: Download Manually") << true << "Download Manually" << 0 << true;
    QTest::newRow("critical: Escape") << true << "Escape" << 0 << false;
}

void TestUpdateFailDialogs::results()
{
    QFETCH(bool, critical);
    QFETCH(QString, way);
    QFETCH(int, result);
    QFETCH(bool, opensSite);
    auto dialog = make(critical);
    bool acted = false;
    const int got = runWith(dialog.get(), [&](QDialog *d) {
        if (way == QLatin1String("Escape")) {
            QTest::keyClick(d, Qt::Key_Escape);
        } else if (way == QLatin1String("close")) {
            d->close();
        } else {
            // A missing button must still end the dialog, or exec() would never return. done(-1)
            // does that and leaves acted false, so the test fails at the QVERIFY after the loop.
            QPushButton *b = buttonNamed(d, way);
            if (!b)
                return d->done(-1);
            b->click();
        }
        acted = true;
    });
    QVERIFY(acted);
    QCOMPARE(got, result);
    // Comparing whole lists also catches an address opened twice: a Download Manually row expects
    // exactly one entry, the others none.
    QCOMPARE(m_urls.opened, opensSite ? QList<QUrl>{QUrl(m_identity->getWebSiteUrl())} : QList<QUrl>{});
}

void TestUpdateFailDialogs::textsAndShape()
{
    auto warning = make(false);
    auto critical = make(true);
    QCOMPARE(warning->windowTitle(), QStringLiteral("Update error"));
    QCOMPARE(critical->windowTitle(), QStringLiteral("Restore error"));
    for (QDialog *d : {warning.get(), critical.get()}) {
        // Fixed: the designed 400 by 200, or more where its texts need it.
        QCOMPARE(d->minimumSize(), d->maximumSize());
        // Equal minimum and maximum sizes make the dialog fixed, so testing the minimum alone is
        // enough here.
        QVERIFY(d->minimumWidth() >= 400 && d->minimumHeight() >= 200);
        QVERIFY(d->isModal() || d->windowModality() == Qt::ApplicationModal);
    }
    // Only the warning can be cancelled.
    QVERIFY(buttonNamed(warning.get(), QStringLiteral("Cancel")));
    QVERIFY(!buttonNamed(critical.get(), QStringLiteral("Cancel")));
    QCOMPARE(critical->findChild<QDialogButtonBox *>()->buttons().size(), 2);

    const QString edition = m_identity->getEditionName();
    QCOMPARE(warning->findChild<QLabel *>(QStringLiteral("label_warn"))->text(),
             QStringLiteral("You can choose to try again to update, cancel updating, or quit and download %1 manually.")
                 .arg(edition));
    QCOMPARE(critical->findChild<QLabel *>(QStringLiteral("label_failBold"))->text(),
             QStringLiteral("An error occurred while restoring %1 to a previous version.").arg(edition));
    // The three-argument arg() fills all places in one pass, so a percent sign in an inserted
    // value is not expanded again. The address and its visible text are expected HTML-escaped
    // because they sit inside rich text.
    QCOMPARE(critical->findChild<QLabel *>(QStringLiteral("label_fail"))->text(),
             QStringLiteral("You can choose to try restore again or quit and manually download %1 from "
                            "<a href='%2'>%3</a>.")
                 .arg(edition, m_identity->getWebSiteUrl().toHtmlEscaped(), m_identity->getWebSite().toHtmlEscaped()));
}

void TestUpdateFailDialogs::onlyWebAddressesOpen()
{
    // A separate recorder takes file addresses, so one that got through would be recorded here
    // rather than opened on the desktop.
    UrlRecorder other;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &other, "open");
    QVERIFY(!openUpdateSite(QStringLiteral("file:///etc/passwd")));
    QVERIFY(!openUpdateSite(QStringLiteral("javascript:alert(1)")));
    QVERIFY(openUpdateSite(QStringLiteral("https://www.example.invalid")));
    // The handler is removed while the local recorder still exists; http and https stay registered
    // to m_urls, where the accepted address is expected.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QVERIFY(other.opened.isEmpty());
    QCOMPARE(m_urls.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.example.invalid"))});
}

// The moc output is included below because the Q_OBJECT classes are defined in this source file
// and not in a header.
QTEST_MAIN(TestUpdateFailDialogs)
#include "tst_updatefaildialogs.moc"
