// Instructor and remote registration in the running program against the registration service.
#include "startupfixture.h"

#include "cloudpeerprocess.h"

#include "gui/export/synchronize.h"
#include "gui/export/webregistration.h"
#include "gui/settingswindow/settingswidget.h"
#include "settings/tallomirsettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardItemModel>
#include <QUrlQuery>

using namespace startuptest;

// Runs the whole program against a local peer process that stands in for the cloud services, and
// checks what was sent, what was written to disk and what the windows showed. Each test makes a
// temporary work folder, starts the peer, writes its address into the settings and has its
// certificate authority trusted, all before runProgram. While the program runs, it calls back into
// a lambda that the test has installed, and this lambda moves a small step counter forward as
// windows appear. The lambdas capture the test's locals by reference, and the checks read those
// locals and the peer's recorded requests once the run is over.
class TestStartupRegistration : public StartupTestCase
{
    Q_OBJECT

private slots:
    // First start without a registration record: the prompt shows over the
    // main window without a request; Register reaches the registration
    // service, the record is written and the welcome line names the
    // instructor; the settings window has the Registration tab second.
    void registrationPromptOnFirstStart()
    {
        tallomir::test::TempWorkFolder work;
        CloudPeerProcess peer;
        QVERIFY(peer.start());
        QVERIFY(writeVornSettings(work, {{QStringLiteral("instructorRegistrationHost"), peer.hostAndPort()},
                                         {QStringLiteral("instructorRegistrationSecure"), QStringLiteral("true")},
                                         {QStringLiteral("searchHost"), peer.hostAndPort()},
                                         {QStringLiteral("searchSecure"), QStringLiteral("true")}}));
        // The reply holds one institution whose name equals the text typed into the prompt below,
        // and it has to be in place before the program runs because that typing starts the search.
        QVERIFY(
            peer.addReply("POST", "/search", 200,
                          R"({"institutions":[{"id":"11111111-1111-4111-8111-111111111111","name":"North State"}]})"));
        trustCa(peer.caFile());
        const QString record = work.filePath(QStringLiteral("Resources/instructor_registration.json"));
        // The result is ignored on purpose: a folder that never had the record is as good as one
        // it was removed from.
        QFile::remove(record);
        withoutRegistrationRecord = true;

        // Step 0 waits for the prompt, 1 for the confirmation dialog, 2 for the prompt to be
        // hidden again. The walk stays in step 2 at its end, so the step check alone does not
        // prove that the prompt closed; the welcome and tab checks do.
        int step = 0;
        int ticks = 0;
        // Minus one means the prompt was never seen, so the later comparison with 0 fails for a
        // missing prompt as well as for an early request.
        int requestsAtPrompt = -1;
        QString welcome;
        QString secondTab;
        // Returning true keeps the program open and has the lambda called again; returning false
        // lets it close.
        beforeClose = [&](MainWindow *main) {
            // The limit turns a walk that got stuck into failed checks instead of an endless run:
            // call 301 gives up whatever the step.
            if (++ticks > 300)
                return false;
            QDialog *prompt = main->findChild<QDialog *>(QStringLiteral("InstructorRegistration"));
            if (step == 0 && prompt && prompt->isVisible()) {
                // Counted before the form is filled, because the institution edit below sends a
                // search and the count would no longer be zero.
                requestsAtPrompt = peer.requests().size();
                prompt->findChild<QLineEdit *>(QStringLiteral("emailLineEdit"))->setText(QStringLiteral("ann@x.edu"));
                prompt->findChild<QLineEdit *>(QStringLiteral("firstNameLineEdit"))->setText(QStringLiteral("Ann"));
                auto *institution = prompt->findChild<QLineEdit *>(QStringLiteral("institutionLineEdit"));
                // QLineEdit::setText does not emit textEdited, which Qt keeps for edits by the
                // user, so the signal is emitted by hand on the next line.
                institution->setText(QStringLiteral("North State"));
                emit institution->textEdited(institution->text()); // as typed: the search runs
                // Moved on before the click is queued, so that the next call does not fill in the
                // form and press Register a second time.
                step = 1;
                // The zero timer lets this call return first. The click leads to a modal dialog,
                // and clicking directly could hold the walk inside its own call while that dialog
                // waits for an answer.
                QTimer::singleShot(0, prompt->findChild<QPushButton *>(QStringLiteral("registerButton")),
                                   &QPushButton::click);
                return true;
            }
            if (step == 1) {
                // Both the modal state and the object name must match; with some other modal
                // window in front the walk stays in step 1 and looks again on the next call.
                if (auto *confirm = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                    confirm && confirm->objectName() == QLatin1String("InstructorRegistrationConfirm")) {
                    step = 2;
                    QTimer::singleShot(0, confirm->findChild<QPushButton *>(QStringLiteral("pushButton")),
                                       &QPushButton::click);
                }
                return true;
            }
            if (step == 2 && prompt && !prompt->isVisible()) {
                welcome = main->form()->nameLabel->text();
                // The settings window is looked for among the top-level widgets. Tabs count from
                // 0, so index 1 is the second one; if no settings window exists, secondTab stays
                // empty and its comparison fails.
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    if (auto *settings = qobject_cast<SettingsWidget *>(w))
                        secondTab = settings->tabs()->tabText(1);
                }
                return false;
            }
            return true;
        };
        // The checks stand after the run because QCOMPARE and QVERIFY leave with a plain return,
        // which does not fit a lambda that returns bool.
        const int result = runProgram();
        QCOMPARE(result, 0);
        QCOMPARE(requestsAtPrompt, 0);
        QCOMPARE(step, 2);
        QVERIFY2(welcome.contains(QStringLiteral("Ann")), qPrintable(welcome));
        QCOMPARE(secondTab, QStringLiteral("Registration"));

