/*
 * Shows one cloud course as labels and copies it into a record that belongs to the page.
 * setCourseDetails() stores the course first and then fills the labels from the stored copy.
 * Optional texts hide their row when blank, and the seven meeting rows are emptied and refilled
 * from the top, so the view can be reused for another course.
 */
#include "gui/cloud/coursedetails.h"

#include "ui_coursedetails.h"

#include <QDateTime>

namespace {

// The moment is shown in this computer's time zone, so the day can differ between computers: 0 ms
// is January 1, 1970 in UTC but still December 31, 1969 in New York.
QString localText(qint64 ms, const QString &format)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).toString(format);
}

// Blank texts hide the row; otherwise the text shows as stored.
void showOptional(QLabel *caption, QLabel *value, const QString &text)
{
    // Spaces alone count as blank, and the caption goes with its value so that no lone caption
    // remains.
    const bool blank = text.trimmed().isEmpty();
    caption->setVisible(!blank);
    value->setVisible(!blank);
    value->setText(blank ? QString() : text);
}

} // namespace

CourseDetails::CourseDetails(WebServerCourse *course, QWidget *parent)
    : QWidget(parent), ui(new Ui_CourseDetails), m_course(course)
{
    ui->setupUi(this);
    // The values are the service's texts: never markup.
    for (QLabel *value : {ui->lblInstitution, ui->lblCourseName, ui->lblCourseDiscipline, ui->lblCourseID, ui->lblTerm,
                          ui->lblStartDate, ui->lblEndDate})
        value->setTextFormat(Qt::PlainText);
    for (int row = 0; row < 7; ++row)
        getMeetingTimeLabel(row, false)->setTextFormat(Qt::PlainText);
}

CourseDetails::~CourseDetails()
{
    delete ui;
}

QLabel *CourseDetails::getMeetingTimeLabel(int row, bool caption)
{
    QLabel *const captions[7] = {ui->lblForDay1, ui->lblForDay2, ui->lblForDay3, ui->lblForDay4,
                                 ui->lblForDay5, ui->lblForDay6, ui->lblForDay7};
    QLabel *const values[7] = {ui->lblDay1, ui->lblDay2, ui->lblDay3, ui->lblDay4,
                               ui->lblDay5, ui->lblDay6, ui->lblDay7};
    // Callers use the result without a null check, so they must keep row within 0 to 6.
    if (row < 0 || row > 6)
        return nullptr;
    return caption ? captions[row] : values[row];
}

bool CourseDetails::setCourseDetails(const WebServerCourse &course)
{
    *m_course = course;
    const WebServerCourse &c = *m_course;
    showOptional(ui->lblForCourseId, ui->lblCourseID, c.courseId);
    ui->lblCourseName->setWordWrap(true);
    ui->lblCourseName->setText(c.courseName.trimmed());
    ui->lblCourseDiscipline->setWordWrap(true);
    ui->lblCourseDiscipline->setText(c.discipline);
    ui->lblInstitution->setText(c.institutionName);
    showOptional(ui->lblForTerm, ui->lblTerm, c.term);
    const QString dateFormat = QStringLiteral("MMMM d, yyyy");
    ui->lblStartDate->setText(localText(c.startDate, dateFormat));
    ui->lblEndDate->setText(localText(c.endDate, dateFormat));

    // A course with fewer meetings than the one shown before would otherwise leave old times in
    // the lower rows.
    for (int row = 0; row < 7; ++row) {
        getMeetingTimeLabel(row, true)->clear();
        getMeetingTimeLabel(row, false)->clear();
    }
    int row = 0;
    for (qint64 ms : c.meetingTimes) {
        // A zero entry is skipped without using up a row: 0, A, 0, B puts A in row 0 and B in row
        // 1. The caption is set with the first time found, so a course without times shows none.
        if (ms == 0)
            continue;
        if (row == 0)
            ui->lblForDay1->setText(tr("Meeting Times:"));
        getMeetingTimeLabel(row, false)->setText(localText(ms, QStringLiteral("ddd h:mm AP")));
        ++row;
    }
    return true;
}
