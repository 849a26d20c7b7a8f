/*
 * Implements the settings interface on public fields that a test fills in, and notes which votes
 * were asked for and how often the selected questions were fetched.
 */
#pragma once

#include "model/idemographicssettings.h"

// Demographics settings with fixed questions, stored values and answers.
class FakeDemographics : public IDemographicsSettings
{
public:
    QList<DemographicsQuestion> questions;
    QMap<QString, QString> stored;
    QList<DemographicsQuestionResponse> responses;
    QStringList votesAskedFor;
    int calls = 0;
    bool storesVotes = true;

    QList<DemographicsQuestion> getSelectedQuestions(QMap<QString, QString> &settings) override
    {
        ++calls;
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            // Only keys the caller already put in the map get a stored value; other stored keys
            // are left out.
            if (settings.contains(it.key()))
                settings[it.key()] = it.value();
        }
        return questions;
    }

    QList<DemographicsQuestion> getPollQuestions() override { return questions; }
    bool canStoreVotes() const override { return storesVotes; }

    QList<DemographicsQuestionResponse> getVotes(const QString &questionId) override
    {
        votesAskedFor << questionId;
        QList<DemographicsQuestionResponse> answers;
        for (const DemographicsQuestionResponse &r : responses) {
            // An empty question ID matches all responses; an unknown one gives an empty list.
            if (questionId.isEmpty() || r.questionId == questionId)
                answers << r;
        }
        return answers;
    }
};
