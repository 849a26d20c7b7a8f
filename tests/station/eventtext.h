/*
 * Turns an event record into one short, colon-separated string, and hex text into bytes, so that a
 * test table can state its input and expected events as plain literals. Each event type gets its
 * own prefix; a type without a case appears by its number.
 */
#pragma once

// Event records as short texts, so that tables can state expectations.

#include "station/tallomireventdata.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tallomir::test {

inline QString eventText(const TallomirEventData &e)
{
    // Takes exactly four bytes, without a terminator, and gives eight upper-case digits such as
    // AABBCCDD.
    auto id = [](const uint8_t *b) {
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(b), 4).toHex().toUpper());
    };
    switch (e.type) {
    case TALLOMIR_EVENT_LINK_LOST:
        return QStringLiteral("lost");
    case TALLOMIR_EVENT_REPORT_LOSS:
        // The new sequence comes first: a jump from 5 to 7 reads rloss:7:5.
        return QStringLiteral("rloss:%1:%2").arg(e.body.loss.newSeq).arg(e.body.loss.prevSeq);
    case TALLOMIR_EVENT_VOTE_LOSS:
        return QStringLiteral("vloss:%1:%2").arg(e.body.loss.newSeq).arg(e.body.loss.prevSeq);
    case TALLOMIR_EVENT_SCAN_RESULT:
        return QStringLiteral("scan:%1").arg(e.body.scan.free);
    case TALLOMIR_EVENT_BAD_INPUT:
        return QStringLiteral("bad:%1:%2").arg(e.body.bad.reason).arg(e.body.bad.count);
    case TALLOMIR_EVENT_INSTRUCTOR_KEY:
        return QStringLiteral("ikey:%1:%2").arg(id(e.body.key.id)).arg(e.body.key.code);
    case TALLOMIR_EVENT_ANSWER_KEY:
        return QStringLiteral("key:%1:%2").arg(id(e.body.key.id)).arg(e.body.key.code);
    case TALLOMIR_EVENT_TEXT_VOTE:
        // Both strings are filled in by one arg() call, so a percent sign in the vote text is not
        // taken for another placeholder.
        return QStringLiteral("text:%1:%2").arg(id(e.body.vote.id), QString::fromLatin1(e.body.vote.text));
    case TALLOMIR_EVENT_QUIZ_ANSWER:
        return QStringLiteral("quiz:%1:%2:%3:%4")
            .arg(id(e.body.quiz.id))
            .arg(e.body.quiz.quiz)
            .arg(e.body.quiz.question)
            .arg(QString::fromLatin1(e.body.quiz.text));
    default:
        return QStringLiteral("type%1").arg(e.type);
    }
}

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

} // namespace tallomir::test
