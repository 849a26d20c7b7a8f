/*
 * Sets up the course folder tree at start-up, moves deleted courses into a trash folder and counts
 * the holds that postpone a change of the current course. The constructor registers the built-in
 * resources, then makes the folders and copies the shipped files out of those resources, then
 * clears leftovers. A folder that cannot be made ends the program, while a shipped file that
 * cannot be copied is just logged. Deleting is a rename within the tree, so the course's files are
 * kept.
 */
#include "gui/mainwindow/coursemodel.h"

#include "core/fatalexit.h"
#include "core/leftovers.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "gui/dialogs/diskwriteerrormessage.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

// Has to run before copyShippedFile() opens a ":/" path. It is a free function at global scope
// because Q_INIT_RESOURCE does not work inside a namespace.
static void initDeploymentResources()
{
    Q_INIT_RESOURCE(deployment);
}

CourseModel::CourseModel(QApplication *application)
    : m_application(application),
      m_coursesFolderName(QStringLiteral("Classes")),
      m_trashFolderName(QStringLiteral("DeletedCourses")),
      m_imagesFolderName(QStringLiteral("Images")),
      m_sessionFolderName(QStringLiteral("SessionData"))
      // Absolute from the start, so a later change of the current folder moves nothing.
      ,
      m_workingDir(QDir::currentPath()),
      m_coursesDir(QDir::currentPath() + QLatin1Char('/') + m_coursesFolderName),
      m_trashDir(QDir::currentPath() + QStringLiteral("/Resources/") + m_trashFolderName)
{
    initDeploymentResources();
    if (!createFolderStructure()) {
        showDiskWriteErrorMessage(nullptr, tr("Error writing to disk"), tr("Unable to create course sub-folders."),
                                  m_workingDir.absolutePath());
        qCDebug(tmq7Category) << Q_FUNC_INFO << "folder structure could not be created";
        writeErrorLog(QtFatalMsg, QStringLiteral("CourseModel::CourseModel(): Ops: An error occurred in creating "
                                                 "classes and trash folder. Exiting application!"));
        tallomir::fatalExit(-1);
    }
    removeLeftOvers();
}

CourseModel::~CourseModel() = default;

void CourseModel::releaseCourse()
{
    // The signal marks the step from one hold to none: with two holds, the first release leaves 1
    // and stays silent, the second emits. A release without a hold does nothing, so the count
    // cannot go below zero.
    if (m_courseHolds > 0 && --m_courseHolds == 0)
        emit courseReleased();
}

void CourseModel::settleChange(bool replaced)
{
    // Cleared before the signal, so that a directly connected slot already reads isChangeWaiting()
    // as false and a change it marks anew is not wiped afterwards.
    m_changeWaiting = false;
    emit changeSettled(replaced);
}

void CourseModel::removeLeftOvers()
{
    // A program killed in the middle of a write or of a course creation leaves
    // these behind; nothing else in the course folders is touched.
    tallomir::removeCourseCreationLeftovers(m_coursesDir.absolutePath());
    // Without QDir::Hidden the list skips hidden folders, so this loop visits the visible course
    // folders, each with its session folder.
    const QStringList courses = m_coursesDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &course : courses) {
        const QString path = m_coursesDir.absoluteFilePath(course);
        tallomir::removeAtomicWriteLeftovers(path);
        tallomir::removeAtomicWriteLeftovers(path + QLatin1Char('/') + m_sessionFolderName);
    }
}

