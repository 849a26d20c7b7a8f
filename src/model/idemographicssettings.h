#pragma once

#include "model/demographicsquestion.h"

#include <QList>
#include <QMap>
#include <QString>

// What the toolbar needs of a course's demographics settings: the selected
// questions, and the stored values of the named settings in the map (a
// name without a stored value keeps the value passed in).
class IDemographicsSettings
{
public:
    virtual ~IDemographicsSettings() = default;
    virtual QList<DemographicsQuestion> getSelectedQuestions(QMap<QString, QString> &settings) = 0;
};
