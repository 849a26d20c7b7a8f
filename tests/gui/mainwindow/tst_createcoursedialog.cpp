/*
 * Checks the create-course dialog against real folders in a temporary work tree, comparing the
 * returned code, the widgets and the folder listing after an attempt. A test builds the work
 * folder, then a QDir on Classes, then the dialog; the dialog gets the address of that QDir, so
 * the QDir has to be declared first and outlive it. Widgets are found by type, style sheet or
 * text, which ties the helpers to the dialog's wording and styling. Where exec() is used, the
 * user's steps are queued beforehand because exec() blocks.
 */
#include "gui/mainwindow/createcoursedialog.h"
#include "testsupport.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QValidator>
#include <QtTest>

using namespace tallomir::test;

namespace {
// Takes the first line edit in the object tree, so a second one added to the dialog could be
// picked up instead.
QLineEdit *field(CreateCourseDialog &d)
{
    return d.findChild<QLineEdit *>();
}
// Knows the message label by its exact style sheet string. A change of colour or spacing there
// makes this return null, and the callers dereference the result unchecked.
QLabel *messageLabel(CreateCourseDialog &d)
{
    for (QLabel *l : d.findChildren<QLabel *>()) {
        if (l->styleSheet() == QLatin1String("color: red"))
            return l;
    }
    return nullptr;
}
// Compares the full text, so a mnemonic ampersand or a translated label would not match and the
// caller would get null.
QPushButton *button(CreateCourseDialog &d, const QString &text)
{
    for (QPushButton *b : d.findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}
// Hidden entries are included so that a leftover working folder with a leading dot shows up.
// Sorting by name lets two listings be compared directly.
QStringList entries(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

class TstCreateCourseDialog : public QObject
{
    Q_OBJECT
private slots:
    // An empty folder column goes with a refusal. The result travels as int, so the table needs no
    // metatype for the enum.
    void nameChecks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        // Outer spaces go and the inner one stays: "  Biology 101  " becomes "Biology 101".
        QTest::newRow("trimmed") << "  Biology 101  " << int(CourseCreated) << "Biology 101"
                                 << "";
        QTest::newRow("blank") << "    " << int(CourseNameBlank) << ""
                               << "Course name cannot be blank.";
        // One byte per letter in UTF-8, so this sits exactly on the limit of 255 and the next row
        // is one over it.
        QTest::newRow("255 chars") << QString(255, QLatin1Char('a')) << int(CourseCreated) << QString(255, 'a') << "";
        QTest::newRow("256 chars") << QString(256, QLatin1Char('a')) << int(CourseNameTooLong) << ""
                                   << "Course name is too long (max 255 bytes).";
        // Characters of two bytes each: the limit is the folder name's 255 bytes.
        QTest::newRow("256 bytes") << QString(128, QChar(0x00e9)) << int(CourseNameTooLong) << ""
                                   << "Course name is too long (max 255 bytes).";
        // 200 characters would pass a character count, but they take 400 bytes.
        QTest::newRow("200 two-byte letters") << QString(200, QChar(0x00e9)) << int(CourseNameTooLong) << ""
                                              << "Course name is too long (max 255 bytes).";
        // Two-byte letters cannot hit 255: 127 of them make 254 bytes and pass, 128 make 256 and
        // fail.
        QTest::newRow("254 bytes") << QString(127, QChar(0x00e9)) << int(CourseCreated) << QString(127, QChar(0x00e9))
                                   << "";
        QTest::newRow("backslash") << "Bio\\1" << int(CourseNameForbiddenCharacter) << ""
                                   << "Course name holds a character that is not allowed.";
        QTest::newRow("tab") << "Bio\t1" << int(CourseNameForbiddenCharacter) << ""
                             << "Course name holds a character that is not allowed.";
        // The letter o is no hex digit, so the escape ends at 0085 and the name is "Bi", the
        // control character, "o".
        QTest::newRow("C1 control") << QStringLiteral("Bi\x0085o") << int(CourseNameForbiddenCharacter) << ""
                                    << "Course name holds a character that is not allowed.";
        QTest::newRow("existing folder") << "Physics" << int(CourseAlreadyExists) << ""
                                         << "Course already exists.";
        // Here "notes" is a plain file: a name is taken by whatever entry bears it, not just by a
        // folder.
        QTest::newRow("existing file") << "notes" << int(CourseAlreadyExists) << ""
                                       << "Course already exists.";
        QTest::newRow("comma and dash allowed") << "Bio, sec-2_a" << int(CourseCreated) << "Bio, sec-2_a"
                                                << "";
    }
    // setText() bypasses the line edit's validator, so forbidden characters get as far as the
    // Create handler and its own check is what is tested.
    void nameChecks()
    {
        QFETCH(QString, typed);
        QFETCH(int, result);
        QFETCH(QString, folder);
        QFETCH(QString, message);
        TempWorkFolder work;
        work.makeCourse(QStringLiteral("Physics"));
        QVERIFY(writeAll(work.filePath(QStringLiteral("Classes/notes")), "x"));
        QDir classes(work.filePath(QStringLiteral("Classes")));
        // Taken after Physics and notes exist and before Create runs, so the later comparisons
        // measure what Create did.
        const QStringList before = entries(classes.path());
        CreateCourseDialog dialog(&classes, nullptr);
        field(dialog)->setText(typed);

        // The slot is called by name; invokeMethod() returns false if no such slot exists, which
        // would make this 0.
        QCOMPARE(int(QMetaObject::invokeMethod(&dialog, "createButtonClicked")), 1);
        const QStringList after = entries(classes.path());
        // After success the field is emptied and its border is grey again, so the same dialog
        // object can be opened for another course.
        if (result == CourseCreated) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.getCourseName(), folder);
            QCOMPARE(after.size(), before.size() + 1);
            QVERIFY(after.contains(folder));
            QVERIFY(field(dialog)->text().isEmpty());
            QCOMPARE(field(dialog)->styleSheet(), QStringLiteral("border: 2px solid grey"));
        } else {
            // A refusal leaves the disk as it was and keeps the typed text, trimmed, for
            // correction. For the blank row that means an empty field.
            QCOMPARE(after, before);
            QVERIFY(dialog.getCourseName().isEmpty());
            QCOMPARE(field(dialog)->styleSheet(), QStringLiteral("border: 2px solid red"));
            QVERIFY(!messageLabel(dialog)->isHidden());
            if (!message.isEmpty())
                QCOMPARE(messageLabel(dialog)->text(), message);
            QCOMPARE(field(dialog)->text(), typed.trimmed());
        }
    }

