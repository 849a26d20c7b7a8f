// The cloud service in the running program against the cloud peer on 127.0.0.1.
#include "startupfixture.h"

#include "cloudpeer.h"
#include "cloudpeerprocess.h"

#include "core/servicewaitbound.h"
#include "gui/cloud/loginvornpollingaccount.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "gui/settingswindow/settingswidget.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/course.h"
#include "services/cloud/credentials.h"
#include "services/cloud/serverpath.h"
#include "services/cloud/vornconfigmanager.h"
#include "ui_loginvornpollingaccount.h"

#include <QComboBox>
#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QTabWidget>

using namespace startuptest;

namespace {

// The course on the cloud peer with a stored account: the service's hosts in
// global_config.xml, the course's CourseId, the account and its password.
bool prepareCloudCourse(const tallomir::test::TempWorkFolder &work, CloudPeerProcess &peer, const QString &course,
                        const QUuid &userId)
{
    const QString email = QStringLiteral("ann@example.edu");
    const QString courseId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The cloud course was renamed on the service: its CourseId still
    // finds it, so the session polls the cloud all the same.
    const bool served = peer.start() && peer.addAccount(email, QStringLiteral("pw-1"), userId, QUuid::createUuid()) &&
                        peer.addCourse(courseId, {{QStringLiteral("id"), courseId},
                                                  {QStringLiteral("name"), QStringLiteral("Biology (Fall term)")},
                                                  {QStringLiteral("courseId"), QStringLiteral("BIO-101")},
                                                  {QStringLiteral("userId"), userId.toString(QUuid::WithoutBraces)}});
    if (!served || !writeVornSettings(work, {{QStringLiteral("enabled"), QStringLiteral("true")},
                                             {QStringLiteral("wsHost"), peer.hostAndPort()},
                                             {QStringLiteral("searchHost"), peer.hostAndPort()},
                                             {QStringLiteral("votePollingCycle"), QStringLiteral("500")}}))
        return false;
    if (!tallomir::test::writeAll(course + QStringLiteral("/SessionData/config.csv"),
                                  "\"CourseId\",\"" + courseId.toUtf8() + "\"\n") ||
        !tallomir::test::writeAll(work.filePath(QStringLiteral("Resources/vorn_config.xml")),
                                  "<?xml version='1.0' encoding='UTF-8'?>\r\n<Config>\r\n <email>" + email.toUtf8() +
                                      "</email>\r\n</Config>\r\n") ||
        credentials.write(VornConfigManager::passwordKey(), QStringLiteral("pw-1")) != tallomir::CredentialResult::Ok)
        return false;
    trustCa(peer.caFile());
    QLoggingCategory::setFilterRules(QString());
    return tallomir::test::writeAll(work.filePath(QStringLiteral("tmq7debuglog.txt")), QByteArray());
}

// The first course chosen, the base ready and the course's cloud row on.
bool cloudCourseShown(bool *cloudRowOn)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *main = qobject_cast<MainWindow *>(w)) {
            if (main->form()->courseListWidget->currentRow() != 0) {
                QTimer::singleShot(0, main, [main] { main->form()->courseListWidget->setCurrentRow(0); });
                return false;
            }
            *cloudRowOn = main->form()->goEnabledToolButton->isEnabled();
        }
    }
    return baseReady() && *cloudRowOn;
}

} // namespace

