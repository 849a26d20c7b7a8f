/*
 * Feeds a recorded session file to the two statistics dialogs and compares the strings they
 * display. SessionStatistics works from a session name plus the course path in the settings, so
 * its test first copies the fixture into a temporary course folder; ActiveSessionStatistics is
 * handed the file path directly. Both are read back through fieldsOf(), which lets the same
 * expected numbers serve for either. The remaining tests cover how the dialogs close and what the
 * generated forms do on setup and retranslation.
 */
#include "core/tallomirvariables.h"
#include "gui/diagnostics/activesessionstatistics.h"
#include "gui/diagnostics/sessionstatistics.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"
#include "testsupport.h"
#include "ui_activesessionstatistics.h"
#include "ui_sessionstatistics.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// TM_TEST_DATA_DIR has to be a string literal supplied by the build, since it is joined to the
// path by literal concatenation.
const QString kFixture = QStringLiteral(TM_TEST_DATA_DIR "/data/L1703011000.hex");

// Values stay strings, so the comparisons include the exact formatting. fieldsOf() fills the
// members by position, and as they share one type, a changed order here would compile and mix up
// the values.
struct Fields
{
    QString name, losses, pairs, counted, afterStop, received, file;
};

// A template, because the two generated form classes share widget names but no common base that
// declares them.
template <typename Form>
Fields fieldsOf(const Form *ui)
{
    return {ui->sessionName->toPlainText(),
            ui->totalLossesOfVotes->toPlainText(),
            ui->seqNumOfLosVotes->toPlainText(),
            ui->totalCountedVotes->toPlainText(),
            ui->totalCountedVotesAfterPollingStopped->toPlainText(),
            ui->totalRxVotes->toPlainText(),
            ui->sessionRxHostoryFile->toPlainText()};
}

} // namespace

class TestStatisticsDialogs : public QObject
{
    Q_OBJECT

private slots:
    void sessionStatisticsShowsSelectedSession();
    void sessionStatisticsWithoutCourse();
    void activeSessionStatisticsShowsFile();
    void okAcceptsAndCloseRejects_data();
    void okAcceptsAndCloseRejects();
    void formsKeepObjectNameAndRetranslate();
};

void TestStatisticsDialogs::sessionStatisticsShowsSelectedSession()
{
    tallomir::test::TempWorkFolder work;
    clsGlobalSettingsXml::resetFirstReadCheck();
    const QString course = work.makeCourse(QStringLiteral("Biology"));
    // QFile::copy() creates no folders and does not overwrite, so the course must already have a
    // SessionData folder without this file.
    QVERIFY(QFile::copy(kFixture, course + QStringLiteral("/SessionData/L1703011000.hex")));
    // Declaration order matters: settings receives a pointer to variables, and the dialog one to
    // settings. Locals are destroyed in reverse, so the objects pointed to go last.
    TallomirVariables variables(TallomirVariables::BuildValues::current(), nullptr);
    TallomirSettings settings(&variables);
    settings.setCurrentCoursePath(course);

    SessionStatistics dialog;
    dialog.setSessionList({QStringLiteral("L1703081000"), QStringLiteral("L1703011000")}, &settings);
    QCOMPARE(dialog.form()->listSessionWidget->count(), 2);
    QCOMPARE(dialog.form()->listSessionWidget->item(0)->text(), QStringLiteral("L1703081000"));
    // Selecting the row is what loads the session; the signal runs synchronously, so the fields
    // can be read on the next line.
    dialog.form()->listSessionWidget->setCurrentRow(1);
    const Fields f = fieldsOf(dialog.form());
    QCOMPARE(f.name, QStringLiteral("L1703011000"));
    QCOMPARE(f.losses, QStringLiteral("1"));
    // The leading space and trailing comma belong to the displayed text.
    QCOMPARE(f.pairs, QStringLiteral(" (3,6),"));
    QCOMPARE(f.counted, QStringLiteral("4"));
    QCOMPARE(f.afterStop, QStringLiteral("1"));
    QCOMPARE(f.received, QStringLiteral("5"));
    QCOMPARE(f.file, course + QStringLiteral("/SessionData/L1703011000.hex"));

    // A session without a history file shows zeros.
    dialog.form()->listSessionWidget->setCurrentRow(0);
    // Going back from the loaded session shows that old values are overwritten: received drops
    // from 5 to 0.
    QCOMPARE(fieldsOf(dialog.form()).received, QStringLiteral("0"));
    QCOMPARE(fieldsOf(dialog.form()).name, QStringLiteral("L1703081000"));
}

