#include "controlfixture.h"

#include "model/modeltesthelpers.h"
#include "testsupport.h"

#include "control/controller.h"
#include "control/lcdscreenmessage.h"
#include "core/tallomirvariables.h"
#include "driver/sessionsparameters.h"
#include "model/votesessionstack.h"
#include "sessionfiles/votetimer.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"

#include <QtTest>

#include <memory>

using namespace controltest;
using tallomir::test::TempWorkFolder;

namespace {

struct Fixture
{
    Fixture()
    {
        clsGlobalSettingsXml::resetFirstReadCheck();
        course = work.makeCourse(QStringLiteral("Bio"));
        variables = std::make_unique<TallomirVariables>(TallomirVariables::BuildValues::current(), nullptr);
        settings = std::make_unique<TallomirSettings>(variables.get());
        settings->setCurrentCoursePath(course);
        courseSettings.coursePath = course;
        stack = std::make_unique<VoteSessionStack>(&events, &courseSettings, &factory);
        controller = std::make_unique<Controller>(settings.get(), stack.get(), new SessionsParameters, nullptr, nullptr,
                                                  nullptr, nullptr);
        controller->addBaseInterface(&usb);
        timer = std::make_unique<VoteTimer>(0, 20);
        timer->setClock([this] { return nowMs; });
        lcd = std::make_unique<LCDScreenMessage>(settings.get(), controller.get(), stack.get(), timer.get());
    }
    ~Fixture() { clsGlobalSettingsXml::setVariables(nullptr); }

    // Starts a poll with the given answers, one remote each; "X*n" stands for n votes of X.
    IVoteSession *poll(IVoteConstants::VoteMode mode, const QStringList &answers)
    {
        stack->newVoteSession(mode, false, false, 0);
        IVoteSession *p = stack->getCurrentSession();
        p->setStatus(Starting);
        p->setStatus(Running);
        int remote = 0;
        for (const QString &entry : answers) {
            const int star = entry.lastIndexOf(QLatin1Char('*'));
            const QString answer = star > 0 ? entry.left(star) : entry;
            const int times = star > 0 ? entry.mid(star + 1).toInt() : 1;
            for (int i = 0; i < times; ++i)
                p->addVote(modeltest::vote(QStringLiteral("R%1").arg(++remote), answer, mode));
        }
        timer->start();
        nowMs = 83000; // 01:23
        return p;
    }
    QStringList sent()
    {
        QStringList out;
        for (const auto &line : usb.printed)
            out << QStringLiteral("%1|%2").arg(line.second).arg(line.first);
        usb.printed.clear();
        return out;
    }

    TempWorkFolder work;
    QString course;
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;
    modeltest::TestCourseSettings courseSettings;
    modeltest::RecordingVoteEvents events;
    modeltest::StandInSessionFactory factory;
    std::unique_ptr<VoteSessionStack> stack;
    FakeSource usb{TallomirInterface::Usb};
    std::unique_ptr<Controller> controller;
    qint64 nowMs = 0;
    std::unique_ptr<VoteTimer> timer;
    std::unique_ptr<LCDScreenMessage> lcd;
};

QString l1(const QString &text)
{
    return QStringLiteral("1|") + text;
}
QString l2(const QString &text)
{
    return QStringLiteral("2|") + text;
}

} // namespace

class TestLCDScreenMessage : public QObject
{
    Q_OBJECT

private slots:
    void updates_data();
    void updates();
    void countsAndPercentagesAlternate();
    void lastUpdateAfterStop();
    void nothingWithoutRunningPoll();
    void selfPaced();
    void translatedTextFolded();
    void ordering();
    void twoRealTicks();
};