class TestStartupCloud : public StartupTestCase
{
    Q_OBJECT

private slots:
    // The cloud hosts of global_config.xml and the extra CA reach the running
    // program: its REST base is the peer's, and a request signed on the GUI
    // thread passes the peer's check.
    void cloudServerFromGlobalSettings()
    {
        tallomir::test::TempWorkFolder work;
        // The peer's certificates are made now, for the extra-CA setting the
        // program reads at start; it serves on the GUI thread only while the
        // program runs, which is when that thread has an event loop.
        CloudPeer peer;
        const QUuid userId = QUuid::createUuid();
        const QUuid secKey = QUuid::createUuid();
        peer.setSecretKey(userId, secKey);
        peer.addReply({"GET", "/courses", 200, "[]", {}, 0, false, false, false});
        const quint16 port = pointCloudHostAtFreePort(work, peer);
        QVERIFY(port != 0);

        bool started = false;
        QString restBase;
        QString reply;
        ErrResp err;
        onMainWindowShown = [&] {
            started = peer.start(port);
            restBase = ServerPath::getRestBaseV1();
            Credentials account(nullptr, nullptr);
            account.setUserId(userId);
            account.setSecKey(secKey);
            AsynchHttpRequest channel(nullptr, nullptr);
            QJsonObject none;
            const tallomir::ServiceWaitBound bound(std::chrono::seconds(30));
            reply = channel.httpGetRequest(QNetworkRequest(QUrl(restBase + QStringLiteral("/courses"))), &account,
                                           &none, nullptr, nullptr, nullptr, false, err);
            peer.stop();
        };
        const int result = runProgram();
        QCOMPARE(result, 0);
        QVERIFY(started);
        QCOMPARE(restBase, QStringLiteral("https://127.0.0.1:%1/quesla/v1").arg(port));
        QVERIFY2(!err.error, qPrintable(err.errorText));
        QCOMPARE(reply, QStringLiteral("[]"));
        QCOMPARE(peer.requests().size(), 1);
        QVERIFY(peer.requests().first().signatureOk);
    }

    // A sign-in and a course list of the cloud resources, made on the GUI
    // thread of the running program, reach the peer named in
    // global_config.xml over the extra CA and are signed with the issued pair.
    void cloudSignInAndCourseListInTheRunningProgram()
    {
        tallomir::test::TempWorkFolder work;
        CloudPeer peer;
        const QString email = QStringLiteral("ada@school.test");
        const QUuid userId = QUuid::createUuid();
        peer.setServiceEnabled(true);
        peer.addAccount(email, QStringLiteral("pw-1"), userId, QUuid::createUuid());
        peer.setDisciplines({QStringLiteral("Biology")});
        peer.addCourse(QStringLiteral("c-1"),
                       QJsonObject{{QStringLiteral("name"), QStringLiteral("Biology 101")},
                                   {QStringLiteral("userId"), userId.toString(QUuid::WithoutBraces)}});
        const quint16 port = pointCloudHostAtFreePort(work, peer);
        QVERIFY(port != 0);

        bool started = false;
        ErrResp signIn;
        ErrResp list;
        QString courses;
        QUuid signedInAs;
        onMainWindowShown = [&] {
            started = peer.start(port);
            const tallomir::ServiceWaitBound bound(std::chrono::seconds(30));
            Credentials account(nullptr, nullptr);
            account.requestLogin(email, QStringLiteral("pw-1"), nullptr, nullptr, signIn);
            signedInAs = account.getUserId();
            Course course(nullptr, nullptr);
            courses = course.requestAllCourses(&account, nullptr, nullptr, list);
            peer.stop();
        };
        const int result = runProgram();
        QCOMPARE(result, 0);
        QVERIFY(started);
        QVERIFY2(!signIn.error, qPrintable(signIn.errorText));
        QCOMPARE(signedInAs, userId);
        QVERIFY2(!list.error, qPrintable(list.errorText));
        QVERIFY2(courses.contains(QStringLiteral("Biology 101")), qPrintable(courses));
        // Sign-in, the disciplines it fetches, then the list, signed.
        QCOMPARE(peer.requests().size(), 3);
        QVERIFY(peer.requests().last().signatureOk);
    }

