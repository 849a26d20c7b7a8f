// The cloud course form on the real cloud chain against the cloud test peer:
// the form-to-course mapping with the local time zone and locale pinned,
// creation storing CourseId, the institution check and the update mode;
// the dialog that removes the cloud course again, and the course view.
#include "gui/cloud/cloudchain.h"
#include "messageboxanswerer.h"
#include "testsupport.h"

#include "gui/cloud/coursedetails.h"
#include "gui/cloud/disablevornpolling.h"
#include "gui/cloud/vorncoursesettingdetails.h"
#include "services/cloud/asynchhttprequest.h"
#include "settings/credentialstore.h"

#include "ui_coursedetails.h"
#include "ui_disablevornpolling.h"
#include "ui_vorncoursesettingdetails.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QtTest>

#include <cstdlib>
#include <ctime>
#include <memory>

using tallomir::test::MessageBoxAnswerer;
using tallomir::test::TempWorkFolder;

namespace {

const QString kEmail = QStringLiteral("ann@example.edu");
const QString kPassword = QStringLiteral("S3cret-pw");
const QUuid kUserId = QUuid(QStringLiteral("{6f1c2a8e-3b5d-4e7f-9a0b-1c2d3e4f5a6b}"));
const QUuid kSecKey = QUuid(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));
const QString kInstitutionId = QStringLiteral("44444444-4444-4444-8444-444444444444");

// Milliseconds since the epoch for a wall-clock time in the process's zone, which initTestCase()
// sets; a call before that would use the machine's own zone. 8:00 on 2 March 2026 is 13:00 UTC,
// 8:00 on 30 June is 12:00 UTC, so a fixed offset would get one of them wrong.
qint64 localMs(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime).toMSecsSinceEpoch();
}

} // namespace