void TestLCDScreenMessage::updates_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("percentages"); // MC: basemc; others: basenum / basealpha
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("period");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("updates");
    QTest::addColumn<QStringList>("expected");

    const int MC = IVoteConstants::MultipleChoice, NU = IVoteConstants::Numeric, AN = IVoteConstants::ShortAnswer,
              LA = IVoteConstants::LongAnswer;
    const QStringList twelve{"A*5", "B*7"};
    QTest::newRow("mc counts") << MC << 0 << 1 << 2 << twelve << 1
                               << QStringList{l1("01:23 NUM     12"), l2("  5  7  0  0  0")};
    QTest::newRow("mc percentages") << MC << 1 << 1 << 2 << twelve << 1
                                    << QStringList{l1("01:23 PCT     12"), l2(" 42 58  0  0  0")};
    QTest::newRow("mc half rounds up") << MC << 1 << 1 << 2 << QStringList{"A", "B*7"} << 1
                                       << QStringList{l1("01:23 PCT      8"), l2(" 13 88  0  0  0")};
    QTest::newRow("mc one answer is 100")
        << MC << 1 << 1 << 2 << QStringList{"C*3"} << 1 << QStringList{l1("01:23 PCT      3"), l2("  0  0 100  0  0")};
    QTest::newRow("mc above 99") << MC << 0 << 1 << 2 << QStringList{"E*150"} << 1
                                 << QStringList{l1("01:23 NUM    150"), l2("  0  0  0  0+99")};
    QTest::newRow("mc no answers") << MC << 1 << 1 << 2 << QStringList{} << 1
                                   << QStringList{l1("01:23 PCT      0"), l2("  0  0  0  0  0")};
    QTest::newRow("numeric without votes, period 2")
        << NU << 0 << 2 << 2 << QStringList{} << 5
        << QStringList{l1("01:23          0"), l2("No votes"),         l1("01:23          0"), l1("01:23          0"),
                       l2("No votes"),         l1("01:23          0"), l1("01:23          0"), l2("No votes")};
    QTest::newRow("numeric rotation, ties show the greater text first")
        << NU << 0 << 2 << 2 << QStringList{"3*4", "5*4", "7"} << 5
        << QStringList{l1("01:23          9"), l2("5              4"), l1("01:23          9"), l1("01:23          9"),
                       l2("3              4"), l1("01:23          9"), l1("01:23          9"), l2("5              4")};
    QTest::newRow("numeric percentages") << NU << 1 << 1 << 2 << QStringList{"3*4", "5*4", "7"} << 1
                                         << QStringList{l1("01:23          9"), l2("5            44%")};
    QTest::newRow("short answer cut to the free width")
        << AN << 0 << 3 << 5 << QStringList{"abcdefghijklmnopqrstuvwxyz*2"} << 1
        << QStringList{l1("01:23          2"), l2("abcdefghijklmn 2")};
    QTest::newRow("accented answers folded to ASCII")
        << AN << 0 << 2 << 2 << QStringList{QString::fromUtf8("ação*2"), QString::fromUtf8("Straße")} << 3
        << QStringList{l1("01:23          3"), l2("acao           2"), l1("01:23          3"), l1("01:23          3"),
                       l2("Strasse        1")};
    QTest::newRow("long answer rotation over more than there is")
        << LA << 0 << 5 << 2 << QStringList{"yes*2", "no"} << 3
        << QStringList{l1("01:23          3"), l2("yes            2"), l1("01:23          3"), l1("01:23          3"),
                       l2("no             1")};
}

void TestLCDScreenMessage::updates()
{
    QFETCH(int, mode);
    QFETCH(int, percentages);
    QFETCH(int, rotation);
    QFETCH(int, period);
    QFETCH(QStringList, answers);
    QFETCH(int, updates);
    QFETCH(QStringList, expected);
    Fixture f;
    f.settings->setBaseMc(unsigned(percentages));
    f.settings->setBaseNum(unsigned(percentages));
    f.settings->setBaseAlpha(unsigned(percentages));
    f.settings->setCycleCount(TallomirSettings::BaseNum1, rotation);
    f.settings->setCycleCount(TallomirSettings::BaseAlpha1, rotation);
    f.settings->setCycleSeconds(TallomirSettings::BaseNum2, period);
    f.settings->setCycleSeconds(TallomirSettings::BaseAlpha2, period);
    f.poll(IVoteConstants::VoteMode(mode), answers);
    for (int i = 0; i < updates; ++i)
        f.lcd->callback();
    const QStringList sent = f.sent();
    for (const QString &line : sent)
        if (line.startsWith(QLatin1String("1|")))
            QVERIFY2(line.length() == 2 + 16, qPrintable(line));
    QCOMPARE(sent, expected);
}

void TestLCDScreenMessage::countsAndPercentagesAlternate()
{
    Fixture f;
    f.settings->setBaseMc(2);
    f.settings->setBaseMultiple(5);
    f.poll(IVoteConstants::MultipleChoice, {"A"});
    QString views;
    for (int i = 0; i < 11; ++i) {
        f.lcd->callback();
        views += f.sent().first().mid(2 + 6, 3) == QLatin1String("NUM") ? QLatin1Char('N') : QLatin1Char('P');
    }
    QCOMPARE(views, QStringLiteral("NNNNNPPPPPN"));

    // The view is kept into the next poll, which starts with the other one.
    f.controller->stopVoteSession();
    f.stack->getCurrentSession()->setStatus(Finished);
    f.lcd->callback(); // last update of the stopped poll
    f.lcd->callback(); // resets
    f.sent();
    QCOMPARE(f.lcd->getCounter(), 0u);
    f.poll(IVoteConstants::MultipleChoice, {"A"});
    f.lcd->callback();
    QVERIFY(f.sent().first().contains(QLatin1String(" PCT ")));
}