    // With cloud polling on in global_config.xml, the main window's course
    // check runs through the cloud manager, which the Controller holds too.
    // With the stored account it signs in through the cloud source (the
    // built-in service host is not reached, so the check answers no). An
    // account file holding garbage reads as no account: the check signs in
    // with nothing and the error log says so once. Either way the file stays
    // as it was (for the next sign-in to replace), and every thread of the
    // run, the cloud watcher's included, ends with it.
    void cloudCourseCheckAtStart_data()
    {
        QTest::addColumn<QByteArray>("account");
        QTest::addColumn<bool>("readable");
        QTest::newRow("stored account") << QByteArray("<?xml version='1.0' encoding='UTF-8'?>\r\n<Config>\r\n"
                                                      " <email>ann@example.edu</email>\r\n <userid>u-1</userid>\r\n"
                                                      "</Config>\r\n")
                                        << true;
        QTest::newRow("damaged account file")
            << QByteArray("<?xml version='1.0' encoding='UTF-8'?>\r\n<Config>\r\n <email>ann@exa") << false;
    }
    void cloudCourseCheckAtStart()
    {
        QFETCH(QByteArray, account);
        QFETCH(bool, readable);
        tallomir::test::TempWorkFolder work;
        QCOMPARE(runProgram(), 0); // writes global_config.xml
        const QString global = work.filePath(QStringLiteral("Resources/global_config.xml"));
        QByteArray text = tallomir::test::readAll(global);
        QVERIFY(text.contains("<VORN>"));
        text.replace("<VORN>", "<VORN><enabled>TRUE</enabled>");
        QVERIFY(tallomir::test::writeAll(global, text));
        const QString course = work.makeCourse(QStringLiteral("Biology"));
        QVERIFY(
            tallomir::test::writeAll(course + QStringLiteral("/SessionData/config.csv"), "\"CourseId\",\"BIO-101\"\n"));
        const QString accountFile = work.filePath(QStringLiteral("Resources/vorn_config.xml"));
        QVERIFY(tallomir::test::writeAll(accountFile, account));
        credentials.write(VornConfigManager::passwordKey(), QStringLiteral("pw-1"));
        QVERIFY(tallomir::test::writeAll(work.filePath(QStringLiteral("tmq7debuglog.txt")), QByteArray()));

        // A run without the debug log switched the debug lines off for the process.
        QLoggingCategory::setFilterRules(QString());
        const QSet<QString> threadsBefore = threadIds();
        QCOMPARE(runProgram(), 0);
        credentials.remove(VornConfigManager::passwordKey());
        // A joined thread's task can stay listed in /proc a moment longer on a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT((threadIds() - threadsBefore).isEmpty(), 2000);
        const QByteArray log = tallomir::test::readAll(work.filePath(QStringLiteral("tmq7debuglog.txt")));
        QVERIFY(log.contains("TallomirVornManager::isVornCourseEnabled course id \"BIO-101\""));
        QVERIFY(!log.contains("pw-1"));
        if (readable) {
            QVERIFY(log.contains("TallomirVornManager::isVornCourseEnabled signing in \"ann@example.edu\""));
            QVERIFY(log.contains("Credentials::requestLogin"));
        } else {
            QVERIFY(!log.contains("isVornCourseEnabled signing in"));
            const QByteArray errorLog = tallomir::test::readAll(work.filePath(QStringLiteral("errorlog.txt")));
            QCOMPARE(errorLog.count("vorn_config.xml"), 1);
            QVERIFY2(
                errorLog.contains("Warning: VornConfigManager: Resources/vorn_config.xml cannot be read (line 3, "),
                errorLog.constData());
        }
        // No reply, so the account file stays as it was.
        QCOMPARE(tallomir::test::readAll(accountFile), account);
    }

