/*
 * Checks what constructing a CourseModel does to a working folder on disk, how its eliminate()
 * moves a course to the trash, and what the disk-write error boxes show. Most tests make a
 * temporary work folder, prepare files in it, then construct the model, because the constructor
 * itself builds the tree, clears left-overs or takes the fatal exit. Results are read back from
 * the file system and from errorlog.txt in that folder. Tests that reach a dialog or a fatal exit
 * first create a MessageBoxAnswerer or FatalExitCatcher, which must be alive before the call under
 * test.
 */
#include "core/diskwriteerror.h"
#include "gui/dialogs/diskwriteerrormessage.h"
#include "gui/mainwindow/coursemodel.h"
#include "messageboxanswerer.h"
#include "testsupport.h"

#include <QApplication>
#include <QFile>
#include <QtTest>

using namespace tallomir;

class TstCourseModel : public QObject
{
    Q_OBJECT
private slots:
    void firstStartBuildsTree()
    {
        test::TempWorkFolder work(false);
        // Declared after the work folder, so it is destroyed before it; the constructor alone must
        // create everything listed below.
        CourseModel model(qApp);
        const QStringList expected{"Classes",
                                   "Resources",
                                   "Resources/DeletedCourses",
                                   "Resources/Config.xml",
                                   "Resources/seedDemographics.sqlite",
                                   "QuickStartGuide.pdf",
                                   "UserGuide.pdf"};
        // The relative path is passed as the failure message, so a failing run tells which entry
        // is missing.
        for (const QString &p : expected)
            QVERIFY2(QFileInfo::exists(work.filePath(p)), qPrintable(p));
        QVERIFY(model.getTrashPath().endsWith("/Resources/DeletedCourses"));
        // Both sides go through absolutePath(), so the comparison is between normalised absolute
        // paths and not between spellings of one.
        QCOMPARE(model.getWorkingPath(), QDir(work.filePath("Classes")).absolutePath());
        QCOMPARE(model.getClassesDir().absolutePath(), QDir(work.filePath("Classes")).absolutePath());
        QVERIFY(test::readAll(work.filePath("UserGuide.pdf")).startsWith("%PDF-"));
        QVERIFY(test::readAll(work.filePath("Resources/Config.xml")).contains("ShowCourseID=\"True|:\""));
    }

    void secondStartChangesNothing()
    {
        test::TempWorkFolder work(false);
        {
            // The inner scope destroys the first model before the files are changed, so the second
            // one starts as a separate run would.
            CourseModel first(qApp);
        }
        // The marker text differs from what the first start wrote, so a second start that rewrote
        // the configuration would be noticed.
        QVERIFY(test::writeAll(work.filePath("Resources/Config.xml"), "<edited/>"));
        QFile::remove(work.filePath("UserGuide.pdf"));
        {
            CourseModel second(qApp);
        }
        QCOMPARE(test::readAll(work.filePath("Resources/Config.xml")), QByteArray("<edited/>"));
        QVERIFY(QFileInfo::exists(work.filePath("UserGuide.pdf"))); // a missing one comes back
    }

    void unwritableTreeShowsMessageAndExits()
    {
        test::TempWorkFolder work(false);
        // A plain file where the folder must go cannot be replaced (even as root).
        QVERIFY(test::writeAll(work.filePath("Classes"), "not a folder"));
        test::FatalExitCatcher exitCatcher;
        test::MessageBoxAnswerer answerer;
        // The constructor does not return normally here: the macro expects the statement to end in
        // a fatal exit with code -1, so the model cannot be used afterwards.
        TM_EXPECT_FATAL_EXIT(CourseModel model(qApp), -1);
        // Must come before first(), which needs a non-empty list; a failed QCOMPARE leaves the
        // test function.
        QCOMPARE(answerer.count(), 1);
        const auto seen = answerer.seen().first();
        QCOMPARE(seen.text, QStringLiteral("<b>Error writing to disk</b>"));
        QVERIFY(seen.informativeText.contains("<small>Unable to create course sub-folders.</small>"));
        QVERIFY(seen.informativeText.contains("Course folder: " + QDir(work.path()).absolutePath()));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QVERIFY(!seen.hadParent);
        const QByteArray log = test::readAll(work.filePath("errorlog.txt"));
        // The line ending is part of the match, so a change in how log entries are terminated
        // fails here too.
        QVERIFY(
            log.contains("Fatal: CourseModel::createFolderStructure(): Ops: Error creating directory Classes\r\n\n"));
        // The failure is logged twice, once by the function that could not make the folder and
        // once by the constructor that gives up because of it.
        QVERIFY(log.contains("Fatal: CourseModel::CourseModel(): Ops: An error occurred in creating classes and trash "
                             "folder. Exiting application!"));
    }

