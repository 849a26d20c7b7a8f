#include "sessionfiles/resumesessionparser.h"

#include "core/besideevents.h"
#include "core/steppedwork.h"
#include "core/tmq7logging.h"
#include "model/ivotesessionstack.h"
#include "sessionfiles/clssession.h"
#include "sessionfiles/resumefile.h"
#include "sessionfiles/sessionstorequeue.h"
#include "sessionfiles/votesessionstackprocess.h"
#include "settings/tallomirsettings.h"

#include <QDir>
#include <QFile>
#include <algorithm>

ResumeSessionParser::ResumeSessionParser(TallomirSettings *settings, VoteSessionStackProcess *process,
                                         IVoteSessionStack *stack, QObject *parent)
    : QObject(parent),
      stepSliceMs(tallomir::kStepSliceMs),
      processor(process),
      stack(stack),
      sessionFolder(QStringLiteral("SessionData")),
      settings(settings)
{}

QString ResumeSessionParser::normalizedRemoteId(const QString &storedId)
{
    const int length = storedId.size();
    const QString id = storedId.simplified();
    if (length >= 36)
        return id.right(36);
    if (length >= 12)
        return id.right(12);
    return id.right(8);
}

bool ResumeSessionParser::checkForResumeFromXML(const QString &courseFolder, QMap<QString, QString> &loans, int &reason)
{
    const QString folder = courseFolder + QLatin1Char('/') + sessionFolder + QLatin1Char('/');
    SessionStoreQueue::waitForAllStores();
    QDir dir(folder);
    QStringList names = dir.entryList({QStringLiteral("L[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9].xml")},
                                      QDir::Files, QDir::Name | QDir::IgnoreCase);
    TMQ7_DEBUG() << "ResumeSessionParser: candidate session files" << names.size();
    if (names.isEmpty()) {
        reason = NoSessionFile;
        return false;
    }
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    const QString name = names.last();
    const QString path = folder + name;
    ResumeFile stored;
    {
        // A long session's file is read and parsed on a thread of its own,
        // while the windows stay live; plain bytes and texts only.
        bool opened = false;
        bool read = false;
        bool parsed = false;
        tallomir::runBesideEvents(
            [&] {
                QFile file(path);
                opened = file.open(QIODevice::ReadOnly);
                if (!opened)
                    return;
                const QByteArray bytes = file.readAll();
                read = file.error() == QFileDevice::NoError;
                file.close();
                parsed = read && ResumeFile::read(bytes, stored);
            },
            tallomir::UserInput::Held);
        if (!opened) {
            TMQ7_DEBUG() << "ResumeSessionParser: cannot open" << path;
            reason = NoSessionFile;
            return false;
        }
        TMQ7_DEBUG() << "ResumeSessionParser: opened" << path;
        lastReadCount = 1;
        lastParseCount = read ? 1 : 0;
        if (!parsed) {
            // Read as the DOM reads it, with its messages for a damaged file.
            clsSession session(0, path, courseFolder, name, nullptr);
            session.holdDocument(true); // one read and one parse for every question
            lastReadCount += session.readCount();
            lastParseCount += session.parseCount();
            if (session.loadFailed()) {
                // What can be read of it must never be replaced by a new store.
                writeErrorLog(QtWarningMsg,
                              QStringLiteral("ResumeSessionParser: %1 cannot be read; not resumed").arg(path));
                unreadablePath = path;
                if (settings)
                    settings->renewSessionName(); // the next free name, never the unreadable file's
                reason = UnreadableSessionFile;
                return false;
            }
            stored = ResumeFile::fromSession(session);
        }
    }
    if (stored.selfPaced) {
        reason = SelfPacedSession;
        return false;
    }
    if (settings)
        settings->setSessionName(path.right(15).left(11));

    // A long session is loaded and its polls rebuilt a slice at a time, so
    // the windows stay live; the user's input waits until it is done, so no
    // command changes the stack in between.
    loadLoans(stored, loans);
    const int rows = stored.rows.size();
    int row = 0;
    bool rebuilding = false;
    QMap<QString, int> rawCounts;
    tallomir::runInSteps(
        [&] {
            if (row < rows) {
                ++row;
                loadQuestion(stored, row);
                return false;
            }
            if (!rebuilding) {
                const int questions = processor->qsession.size();
                for (int q = 1; q <= questions; ++q) {
                    if (processor->asession.value(VoteSessionID(q)).isEmpty())
                        processor->asession.insert(VoteSessionID(q), QMap<QString, StudentResponse>());
                }
                // Recreating a multiple-choice poll seeds the letters of the raw
                // tally with 0, which would drop the counts just loaded.
                rawCounts = stack->rawAnswerCount;
                processor->beginUpdateStack();
                rebuilding = true;
                return false;
            }
            return processor->updateStackStep();
        },
        tallomir::UserInput::Held, stepSliceMs);
    for (auto it = rawCounts.cbegin(); it != rawCounts.cend(); ++it)
        stack->rawAnswerCount.insert(it.key(), it.value());
    reason = Resumed;
    return true;
}

