#pragma once

#include "driver/votesourcetypes.h"

#include <QWidget>

#include <memory>

class CourseDetails;
class TallomirSettings;
class TallomirVornManager;
class Ui_VornPollingPage;

// The "Mobile" tab of the course settings: shows whether the course is
// enabled for cloud polling (by signing in with the stored account and
// fetching the course named by CourseId) and opens the cloud dialogs. It
// changes things at once through them; the window's Save leaves it alone.
// GUI thread; every refresh blocks on the service.
class VornPollingPage : public QWidget
{
    Q_OBJECT
public:
    VornPollingPage(TallomirSettings *settings, TallomirVornManager *manager, QWidget *parent = nullptr);
    ~VornPollingPage() override;

    void retrieveSettings();
    // The course as the service knows it; an empty record (null id) when it
    // is not enabled or anything failed.
    WebServerCourse verifyVornCourseDetails();
    void openCreateCourseDialog();

    Ui_VornPollingPage *form() const { return ui; }
    CourseDetails *courseDetails() const { return m_courseDetails; }

public slots:
    void editInstructorClicked();
    void editButtonClicked();
    void enableVornPollingClicked();
    void focusChanged(QWidget *old, QWidget *now);
    void disablePushButtonClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setLogos();

    Ui_VornPollingPage *ui;
    QWidget *m_parent;
    TallomirSettings *m_settings;       // not owned
    TallomirVornManager *m_vornManager; // not owned
    std::unique_ptr<WebServerCourse> m_course;
    CourseDetails *m_courseDetails = nullptr;
};