    void unwritableTrashFails()
    {
        test::TempWorkFolder work(false);
        // Resources is a real folder, so creation gets past it and fails only at DeletedCourses,
        // where a plain file is in the way.
        QVERIFY(QDir(work.path()).mkpath("Resources"));
        QVERIFY(test::writeAll(work.filePath("Resources/DeletedCourses"), "x"));
        test::FatalExitCatcher exitCatcher;
        test::MessageBoxAnswerer answerer;
        TM_EXPECT_FATAL_EXIT(CourseModel model(qApp), -1);
        QVERIFY(
            test::readAll(work.filePath("errorlog.txt")).contains("Ops: failed to create trash folder DeletedCourses"));
    }

    void eliminateTakesFreeName_data()
    {
        // Each row gives the course to delete, the names already in the trash, and the name the
        // course must get there.
        QTest::addColumn<QString>("course");
        QTest::addColumn<QStringList>("inTrash");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << "Bio" << QStringList() << "Bio";
        // Bio and Bio_1 are both taken, so the next number, Bio_2, is used.
        QTest::newRow("two taken") << "Bio" << QStringList{"Bio", "Bio_1"} << "Bio_2";
        // The suffix is added to the whole name and the existing number is not counted up: Bio_3
        // leads to Bio_3_1, then Bio_3_2, not to Bio_4.
        QTest::newRow("numbered name gets a further suffix") << "Bio_3" << QStringList{"Bio_3", "Bio_3_1"} << "Bio_3_2";
        QTest::newRow("file in trash counts") << "Chem" << QStringList{"Chem"} << "Chem_1";
        // Made outside the program: still listed courses, still deleted.
        QTest::newRow("backslash") << "Bio\\A" << QStringList() << "Bio\\A";
        QTest::newRow("parenthesis") << "Bio (2)" << QStringList() << "Bio (2)";
        QTest::newRow("tab") << "Bio\tA" << QStringList() << "Bio\tA";
    }
    void eliminateTakesFreeName()
    {
        QFETCH(QString, course);
        QFETCH(QStringList, inTrash);
        QFETCH(QString, expected);
        test::TempWorkFolder work(false);
        CourseModel model(qApp);
        const QString coursePath = work.makeCourse(course);
        // This file is the marker that shows below that the course's contents arrived under the
        // new name.
        QVERIFY(test::writeAll(coursePath + "/roster.txt", "r"));
        // Chem is made as a plain file and the other names as folders; either kind must block the
        // name.
        for (const QString &t : inTrash)
            QVERIFY(t == "Chem" ? test::writeAll(model.getTrashPath() + "/" + t, "f")
                                : QDir().mkpath(model.getTrashPath() + "/" + t));
        QString trashName;
        QVERIFY(model.eliminate(course, trashName));
        QCOMPARE(trashName, expected);
        // Together with the roster check below this proves a move: the source is gone and its
        // contents are in the trash.
        QVERIFY(!QFileInfo::exists(coursePath));
        QCOMPARE(test::readAll(model.getTrashPath() + "/" + expected + "/roster.txt"), QByteArray("r"));
    }

