#pragma once

#include <QDir>
#include <QObject>
#include <QString>

class QApplication;

// The folder tree in which the program keeps its courses: Classes/ for the
// courses, Resources/ for shared files and Resources/DeletedCourses/ as the
// trash for deleted courses. Built once at start-up.
class CourseModel : public QObject
{
    Q_OBJECT
public:
    // Builds the tree; when it cannot be made, shows the disk-write message
    // and ends the program with -1.
    explicit CourseModel(QApplication *application);
    ~CourseModel() override;

    bool createFolderStructure();
    // Moves Classes/<courseFolderName> into the trash under the first free
    // name (name, name_1, name_2 ...); trashName receives that name.
    // Refuses only a name that would leave Classes (empty, ".", "..", or one with "/").
    bool eliminate(const QString &courseFolderName, QString &trashName);
    static bool staysInClasses(const QString &courseFolderName);
    // Removes what interrupted writes and course creations left in Classes.
    void removeLeftOvers();

    QDir getClassesDir() const { return m_coursesDir; }
    QString getTrashPath() const { return m_trashDir.absolutePath(); }
    QString getWorkingPath() const { return m_workingDir.absolutePath(); }

    // Work that reads the current course across events (a gradebook's report
    // run) holds it for the life of a Hold; a switch to another course asked
    // for meanwhile waits until the last holder lets go. GUI thread only.
    class Hold
    {
    public:
        explicit Hold(CourseModel *model) : model(model)
        {
            if (model)
                model->holdCourse();
        }
        ~Hold()
        {
            if (model)
                model->releaseCourse();
        }
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        CourseModel *model;
    };
    bool isCourseHeld() const { return m_courseHolds > 0; }

    // The one who keeps a change of the current course asked for during a
    // hold (the main window) marks it, and settles it once it has run after
    // the release: replaced when the current course is another one now.
    // Holders that would rebuild over the current course wait for that.
    void markChangeWaiting() { m_changeWaiting = true; }
    bool isChangeWaiting() const { return m_changeWaiting; }
    void settleChange(bool replaced);

signals:
    // The last hold let go.
    void courseReleased();
    // A change that waited for the release has run.
    void changeSettled(bool replaced);

private:
    void holdCourse() { ++m_courseHolds; }
    void releaseCourse();

    void copyShippedFile(const QString &resource, const QString &target) const;

    QApplication *m_application;
    const QString m_coursesFolderName;
    const QString m_trashFolderName;
    const QString m_imagesFolderName;
    const QString m_sessionFolderName;
    QDir m_workingDir;
    QDir m_coursesDir;
    QDir m_trashDir;
    int m_courseHolds = 0;
    bool m_changeWaiting = false;
};