    void forbiddenCharactersRefused()
    {
        TempWorkFolder work;
        QDir classes(work.filePath(QStringLiteral("Classes")));
        CreateCourseDialog dialog(&classes, nullptr);
        QLineEdit *edit = field(dialog);
        const QString forbidden = tallomir::courseNameForbiddenCharacters();
        // The count is pinned so that a character added to or dropped from the set is noticed
        // here.
        QCOMPARE(forbidden.size(), 21);
        for (const QChar c : forbidden) {
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("ab"));
            QTest::keyClick(edit, c.toLatin1());
            QCOMPARE(edit->text(), QStringLiteral("ab"));
            // Pasted text is judged as a whole, so the bad character is put in the middle.
            // Invalid, unlike Intermediate, makes a line edit reject the change.
            QString pasted = QStringLiteral("x") + c + QStringLiteral("y");
            int pos = 0;
            QCOMPARE(edit->validator()->validate(pasted, pos), QValidator::Invalid);
            // Text set around the validator is refused at Create too.
            QCOMPARE(tallomir::checkCourseName(QStringLiteral("Bio") + c), CourseNameForbiddenCharacter);
        }
        // The last round left "ab" in the field, so these permitted characters are appended to it.
        QTest::keyClicks(edit, QStringLiteral(" ,-_~"));
        QCOMPARE(edit->text(), QStringLiteral("ab ,-_~"));
    }

    void editingClearsTheFailure()
    {
        TempWorkFolder work;
        QDir classes(work.filePath(QStringLiteral("Classes")));
        CreateCourseDialog dialog(&classes, nullptr);
        QMetaObject::invokeMethod(&dialog, "createButtonClicked");
        QVERIFY(!messageLabel(dialog)->isHidden());
        QTest::keyClick(field(dialog), 'a');
        QVERIFY(messageLabel(dialog)->isHidden());
        QCOMPARE(field(dialog)->styleSheet(), QStringLiteral("border: 2px solid grey"));
    }

    // Opens one dialog object twice, because the second opening must start from what the first one
    // left behind.
    void cancelClearsEscapeKeeps()
    {
        TempWorkFolder work;
        QDir classes(work.filePath(QStringLiteral("Classes")));
        CreateCourseDialog dialog(&classes, nullptr);

        // exec() does not return until the dialog closes. The zero timer fires inside its event
        // loop and plays the user.
        QTimer::singleShot(0, [&] {
            QTest::keyClicks(field(dialog), QStringLiteral("   "));
            button(dialog, QStringLiteral("Create"))->click(); // blank -> message
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(field(dialog)->text(), QString()); // trimmed by Create
        QVERIFY(!messageLabel(dialog)->isHidden()); // Escape keeps the message

        QTimer::singleShot(0, [&] {
            QTest::keyClicks(field(dialog), QStringLiteral("Chem"));
            button(dialog, QStringLiteral("Cancel"))->click();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(field(dialog)->text().isEmpty());
        QVERIFY(messageLabel(dialog)->isHidden());
        // Neither the blank name nor the cancelled "Chem" made a folder.
        QCOMPARE(entries(classes.path()), QStringList());
    }

    void enterActsAsCreate()
    {
        TempWorkFolder work;
        QDir classes(work.filePath(QStringLiteral("Classes")));
        CreateCourseDialog dialog(&classes, nullptr);
        QTimer::singleShot(0, [&] {
            QTest::keyClicks(field(dialog), QStringLiteral("Chemistry"));
            QTest::keyClick(field(dialog), Qt::Key_Return);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.getCourseName(), QStringLiteral("Chemistry"));
        QVERIFY(QFileInfo(classes.filePath(QStringLiteral("Chemistry"))).isDir());
    }

    void courseFolderContents()
    {
        TempWorkFolder work;
        QDir classes(work.filePath(QStringLiteral("Classes")));
        CreateCourseDialog dialog(&classes, nullptr);
        field(dialog)->setText(QStringLiteral("Biology"));
        QCOMPARE(dialog.createNewCourse(), CourseCreated);
        const QString course = classes.filePath(QStringLiteral("Biology"));
        QCOMPARE(entries(classes.path()), QStringList{QStringLiteral("Biology")}); // no temporary folder left
        // The sort respects letter case, which puts the capitals before roster.txt.
        QCOMPARE(entries(course), (QStringList{"Html", "Images", "SessionData", "roster.txt"}));
        QCOMPARE(entries(course + "/Images"), QStringList());
        QCOMPARE(entries(course + "/Html"), QStringList());
        QCOMPARE(entries(course + "/SessionData"), QStringList{QStringLiteral("RemoteID.csv")});
        QCOMPARE(QFileInfo(course + "/SessionData/RemoteID.csv").size(), qint64(0));
        const QByteArray roster = readAll(course + "/roster.txt");
        // The size, both ends and the newline count pin the roster template together; a change to
        // its text has to change these values too.
        QCOMPARE(roster.size(), 478 + 1);
        QVERIFY(roster.startsWith("!\n! This file is used ONLY if you use the GENERAL CMS option.\n"));
        QVERIFY(roster.endsWith("!\nQuillan, Ivo, iquillan\n"));
        QCOMPARE(roster.count('\n'), 12);
    }

    void diskFailureEndsProgramAndLeavesNothing()
    {
        TempWorkFolder work;
        // A Classes folder that is gone: nothing can be made in it.
        QDir classes(work.filePath(QStringLiteral("Classes")));
        // The QDir object keeps its path after the folder is gone, so the dialog still gets a
        // well-formed but missing place.
        QVERIFY(classes.removeRecursively());
        CreateCourseDialog dialog(&classes, nullptr);
        field(dialog)->setText(QStringLiteral("Biology"));
        FatalExitCatcher catcher;
        QString seenText;
        QTimer poll;
        // The error window is modal and blocks createNewCourse(). The repeating timer runs in that
        // window's event loop, collects its label texts and closes it so that the call can go on.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                for (QLabel *l : w->findChildren<QLabel *>())
                    seenText += l->text() + QLatin1Char('\n');
                w->close();
            }
        });
        poll.start(10);
        TM_EXPECT_FATAL_EXIT(dialog.createNewCourse(), -1);
        QVERIFY2(seenText.contains(QStringLiteral("Unable to create course folder.")), qPrintable(seenText));
        QVERIFY(seenText.contains(classes.absolutePath() + QStringLiteral("/Biology")));
        // Creating the course with its parent folders would bring Classes back; this shows that it
        // does not happen.
        QVERIFY(!QFileInfo::exists(classes.path()));
    }
};

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in a source file.
QTEST_MAIN(TstCreateCourseDialog)
#include "tst_createcoursedialog.moc"