    void eliminateFailures_data()
    {
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("logged");
        QTest::newRow("missing course") << "Nope"
                                        << "Fatal: CourseModel::eliminate(): Ops: Error moving Nope to trash";
        // Refused, not failed: a name that would leave Classes.
        QTest::newRow("path outside Classes")
            << "../Resources"
            << "Warning: CourseModel::eliminate(): ../Resources names no folder of Classes";
        // Two spaces follow the colon because the empty name is printed between them.
        QTest::newRow("empty") << ""
                               << "Warning: CourseModel::eliminate():  names no folder of Classes";
        // A dot resolves to Classes itself, so accepting it would move the folder that holds all
        // courses.
        QTest::newRow("dot") << "."
                             << "Warning: CourseModel::eliminate(): . names no folder of Classes";
    }
    void eliminateFailures()
    {
        QFETCH(QString, course);
        QFETCH(QString, logged);
        test::TempWorkFolder work(false);
        CourseModel model(qApp);
        QString trashName;
        QVERIFY(!model.eliminate(course, trashName));
        QVERIFY(test::readAll(work.filePath("errorlog.txt")).contains(logged.toUtf8()));
        // A refusal must leave the tree intact: "../Resources" resolves to this folder, the empty
        // name and the dot to Classes.
        QVERIFY(QFileInfo(work.filePath("Resources")).isDir());
        QVERIFY(QFileInfo(work.filePath("Classes")).isDir());
    }

    // Left-overs of writes and course creations interrupted by a kill are gone
    // after the next start; every other file stays, whatever its name (copies
    // a user made, and temporaries of the older writer, which carried no
    // marker of their own).
    void startRemovesLeftOvers()
    {
        test::TempWorkFolder work(false);
        const QString course = work.makeCourse(QStringLiteral("Bio"));
        const QString data = course + QStringLiteral("/SessionData");
        QVERIFY(QDir().mkpath(data));
        // Most of these are near misses of the left-over patterns. For example, "tmw-Ab12C" has
        // five characters after the marker instead of six, "0123abc" has seven hex digits instead
        // of eight, "0123ABCD" is upper case, and others have text before or after an otherwise
        // matching name.
        const QStringList kept{course + "/config.csv",
                               course + "/RemoteID.csv",
                               data + "/L2603041005.xml",
                               data + "/L2603041005.xraw",
                               course + "/notes.txt",
                               course + "/orphan.AbC123",
                               data + "/L2603041005.xml.ab",
                               course + "/config.csv.toolong7",
                               course + "/config.csv.before",
                               data + "/L2612181310.xml",
                               data + "/L2612181310.xml.backup",
                               data + "/L1.xml",
                               data + "/L1.xml.Ab3dE9",
                               course + "/RemoteID.csv.xY9z0Q",
                               course + "/config.csv.tmw-Ab12C",
                               course + "/config.csv.tmw-Ab12Cd.bak",
                               course + "/.tmw-Ab12Cd-0123abc",
                               course + "/.tmw-Ab12Cd-0123ABCD",
                               data + "/.tmw-Ab12Cd-0123abcd.xml",
                               data + "/x.tmw-Ab12Cd-0123abcd"};
        for (const QString &f : kept)
            QVERIFY(test::writeAll(f, "keep"));
        // Two forms count as left-overs: a file name followed by ".tmw-" and six letters or
        // digits, and a name that starts with ".tmw-", six such characters, a dash and eight
        // lower-case hex digits. Both are looked for in the course folder and in SessionData.
        const QStringList leftOvers{course + "/config.csv.tmw-Ab12Cd",     data + "/L2603041005.xml.tmw-q1W2e3",
                                    data + "/L2603041005.xraw.tmw-ZZZZZZ", course + "/roster.txt.tmw-000000",
                                    course + "/.tmw-Ab12Cd-0123abcd",      data + "/.tmw-q1W2e3-9f8e7d6c"};
        for (const QString &f : leftOvers)
            QVERIFY(test::writeAll(f, "partial"));
        // A half-made course has contents like a real one, so only its folder name marks it; the
        // folder must go together with everything inside.
        const QString creation = work.filePath("Classes/.newcourse-1b2c3d4e");
        QVERIFY(QDir().mkpath(creation + "/SessionData"));
        QVERIFY(test::writeAll(creation + "/config.csv", "partial"));

        // The clean-up runs in the constructor, so all files have to be in place before this line.
        CourseModel model(qApp);
        for (const QString &f : leftOvers)
            QVERIFY2(!QFileInfo::exists(f), qPrintable(f));
        QVERIFY(!QFileInfo::exists(creation));
        // Contents are compared, not mere existence, so a kept file that was emptied or rewritten
        // also fails.
        for (const QString &f : kept)
            QCOMPARE(test::readAll(f), QByteArray("keep"));
        QVERIFY(QFileInfo(work.filePath("Classes/Bio")).isDir());
    }

