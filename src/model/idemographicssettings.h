#pragma once

#include "model/demographicsquestion.h"

#include <QList>
#include <QMap>
#include <QString>

// What the toolbar and the results chart need of a course's demographics
// settings: the selected questions, the stored values of the named settings in
// the map (a name without a stored value keeps the value passed in), the
// questions of the demographics poll in the store's order, and the stored
// answers to one question (to all of them for an empty identifier).
class IDemographicsSettings
{
public:
    virtual ~IDemographicsSettings() = default;
    virtual QList<DemographicsQuestion> getSelectedQuestions(QMap<QString, QString> &settings) = 0;
    virtual QList<DemographicsQuestion> getPollQuestions() = 0;
    virtual QList<DemographicsQuestionResponse> getVotes(const QString &questionId) = 0;
};
