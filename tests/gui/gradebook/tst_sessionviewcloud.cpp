// The session view's cloud calls through the Controller and the real cloud
// vote source against the cloud test peer (on a thread of its own): the
// question update, question and session deletion, cloud first.
#include "cloudpeer.h"
#include "driver/isleeper.h"
#include "gui/cloud/cloudchain.h"
#include "messageboxanswerer.h"
#include "model/modeltesthelpers.h"
#include "services/cloud/cloudservicesetup.h"
#include "sessionviewfixture.h"
#include "testsupport.h"

#include "control/controller.h"
#include "core/applicationrunning.h"
#include "core/tallomirvariables.h"
#include "driver/sessionsparameters.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "gui/gradebook/sessionsummary.h"
#include "gui/gradebook/sessionsummaryform.h"
#include "model/basemanagementeventsqt.h"
#include "model/votesessionstack.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/protocolvornclicker.h"
#include "services/cloud/serverpath.h"
#include "services/cloud/tallomirvornbase.h"
#include "services/cloud/vornclickerapi.h"
#include "settings/credentialstore.h"
#include "settings/tallomirsettings.h"

#include <QJsonDocument>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace tallomir::test;

namespace {

const QString kEmail = QStringLiteral("ann@example.edu");
const QString kPassword = QStringLiteral("s3cret");
const QUuid kUserId = QUuid(QStringLiteral("{6f1c2a8e-3b5d-4e7f-9a0b-1c2d3e4f5a6b}"));
const QUuid kSecKey = QUuid(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));
const QString kCourseId = QStringLiteral("c0c0c0c0-1111-4222-8333-444444444444");
const QUuid kSession = QUuid(QStringLiteral("{11111111-2222-4333-8444-555555555555}"));
const QUuid kQuestion = QUuid(QStringLiteral("{99999999-8888-4777-8666-555555555555}"));

class NoSleep : public ISleeper
{
public:
    void sleepShort() override {}
    void sleepMedium() override {}
    void sleepLong() override {}
    void sleepOneSecond() override {}
    void sleepTwoSeconds() override {}
    void sleep(int, char) override {}
};

// The program's cloud chain on course "Bio" and a session view over the
// course's one session, with the Controller that the chain files the
// cloud source with.
struct Chain
{
    explicit Chain(TempWorkFolder &work, bool uuids) : source(&bridge, &api, &manager, &variables, &boxes, nullptr, 100)
    {
        course = work.makeCourse(QStringLiteral("Bio"));
        settings.setCurrentCoursePath(course);
        settings.setCourseId(kCourseId);
        controller.addBaseInterface(&source);
        writeAll(sessionPath(), uuids ? allTypesSession(kSession.toString(QUuid::WithoutBraces),
                                                        kQuestion.toString(QUuid::WithoutBraces))
                                      : allTypesSession());
        lectures = std::make_unique<clsLectures>(course);
        lectures->loadSessions();
        view = std::make_unique<SessionViewWindow>(nullptr, nullptr, &controller, nullptr, &settings, nullptr, nullptr,
                                                   nullptr, &variables);
        view->showSession(QStringLiteral("Bio"), lectures.get(), 0);
        view->setVisible(true);
    }
    ~Chain()
    {
        view.reset();
        source.stopFetching();
        stopApplicationRunning();
    }
    QString sessionPath() const { return course + QStringLiteral("/SessionData/") + sessionFileName(); }
    bool questionDeleted() const
    {
        clsSession s(1, sessionPath(), course, sessionFileName());
        s.loadQuestions();
        return s.isQuestionDeleted(1);
    }
    void tick(const QString &key)
    {
        QTableWidgetItem *box = view->rowItems(key).value(0);
        box->setCheckState(Qt::Checked);
        view->itemClicked(box);
    }