    void diskWriteMessageEscapesAndKeepsPercent()
    {
        test::MessageBoxAnswerer answerer(QMessageBox::Ok);
        QWidget parent;
        // The folder holds HTML characters and place markers: the first must be escaped for the
        // rich text, and "%1 %2" must come through unchanged, not be filled in as arguments while
        // the message is put together.
        showDiskWriteErrorMessage(&parent, QStringLiteral("Error writing to disk"),
                                  QStringLiteral("Unable to save roster file."), QStringLiteral("/data/A&B <x> %1 %2"));
        QCOMPARE(answerer.count(), 1);
        QVERIFY(answerer.seen().first().hadParent);
        QVERIFY(answerer.seen().first().informativeText.contains("Course folder: /data/A&amp;B &lt;x&gt; %1 %2</div>"));
        QVERIFY(answerer.seen().first().informativeText.contains("<small>Unable to save roster file.</small>"));
    }

    void sessionFileFailureNamesTheFileThenExits()
    {
        // The handlers set here are shared by the whole process, and both failure functions called
        // below report through them.
        installDiskWriteErrorMessage();
        test::FatalExitCatcher exitCatcher;
        test::MessageBoxAnswerer answerer;
        TM_EXPECT_FATAL_EXIT(tallomir::sessionFileWriteFailed("Error writing to disk", "Unable to save session data.",
                                                              "/c/A<B>/SessionData/L2612170900.xml"),
                             -1);
        QCOMPARE(answerer.count(), 1);
        const auto seen = answerer.seen().first();
        // Here the title is in the window title and the details are in the main text, whereas the
        // course-folder message puts its details in the informative text.
        QCOMPARE(seen.windowTitle, QStringLiteral("Error writing to disk"));
        QVERIFY(seen.text.startsWith("<div>Unable to save session data.</div>"));
        QVERIFY(seen.text.contains("<div>File: /c/A&lt;B&gt;/SessionData/L2612170900.xml</div>"));
        // The generic hook still shows the course-folder message.
        TM_EXPECT_FATAL_EXIT(tallomir::diskWriteFailed("Error writing to disk", "Unable to save screenshot.", "/c"),
                             -1);
        // The same answerer covers both failures, so the count goes on from one to two and last()
        // is the second box.
        QCOMPARE(answerer.count(), 2);
        QVERIFY(answerer.seen().last().informativeText.contains("Course folder: /c</div>"));
        // Empty handlers replace the installed ones, so tests that run later do not inherit them.
        tallomir::setDiskWriteErrorHandler({});
        tallomir::setSessionFileWriteErrorHandler({});
    }

    void diskWriteMessageClosedWithEscapeReturns()
    {
        test::MessageBoxAnswerer answerer(QMessageBox::Cancel); // no such button: Escape
        // A null parent is allowed. The call has to return although no button was chosen, and the
        // count then shows that the box really appeared.
        showDiskWriteErrorMessage(nullptr, "t", "d", "f");
        QCOMPARE(answerer.count(), 1);
    }
};

// Supplies main() and the application object that the tests pass as qApp. The moc include after it
// is needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstCourseModel)
#include "tst_coursemodel.moc"
