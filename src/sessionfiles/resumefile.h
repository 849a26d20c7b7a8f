#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>

class clsSession;

// What resuming takes from a stored session file: the questions by row and
// the last vote of each remote on them, as clsSession reads them.
struct ResumeFile
{
    struct Vote
    {
        QString answer;         // ans
        QString firstAnswer;    // fans
        bool scored = false;    // scr not blank
        float time = 0.0f;      // fanst
        int attempts = 0;       // att
        float firstTime = 0.0f; // tm

        bool operator==(const Vote &other) const;
    };
    // The texts of one question row, trimmed.
    struct Row
    {
        QString type; // qType
        QString correctAnswer;
        QString startTime;
        QString stopTime;
        QString anonymous;         // isap
        QString precision;         // sig
        QString uuid;              // quuid
        QMap<QString, Vote> votes; // by normalized remote ID

        bool operator==(const Row &other) const;
    };

    bool selfPaced = false;
    // Normalized remote ID -> loaned-to text, filled in clsSession's order.
    QHash<QString, QString> loans;
    QVector<Row> rows;

    bool operator==(const ResumeFile &other) const;

    // Reads the file's bytes without building a document. False when the file
    // is not of a plain form (elements, attributes, comments) read here as the
    // DOM reads it, or not well-formed: the caller then reads it through
    // clsSession.
    static bool read(const QByteArray &bytes, ResumeFile &file);
    // The same from a session read through the DOM; rows stay empty for a
    // self-paced session.
    static ResumeFile fromSession(clsSession &session);
};
