#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// What an answer tally reads of the self-paced progress window. The window
// implements it; both getters are called on vote-source threads while a
// self-paced answer is filed, so the implementation must make them safe there.
class ISppProgress
{
public:
    struct AnswerKeyEntry
    {
        QStringList answers; // accepted answer texts (exact, case-sensitive)
        double points = 0.0;
    };
    // Question number (from 1) -> its entry; may be empty.
    using AnswerKey = QMap<int, AnswerKeyEntry>;

    virtual ~ISppProgress() = default;
    virtual AnswerKey getAnswerKey() const = 0;
    // The window's summary text, "%1%".
    virtual QString getSummaryText() const = 0;
};
