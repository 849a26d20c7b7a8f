// A stopped poll's store goes to the store thread: the next reader of the
// session file sees the poll, and a close right after the store loses none.
#include "control/states/statepollingstopped.h"
#include "sessionfiles/clssession.h"
#include "sessionfiles/storingfixture.h"

#include <QFile>
#include <QtTest>

using storingtest::Session;

namespace {

// Runs one poll of many remotes (its store is written well after the GUI
// thread has handed it over), then leaves it the way closing the toolbar does.
void stopAndStore(Session &s, StatePollingStopped &state)
{
    QList<Session::Vote> votes;
    for (int r = 0; r < 300; ++r)
        votes << Session::Vote{QStringLiteral("%1").arg(0x20000000 + r * 7919, 8, 16, QLatin1Char('0')).toUpper(),
                               QString(QLatin1Char('A' + r % 5)), 100.0 + r};
    s.runPoll(IVoteConstants::MultipleChoice, false, votes, {"B"});
    state.pollStarted();
    state.closeOpenPoll(false);
}

int storedQuestions(const Session &s)
{
    clsSession session(1, s.file(".xml"), s.course, Session::sessionName() + QStringLiteral(".xml"));
    return session.loadFailed() ? -1 : session.getActiveQuestionCount();
}

} // namespace

class TestStatePollingStopped : public QObject
{
    Q_OBJECT

private slots:
    void nextReaderSeesTheStoredPoll()
    {
        Session s;
        StatePollingStopped state(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, s.process.get(), nullptr,
                                  nullptr);
        for (int polls = 1; polls <= 3; ++polls) {
            stopAndStore(s, state);
            QCOMPARE(storedQuestions(s), polls);
        }
    }

    void closeRightAfterTheStoreLeavesTheFileComplete()
    {
        Session s;
        StatePollingStopped state(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, s.process.get(), nullptr,
                                  nullptr);
        for (int polls = 1; polls <= 3; ++polls)
            stopAndStore(s, state);
        // The program's close: the exporter and its store thread go at once.
        s.exporter.reset();
        QFile xml(s.file(".xml"));
        QFile copy(s.file(".xraw"));
        QVERIFY(xml.open(QIODevice::ReadOnly));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        const QByteArray bytes = xml.readAll();
        QCOMPARE(copy.readAll(), bytes);
        QVERIFY(bytes.trimmed().endsWith("</ssn>"));
        QCOMPARE(storedQuestions(s), 3);
    }
};

QTEST_GUILESS_MAIN(TestStatePollingStopped)
#include "tst_statepollingstopped.moc"
