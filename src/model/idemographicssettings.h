#pragma once

#include "model/demographicsquestion.h"

#include <QList>
#include <QMap>
#include <QString>

namespace tallomir::demographics {
// The course's demographics settings, with the values the toolbar and the
// settings page start from.
inline const QString kEnableAutoAdvance = QStringLiteral("EnableAutoAdvance");
inline const QString kAutoAdvanceTimer = QStringLiteral("AutoAdvanceTimer");
inline const QString kDoNotAskMeForDelete = QStringLiteral("DoNotAskMeForDelete");
inline const QString kEnableAutoAdvanceDefault = QStringLiteral("FALSE");
inline const QString kAutoAdvanceTimerDefault = QStringLiteral("00:30");
inline const QString kDoNotAskMeForDeleteDefault = QStringLiteral("FALSE");
} // namespace tallomir::demographics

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
    // False when answers cannot be stored (no working cipher for remote IDs):
    // the toolbar then offers no demographic questions.
    virtual bool canStoreVotes() const = 0;
};