void TestLCDScreenMessage::lastUpdateAfterStop()
{
    Fixture f;
    f.settings->setCycleSeconds(TallomirSettings::BaseNum2, 2);
    IVoteSession *p = f.poll(IVoteConstants::Numeric, {"4", "4"});
    f.lcd->callback();
    f.sent();
    p->setStatus(Stopping);
    f.lcd->callback();
    QCOMPARE(f.sent(), QStringList{l1("--:--          2")}); // tick 1: no line 2 with period 2
    f.lcd->callback();
    QVERIFY(f.sent().isEmpty());
    QCOMPARE(f.lcd->getTick(), 0u);
}

void TestLCDScreenMessage::nothingWithoutRunningPoll()
{
    Fixture f;
    f.lcd->callback();
    QVERIFY(f.sent().isEmpty());
    f.stack->newVoteSession(IVoteConstants::MultipleChoice, false, false, 0);
    f.lcd->callback(); // status 0: never ran
    QVERIFY(f.sent().isEmpty());
}

void TestLCDScreenMessage::selfPaced()
{
    Fixture f;
    f.settings->setCycleSeconds(TallomirSettings::BaseAlpha2, 2);
    modeltest::TestSppProgress progress;
    progress.summary = QStringLiteral("40%");
    progress.key.insert(1, {{QStringLiteral("A")}, 1.0});
    f.stack->newSppVoteSession(IVoteConstants::SelfPaced, false, 1, 0, &progress);
    IVoteSession *p = f.stack->getCurrentSession();
    p->setStatus(Starting);
    p->setStatus(Running);
    p->addVote(
        modeltest::vote(QStringLiteral("R1"), QStringLiteral("A"), IVoteConstants::SelfPaced, false, false, 0, 1));
    f.timer->start();
    f.nowMs = 5000;
    f.lcd->callback();
    f.lcd->callback();
    const QStringList sent = f.sent();
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent.at(1), l2(QStringLiteral("Avg Compl: 40%")));
    QVERIFY(sent.at(0).startsWith(l1(QStringLiteral("00:05"))));
    QVERIFY(sent.at(2).startsWith(l1(QStringLiteral("00:05"))));
}

void TestLCDScreenMessage::translatedTextFolded()
{
    // The display's texts as a Portuguese interface gives them.
    struct Portuguese : QTranslator
    {
        bool isEmpty() const override { return false; }
        QString translate(const char *context, const char *source, const char *, int) const override
        {
            if (qstrcmp(context, "LCDScreenMessage") != 0)
                return QString();
            return qstrcmp(source, "Avg Compl: %1") == 0 ? QString::fromUtf8("Concl. méd. %1") : QString();
        }
    } portuguese;
    QCoreApplication::installTranslator(&portuguese);
    auto removed = qScopeGuard([&] { QCoreApplication::removeTranslator(&portuguese); });

    Fixture f;
    modeltest::TestSppProgress progress;
    progress.summary = QStringLiteral("40%");
    progress.key.insert(1, {{QStringLiteral("A")}, 1.0});
    f.stack->newSppVoteSession(IVoteConstants::SelfPaced, false, 1, 0, &progress);
    IVoteSession *p = f.stack->getCurrentSession();
    p->setStatus(Starting);
    p->setStatus(Running);
    p->addVote(
        modeltest::vote(QStringLiteral("R1"), QStringLiteral("A"), IVoteConstants::SelfPaced, false, false, 0, 1));
    f.timer->start();
    f.nowMs = 5000;
    f.lcd->callback();
    QCOMPARE(f.sent().value(1), l2(QStringLiteral("Concl. med. 40%")));
}

void TestLCDScreenMessage::ordering()
{
    LCDScreenMessage::SummaryFlat flat;
    LCDScreenMessage::orderVoteSummary({{"b", 2}, {"a", 2}, {"c", 1}, {"d", 5}}, flat);
    const LCDScreenMessage::SummaryFlat expected{{1, "c"}, {2, "a"}, {2, "b"}, {5, "d"}};
    QCOMPARE(flat, expected);
}

void TestLCDScreenMessage::twoRealTicks()
{
    Fixture f;
    f.timer->setClock({});
    f.poll(IVoteConstants::MultipleChoice, {"A", "B"});
    QVERIFY(!f.lcd->isActive());
    f.lcd->start();
    QVERIFY(f.lcd->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(f.usb.printed.size() >= 4, 5000);
    f.lcd->stop();
    QVERIFY(!f.lcd->isActive());
    const QStringList sent = f.sent();
    QCOMPARE(sent.at(0).left(2), QStringLiteral("1|"));
    QVERIFY(sent.at(0).endsWith(QLatin1String(" NUM      2")) || sent.at(0).endsWith(QLatin1String(" PCT      2")));
    QCOMPARE(sent.at(1).left(2), QStringLiteral("2|"));
    QCOMPARE(sent.at(2).left(2), QStringLiteral("1|"));
}

QTEST_MAIN(TestLCDScreenMessage)
#include "tst_lcdscreenmessage.moc"
