/*
 * Drives the roster import dialog the way a user does, a browse followed by an import, and checks
 * the message boxes, the state of the dialog and the bytes of the course's roster file. Chooser
 * answers in place of the file dialog, and MessageBoxAnswerer is created before the first click so
 * that the boxes are counted. Each test builds its own GradebookFixture, and where the course type
 * matters it is set before the dialog is created. The last test leaves Chooser out and steers a
 * real QFileDialog from a timer that fires while the browse call is blocked.
 */
#include "gui/gradebook/gradebookfixture.h"
#include "gui/rosterimport/rosterimport.h"
#include "markingtranslator.h"
#include "messageboxanswerer.h"
#include "settings/rosters/lmsmanagement.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <sys/stat.h>

using tallomir::test::GradebookFixture;
using tallomir::test::MessageBoxAnswerer;
using tallomir::test::readAll;
using tallomir::test::writeAll;

namespace {

// The smallest export with a student in it: header, points line, one row. The name is quoted
// because it contains the separator.
const QByteArray kCanvas = "Student,ID,SIS User ID,SIS Login ID,Section \r\n"
                           " \tPoints Possible,\"\",\"\",\"\",\"\",\"\" \r\n"
                           "\"Doe, Jane\",42,42,jdoe,My Course\r\n";

// Answers the file dialog with a fixed path, recording the filters asked for.
struct Chooser
{
    // Read at the moment of the call, so a test can change it between two browses; empty means
    // cancelled.
    QString answer;
    QStringList filters;
    // Whatever chooser was installed before, put back by the destructor so that one test's answer
    // cannot reach the next.
    RosterImport::FileChooser previous;
    Chooser()
    {
        // The function captures this, so the Chooser has to stay at the same address and outlive
        // every browse made while it is installed.
        previous = RosterImport::setFileChooser([this](QWidget *, const QString &, const QString &filter) {
            filters << filter;
            return answer;
        });
    }
    ~Chooser() { RosterImport::setFileChooser(previous); }
};

QString importText(RosterImport &dialog)
{
    return dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->text();
}

QString shownPath(RosterImport &dialog)
{
    return dialog.findChild<QTextEdit *>(QStringLiteral("txtPath"))->toPlainText();
}

// Tells a file left alone from one replaced by an identical copy, which comparing bytes cannot do.
// Returns 0 when the file cannot be examined.
ino_t inode(const QString &path)
{
    // The word struct is required, since stat is also the name of the function called below.
    struct stat st
    {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

// QtTest runs the private slots in order of declaration and calls a test once per row of the slot
// with the same name plus _data.
class TestRosterImport : public QObject
{
    Q_OBJECT
private slots:
    void browseAndImport_data();
    void browseAndImport();
    void ownRosterFileAcceptedWithoutCopy();
    void cancelledBrowseLeavesNothingToImport();
    void failedCopyKeepsTheRoster_data();
    void failedCopyKeepsTheRoster();
    void importTextNotRetranslated();
    void fileDialogFilterIgnoresCase();
};

// Rows with passes set must end in a copied roster, the others in two messages and an untouched
// one.
void TestRosterImport::browseAndImport_data()
{
    QTest::addColumn<unsigned int>("type");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("filter");
    const QString csv = QStringLiteral("Comma Seperated Files (*.csv)");
    // The extension is in capitals, so the path handling must not depend on its case.
    QTest::newRow("Canvas export") << 4u << "export/Roster.CSV" << kCanvas << true << csv;
    QTest::newRow("General roster, also offered as csv")
        << 1u << "export/r.csv" << QByteArray("Doe, Jane, j1\n") << true << csv;
    QTest::newRow("Moodle offers text files")
        << 6u << "export/m.txt" << QByteArray("First name\tSurname\tEmail address\nJane\tDoe\tj@x\n") << true
        << QStringLiteral("Text Files (*.txt)");
    // A correct header is not enough: without a student row the file is refused, even though a
    // line break follows the header.
    QTest::newRow("header only, line break after it")
        << 4u << "export/h.csv" << QByteArray("Student,ID,SIS User ID,SIS Login ID,Section \r\n") << false << csv;
    QTest::newRow("another LMS's file") << 7u << "export/c.csv" << QByteArray("Doe, Jane, j1\n") << false << csv;
    // The length is given because the text holds zero bytes: 2 bytes of byte order mark plus 10
    // characters of 2 bytes make 22. Without it the array would end after the D. The literal is
    // split after the mark so that the D is not read as another hex digit of the escape.
    QTest::newRow("UTF-16 file") << 1u << "export/u.csv"
                                 << QByteArray("\xFF\xFE"
                                               "D\0o\0e\0,\0 \0J\0,\0 \0j\0\n\0",
                                               22)
                                 << false << csv;
    // Empty bytes make the test skip writing the source, so the chosen path does not exist.
    QTest::newRow("missing file") << 1u << "export/none.csv" << QByteArray() << false << csv;
}

// Browse checks the chosen file with the course type's parser; Import then
// copies it over the type's roster file and accepts the dialog.
void TestRosterImport::browseAndImport()
{
    QFETCH(unsigned int, type);
    QFETCH(QString, source);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, passes);
    QFETCH(QString, filter);
    GradebookFixture f;
    f.settings->setCMS(type);
    const QString sourcePath = f.work.filePath(source);
    if (!bytes.isEmpty())
        QVERIFY(writeAll(sourcePath, bytes));
    // The same type selects both the parser and the name of the file to be overwritten.
    const QString destination = f.course + QLatin1Char('/') + LMSManagement::getFileName(type);
    // Differs from every row's bytes, so both a copy and a missing copy can be seen afterwards.
    const QByteArray old = "Old, Roster, o1\n";
    QVERIFY(writeAll(destination, old));
    Chooser chooser;
    chooser.answer = sourcePath;
    MessageBoxAnswerer boxes;
    RosterImport dialog(f.settings.get());
    // Shown first, because the later check that the dialog is hidden would otherwise hold from the
    // start.
    dialog.show();
    dialog.browseButtonClicked();
    // Comparing the whole list also proves that one browse asks for a file once.
    QCOMPARE(chooser.filters, QStringList{filter});
    // Pressed after a refused file too: that file must not have been remembered, so Import then
    // complains that nothing is selected.
    dialog.okButtonClicked();
    if (passes) {
        QCOMPARE(boxes.count(), 0);
        // Only the file name is displayed, for example Roster.CSV for export/Roster.CSV.
        QCOMPARE(shownPath(dialog), QFileInfo(source).fileName());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(readAll(destination), bytes);
    } else {
        // The first box comes from Browse refusing the file, the second from Import finding no
        // selection.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.seen().at(0).windowTitle, QStringLiteral("Incorrect Roster File Format"));
        QCOMPARE(boxes.seen().at(1).windowTitle, QStringLiteral("No file selected"));
        QVERIFY(shownPath(dialog).isEmpty());
        QVERIFY(dialog.isVisible());
        QCOMPARE(readAll(destination), old);
    }
}

// Choosing the file that is already the course's roster must succeed without copying it onto
// itself, which could destroy the only copy.
void TestRosterImport::ownRosterFileAcceptedWithoutCopy()
{
    GradebookFixture f;
    f.settings->setCMS(4);
    const QString own = f.course + QStringLiteral("/roster_canvas.csv");
    QVERIFY(writeAll(own, kCanvas));
    const ino_t before = inode(own);
    Chooser chooser;
    chooser.answer = own;
    MessageBoxAnswerer boxes;
    RosterImport dialog(f.settings.get());
    dialog.show();
    dialog.browseButtonClicked();
    dialog.okButtonClicked();
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(inode(own), before); // not replaced by a copy
    QCOMPARE(readAll(own), kCanvas);
}

// A cancelled second browse also forgets the file accepted by the first one, so an import cannot
// use a choice the user no longer sees.
void TestRosterImport::cancelledBrowseLeavesNothingToImport()
{
    GradebookFixture f;
    f.settings->setCMS(4);
    QVERIFY(writeAll(f.work.filePath("r.csv"), kCanvas));
    Chooser chooser;
    chooser.answer = f.work.filePath("r.csv");
    MessageBoxAnswerer boxes;
    RosterImport dialog(f.settings.get());
    dialog.show();
    dialog.browseButtonClicked();
    QCOMPARE(shownPath(dialog), QStringLiteral("r.csv"));
    chooser.answer.clear(); // the file dialog cancelled
    dialog.browseButtonClicked();
    QVERIFY(shownPath(dialog).isEmpty());
    dialog.okButtonClicked();
    // The single box belongs to Import; cancelling the file dialog raises none.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen().at(0).text, QStringLiteral("Please select a valid roster file and try again."));
    QVERIFY(dialog.isVisible());
    // The fixture started without a roster, so any file here would have come from the import.
    QVERIFY(!QFile::exists(f.course + QStringLiteral("/roster_canvas.csv")));
}

void TestRosterImport::failedCopyKeepsTheRoster_data()
{
    QTest::addColumn<bool>("deleteSource");
    QTest::newRow("file deleted between Browse and Import") << true;
    QTest::newRow("no file may grow") << false;
}

// Makes the copy fail in two ways after Browse has accepted the file, then removes the obstacle
// and imports again in the same dialog.
void TestRosterImport::failedCopyKeepsTheRoster()
{
    QFETCH(bool, deleteSource);
    GradebookFixture f;
    f.settings->setCMS(4);
    const QString destination = f.course + QStringLiteral("/roster_canvas.csv");
    // Still a well-formed roster, but with "Doe, Old" as the student, so it can be told from the
    // new file.
    const QByteArray old = QByteArray(kCanvas).replace("Jane", "Old");
    QVERIFY(writeAll(destination, old));
    const QString source = f.work.filePath("new.csv");
    QVERIFY(writeAll(source, kCanvas));
    Chooser chooser;
    chooser.answer = source;
    MessageBoxAnswerer boxes;
    RosterImport dialog(f.settings.get());
    dialog.show();
    dialog.browseButtonClicked();
    if (deleteSource) {
        // Removed only now, since Browse has to read the file to accept it.
        QVERIFY(QFile::remove(source));
        dialog.okButtonClicked();
    } else {
        // Limited to this block: the retry below has to write again.
        tallomir::test::FileSizeLimit full;
        dialog.okButtonClicked();
    }
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen().at(0).windowTitle, QStringLiteral("Error"));
    QCOMPARE(boxes.seen().at(0).text, QStringLiteral("Error copying file."));
    QVERIFY(dialog.isVisible());
    // The old roster must survive whole, so the destination may not be emptied before the new
    // content is complete.
    QCOMPARE(readAll(destination), old);
    // Import again retries with the same file.
    if (deleteSource)
        QVERIFY(writeAll(source, kCanvas));
    // No second browse is made, so the dialog must have kept the chosen path through the failure.
    dialog.okButtonClicked();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(readAll(destination), kCanvas);
}

// Compares the texts before and after a language change, using a translator that puts << and >>
// around the texts of this dialog.
void TestRosterImport::importTextNotRetranslated()
{
    GradebookFixture f;
    RosterImport dialog(f.settings.get());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Import LMS Roster"));
    QCOMPARE(dialog.size(), QSize(410, 175));
    tallomir::test::MarkingTranslator marking("RosterImport");
    QCoreApplication::installTranslator(&marking);
    QEvent change(QEvent::LanguageChange);
    // Sent directly, so the handler has finished before the next line without an event loop
    // running.
    QApplication::sendEvent(&dialog, &change);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("<<Import LMS Roster>>"));
    QCOMPARE(dialog.findChild<QGroupBox *>()->title(), QStringLiteral("<<Select a LMS Roster file to import>>"));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("cmdBrowse"))->text(), QStringLiteral("<<Browse>>"));
    // "Import" is not set again: the button box's own retranslation wins.
    QVERIFY(importText(dialog) != QStringLiteral("<<Import>>"));
    // Removed so that later tests see the plain texts again.
    QCoreApplication::removeTranslator(&marking);
}