// No session list or settings are set here, so the slot is called directly. It must still show the
// name, with a zero count and an empty file path.
void TestStatisticsDialogs::sessionStatisticsWithoutCourse()
{
    SessionStatistics dialog;
    QCOMPARE(dialog.form()->listSessionWidget->count(), 0);
    dialog.sessionChanged(QStringLiteral("L1703011000"));
    const Fields f = fieldsOf(dialog.form());
    QCOMPARE(f.name, QStringLiteral("L1703011000"));
    QCOMPARE(f.losses, QStringLiteral("0"));
    QCOMPARE(f.file, QString());
    // An empty name is ignored, so the previous session stays on display.
    dialog.sessionChanged(QString());
    QCOMPARE(fieldsOf(dialog.form()).name, QStringLiteral("L1703011000"));
}

void TestStatisticsDialogs::activeSessionStatisticsShowsFile()
{
    ActiveSessionStatistics dialog;
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    // The first argument is a file name; the dialog shows it without the .hex suffix.
    dialog.showSessionStatistics(QStringLiteral("L1703011000.hex"), kFixture);
    const Fields f = fieldsOf(dialog.form());
    QCOMPARE(f.name, QStringLiteral("L1703011000"));
    QCOMPARE(f.counted, QStringLiteral("4"));
    QCOMPARE(f.received, QStringLiteral("5"));
    QCOMPARE(f.file, kFixture);
    QVERIFY(dialog.form()->totalRxVotes->isReadOnly());
    QVERIFY(dialog.form()->seqNumOfLosVotes->isReadOnly());
}

void TestStatisticsDialogs::okAcceptsAndCloseRejects_data()
{
    QTest::addColumn<bool>("active");
    QTest::newRow("session statistics") << false;
    QTest::newRow("active session statistics") << true;
}

void TestStatisticsDialogs::okAcceptsAndCloseRejects()
{
    QFETCH(bool, active);
    std::unique_ptr<QDialog> dialog;
    if (active)
        dialog = std::make_unique<ActiveSessionStatistics>();
    else
        dialog = std::make_unique<SessionStatistics>();
    auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(box);
    // OK is the sole button, so rejection is tested through closing the window.
    QCOMPARE(box->standardButtons(), QDialogButtonBox::Ok);
    dialog->show();
    box->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(!dialog->isVisible());

    // The dialog must be visible again before close(): QDialog turns a close into reject() just
    // while it is shown, and otherwise the result would remain Accepted.
    dialog->show();
    dialog->close();
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

void TestStatisticsDialogs::formsKeepObjectNameAndRetranslate()
{
    QDialog named;
    named.setObjectName(QStringLiteral("mine"));
    // The form object merely holds pointers; the widgets it creates belong to the dialog passed to
    // setupUi().
    Ui::SessionStatistics form;
    form.setupUi(&named);
    // setupUi() assigns its own object name just when the dialog has none, as the unnamed dialog
    // below shows.
    QCOMPARE(named.objectName(), QStringLiteral("mine"));
    QCOMPARE(named.size(), QSize(720, 645));
    QCOMPARE(form.listSessionWidget->geometry(), QRect(20, 30, 391, 181));

    QDialog unnamed;
    Ui::ActiveSessionStatistics active;
    active.setupUi(&unnamed);
    QCOMPARE(unnamed.objectName(), QStringLiteral("ActiveSessionStatistics"));
    QCOMPARE(unnamed.size(), QSize(714, 462));
    QCOMPARE(active.seqNumOfLosVotes->geometry(), QRect(250, 120, 441, 121));

    // Retranslating restores every text and leaves the fields alone.
    named.setWindowTitle(QStringLiteral("x"));
    form.label_8->setText(QStringLiteral("x"));
    form.label->setText(QStringLiteral("x"));
    // 42 stands for data rather than a translatable text, so retranslateUi() must not touch it.
    form.totalRxVotes->setPlainText(QStringLiteral("42"));
    form.retranslateUi(&named);
    QCOMPARE(named.windowTitle(), QStringLiteral("Session Statistics"));
    QCOMPARE(form.label->text(), QStringLiteral("Select a Session"));
    QCOMPARE(form.label_8->text(), QStringLiteral("Total Received Votes after Polling Stopped"));
    QCOMPARE(form.totalRxVotes->toPlainText(), QStringLiteral("42"));
    // This dialog was not retranslated here; its texts come from setupUi() alone.
    QCOMPARE(unnamed.windowTitle(), QStringLiteral("Active Session Statistics"));
    QCOMPARE(active.label_7->text(), QStringLiteral("Session Received Vote History File"));
}

QTEST_MAIN(TestStatisticsDialogs)
#include "tst_statisticsdialogs.moc"
