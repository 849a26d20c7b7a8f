#pragma once

#include <QList>
#include <QString>

// Types of the web-voting and cloud vote sources that stand in the
// operations of every vote source (TallomirInterface). The USB source only
// names them.

// Result record of a web or cloud request, filled by the callee.
struct ErrResp
{
    bool error = false;
    int errorCode = -1; // network code, 701 time-out, 702 re-entered wait
    QString errorText;
    int appErrorCode = -1;
    QString appErrorDescription;
};

// A course as the web-voting or cloud service knows it.
class WebServerCourse
{
public:
    virtual ~WebServerCourse() = default;
    QString courseName;
    QString startTime;
    QString endTime;
    QString institutionName;
    QString zipCode;
};

// Courses of a course-list reply, in the service's order.
using CourseList = QList<WebServerCourse>;

class AsynchHttpRequest;
class TallomirGOSettings;
class VornQuestion;
