#pragma once

#include "driver/votesourcetypes.h"

#include <QWidget>

class QLabel;
class Ui_CourseDetails;

// Read-only view of the cloud course of the current course. The page that
// makes it owns the record it fills. GUI thread.
class CourseDetails : public QWidget
{
    Q_OBJECT
public:
    CourseDetails(WebServerCourse *course, QWidget *parent = nullptr);
    ~CourseDetails() override;

    // Shows the course; meeting times are packed into the first rows.
    // Always true.
    bool setCourseDetails(const WebServerCourse &course);
    // Row 0 to 6: the caption or value label of that meeting-time row.
    QLabel *getMeetingTimeLabel(int row, bool caption);

    Ui_CourseDetails *form() const { return ui; }

private:
    Ui_CourseDetails *ui;
    WebServerCourse *m_course; // not owned
};