        CloudPeerProcess::Request created;
        QString searchTag;
        // The last matching request wins. If none matches, created keeps its default value and the
        // method comparison below fails.
        for (const CloudPeerProcess::Request &r : peer.requests()) {
            if (r.target.endsWith(QStringLiteral("/application/insert")))
                created = r;
            if (r.target.contains(QStringLiteral("/search")))
                searchTag = r.clientTag;
        }
        QCOMPARE(created.method, QByteArray("PUT"));
        QVERIFY(created.body.contains(QStringLiteral("authentication")));
        // QJsonObject::contains looks for exact keys at the top level only, so a longer key that
        // merely includes these letters would not count.
        QVERIFY(!created.body.contains(QStringLiteral("id")));
        QVERIFY(!created.body.contains(QStringLiteral("institutionName")));
        QCOMPARE(created.body.value(QStringLiteral("platform")).toString(), QStringLiteral("LINUX"));
        // The cloud requests name the program by the record.
        QVERIFY2(searchTag.startsWith(QStringLiteral("TALLOMIR/INSTRUCTOR/")) &&
                     searchTag.contains(QStringLiteral("/LINUX/")),
                 qPrintable(searchTag));

        const QJsonObject saved = QJsonDocument::fromJson(tallomir::test::readAll(record)).object();
        const QJsonObject api = saved.value(QStringLiteral("api")).toObject();
        QVERIFY(!api.value(QStringLiteral("id")).toString().isEmpty());
        QCOMPARE(api.value(QStringLiteral("email")).toString(), QStringLiteral("ann@x.edu"));
        // A missing key and an empty string both pass here. The request did carry the
        // authentication key, but no value for it may remain in the saved record.
        QCOMPARE(api.value(QStringLiteral("authentication")).toString(), QString());
        QVERIFY(saved.value(QStringLiteral("local")).toObject().value(QStringLiteral("sendSuccess")).toBool());
    }

    // Deleting a course rewrites the registration record without it and
    // sends the record in the background.
    void courseDeletionRewritesRegistration()
    {
        tallomir::test::TempWorkFolder work;
        work.makeCourse(QStringLiteral("Biology"));
        // The folder path is kept because its disappearance is how the walk notices that the
        // deletion has been done.
        const QString zoology = work.makeCourse(QStringLiteral("Zoology"));
        CloudPeerProcess peer;
        QVERIFY(peer.start());
        QVERIFY(writeVornSettings(work, {{QStringLiteral("instructorRegistrationHost"), peer.hostAndPort()},
                                         {QStringLiteral("instructorRegistrationSecure"), QStringLiteral("true")}}));
        trustCa(peer.caFile());
        const QString record = work.filePath(QStringLiteral("Resources/instructor_registration.json"));
        answerBoxes = true;

        int step = 0;
        int ticks = 0;
        QJsonArray coursesAfter;
        beforeClose = [&](MainWindow *main) {
            auto *list = main->form()->courseListWidget;
            // An open modal box pauses the walk but not the count: at call 300 with a box up it
            // returns true and waits, at call 301 it returns false and gives up.
            if (++ticks > 300 || QApplication::activeModalWidget())
                return ticks <= 300;
            if (step == 0) {
                const QList<QListWidgetItem *> items = list->findItems(QStringLiteral("Zoology"), Qt::MatchExactly);
                if (items.isEmpty())
                    return false;
                // The row number is worked out now and copied into the lambda. The list is also
                // the timer's context object, so nothing runs if the list is destroyed first.
                QTimer::singleShot(0, list, [list, row = list->row(items.first())] { list->setCurrentRow(row); });
                step = 1;
            } else if (step == 1 && main->getSettings()->getCourseName() == QLatin1String("Zoology") &&
                       main->form()->actionDelete_Course->isEnabled()) {
                // Reached only once the settings name Zoology as the current course and the action
                // is enabled; triggering it sooner could act on the course selected before.
                QTimer::singleShot(0, main->form()->actionDelete_Course, &QAction::trigger);
                step = 2;
            } else if (step == 2 && !QDir(zoology).exists()) {
                // Read on the first call that finds the folder gone, so the record must already
                // have been rewritten by then.
                const QJsonObject saved = QJsonDocument::fromJson(tallomir::test::readAll(record)).object();
                coursesAfter = saved.value(QStringLiteral("api")).toObject().value(QStringLiteral("course")).toArray();
                step = 3;
            } else if (step == 3) {
                // Closing now would stop the background send in flight.
                for (const CloudPeerProcess::Request &r : peer.requests()) {
                    // The whole array is compared, so the start-up send with Biology and Zoology
                    // does not end the wait.
                    if (r.body.value(QStringLiteral("course")).toArray() == QJsonArray{QStringLiteral("Biology")})
                        return false;
                }
            }
            return true;
        };
        const int result = runProgram();
        forgetWebVoting();
        QCOMPARE(result, 0);
        QCOMPARE(step, 3);
        QCOMPARE(coursesAfter, (QJsonArray{QStringLiteral("Biology")}));

        // The start-up send carried both courses, the one after the deletion
        // only the course left.
        QList<QJsonArray> sent;
        for (const CloudPeerProcess::Request &r : peer.requests()) {
            if (r.target.startsWith(QStringLiteral("/v1/instructor/registration/application/")))
                sent << r.body.value(QStringLiteral("course")).toArray();
        }
        // Also guards the call to first() below, which needs a list that is not empty.
        QVERIFY(sent.size() >= 2);
        QCOMPARE(sent.first(), (QJsonArray{QStringLiteral("Biology"), QStringLiteral("Zoology")}));
        // Step 3 is reached before this send is seen, so a send that never came gets past the step
        // check and fails here.
        QVERIFY(sent.contains(QJsonArray{QStringLiteral("Biology")}));
    }

    // After a class session, the gradebook's Sync asks the registration
    // service for the course's unregistered remotes; the service knows one,
    // registered by a roster student, and the walk writes it.
    void syncRegistersARemoteFromTheService()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster.txt"), rosterOf(3)));
        CloudPeerProcess peer;
        QVERIFY(peer.start());
        QVERIFY(writeVornSettings(work, {{QStringLiteral("registrationHost"), peer.hostAndPort()},
                                         {QStringLiteral("registrationSecure"), QStringLiteral("true")}}));
        trustCa(peer.caFile());
        // The first virtual remote, as the simulated base numbers them.
        const QString remote = QStringLiteral("20000020");
        const QJsonObject record{{QStringLiteral("firstName"), QStringLiteral("First02")},
                                 {QStringLiteral("lastName"), QStringLiteral("Student02")},
                                 {QStringLiteral("studentId"), QStringLiteral("s02")},
                                 {QStringLiteral("clickerId"), remote},
                                 {QStringLiteral("email"), QStringLiteral("s02@school.test")},
                                 {QStringLiteral("disableFlag"), false}};
        QVERIFY(peer.addReply("GET", "/v1/registration/info/clicker", 200,
                              QJsonDocument(QJsonArray{record}).toJson(QJsonDocument::Compact)));

        planClassSession(kPolls, 1);
        int step = 0;
        int ticks = 0;
        bool matchingShown = false;
        QString completion;
        QStringList student02Before;
        QStringList student02Row;
        QStringList namesBefore;
        QStringList namesAfter;
        // Names are collected from row 4 on, from column 0. The student's cells are replaced only
        // when that row is found; otherwise the list keeps what it held before.
        auto rowsOf = [](const QStandardItemModel *model, QStringList *names, QStringList *student02) {
            names->clear();
            for (int row = 4; row < model->rowCount(); ++row) {
                names->append(model->index(row, 0).data().toString());
                if (names->last() != QLatin1String("Student02, First02"))
                    continue;
                student02->clear();
                for (int c = 0; c < model->columnCount(); ++c)
                    student02->append(model->index(row, c).data().toString());
            }
        };
        gradebookWalk = [&](GradebookWindow *gradebook) {
            if (++ticks > 400)
                return false;
            auto *sync = gradebook->findChild<Synchronize *>();
            if (!sync)
                return false;
            // Looked at before the steps, since this window can come up during any of them. It is
            // accepted so that the walk can finish, and the flag then fails the test.
            if (sync->webRegistration() && sync->webRegistration()->isVisible()) {
                matchingShown = true;
                QTimer::singleShot(0, sync->webRegistration()->findChild<QPushButton *>(QStringLiteral("acceptButton")),
                                   &QPushButton::click);
                return true;
            }
            if (step == 0) {
                // Taken before Sync is triggered, as the state that the rows after the
                // synchronization are compared with.
                rowsOf(gradebook->model(), &namesBefore, &student02Before);
                if (QAction *action = findAction(gradebook, "gradebookSyncAction")) {
                    QTimer::singleShot(0, action, &QAction::trigger);
                    step = 1;
                }
            } else if (step == 1 && sync->isVisible() &&
                       sync->progressText()->text().contains(QLatin1String("records were updated."))) {
                // The text is kept before Cancel is pressed, as the final check needs it after the
                // run.
                completion = sync->progressText()->text();
                QTimer::singleShot(0, sync->buttons()->button(QDialogButtonBox::Cancel), &QPushButton::click);
                step = 2;
            } else if (step == 2 && !sync->isVisible() && !gradebook->isBusy()) {
                // Rebuilt once the remote's own row has gone.
                rowsOf(gradebook->model(), &namesAfter, &student02Row);
                // True as long as the remote still has a row of its own, so both lists are read
                // afresh on each call until it has gone or the limit is reached.
                return namesAfter.contains(remote);
            }
            return true;
        };
        const int result = runProgram();
        const QList<CloudPeerProcess::Request> requests = peer.requests();
        peer.stop();
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);

        // Each unregistered remote was asked for; one record fitted.
        QStringList asked;
        for (const CloudPeerProcess::Request &r : requests) {
            if (r.target.startsWith(QLatin1String("/v1/registration/info/clicker")))
                asked << QUrlQuery(QUrl(r.target).query()).queryItemValue(QStringLiteral("clickerId"));
        }
        // Sorted because the order of the requests does not matter; a remote asked for twice would
        // still show up as an extra entry.
        asked.sort();
        QCOMPARE(asked, (QStringList{"20000020", "20000121", "20000222"}));
        QCOMPARE(completion, QStringLiteral("Synchronization complete. 1 records were updated."));
        QVERIFY(!matchingShown);
        const QByteArray ids = tallomir::test::readAll(course + QStringLiteral("/SessionData/RemoteID.csv"));
        QVERIFY2(ids.contains(remote.toLatin1()) && ids.contains("s02"), ids.constData());
        QVERIFY2(!ids.contains("20000121") && !ids.contains("20000222"), ids.constData());
        // The grid: the remote's row became Student02's, who now has the
        // remote's points for the session.
        QVERIFY2(namesBefore.contains(remote), qPrintable(namesBefore.join('|')));
        QVERIFY2(!namesAfter.contains(remote), qPrintable(namesAfter.join('|')));
        QCOMPARE(student02Before.size(), student02Row.size());
        // Rows that were never found would both be empty and pass the size check, but they fail
        // here as equal, so last() below is not called on an empty list.
        QVERIFY2(student02Before != student02Row, qPrintable(student02Row.join('|')));
        QCOMPARE(student02Row.last(), QStringLiteral("1.00"));
    }
};

int main(int argc, char **argv)
{
    return startupMain<TestStartupRegistration>(argc, argv);
}
#include "tst_startupregistration.moc"