    QString course;
    TallomirVariables variables{nullptr};
    TallomirSettings settings{&variables};
    TallomirVornManager manager{&settings};
    BaseManagementEventsQt bridge;
    ProtocolVornClicker protocol;
    NoSleep sleeper;
    VornClickerAPI api{&bridge, &manager, &protocol, &sleeper};
    modeltest::TestCourseSettings courseSettings;
    modeltest::RecordingVoteEvents voteEvents;
    VoteSessionStack stack{&voteEvents, &courseSettings, nullptr};
    VoteSourceMessageBox boxes{nullptr};
    TallomirVornBase source;
    SessionsParameters *parameters = new SessionsParameters; // the Controller's
    Controller controller{&settings, &stack, parameters, nullptr, &manager, nullptr, nullptr};
    std::unique_ptr<clsLectures> lectures;
    std::unique_ptr<SessionViewWindow> view;
};

} // namespace

class TestSessionViewCloud : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void tickSendsTheQuestionUpdate();
    void typedAnswerSentOnceWhenEditingEnds();
    void nothingSentWithoutUuids();
    void questionDeletionAsksThePeerFirst();
    void questionDeletionRefusedByTheServiceDeletesLocally();
    void silentPeerKeepsTheQuestion();
    void sessionDeletion_data();
    void sessionDeletion();
    void stoppedPeerKeepsQuestionAndSession(); // last: stops the peer

private:
    template <class F>
    void onPeer(F f)
    {
        m_peers.on(f);
    }
    QList<CloudPeer::Request> requests(const QByteArray &pathPart) { return m_peers.requestsTo(pathPart); }
    void reply(const QByteArray &method, const QByteArray &path, int status, const QByteArray &body, int delayMs = 0)
    {
        onPeer([=] {
            CloudPeer::Reply r;
            r.method = method;
            r.pathContains = path;
            r.status = status;
            r.body = body;
            r.delayMs = delayMs;
            r.keep = true;
            m_peers.peer().addReply(r);
        });
    }

    std::unique_ptr<TempWorkFolder> m_work;
    tallomir::MemoryCredentialStore m_store;
    tallomir::ICredentialStore *m_previousStore = nullptr;
    PeerThread m_peers;
};

void TestSessionViewCloud::initTestCase()
{
    qRegisterMetaType<VoteSessionID>("VoteSessionID");
    m_work = std::make_unique<TempWorkFolder>();
    QDir().mkpath(QStringLiteral("Resources"));
    m_previousStore = tallomir::setCredentialStore(&m_store);
    tallomir::resetCredentialStateForTests();
    QVERIFY(m_peers.start(*m_work));
    onPeer([&] { m_peers.peer().addAccount(kEmail, kPassword, kUserId, kSecKey); });
}

void TestSessionViewCloud::cleanupTestCase()
{
    tallomir::setCredentialStore(m_previousStore);
}

void TestSessionViewCloud::init()
{
    AsynchHttpRequest::setTimeoutScale(0.2);
    applicationRunning = true;
    const QByteArray file = "<?xml version='1.0' encoding='UTF-8'?>\r\n<Config>\r\n <email>" + kEmail.toUtf8() +
                            "</email>\r\n <pwd>" + kPassword.toUtf8().toBase64() +
                            "</pwd>\r\n <userid>u-1</userid>\r\n</Config>\r\n";
    QVERIFY(writeAll(QStringLiteral("Resources/vorn_config.xml"), file));
}

void TestSessionViewCloud::cleanup()
{
    applicationRunning = true;
    m_peers.reset();
}