bool ResumeSessionParser::parseAllParamsPerQ(const ResumeFile &stored, QMap<QString, QString> &loans)
{
    loadLoans(stored, loans);
    const int count = stored.rows.size();
    for (int q = 1; q <= count; ++q)
        loadQuestion(stored, q);
    return true;
}

void ResumeSessionParser::loadLoans(const ResumeFile &stored, QMap<QString, QString> &loans)
{
    // Loans are keyed as the votes are, so web and cloud IDs keep their length.
    for (auto it = stored.loans.cbegin(); it != stored.loans.cend(); ++it)
        loans.insert(normalizedRemoteId(it.key()), it.value());
}

void ResumeSessionParser::loadQuestion(const ResumeFile &stored, int q)
{
    const ResumeFile::Row &row = stored.rows.at(q - 1);
    Question question;
    question.voteMode = row.type.isEmpty() ? QStringLiteral("MC") : row.type;
    question.correctAnswer = row.correctAnswer;
    question.stopTime = row.stopTime;
    question.startTime = row.startTime;
    question.anonymous = row.anonymous == QLatin1String("Y");
    bool ok = false;
    const uint precision = row.precision.toUInt(&ok, 10);
    question.precision = ok ? int(precision) : 0;
    question.uuid = QUuid(row.uuid);
    question.questionNumber = quint32(q);
    question.isDemographics = false;
    processor->qsession.insert(VoteSessionID(q), question);
    TMQ7_DEBUG() << "ResumeSessionParser: question" << q << "started" << question.startTime;

    if (row.votes.isEmpty())
        return;
    const QString placeholder = question.voteMode.compare(QLatin1String("NU"), Qt::CaseInsensitive) == 0
                                    ? QStringLiteral("0")
                                    : QStringLiteral("A");
    AnswerCounts local;
    QMap<QString, StudentResponse> &responses = processor->asession[VoteSessionID(q)];
    for (auto vote = row.votes.cbegin(); vote != row.votes.cend(); ++vote) {
        const ResumeFile::Vote &fields = vote.value();
        const QString remote = normalizedRemoteId(vote.key());
        const QString &answer = fields.answer;
        ++local[answer];
        if (fields.scored)
            stack->countedAnswerCount[answer];
        ++stack->rawAnswerCount[answer];
        int &perRemote = stack->remoteVoteCount[remote];
        if (answer.isEmpty())
            continue;
        ++perRemote;

        StudentResponse response;
        response.clickerID = remote;
        response.answer = question.anonymous ? placeholder : answer;
        // Carries the stored answer, so the rewritten file scores the
        // vote as the stored one did.
        response.countedAnswer = answer;
        response.time = fields.time;
        response.numAtt = fields.attempts;
        response.answer1 = question.anonymous ? placeholder : fields.firstAnswer;
        response.time1 = fields.firstTime;
        responses.insert(remote, response);
        TMQ7_DEBUG() << "ResumeSessionParser: vote" << response.clickerID << response.answer << response.answer1
                     << response.time << response.time1 << response.numAtt;
    }
    // The counts once per question, not a copy of them per vote.
    AnswerCounts &summary = processor->summarysession[VoteSessionID(q)];
    for (auto count = local.cbegin(); count != local.cend(); ++count)
        summary.insert(count.key(), count.value());
    processor->cleansession[VoteSessionID(q)] = summary;
}
