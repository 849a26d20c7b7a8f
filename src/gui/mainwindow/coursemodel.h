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
    // run) holds it; a switch to another course asked for meanwhile waits
    // until the last holder lets go. GUI thread only.
    void holdCourse() { ++m_courseHolds; }
    void releaseCourse();
    bool isCourseHeld() const { return m_courseHolds > 0; }

signals:
    // The last hold let go.
    void courseReleased();

private:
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
};