void TestSessionViewCloud::tickSendsTheQuestionUpdate()
{
    Chain chain(*m_work, true);
    reply("POST", "/question/update/", 200, "{}");
    chain.tick("B");
    const QList<CloudPeer::Request> sent =
        requests("/quesla/v7/question/update/" + kQuestion.toByteArray(QUuid::WithoutBraces));
    QCOMPARE(sent.size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(sent.at(0).body).object();
    QCOMPARE(body.value("correctAnswerData").toArray(), QJsonArray{"B"});
    QCOMPARE(body.value("correctAnswerOther").toBool(true), false);
    QCOMPARE(body.value("questionNumber").toInt(), 1);
    QCOMPARE(body.value("questionType").toInt(), 1);
    QCOMPARE(QUuid(body.value("sessionId").toString()), kSession);
}

void TestSessionViewCloud::typedAnswerSentOnceWhenEditingEnds()
{
    Chain chain(*m_work, true);
    reply("POST", "/question/update/", 200, "{}");
    QLineEdit *field = chain.view->form()->correctAnswer;
    field->setFocus();
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, "d");
    // Stored at each edit, not sent yet.
    {
        clsSession s(1, chain.sessionPath(), chain.course, sessionFileName());
        QCOMPARE(s.getCorrectAnswers(1), QStringList("D"));
    }
    QCOMPARE(requests("/question/update/").size(), 0);
    QTest::keyClick(field, Qt::Key_Return);
    QList<CloudPeer::Request> sent = requests("/question/update/");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(QJsonDocument::fromJson(sent.at(0).body).object().value("correctAnswerData").toArray(), QJsonArray{"D"});
    // Nothing more to send when the field loses focus.
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(field, &focusOut);
    QCOMPARE(requests("/question/update/").size(), 1);
}

void TestSessionViewCloud::nothingSentWithoutUuids()
{
    Chain chain(*m_work, false);
    chain.tick("B");
    MessageBoxAnswerer answers;
    answers.setRoleAnswers({QMessageBox::AcceptRole});
    chain.view->deleteButtonClicked();
    QVERIFY(chain.questionDeleted());
    QCOMPARE(requests("/question/").size(), 0);
}

void TestSessionViewCloud::questionDeletionAsksThePeerFirst()
{
    Chain chain(*m_work, true);
    reply("DELETE", "/question/delete/", 200, "{}");
    bool deletedWhenAsked = true;
    const QString path = chain.sessionPath();
    onPeer([&] {
        CloudPeer *peer = &m_peers.peer();
        QObject::connect(peer, &CloudPeer::requestReceived, peer, [&, path](const CloudPeer::Request &r) {
            if (r.method == "DELETE")
                deletedWhenAsked = readAll(path).count("isDel=\"Y\"") > 1; // question 7 is deleted already
        });
    });
    MessageBoxAnswerer answers;
    answers.setRoleAnswers({QMessageBox::AcceptRole});
    QVERIFY(chain.view->deleteButtonClicked());
    onPeer([&] { QObject::disconnect(&m_peers.peer(), &CloudPeer::requestReceived, nullptr, nullptr); });
    QCOMPARE(requests("/quesla/v7/question/delete/" + kQuestion.toByteArray(QUuid::WithoutBraces)).size(), 1);
    QVERIFY(!deletedWhenAsked);
    QVERIFY(chain.questionDeleted());
    QCOMPARE(answers.count(), 1);
    QCOMPARE(chain.view->form()->listWidget->item(0)->text(), QStringLiteral("Question 1 (Deleted) \n"));

    // Restoring asks first, and nothing goes to the service.
    answers.setRoleAnswers({QMessageBox::AcceptRole});
    QVERIFY(chain.view->deleteButtonClicked());
    QCOMPARE(answers.seen().last().text,
             QStringLiteral("Questions cannot be undeleted for students using VORN. Do you wish to undelete this "
                            "question?"));
    QVERIFY(!chain.questionDeleted());
    QCOMPARE(requests("/question/").size(), 1);
}

void TestSessionViewCloud::questionDeletionRefusedByTheServiceDeletesLocally()
{
    Chain chain(*m_work, true);
    reply("DELETE", "/question/delete/", 200, CloudPeer::errorBody(409, "question locked"));
    MessageBoxAnswerer answers;
    answers.setRoleAnswers({QMessageBox::AcceptRole});
    chain.view->deleteButtonClicked();
    QVERIFY(chain.questionDeleted());
    QCOMPARE(answers.count(), 1);
    QVERIFY(readAll(QStringLiteral("errorlog.txt")).contains("question locked"));
}