// The peer with its account, disciplines and institution lasts for the whole run; each test gets
// its own chain with a fresh course and a signed-in account. After a save the tests compare places
// that must agree: the dialog's state, the CourseId in the settings and in config.csv, and the
// course the peer holds. Lambdas given to peer->on() write to locals that are read right after it,
// so it must not return before they have run.
class TestVornCourseSettingDetails : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempWorkFolder> work;
    tallomir::MemoryCredentialStore store;
    tallomir::ICredentialStore *previousStore = nullptr;
    std::unique_ptr<PeerThread> peer;
    std::unique_ptr<CloudChain> chain;
    int courseCount = 0;

    int createRequests() { return peer->requestsTo("/account/course/create").size(); }
    QString configText()
    {
        QFile file(QDir(chain->settings.getCurrentCoursePath()).filePath(QStringLiteral("SessionData/config.csv")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // A complete create-mode form: the institution searched and typed in
    // other letter case, a discipline chosen, a course name.
    void fill(VornCourseSettingDetails &dialog, const QString &institution)
    {
        // The institution is typed key by key, so searches run as they would for a user, and the
        // last one leaves the list that Save checks the name against. Biology has to be among the
        // disciplines the peer hands out. The blanks around the course name are meant to reach the
        // service unchanged.
        Ui_VornCourseSettingDetails *ui = dialog.form();
        QTest::keyClicks(ui->InstitutionLineEdit, institution);
        ui->disciplineComboBox->setCurrentText(QStringLiteral("Biology"));
        ui->courseLineEdit->setText(QStringLiteral(" Bio 101 "));
    }

private slots:
    void initTestCase()
    {
        // Dates are local; a zone with summer time catches UTC slips.
        qputenv("TZ", "America/New_York");
        // Makes the C library read the new TZ value before a local time is computed.
        tzset();
        // The month and weekday names and the AM/PM times that courseView() expects follow this
        // default locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        work = std::make_unique<TempWorkFolder>();
        QDir().mkpath(QStringLiteral("Resources"));
        previousStore = tallomir::setCredentialStore(&store);
        tallomir::resetCredentialStateForTests();
        peer = std::make_unique<PeerThread>();
        QVERIFY(peer->start(*work));
        peer->on([&] {
            peer->peer().setServiceEnabled(true);
            peer->peer().addAccount(kEmail, kPassword, kUserId, kSecKey);
            peer->peer().setDisciplines(QJsonArray{QStringLiteral("Biology"), QStringLiteral("Chemistry")});
            peer->peer().addInstitution(kInstitutionId, QStringLiteral("Lakeside College"));
        });
    }
    void cleanupTestCase()
    {
        peer.reset();
        tallomir::setCredentialStore(previousStore);
        work.reset();
    }
    void init()
    {
        AsynchHttpRequest::setTimeoutScale(0.2);
        // A fresh course each time: no CourseId left by an earlier test.
        chain = std::make_unique<CloudChain>(*work, QStringLiteral("Course%1").arg(++courseCount));
        // The sign-in needs the new chain and comes before peer->reset(), which then drops it from
        // the recorded requests.
        ErrResp signIn;
        chain->controller.login(kEmail, kPassword, signIn);
        QVERIFY(!signIn.error);
        peer->reset();
    }
    void cleanup()
    {
        chain.reset();
        AsynchHttpRequest::setTimeoutScale(1);
    }

    // Dates at 08:00 local, the end raised to the start, meeting times kept
    // on their weekday, and the screenshot choice.
    void formToCourse_data()
    {
        // An end before the start is raised to it: start 30 June and end 2 March save 30 June
        // 08:00 as the end. Equal dates stay as they are. With no button chosen the form saves
        // SHOW_NEVER, the same as for "do not allow". In these rows send is false for "polling
        // ends" alone.
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("screenshot"); // -1 none, else the button
        QTest::addColumn<qint64>("savedEnd");
        QTest::addColumn<QString>("visibility");
        QTest::addColumn<bool>("send");
        QTest::newRow("in order, polling starts")
            << QDate(2026, 3, 2) << QDate(2026, 6, 30) << 0 << localMs(2026, 6, 30, 8, 0)
            << QStringLiteral("SHOW_ON_QUESTION_START") << true;
        QTest::newRow("end before start, polling ends")
            << QDate(2026, 6, 30) << QDate(2026, 3, 2) << 1 << localMs(2026, 6, 30, 8, 0)
            << QStringLiteral("SHOW_ON_QUESTION_END") << false;
        QTest::newRow("do not allow") << QDate(2026, 1, 5) << QDate(2026, 1, 5) << 2 << localMs(2026, 1, 5, 8, 0)
                                      << QStringLiteral("SHOW_NEVER") << true;
        QTest::newRow("nothing chosen") << QDate(2026, 1, 5) << QDate(2026, 2, 5) << -1 << localMs(2026, 2, 5, 8, 0)
                                        << QStringLiteral("SHOW_NEVER") << true;
    }
    void formToCourse()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(int, screenshot);
        QFETCH(qint64, savedEnd);
        QFETCH(QString, visibility);
        QFETCH(bool, send);
        // A mode that fetches nothing: the defaults alone.
        VornCourseSettingDetails dialog(&chain->settings, &chain->manager,
                                        static_cast<VornCourseSettingDetails::eCrudMode>(0));
        QVERIFY(peer->requestsTo("/profile").isEmpty());
        QVERIFY(peer->requestsTo("/course/info").isEmpty());
        Ui_VornCourseSettingDetails *ui = dialog.form();
        ui->startDateEdit->setDate(start);
        ui->endDateEdit->setDate(end);
        QRadioButton *buttons[3] = {ui->showScreenPollingStartRadioButton, ui->showScreenPollingEndRadioButton,
                                    ui->showScreenNotAllowRadioButton};
        if (screenshot >= 0)
            buttons[screenshot]->setChecked(true);
        ui->monCheckBox->click();
        // isVisibleTo() asks whether the field would show if the dialog did; the dialog is not
        // shown here, so isVisible() would be false for both fields.
        QVERIFY(ui->monTimeEdit->isVisibleTo(&dialog));
        QVERIFY(!ui->tueTimeEdit->isVisibleTo(&dialog));

        dialog.setCourseFromFormData();
        const WebServerCourse &course = dialog.course();
        QCOMPARE(course.startDate, localMs(start.year(), start.month(), start.day(), 8, 0));
        QCOMPARE(course.endDate, savedEnd);
        // 5 January 2009 was a Monday: a new meeting time carries its weekday in a reference date,
        // and Monday has slot 0. 8:00 is what the time field holds when nothing is entered. Days
        // not ticked stay 0.
        QCOMPARE(course.meetingTimes[0], localMs(2009, 1, 5, 8, 0));
        for (int day = 1; day < 7; ++day)
            QCOMPARE(course.meetingTimes[day], qint64(0));
        QCOMPARE(course.screenshotVisibility, visibility);
        QCOMPARE(course.sendScreenCapture, send);
        QVERIFY(course.doScreenCapture);
        QCOMPARE(course.baseFrequencyCode1, QString(chain->settings.getFrequency(1)));
    }

    // Create mode: the institution typed in other letter case is sent as the
    // service spells it, and the id the service gives lands in config.csv.
    void createStoresCourseId()
    {
        VornCourseSettingDetails dialog(&chain->settings, &chain->manager, VornCourseSettingDetails::Create);
        QCOMPARE(dialog.saveButton()->text(), QStringLiteral("Create"));
        QVERIFY(!dialog.saveButton()->isEnabled());
        fill(dialog, QStringLiteral("lakeside college"));
        QVERIFY(dialog.saveButton()->isEnabled());
        dialog.saveButton()->click();

        QVERIFY(dialog.m_saved);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(createRequests(), 1);
        const QString id = chain->settings.getCourseId();
        // 36 characters make a UUID without braces: 32 hex digits and 4 hyphens.
        QCOMPARE(id.size(), 36);
        QVERIFY(configText().contains(id));
        QJsonObject sent;
        // Reads the course as the peer stored it. "lakeside college" was typed and "Lakeside
        // College" arrives, so name and id come from the search result and not from the field.
        peer->on([&] { sent = peer->peer().course(id); });
        QCOMPARE(sent.value(QStringLiteral("institutionName")).toString(), QStringLiteral("Lakeside College"));
        QCOMPARE(sent.value(QStringLiteral("institutionId")).toString(), kInstitutionId);
        QCOMPARE(sent.value(QStringLiteral("name")).toString(), QStringLiteral(" Bio 101 "));
    }

    // config.csv not written: the instructor is told, yet the course form
    // closes as saved, since the cloud course exists and CourseId is set.
    void failedConfigWriteWarns()
    {
        VornCourseSettingDetails dialog(&chain->settings, &chain->manager, VornCourseSettingDetails::Create);
        fill(dialog, QStringLiteral("Lakeside College"));
        const QString before = configText();
        MessageBoxAnswerer answerer;
        {
            // The limit ends with this block, so writing fails during the save and works again for
            // the checks. The click also waits for the warning box to be closed, hence the
            // answerer set up before it.
            tallomir::test::FileSizeLimit noWrites;
            dialog.saveButton()->click();
        }
        QCOMPARE(answerer.count(), 1);
        QVERIFY(answerer.seen().first().text.contains(QStringLiteral("could not be written to config.csv")));
        QVERIFY(dialog.m_saved);
        QCOMPARE(chain->settings.getCourseId().size(), 36);
        QCOMPARE(configText(), before);
    }

    // A name the last search did not return is refused before any request.
    void unknownInstitutionSendsNothing()
    {
        VornCourseSettingDetails dialog(&chain->settings, &chain->manager, VornCourseSettingDetails::Create);
        fill(dialog, QStringLiteral("Hillside"));
        MessageBoxAnswerer answerer;
        dialog.saveButton()->click();
        QCOMPARE(answerer.count(), 1);
        QVERIFY(answerer.seen().first().text.startsWith(QStringLiteral("New institutions are not supported")));
        // Typing "Hillside" has already sent searches, so the test counts creation requests and
        // does not expect an empty request list.
        QCOMPARE(createRequests(), 0);
        QVERIFY(!dialog.m_saved);
        QVERIFY(chain->settings.getCourseId().isEmpty());
    }

    // A creation refused by the service shows its description, escaped, and
    // leaves CourseId alone.
    void creationFailureShowsDesc()
    {
        VornCourseSettingDetails dialog(&chain->settings, &chain->manager, VornCourseSettingDetails::Create);
        fill(dialog, QStringLiteral("Lakeside College"));
        CloudPeer::Reply refusal;
        refusal.pathContains = "/account/course/create";
        refusal.status = 400;
        refusal.body = CloudPeer::errorBody(400, QStringLiteral("Name <taken>"));
        peer->addReply(refusal);
        dialog.saveButton()->click();
        QVERIFY(!dialog.m_saved);
        QVERIFY(dialog.form()->warningMessage->isVisibleTo(&dialog));
        QVERIFY(dialog.form()->warningMessage->text().endsWith(QStringLiteral(" Name &lt;taken&gt;")));
        QVERIFY(dialog.saveButton()->isEnabled());
        QVERIFY(chain->settings.getCourseId().isEmpty());
    }

    // Escape while the creation request waits closes nothing under the
    // request's feet: the reply still decides, as after an uninterrupted
    // Save.
    void escapeDuringSlowSave_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("saved");
        // The scripted reply brings the id itself and the peer stores no such course, so the test
        // looks at the settings and config.csv, not at the peer.
        QTest::newRow("created") << 200 << QByteArray("{\"id\":\"77777777-7777-4777-8777-777777777777\"}") << true;
        QTest::newRow("refused") << 500 << CloudPeer::errorBody(500, QStringLiteral("Busy")) << false;
    }
    void escapeDuringSlowSave()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, saved);
        VornCourseSettingDetails dialog(&chain->settings, &chain->manager, VornCourseSettingDetails::Create);
        fill(dialog, QStringLiteral("Lakeside College"));
        CloudPeer::Reply slow;
        slow.pathContains = "/account/course/create";
        slow.status = status;
        slow.body = body;
        slow.delayMs = 1000;
        peer->addReply(slow);
        // Both timers are set before exec(), whose event loop runs them. The click starts the
        // request and waits 1000 ms for the reply; the Escape at 300 ms is delivered during that
        // wait.
        QTimer::singleShot(0, dialog.saveButton(), &QAbstractButton::click);
        QTimer::singleShot(300, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
        const int result = dialog.exec();

        QCOMPARE(createRequests(), 1);
        QCOMPARE(dialog.m_saved, saved);
        // When the course is created, the dialog closes as Accepted in spite of the Escape. When
        // it is refused, the Escape takes effect after the reply; without it the form would stay
        // open and exec() would not return.
        QCOMPARE(result, int(saved ? QDialog::Accepted : QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        const QString id = saved ? QStringLiteral("77777777-7777-4777-8777-777777777777") : QString();
        QCOMPARE(chain->settings.getCourseId(), id);
        if (saved)
            QVERIFY(configText().contains(id));
    }

    // OK removes the course and closes Accepted; a failed removal keeps the
    // dialog open with the error, and what ends it decides the result.
    void disableDialog_data()
    {
        // button is what getButtonClicked() reports: 1 once OK was clicked, 0 after Cancel or a
        // close without OK. In the title-bar row the 1 remains from the failed OK, so this number
        // alone does not tell that the course is gone; the dialog result does.
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("then"); // after a failure: "cancel" or "close"
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("removed") << false << QString() << 1 << int(QDialog::Accepted);
        QTest::newRow("failed, then Cancel") << true << QStringLiteral("cancel") << 0 << int(QDialog::Rejected);
        QTest::newRow("failed, then title bar") << true << QStringLiteral("close") << 1 << int(QDialog::Rejected);
        QTest::newRow("closed at once") << false << QStringLiteral("close") << 0 << int(QDialog::Rejected);
    }
    void disableDialog()
    {
        QFETCH(bool, fails);
        QFETCH(QString, then);
        QFETCH(int, button);
        QFETCH(int, result);
        const QString id = QStringLiteral("66666666-6666-4666-8666-666666666666");
        // Each row puts the course on the peer again, since the "removed" row takes it away, and
        // the settings are pointed at it so that there is something to delete.
        peer->on([&] { peer->peer().addCourse(id, QJsonObject{{"id", id}}); });
        chain->settings.setCourseId(id);
        if (fails) {
            CloudPeer::Reply refusal;
            refusal.pathContains = "/account/course/delete/";
            refusal.status = 500;
            refusal.body = CloudPeer::errorBody(500, QStringLiteral("Busy"));
            peer->addReply(refusal);
        }
        MessageBoxAnswerer answerer; // the cloud source reports a failed removal itself
        DisableVornPolling dialog(&chain->controller);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Are you sure you want to disable VORN Polling?"));
        QPushButton *ok = dialog.form()->buttonBox->button(QDialogButtonBox::Ok);
        QCOMPARE(ok->text(), QStringLiteral("Disable"));
        // Runs once exec() has entered its loop. click() returns after the removal has been
        // answered, so the error can be checked on the next lines, before Cancel or close() ends
        // the dialog. The "closed at once" row skips OK and sends no request.
        QTimer::singleShot(0, &dialog, [&] {
            if (fails || then.isEmpty())
                ok->click();
            if (fails) {
                QVERIFY(dialog.isVisible());
                QVERIFY(dialog.form()->lblError->isVisible());
                QVERIFY(dialog.form()->lblError->text().contains(
                    QStringLiteral("Could not connect to VORN. Please try again later.")));
            }
            if (then == QLatin1String("cancel"))
                dialog.form()->buttonBox->button(QDialogButtonBox::Cancel)->click();
            else if (then == QLatin1String("close"))
                dialog.close();
        });
        QCOMPARE(dialog.exec(), result);
        QCOMPARE(dialog.getButtonClicked(), button);
        QCOMPARE(peer->requestsTo("/account/course/delete/").size(), fails || then.isEmpty() ? 1 : 0);
        bool held = false;
        // The peer gives an empty object for a course it does not hold. The course must survive a
        // refused removal and one that was not asked for.
        peer->on([&] { held = !peer->peer().course(id).isEmpty(); });
        QCOMPARE(held, fails || !then.isEmpty());
    }

    // Meeting times packed into the first rows in slot order, each shown on
    // the weekday of its own timestamp; a second course replaces the first.
    void courseView()
    {
        WebServerCourse held;
        // The view writes the course it is given into held, so held has to outlive it. The check
        // of held.courseName below sees the name with its blanks, which the label trims.
        CourseDetails view(&held);
        Ui_CourseDetails *ui = view.form();
        WebServerCourse all;
        all.courseName = QStringLiteral("  Bio <b>101</b> ");
        all.courseId = QStringLiteral("BIO-101 ");
        all.term = QStringLiteral("Fall");
        all.startDate = localMs(2026, 9, 1, 8, 0);
        all.endDate = localMs(2026, 12, 18, 8, 0);
        // The days run from Monday 2 to Sunday 8 March 2026. Summer time starts in New York on
        // that Sunday, so its 13:05 has another UTC offset than the six before and must still show
        // as 1:05 PM.
        for (int i = 0; i < 7; ++i)
            all.meetingTimes[i] = localMs(2026, 3, 2 + i, 13, 5); // Monday 2 March onwards
        view.setCourseDetails(all);
        QCOMPARE(ui->lblCourseName->text(), QStringLiteral("Bio <b>101</b>"));
        QCOMPARE(ui->lblCourseName->textFormat(), Qt::PlainText);
        QCOMPARE(ui->lblCourseID->text(), QStringLiteral("BIO-101 "));
        QCOMPARE(ui->lblStartDate->text(), QStringLiteral("September 1, 2026"));
        QCOMPARE(ui->lblDay1->text(), QStringLiteral("Mon 1:05 PM"));
        QCOMPARE(ui->lblDay7->text(), QStringLiteral("Sun 1:05 PM"));
        QCOMPARE(held.courseName, all.courseName);

        WebServerCourse two;
        two.courseId = QStringLiteral("  ");
        // Slots 2 and 5 are the filled ones, so they move up to the first two rows. 6 March 2026
        // shows as Friday in spite of its slot, and the rows are not sorted by day: Friday stands
        // above Tuesday.
        two.meetingTimes[2] = localMs(2026, 3, 6, 9, 30); // a Friday in the Wednesday slot
        two.meetingTimes[5] = localMs(2026, 3, 3, 10, 0);
        view.setCourseDetails(two);
        QCOMPARE(ui->lblForDay1->text(), QStringLiteral("Meeting Times:"));
        QCOMPARE(ui->lblDay1->text(), QStringLiteral("Fri 9:30 AM"));
        QCOMPARE(ui->lblDay2->text(), QStringLiteral("Tue 10:00 AM"));
        // getMeetingTimeLabel() counts from 0, so these are the third to seventh rows, which still
        // held the first course's times. Row 7 does not exist and gives null.
        for (int row = 2; row < 7; ++row)
            QVERIFY(view.getMeetingTimeLabel(row, false)->text().isEmpty());
        QVERIFY(!view.getMeetingTimeLabel(7, false));
        // A course ID of blanks counts as missing, like the empty term, and the caption is hidden
        // with the value. isHidden() reads the widget's own flag, so it works on a view that is
        // not shown.
        QVERIFY(ui->lblCourseID->isHidden() && ui->lblForCourseId->isHidden());
        QVERIFY(ui->lblTerm->isHidden() && ui->lblForTerm->isHidden());

        view.setCourseDetails(all);
        QVERIFY(!ui->lblTerm->isHidden() && !ui->lblCourseID->isHidden());
        // A course without meeting times loses the "Meeting Times:" caption too, so nothing
        // remains of the course before.
        view.setCourseDetails(WebServerCourse());
        QVERIFY(ui->lblForDay1->text().isEmpty());
        QVERIFY(ui->lblDay1->text().isEmpty());
    }

    // Update mode whose course the service does not hold: inert.
    void failedFetchLeavesDialogInert()
    {
        chain->settings.setCourseId(QStringLiteral("99999999-9999-4999-8999-999999999999"));
        VornCourseSettingDetails dialog(&chain->settings, &chain->manager, VornCourseSettingDetails::Update);
        QCOMPARE(dialog.saveButton()->text(), QStringLiteral("Save"));
        QVERIFY(!dialog.saveButton()->isEnabled());
        QVERIFY(dialog.form()->warningMessage->text().endsWith(
            QStringLiteral(" Could not connect to VORN. Please try again later.")));
        // Nothing is connected: typing neither searches nor enables Save.
        peer->reset();
        // Eight typed letters would be enough to start a search on a connected field, as fill()
        // does in create mode.
        QTest::keyClicks(dialog.form()->InstitutionLineEdit, QStringLiteral("Lakeside"));
        QVERIFY(peer->requestsTo("/search").isEmpty());
        QVERIFY(!dialog.saveButton()->isEnabled());
    }

    // A loaded course: its meeting time placed by its weekday, a screenshot
    // value the form has no button for saved as SHOW_NEVER, and the save
    // updating the same cloud course. The fetch goes by the CourseId, so a
    // cloud course renamed since loads and saves the same way.
    void updateModeLoadsAndSaves_data()
    {
        QTest::addColumn<bool>("renamed");
        QTest::newRow("same name") << false;
        QTest::newRow("renamed on the service") << true;
    }
    void updateModeLoadsAndSaves()
    {
        QFETCH(bool, renamed);
        const QString cloudName =
            renamed ? chain->settings.getCourseName() + QStringLiteral(" (renamed)") : chain->settings.getCourseName();
        const QString id = QStringLiteral("55555555-5555-4555-8555-555555555555");
        // A Wednesday, yet the cloud course below has it in slot 0 of its list; loading must tick
        // Wednesday and not Monday.
        const qint64 wednesday = localMs(2026, 3, 4, 14, 30);
        // JSON numbers are doubles. A millisecond timestamp of this size, about 1.77 million
        // million, is far below 2^53 and so stays exact.
        QJsonObject course{{"id", id},
                           {"userId", kUserId.toString(QUuid::WithoutBraces)},
                           {"institutionId", kInstitutionId},
                           {"institutionName", "Lakeside College"},
                           {"name", cloudName},
                           {"discipline", "Biology"},
                           {"startDate", double(localMs(2026, 1, 5, 8, 0))},
                           {"endDate", double(localMs(2026, 5, 5, 8, 0))},
                           {"meetingTimes", QJsonArray{double(wednesday), 0, 0, 0, 0, 0, 0}},
                           {"settings", QJsonObject{{"screenshotVisibility", "SHOW_ON_SESSION_END"}}}};
        peer->on([&] { peer->peer().addCourse(id, course); });
        chain->settings.setCourseId(id);

        VornCourseSettingDetails dialog(&chain->settings, &chain->manager, VornCourseSettingDetails::Update);
        Ui_VornCourseSettingDetails *ui = dialog.form();
        QVERIFY(ui->wedCheckBox->isChecked());
        QVERIFY(!ui->monCheckBox->isChecked());
        QCOMPARE(ui->wedTimeEdit->time(), QTime(14, 30));
        // SHOW_ON_SESSION_END matches none of the three buttons, and saving with none checked
        // gives SHOW_NEVER, as in the "nothing chosen" row of formToCourse(). A plain save
        // therefore changes the loaded value.
        QVERIFY(!ui->showScreenPollingStartRadioButton->isChecked());
        QVERIFY(!ui->showScreenPollingEndRadioButton->isChecked());
        QVERIFY(!ui->showScreenNotAllowRadioButton->isChecked());
        QVERIFY(dialog.saveButton()->isEnabled());

        // Other tests can leave courses on the peer, so the count is compared with one taken just
        // before the save.
        int before = 0;
        peer->on([&] { before = peer->peer().courseCount(); });
        dialog.saveButton()->click();
        QVERIFY(dialog.m_saved);
        // The time moved from slot 0 to slot 2 with its timestamp unchanged: the loaded date is
        // kept, not replaced by the 2009 reference date that a newly ticked day gets.
        QCOMPARE(dialog.course().meetingTimes[2], wednesday);
        QCOMPARE(dialog.course().screenshotVisibility, QStringLiteral("SHOW_NEVER"));
        QCOMPARE(chain->settings.getCourseId(), id);
        // Saved over the same cloud course, not as a new one.
        int after = 0;
        QJsonObject stored;
        peer->on([&] {
            after = peer->peer().courseCount();
            stored = peer->peer().course(id);
        });
        QCOMPARE(after, before);
        QVERIFY(stored.value(QStringLiteral("meetingTimes")).toArray().contains(double(wednesday)));
    }
};

QTEST_MAIN(TestVornCourseSettingDetails)
#include "tst_vorncoursesettingdetails.moc"
