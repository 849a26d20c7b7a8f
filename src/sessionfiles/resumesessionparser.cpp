#include "sessionfiles/resumesessionparser.h"

#include "core/tmq7logging.h"
#include "model/ivotesessionstack.h"
#include "sessionfiles/clssession.h"
#include "sessionfiles/votesessionstackprocess.h"
#include "settings/tallomirsettings.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {

float toFloat(const QString &text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok ? value : 0.0f;
}

} // namespace

ResumeSessionParser::ResumeSessionParser(TallomirSettings *settings, VoteSessionStackProcess *process,
                                         IVoteSessionStack *stack, QObject *parent)
    : QObject(parent),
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
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            TMQ7_DEBUG() << "ResumeSessionParser: cannot open" << path;
            reason = NoSessionFile;
            return false;
        }
    }
    TMQ7_DEBUG() << "ResumeSessionParser: opened" << path;

    clsSession session(0, path, courseFolder, name, nullptr);
    session.holdDocument(true); // one read and one parse for every question
    const bool selfPaced = session.isSppSession();
    lastReadCount = session.readCount();
    lastParseCount = session.parseCount();
    if (session.loadFailed()) {
        // What can be read of it must never be replaced by a new store.
        writeErrorLog(QtWarningMsg, QStringLiteral("ResumeSessionParser: %1 cannot be read; not resumed").arg(path));
        unreadablePath = path;
        if (settings)
            settings->renewSessionName(); // the next free name, never the unreadable file's
        reason = UnreadableSessionFile;
        return false;
    }
    if (selfPaced) {
        reason = SelfPacedSession;
        return false;
    }
    if (settings)
        settings->setSessionName(path.right(15).left(11));

    parseAllParamsPerQ(session, loans);
    lastReadCount = session.readCount();
    lastParseCount = session.parseCount();

    const int questions = processor->qsession.size();
    for (int q = 1; q <= questions; ++q) {
        if (processor->asession.value(VoteSessionID(q)).isEmpty())
            processor->asession.insert(VoteSessionID(q), QMap<QString, StudentResponse>());
    }
    // Recreating a multiple-choice poll seeds the letters of the raw tally
    // with 0, which would drop the counts just loaded.
    const QMap<QString, int> rawCounts = stack->rawAnswerCount;
    processor->updateStack();
    for (auto it = rawCounts.cbegin(); it != rawCounts.cend(); ++it)
        stack->rawAnswerCount.insert(it.key(), it.value());
    reason = Resumed;
    return true;
}

bool ResumeSessionParser::parseAllParamsPerQ(clsSession &session, QMap<QString, QString> &loans)
{
    // Loans are keyed as the votes are, so web and cloud IDs keep their length.
    const QHash<QString, QString> loaned = session.getLoanedClickers();
    for (auto it = loaned.cbegin(); it != loaned.cend(); ++it)
        loans.insert(normalizedRemoteId(it.key()), it.value());

    session.loadQuestions();
    const int count = session.questionTable().size();
    const clsSession::VoteTable &votes = session.voteTable();
    for (int q = 1; q <= count; ++q) {
        QStringList properties;
        QStringList correctAnswers;
        session.getQuestionProperties(q, properties, correctAnswers);

        Question question;
        question.voteMode = properties.value(10).isEmpty() ? QStringLiteral("MC") : properties.value(10);
        question.correctAnswer = correctAnswers.join(QLatin1Char('|'));
        question.stopTime = properties.value(5);
        question.startTime = properties.value(6);
        question.anonymous = properties.value(8) == QLatin1String("Y");
        bool ok = false;
        const uint precision = properties.value(7).toUInt(&ok, 10);
        question.precision = ok ? int(precision) : 0;
        question.uuid = QUuid(properties.value(11));
        question.questionNumber = quint32(q);
        question.isDemographics = false;
        processor->qsession.insert(VoteSessionID(q), question);
        TMQ7_DEBUG() << "ResumeSessionParser: question" << q << "started" << question.startTime;

        const auto table = votes.constFind(session.getQuestionKey(q));
        if (table == votes.cend())
            continue;
        const QString placeholder = question.voteMode.compare(QLatin1String("NU"), Qt::CaseInsensitive) == 0
                                        ? QStringLiteral("0")
                                        : QStringLiteral("A");
        AnswerCounts local;
        for (auto vote = table->cbegin(); vote != table->cend(); ++vote) {
            // Fields: ans, fans, id, scr, fanst, att, tm, lto, tscr.
            const QStringList &fields = vote.value();
            const QString remote = normalizedRemoteId(vote.key());
            const QString answer = fields.value(0);
            ++local[answer];
            if (fields.value(3).isEmpty())
                stack->rawAnswerCount[answer];
            else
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
            response.time = toFloat(fields.value(4));
            bool attOk = false;
            const int attempts = fields.value(5).toInt(&attOk, 10);
            response.numAtt = attOk ? attempts : 0;
            response.answer1 = question.anonymous ? placeholder : fields.value(1);
            response.time1 = toFloat(fields.value(6));
            processor->asession[VoteSessionID(q)].insert(remote, response);
            TMQ7_DEBUG() << "ResumeSessionParser: vote" << response.clickerID << response.answer << response.answer1
                         << response.time << response.time1 << response.numAtt;
        }
        // The counts once per question, not a copy of them per vote.
        if (table->isEmpty())
            continue;
        AnswerCounts &summary = processor->summarysession[VoteSessionID(q)];
        for (auto count = local.cbegin(); count != local.cend(); ++count)
            summary.insert(count.key(), count.value());
        processor->cleansession[VoteSessionID(q)] = summary;
    }
    return true;
}