void TestSessionViewCloud::silentPeerKeepsTheQuestion()
{
    Chain chain(*m_work, true);
    AsynchHttpRequest::setTimeoutScale(0.05); // 300 ms for a deletion
    reply("DELETE", "/question/delete/", 200, "{}", 3000);
    const QByteArray before = readAll(chain.sessionPath());
    MessageBoxAnswerer answers;
    answers.setRoleAnswers({QMessageBox::AcceptRole});
    chain.view->deleteButtonClicked();
    QCOMPARE(answers.count(), 2);
    QCOMPARE(answers.seen().at(1).text,
             QStringLiteral("Could not connect to Tallomir Vorn. Please ensure you have an internet connection and try "
                            "again. Your question will not be deleted."));
    QCOMPARE(readAll(chain.sessionPath()), before);
    QCOMPARE(chain.view->form()->deleteQuestion->text(), QStringLiteral("Delete Question"));
}

void TestSessionViewCloud::sessionDeletion_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<int>("delayMs");
    QTest::newRow("accepted") << 200 << QByteArray("{}") << true << 0;
    QTest::newRow("service error") << 500 << CloudPeer::errorBody(500, "try later") << false << 0;
    QTest::newRow("error body") << 200 << CloudPeer::errorBody(403, "not yours") << false << 0;
    QTest::newRow("silent past the time-out") << 200 << QByteArray("{}") << false << 3000;
}

void TestSessionViewCloud::sessionDeletion()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, deleted);
    QFETCH(int, delayMs);
    Chain chain(*m_work, true);
    if (delayMs > 0)
        AsynchHttpRequest::setTimeoutScale(0.05); // 300 ms for a deletion
    reply("DELETE", "/session/delete/", status, body, delayMs);
    SessionSummary dialog(&chain.controller, "Bio", &chain.settings, chain.lectures.get(), 0, false);
    dialog.show();
    MessageBoxAnswerer answers;
    answers.setRoleAnswers({QMessageBox::AcceptRole});
    dialog.deleteButtonClicked();
    QCOMPARE(requests("/quesla/v1/session/delete/" + kSession.toByteArray(QUuid::WithoutBraces)).size(), 1);
    QCOMPARE(dialog.isSessionDeleted(), deleted);
    QCOMPARE(QFile::exists(chain.sessionPath()), !deleted);
    QCOMPARE(dialog.isVisible(), !deleted);
    if (!deleted) {
        QCOMPARE(answers.count(), 2);
        QCOMPARE(answers.seen().at(1).text,
                 QStringLiteral("Could not connect to Vorn. Please ensure you have an internet connection and try "
                                "again. Your session will not be deleted."));
    }
}

void TestSessionViewCloud::stoppedPeerKeepsQuestionAndSession()
{
    Chain chain(*m_work, true);
    onPeer([&] { m_peers.peer().stop(); });
    // The update goes nowhere: the answer stays stored and the log says so.
    chain.tick("B");
    QVERIFY(readAll(QStringLiteral("errorlog.txt")).contains("not confirmed by the cloud service"));
    const QByteArray before = readAll(chain.sessionPath());
    MessageBoxAnswerer answers;
    answers.setRoleAnswers({QMessageBox::AcceptRole, QMessageBox::RejectRole, QMessageBox::AcceptRole});
    chain.view->deleteButtonClicked();
    QCOMPARE(readAll(chain.sessionPath()), before);
    SessionSummary dialog(&chain.controller, "Bio", &chain.settings, chain.lectures.get(), 0, false);
    dialog.show();
    dialog.deleteButtonClicked();
    QVERIFY(!dialog.isSessionDeleted());
    QVERIFY(QFile::exists(chain.sessionPath()));
    QCOMPARE(answers.count(), 4);
    QVERIFY(answers.seen().at(1).text.startsWith("Could not connect to Tallomir Vorn."));
    QVERIFY(answers.seen().at(3).text.startsWith("Could not connect to Vorn."));
}

QTEST_MAIN(TestSessionViewCloud)
#include "tst_sessionviewcloud.moc"
