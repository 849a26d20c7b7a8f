#pragma once

#include <QMetaType>
#include <QString>

// One demographic question of a course: identifier, title, description and
// the captions of the choices A to E. A default-built one is all empty.
struct DemographicsQuestion
{
    QString identifier;
    QString title;
    QString description;
    QString captionA;
    QString captionB;
    QString captionC;
    QString captionD;
    QString captionE;
};

// Passed by value through queued and delayed calls of the chart and the states.
Q_DECLARE_METATYPE(DemographicsQuestion)

// One stored answer to a demographic question, as the course's store keeps it
// (the remote ID in plain form, without "#").
struct DemographicsQuestionResponse
{
    QString questionId;
    QString title;
    QString description;
    QString remoteId;
    QString firstVote;
    QString vote;
    QString totalAttempts;
    QString totalScore;
    QString scoreForVote;
    QString timeTaken;
    QString firstResponseTime;
    QString captionA;
    QString captionB;
    QString captionC;
    QString captionD;
    QString captionE;
};