    // The cloud sign-in dialog over the running program's main window, on
    // the program's own Controller and manager: without a stored account
    // the course's cloud row is off; the dialog signs in and stores the
    // account (the password in the protected store); the course selected
    // again finds its cloud course and the row goes on.
    void cloudSignInDialogOverTheMainWindow()
    {
        tallomir::test::TempWorkFolder work;
        CloudPeerProcess peer;
        QVERIFY(peer.start());
        const QString email = QStringLiteral("ann@example.edu");
        const QString password = QStringLiteral(" pw 1 ");
        const QUuid userId = QUuid::createUuid();
        QVERIFY(peer.addAccount(email, password, userId, QUuid::createUuid()));
        const QString courseId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QVERIFY(peer.addCourse(courseId, {{QStringLiteral("id"), courseId},
                                          {QStringLiteral("name"), QStringLiteral("Biology")},
                                          {QStringLiteral("userId"), userId.toString(QUuid::WithoutBraces)}}));
        QVERIFY(writeVornSettings(work, {{QStringLiteral("enabled"), QStringLiteral("true")},
                                         {QStringLiteral("wsHost"), peer.hostAndPort()},
                                         {QStringLiteral("searchHost"), peer.hostAndPort()}}));
        const QString course = work.makeCourse(QStringLiteral("Biology"));
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/SessionData/config.csv"),
                                         "\"CourseId\",\"" + courseId.toUtf8() + "\"\n"));
        const QString accountFile = work.filePath(QStringLiteral("Resources/vorn_config.xml"));
        QVERIFY(!QFile::exists(accountFile));
        credentials.remove(VornConfigManager::passwordKey());
        trustCa(peer.caFile());

        bool reached = false;
        bool rowBefore = true;
        bool rowAfter = false;
        int loginResult = -1;
        onMainWindowShown = [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *main = qobject_cast<MainWindow *>(w);
                if (!main)
                    continue;
                auto *manager = dynamic_cast<TallomirVornManager *>(main->getVornManager());
                if (!manager || !main->getController())
                    return;
                reached = true;
                main->courseChanged(QStringLiteral("Biology"));
                rowBefore = main->form()->goEnabledToolButton->isEnabled();
                LoginVornPollingAccount dialog(main->getController(), main->getSettings(), manager, main);
                dialog.show();
                dialog.form()->txtEmail->setText(QStringLiteral(" ") + email);
                dialog.form()->txtPassword->setText(password);
                dialog.signInButton()->click();
                loginResult = dialog.getLoginResult();
                main->courseChanged(QStringLiteral("Biology"));
                rowAfter = main->form()->goEnabledToolButton->isEnabled();
            }
        };
        const int result = runProgram();
        const QList<CloudPeerProcess::Request> requests = peer.requests();
        peer.stop();
        QString stored;
        const tallomir::CredentialResult read = credentials.read(VornConfigManager::passwordKey(), &stored);
        credentials.remove(VornConfigManager::passwordKey());
        credentials.remove(VornConfigManager::secretKeyKey());
        QCOMPARE(result, 0);
        QVERIFY(reached);
        QVERIFY(!rowBefore);
        QCOMPARE(loginResult, 2);
        QVERIFY(rowAfter);
        QCOMPARE(read, tallomir::CredentialResult::Ok);
        QCOMPARE(stored, password);
        const QByteArray account = tallomir::test::readAll(accountFile);
        QVERIFY(account.contains(userId.toString(QUuid::WithoutBraces).toUtf8()));
        QVERIFY(!account.contains("pw 1"));
        QVERIFY(!requests.isEmpty());
        const CloudPeerProcess::Request &signIn = requests.first();
        QCOMPARE(signIn.target, QStringLiteral("/quesla/v1/account/login"));
        QCOMPARE(signIn.body.value(QStringLiteral("email")).toString(), email);
        QCOMPARE(signIn.body.value(QStringLiteral("password")).toString(), password);
    }

    // No account stored and a course without CourseId: the instructor opens
    // Course Settings from the main window, enables cloud polling on its
    // Mobile tab (sign-in, the course form, Save), and the class session that
    // follows creates its cloud session for that course.
    void cloudPollingEnabledFromCourseSettings()
    {
        tallomir::test::TempWorkFolder work;
        CloudPeerProcess peer;
        QVERIFY(peer.start());
        const QString email = QStringLiteral("ann@example.edu");
        const QString password = QStringLiteral("Pw-12345");
        QVERIFY(peer.addAccount(email, password, QUuid::createUuid(), QUuid::createUuid()));
        const QString institutionId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QJsonObject institution{{QStringLiteral("id"), institutionId},
                                      {QStringLiteral("name"), QStringLiteral("Lakeside College")}};
        QVERIFY(peer.addReply("GET", "/course/disciplines", 200, R"({"disciplineList":["Biology"]})"));
        QVERIFY(peer.addReply(
            "POST", "/search", 200,
            QJsonDocument(QJsonObject{{QStringLiteral("institutions"), QJsonArray{institution}}}).toJson()));
        QVERIFY(writeVornSettings(work, {{QStringLiteral("enabled"), QStringLiteral("true")},
                                         {QStringLiteral("wsHost"), peer.hostAndPort()},
                                         {QStringLiteral("searchHost"), peer.hostAndPort()},
                                         {QStringLiteral("votePollingCycle"), QStringLiteral("500")}}));
        const QString course = work.makeCourse(QStringLiteral("Biology"));
        const QString accountFile = work.filePath(QStringLiteral("Resources/vorn_config.xml"));
        QVERIFY(!QFile::exists(accountFile));
        credentials.remove(VornConfigManager::passwordKey());
        trustCa(peer.caFile());

        QString tabBefore;
        int tabIndex = -1;
        QString tabTitle;
        bool notEnabledFirst = false;
        bool enabledAfter = false;
        bool rowBefore = true;
        bool rowAfter = false;
        QStringList dialogs;
        onMainWindowShown = [&] {
            MainWindow *main = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                main = main ? main : qobject_cast<MainWindow *>(w);
            QAction *settingsAction = anyAction("showSettingsAction");
            if (!main || !settingsAction)
                return;
            main->courseChanged(QStringLiteral("Biology"));
            rowBefore = main->form()->goEnabledToolButton->isEnabled();
            settingsAction->trigger();
            QWidget *window = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                window = w->inherits("SettingsWidget") && w->isVisible() ? w : window;
            QWidget *page = window ? window->findChild<QWidget *>(QStringLiteral("VornPollingPage")) : nullptr;
            if (!page)
                return;
            auto *tabs = window->findChild<QTabWidget *>(QString(), Qt::FindDirectChildrenOnly);
            const int index = tabs->indexOf(page);
            tabIndex = index;
            tabBefore = tabs->tabText(index - 1);
            tabTitle = tabs->tabText(index);
            tabs->setCurrentIndex(index);
            auto *details = page->findChild<QWidget *>(QStringLiteral("vornCourseDetailsGroupBox"));
            notEnabledFirst = details->isHidden();

            // The instructor in the sign-in dialog and the course form.
            QTimer instructor;
            QPointer<QWidget> handled;
            QObject::connect(&instructor, &QTimer::timeout, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                // The settings window is modal too; only the dialogs over it are played.
                if (!modal || modal == handled || modal == window)
                    return;
                handled = modal;
                dialogs << QString::fromLatin1(modal->metaObject()->className());
                auto field = [modal](const char *name) { return modal->findChild<QLineEdit *>(QLatin1String(name)); };
                QPushButton *ok =
                    modal->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
                if (modal->inherits("LoginVornPollingAccount")) {
                    field("txtEmail")->setText(email);
                    field("txtPassword")->setText(password);
                } else if (modal->inherits("VornCourseSettingDetails")) {
                    QTest::keyClicks(field("InstitutionLineEdit"), QStringLiteral("Lakeside"));
                    field("InstitutionLineEdit")->setText(QStringLiteral("Lakeside College"));
                    modal->findChild<QComboBox *>(QStringLiteral("disciplineComboBox"))
                        ->setCurrentText(QStringLiteral("Biology"));
                    field("courseLineEdit")->setText(QStringLiteral("Biology"));
                } else {
                    modal->close();
                    return;
                }
                ok->click();
            });
            instructor.start(10);
            page->findChild<QPushButton *>(QStringLiteral("enableVornPolling"))->click();
            instructor.stop();
            enabledAfter = !details->isHidden();
            rowAfter = main->form()->goEnabledToolButton->isEnabled();
            QMetaObject::invokeMethod(window, "cancelClicked");
        };
        const PlannedPoll plan[] = {{IVoteConstants::MultipleChoice, false}};
        planClassSession(plan, 1);
        beforeClassSession = [] { return !baseReady(); };
        duringPoll = [](int, int tick, QAction *) { return tick < 5; };

        const int result = runProgram();
        const QList<CloudPeerProcess::Request> requests = peer.requests();
        peer.stop();
        // The class-session hooks go, so later slots start clean.
        forgetWebVoting();
        credentials.remove(VornConfigManager::passwordKey());
        credentials.remove(VornConfigManager::secretKeyKey());
        QCOMPARE(result, 0);
        QCOMPARE(tabTitle, QStringLiteral("Mobile"));
        // Opened from the main window: General, Registration, then Mobile.
        QCOMPARE(tabBefore, QStringLiteral("Registration"));
        QCOMPARE(tabIndex, 2);
        QVERIFY(notEnabledFirst);
        QCOMPARE(dialogs, (QStringList{"LoginVornPollingAccount", "VornCourseSettingDetails"}));
        QVERIFY(enabledAfter);
        QVERIFY(!rowBefore);
        QVERIFY(rowAfter);
        QCOMPARE(classStep, 4);

        const QString courseId =
            QString::fromUtf8(tallomir::test::readAll(course + QStringLiteral("/SessionData/config.csv")))
                .section(QStringLiteral("\"CourseId\",\""), 1)
                .left(36);
        QVERIFY(!QUuid(courseId).isNull());
        bool created = false;
        bool sessionCreated = false;
        for (const CloudPeerProcess::Request &r : requests) {
            created = created || r.target.startsWith(QLatin1String("/quesla/v10/account/course/create"));
            sessionCreated =
                sessionCreated || (r.target.startsWith(QLatin1String("/quesla/v2/session/course/create/")) &&
                                   r.target.contains(QStringLiteral("courseId=") + courseId));
        }
        QVERIFY(created);
        QVERIFY(sessionCreated);
    }

    // A class session with the cloud service on: the course check signs in
    // with the stored account and finds the course, the session and its
    // polls reach the service, and the service's answers join the remotes'
    // votes in the session file.
    void cloudClassSession()
    {
        tallomir::test::TempWorkFolder work;
        CloudPeerProcess peer;
        const QUuid userId = QUuid::createUuid();
        const QString course = work.makeCourse(QStringLiteral("Biology"));
        QVERIFY(prepareCloudCourse(work, peer, course, userId));
        const QString accountFile = work.filePath(QStringLiteral("Resources/vorn_config.xml"));

        auto answerFetches = [&peer] {
            int n = 0;
            for (const CloudPeerProcess::Request &r : peer.requests())
                n += r.target.startsWith(QLatin1String("/quesla/v1/question/answer")) ? 1 : 0;
            return n;
        };
        auto cloudAnswer = [](const QString &user, const QString &raw) {
            QJsonObject o{{QStringLiteral("rawAnswer"), raw}};
            if (!user.isNull())
                o.insert(QStringLiteral("userId"), user);
            return o;
        };
        // Each poll: a first set of answers, a second once two fetches have
        // carried the first, and the stop once two more carried the second.
        // Lower case counts as upper case for multiple choice; rows without
        // a user or an answer add nothing; "1.0" and "1" differ for numeric.
        const QList<QJsonArray> firstAnswers{
            {cloudAnswer(QStringLiteral("s-1"), QStringLiteral("b")), cloudAnswer(QStringLiteral("S-2"), "C"),
             cloudAnswer(QString(), QStringLiteral("A")), cloudAnswer(QStringLiteral("s-3"), QString())},
            {cloudAnswer(QStringLiteral("s-1"), QStringLiteral("1")), cloudAnswer(QStringLiteral("s-2"), "2")}};
        const QList<QJsonArray> secondAnswers{
            {cloudAnswer(QStringLiteral("s-1"), QStringLiteral("B")), cloudAnswer(QStringLiteral("S-2"), "E")},
            {cloudAnswer(QStringLiteral("s-1"), QStringLiteral("1.0")), cloudAnswer(QStringLiteral("s-2"), "2")}};
        int stage = 0;
        int fetchesAtStage = 0;
        bool answersSet = true;
        const PlannedPoll plan[] = {{IVoteConstants::MultipleChoice, false}, {IVoteConstants::Numeric, false}};
        planClassSession(plan, 2);
        bool cloudRowOn = false;
        beforeClassSession = [&] { return !cloudCourseShown(&cloudRowOn); };
        duringPoll = [&](int poll, int tick, QAction *) {
            if (tick < 5)
                return true;
            if (tick == 5)
                stage = 0;
            const int fetches = answerFetches();
            if (stage == 0) {
                answersSet = answersSet && peer.setAnswers(firstAnswers.at(poll));
                fetchesAtStage = fetches;
                stage = 1;
            } else if (stage == 1 && fetches >= fetchesAtStage + 2) {
                answersSet = answersSet && peer.setAnswers(secondAnswers.at(poll));
                fetchesAtStage = fetches;
                stage = 2;
            } else if (stage == 2 && fetches >= fetchesAtStage + 2) {
                stage = 3;
            }
            return stage < 3 && tick < 400;
        };

        const int result = runProgram();
        const QList<CloudPeerProcess::Request> requests = peer.requests();
        peer.stop();
        forgetWebVoting();
        credentials.remove(VornConfigManager::passwordKey());
        QCOMPARE(result, 0);
        QVERIFY(cloudRowOn);
        QCOMPARE(classStep, 4);
        QVERIFY(answersSet);
        QCOMPARE(seen.messages, QStringList());

        // The course check signed in and stored the account's user id.
        QVERIFY(!requests.isEmpty());
        QVERIFY(tallomir::test::readAll(accountFile).contains(userId.toString(QUuid::WithoutBraces).toUtf8()));

        // The class session at the service, each step once in a row; the
        // screenshot goes beside the first fetches, between the question's
        // creation and its end, as a JPEG picture.
        QStringList order;
        int fetchesAfterEnd = -1;
        QList<int> finalFetches;
        QStringList pictured;
        QString question;
        QStringList signInTags;
        for (const CloudPeerProcess::Request &r : requests) {
            if (r.checked)
                QVERIFY2(r.signatureOk, qPrintable(r.target));
            if (r.target == QLatin1String("/quesla/v1/account/login"))
                signInTags << r.clientTag;
            const bool fetch = r.target.startsWith(QLatin1String("/quesla/v1/question/answer"));
            if (fetch && fetchesAfterEnd >= 0) {
                ++fetchesAfterEnd;
            } else if (!fetch && fetchesAfterEnd >= 0) {
                finalFetches << fetchesAfterEnd;
                fetchesAfterEnd = -1;
            }
            if (r.target.startsWith(QLatin1String("/quesla/v7/question/end/"))) {
                fetchesAfterEnd = 0;
                question.clear();
            } else if (r.method == "PUT" && r.target.startsWith(QLatin1String("/quesla/v7/question/"))) {
                question = r.target.section(QLatin1Char('/'), -1);
            }
            if (r.target.startsWith(QLatin1String("/quesla/v1/attachment/"))) {
                QVERIFY2(!question.isEmpty() && r.target.endsWith(QStringLiteral("questionId=") + question),
                         qPrintable(r.target));
                QVERIFY(r.bodySize > 1000);
                QVERIFY(r.bodyHead.startsWith("\xFF\xD8\xFF"));
                pictured << question;
                continue;
            }
            const QString step = QString::fromLatin1(r.method) + QLatin1Char(' ') + r.target.section('/', 1, 3);
            if (order.isEmpty() || order.last() != step)
                order << step;
        }
        // The course check's sign-in at the session's start names the program
        // by its registration record (the main window's first check runs
        // before the registration is made, so only the last is judged).
        QVERIFY(!signInTags.isEmpty());
        QVERIFY2(signInTags.last().startsWith(QStringLiteral("TALLOMIR/INSTRUCTOR/")) &&
                     signInTags.last().contains(QStringLiteral("/LINUX/")),
                 qPrintable(signInTags.join(QStringLiteral(" | "))));
        QCOMPARE(pictured.size(), 2);
        QVERIFY(pictured.first() != pictured.last());
        const int sessionStart = order.indexOf(QStringLiteral("GET quesla/v2/session"));
        QVERIFY2(sessionStart > 0, qPrintable(order.join(", ")));
        QCOMPARE(order.mid(sessionStart),
                 (QStringList{"GET quesla/v2/session", "PUT quesla/v7/question", "GET quesla/v1/question",
                              "PUT quesla/v7/question", "GET quesla/v1/question", "PUT quesla/v7/question",
                              "GET quesla/v1/question", "PUT quesla/v7/question", "GET quesla/v1/question",
                              "PUT quesla/v1/session"}));
        // A stop fetched exactly once more.
        QCOMPARE(finalFetches, (QList<int>{1, 1}));

        // The session file: the remotes' votes and the service's, each
        // voter's last answer.
        const std::unique_ptr<clsSession> session = storedSessionOf(course);
        QVERIFY(session);
        QCOMPARE(session->questionTable().size(), 2);
        QCOMPARE(session->getQuestionType(1), QStringLiteral("MC"));
        QCOMPARE(session->getQuestionType(2), QStringLiteral("NU"));
        const auto records = session->answerRecords();
        int remotes = 0;
        for (auto it = records.cbegin(); it != records.cend(); ++it)
            remotes += it.key().size() == 9 && !it.key().startsWith(QLatin1String("#S-")) ? 1 : 0;
        QVERIFY2(remotes == 3, qPrintable(QStringList(records.keys()).join(QLatin1Char(' '))));
        // Each voter's first and last answer and how often it changed.
        QDomDocument stored;
        QVERIFY(stored.setContent(
            tallomir::test::readAll(course + QStringLiteral("/SessionData/") + sessionFileOf(course))));
        QStringList cloudVotes;
        const QDomNodeList polls = stored.elementsByTagName(QStringLiteral("p"));
        for (int p = 0; p < polls.size(); ++p) {
            const QDomNodeList votes = polls.at(p).toElement().elementsByTagName(QStringLiteral("v"));
            for (int v = 0; v < votes.size(); ++v) {
                const QDomElement vote = votes.at(v).toElement();
                if (vote.attribute(QStringLiteral("id")).startsWith(QLatin1String("#S-")))
                    cloudVotes << QStringList{vote.attribute(QStringLiteral("id")), vote.attribute("fans"),
                                              vote.attribute("ans"), vote.attribute("att")}
                                      .join(QLatin1Char(' '));
            }
        }
        QCOMPARE(cloudVotes, (QStringList{"#S-1 B B 1", "#S-2 C E 2", "#S-1 1 1.0 2", "#S-2 2 2 1"}));
        QCOMPARE(records.value(QStringLiteral("#S-2")).value(1).answerText, QStringLiteral("E"));
    }

    // A quit signal or the session manager's end while the toolbar's box
    // on a session the service refused is up: the box goes as nobody
    // answered it and the Quit road is taken within a second of the signal.
    void refusedSessionBoxGoesOnSignal_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("SIGTERM") << QStringLiteral("SIGTERM");
        QTest::newRow("session end") << QStringLiteral("session end");
    }

    void refusedSessionBoxGoesOnSignal()
    {
        QFETCH(QString, road);
        tallomir::test::TempWorkFolder work;
        CloudPeerProcess peer;
        const QString course = work.makeCourse(QStringLiteral("Biology"));
        QVERIFY(prepareCloudCourse(work, peer, course, QUuid::createUuid()));
        // The service's error inside a success: the session is not created.
        QVERIFY(peer.addReply("GET", "/session/course/create", 200,
                              R"({"error":{"code":500,"desc":"The service is busy."}})"));
        const PlannedPoll plan[] = {{IVoteConstants::MultipleChoice, false}};
        planClassSession(plan, 1);
        bool cloudRowOn = false;
        beforeClassSession = [&] { return !cloudCourseShown(&cloudRowOn); };
        const QString text = QStringLiteral("Vorn Polling Error(500)");
        const EndAtBox ending(text, road);
        const int result = runProgram();
        peer.stop();
        forgetWebVoting();
        credentials.remove(VornConfigManager::passwordKey());
        QCOMPARE(result, 0);
        QVERIFY(cloudRowOn);
        QVERIFY2(ending.boxes().contains(text), qPrintable(ending.boxes().join(QLatin1Char('|'))));
        QVERIFY2(ending.quitAfterMs() >= 0 && ending.quitAfterMs() < 1000,
                 qPrintable(QString::number(ending.quitAfterMs())));
        // No poll ran in the refused session.
        QVERIFY(sessionFileOf(course).isEmpty());
    }
};

int main(int argc, char **argv)
{
    return startupMain<TestStartupCloud>(argc, argv);
}
#include "tst_startupcloud.moc"
