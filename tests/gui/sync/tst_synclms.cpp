// The LMS synchronisation dialog: its texts, and the roster and score
// synchronisations of a fixture course against the LMS test peer.
#include "control/iactionlist.h"
#include "gui/actions/actionlist.h"
#include "gui/dialogs/multipleclickerswarning.h"
#include "gui/gradebook/gradebookfixture.h"
#include "gui/sync/synclms.h"
#include "gui/sync/transmissionreport.h"
#include "gui/sync/uploadcustomization.h"
#include "gui/sync/uploadsessiondata.h"
#include "messageboxanswerer.h"
#include "model/remoteidfilehandler.h"
#include "ui_synclms.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using tallomir::test::GradebookFixture;
using tallomir::test::MessageBoxAnswerer;
using tallomir::test::writeAll;

namespace {

QByteArray wizard(const QByteArray &cms, bool autoLogin)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LMSWizard>\n<CmsInfo AutoLogin=\"" +
           QByteArray(autoLogin ? "True" : "False") + "\"/>\n" + cms + "\n</LMSWizard>\n";
}

// The course of the fixture with the synchronisation's parts as start-up
// makes them; the two gradebook actions relayed as the state machine does.
struct Sync
{
    GradebookFixture f;
    std::unique_ptr<ActionList> actions;
    UploadSessionData *picker = nullptr;
    SyncLMS *sync = nullptr;

    bool open(unsigned int cms)
    {
        f.writeCourse();
        f.settings->setCMS(cms);
        GradebookWindow *w = f.makeWindow();
        if (!w->loadTableData())
            return false;
        actions = std::make_unique<ActionList>(f.variables.get());
        auto *warning = new MultipleClickersWarning(nullptr, nullptr, nullptr, f.settings.get(), nullptr, nullptr,
                                                    nullptr, nullptr, actions.get(), nullptr, f.variables.get(),
                                                    nullptr, w);
        picker = new UploadSessionData(actions.get(), f.settings.get(), f.variables.get(), warning, w);
        QObject::connect(actions->action(GradebookUploadScores), &QAction::triggered, picker,
                         &UploadSessionData::displayUploadSessionDataWindow);
        sync = new SyncLMS(nullptr, picker, actions.get(), f.settings.get(), f.variables.get(), w);
        return true;
    }
    QString detail() const { return sync->form()->lblDetailMsg->text(); }
    QString header() const { return sync->form()->lblHeaderMessage->text(); }
    QString button() const { return sync->form()->buttonBox->buttons().value(0)->text(); }
};

} // namespace

class TstSyncLms : public QObject
{
    Q_OBJECT

private slots:
    void formAndProgressTexts();
    void noConnectorMessage_data();
    void noConnectorMessage();
};

// The form as built, and what each progress slot writes.
void TstSyncLms::formAndProgressTexts()
{
    Sync s;
    QVERIFY(s.open(1));
    QCOMPARE(s.sync->size(), QSize(720, 215));
    QCOMPARE(s.sync->minimumSize(), s.sync->maximumSize());
    QCOMPARE(s.sync->windowTitle(), QStringLiteral("Synchronize"));
    QCOMPARE(s.header(), QString());
    QCOMPARE(s.detail(), QString());
    QCOMPARE(s.sync->form()->progressBar->value(), 0);
    QCOMPARE(s.button(), QStringLiteral("Cancel"));
    QCOMPARE(s.sync->form()->lblDetailMsg->alignment(), Qt::AlignCenter);
    QVERIFY(s.sync->transmissionReport());
    QCOMPARE(s.sync->transmissionReport()->parent(), s.f.window.get());

    s.sync->startedRosterDownload(); // outside a synchronisation nothing changes
    QCOMPARE(s.header(), QString());
    QCOMPARE(SyncLMS::uploadNote(),
             QStringLiteral("Please Note: For optimum performance, only upload final scores to your LMS. Attempting to "
                            "upload modified scores at a later time may result in an error. Please contact your "
                            "administrator if you encounter an error."));

    s.sync->syncNationalRegistrationCompleted();
    QCOMPARE(s.detail(), QStringLiteral("Student roster downloaded successfully."));
    QCOMPARE(s.button(), QStringLiteral("Close"));
    QVERIFY(s.sync->form()->progressBar->isHidden());
    s.sync->CustomMessage(QStringLiteral("Assignments"), QStringLiteral("2 of 3"));
    QCOMPARE(s.header() + '|' + s.detail(), QStringLiteral("Assignments|2 of 3"));
}

void TstSyncLms::noConnectorMessage_data()
{
    QTest::addColumn<bool>("scores");
    QTest::newRow("roster") << false;
    QTest::newRow("scores") << true;
}

// A General course gets the message naming its type, and nothing more: no
// sign-in, no picker, the gradebook free again.
void TstSyncLms::noConnectorMessage()
{
    QFETCH(bool, scores);
    Sync s;
    QVERIFY(s.open(1));
    QVERIFY(writeAll(s.f.work.filePath("Resources/LMS_Wizard.xml"),
                     wizard("<CMS Type=\"MOODLE\" Desc=\"Moodle\" URL=\"http://127.0.0.1:9/\"/>", true)));
    MessageBoxAnswerer boxes;
    bool pickerShown = false;
    connect(s.actions->action(GradebookUploadScores), &QAction::triggered, this, [&] { pickerShown = true; });
    if (scores)
        s.sync->displaySyncScoresWindow();
    else
        s.sync->displaySyncRosterWindow();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen().at(0).windowTitle, scores ? QStringLiteral("Sync Scores") : QStringLiteral("Sync Roster"));
    QVERIFY2(boxes.seen().at(0).text.contains(QStringLiteral("General")), qPrintable(boxes.seen().at(0).text));
    QVERIFY(!pickerShown);
    QVERIFY(!s.sync->isVisible());
    QVERIFY(!s.sync->connector());
    QVERIFY(!s.f.window->isBusy());
}

QTEST_MAIN(TstSyncLms)
#include "tst_synclms.moc"