// The real file dialog: "*.csv" also offers a file named in capitals.
void TestRosterImport::fileDialogFilterIgnoresCase()
{
    GradebookFixture f;
    f.settings->setCMS(4);
    const QString upper = f.work.filePath("ROSTER.CSV");
    const QString other = f.work.filePath("notes.txt");
    QVERIFY(writeAll(upper, kCanvas));
    QVERIFY(writeAll(other, "x"));
    RosterImport dialog(f.settings.get());
    int looked = 0;
    // Both flags start at the opposite of what is expected, so the test fails if the timer never
    // gets to look.
    bool upperOffered = false;
    bool otherOffered = true;
    QElapsedTimer clock;
    clock.start();
    QTimer look;
    // Browse blocks in the modal dialog's own event loop, so the looking has to happen in a timer
    // that fires inside it.
    connect(&look, &QTimer::timeout, [&] {
        auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // The timer may fire before the file dialog is up; the next tick tries again.
        if (!files)
            return;
        auto *model = files->findChild<QFileSystemModel *>();
        // The model fills in the background, so the index can be invalid at first. After 20
        // seconds the look is taken anyway, and the checks fail instead of the test hanging.
        const QModelIndex a = model ? model->index(upper) : QModelIndex();
        const QModelIndex b = model ? model->index(other) : QModelIndex();
        // A file the filter refuses is left out of the list (no index).
        if (!a.isValid() && clock.elapsed() < 20000)
            return; // still listing the folder
        ++looked;
        // An invalid index has no flags, so a file that is hidden and one that is shown disabled
        // both count as not offered.
        upperOffered = a.flags() & Qt::ItemIsEnabled;
        otherOffered = b.flags() & Qt::ItemIsEnabled;
        // Ends the modal loop and lets the browse call return; until then the test cannot go on.
        files->reject();
    });
    look.start(20);
    dialog.show();
    dialog.browseButtonClicked();
    QCOMPARE(looked, 1);
    QVERIFY(upperOffered);
    QVERIFY(!otherOffered);
}

// Supplies a main function with a QApplication, which the widgets above need.
QTEST_MAIN(TestRosterImport)
#include "tst_rosterimport.moc"
