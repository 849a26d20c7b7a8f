#pragma once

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