bool CourseModel::createFolderStructure()
{
    qCDebug(tmq7Category) << Q_FUNC_INFO << "entered";
    const QString w = m_workingDir.absolutePath();

    m_coursesDir = QDir(w + QLatin1Char('/') + m_coursesFolderName);
    // The existence test comes first because QDir::mkdir() also returns false for a folder that is
    // already there, which is the normal case from the second start on.
    if (!m_coursesDir.exists() && !m_workingDir.mkdir(m_coursesFolderName)) {
        writeErrorLog(QtFatalMsg,
                      QStringLiteral("CourseModel::createFolderStructure(): Ops: Error creating directory %1")
                          .arg(m_coursesFolderName));
        return false;
    }

    QDir resources(w + QStringLiteral("/Resources"));
    if (!resources.exists() && !m_workingDir.mkdir(QStringLiteral("Resources"))) {
        writeErrorLog(QtFatalMsg,
                      QStringLiteral("CourseModel::createFolderStructure(): Ops: failed to create Resource folder"));
        return false;
    }

    copyShippedFile(QStringLiteral(":/LMS/Config/resources/Deployment/LMSFiles/Config.xml"),
                    resources.absoluteFilePath(QStringLiteral("Config.xml")));
    copyShippedFile(QStringLiteral(":/resources/Deployment/SqlFiles/seedDemographics.sqlite"),
                    resources.absoluteFilePath(QStringLiteral("seedDemographics.sqlite")));
    copyShippedFile(QStringLiteral(":/resources/Deployment/CommonFiles/QuickStartGuide.pdf"),
                    w + QStringLiteral("/QuickStartGuide.pdf"));
    copyShippedFile(QStringLiteral(":/resources/Deployment/CommonFiles/UserGuide.pdf"),
                    w + QStringLiteral("/UserGuide.pdf"));

    // The trash lies inside Resources, and mkdir() makes a single level, so Resources has to exist
    // by now.
    m_trashDir = QDir(resources.absolutePath() + QLatin1Char('/') + m_trashFolderName);
    if (!m_trashDir.exists() && !resources.mkdir(m_trashFolderName)) {
        writeErrorLog(QtFatalMsg,
                      QStringLiteral("CourseModel::createFolderStructure(): Ops: failed to create trash folder %1")
                          .arg(m_trashFolderName));
        return false;
    }

    // Moves m_workingDir itself into Classes, so getWorkingPath() returns that folder from here
    // on. Everything that needs the start folder has to be done above.
    m_workingDir.cd(m_coursesFolderName);
    qCDebug(tmq7Category) << Q_FUNC_INFO << "done";
    return true;
}

void CourseModel::copyShippedFile(const QString &resource, const QString &target) const
{
    // Any existing target is kept, even one that differs from the shipped file; a target that was
    // deleted is copied again at the next start.
    if (QFileInfo::exists(target))
        return; // a user's edited copy survives
    QFile source(resource);
    if (!source.open(QIODevice::ReadOnly)) {
        qCDebug(tmq7Category) << Q_FUNC_INFO << "cannot open" << resource;
        return;
    }
    const QByteArray bytes = source.readAll();
    if (!tallomir::writeFileAtomically(target, bytes))
        qCDebug(tmq7Category) << Q_FUNC_INFO << "cannot write" << target;
}

bool CourseModel::staysInClasses(const QString &courseFolderName)
{
    // Looks at the text alone, not at the disk: "Bio 1" passes, while "a/b" and ".." fail because
    // joined to the Classes path they would name something else.
    return !courseFolderName.isEmpty() && !courseFolderName.contains(QLatin1Char('/')) &&
           courseFolderName != QLatin1String(".") && courseFolderName != QLatin1String("..");
}

bool CourseModel::eliminate(const QString &courseFolderName, QString &trashName)
{
    qCDebug(tmq7Category) << Q_FUNC_INFO << "entered" << courseFolderName;
    trashName = courseFolderName;

    // The name comes from the course list; it must name one folder inside Classes.
    const bool plainName = staysInClasses(courseFolderName);
    if (!plainName) {
        writeErrorLog(QtWarningMsg,
                      QStringLiteral("CourseModel::eliminate(): %1 names no folder of Classes").arg(courseFolderName));
        return false;
    }
    // Finds a free trash name by counting up. With "Lab_3" and "Lab_3_1" already in the trash, the
    // first try is "Lab_3_1" and the next "Lab_3_2": the pattern is tied to the end, so the "_3"
    // of the course's own name stays.
    if (plainName && m_trashDir.exists(trashName)) {
        static const QRegularExpression suffix(QStringLiteral("_\\d+$"));
        int k = 1;
        trashName = courseFolderName + QLatin1Char('_') + QString::number(k);
        while (m_trashDir.exists(trashName)) {
            ++k;
            trashName.replace(suffix, QLatin1Char('_') + QString::number(k));
        }
    }

    const QString from = m_coursesDir.absolutePath() + QLatin1Char('/') + courseFolderName;
    const QString to = m_trashDir.absolutePath() + QLatin1Char('/') + trashName;
    // The isDir() test refuses a missing course and a plain file of that name. When the move
    // fails, trashName still holds the name that was tried.
    if (plainName && QFileInfo(from).isDir() && QDir().rename(from, to)) {
        qCDebug(tmq7Category) << Q_FUNC_INFO << "moved to" << to;
        return true;
    }
    writeErrorLog(QtFatalMsg,
                  QStringLiteral("CourseModel::eliminate(): Ops: Error moving %1 to trash").arg(courseFolderName));
    return false;
}
