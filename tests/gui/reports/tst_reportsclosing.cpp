#include "control/controller.h"
#include "core/besideevents.h"
#include "gui/actions/actionlist.h"
#include "gui/gradebook/gradebookfixture.h"
#include "gui/lms/listsessions.h"
#include "gui/mainwindow/coursemodel.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/mainwindowform.h"
#include "gui/reports/progress.h"
#include "gui/reports/reports.h"
#include "gui/toolbar/idesignstyle.h"
#include "messageboxanswerer.h"
#include "model/remoteidfilehandler.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/reports/myzip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using tallomir::test::GradebookFixture;
using tallomir::test::MessageBoxAnswerer;

namespace {

const int kSessions = 10;

QString remote(int course, int i)
{
    return QStringLiteral("#%1").arg(course * 0x100 + i, 8, 16, QLatin1Char('0')).toUpper();
}

// A course of `sessions` sessions of three questions: voters 0..29, the
// first 24 registered to roster students; a few miss a session or a question.
void writeCourse(GradebookFixture &f, const QString &course, int number, int sessions)
{
    using sessionfixture::Vote;
    const auto write = [&](const QString &relative, const QByteArray &bytes) {
        QVERIFY(tallomir::test::writeAll(course + QLatin1Char('/') + relative, bytes));
    };
    for (int s = 0; s < sessions; ++s) {
        QVector<QVector<Vote>> questions(3);
        for (int q = 0; q < 3; ++q) {
            for (int i = 0; i < 30; ++i) {
                if ((i + s + q) % 7 == 0)
                    continue;
                questions[q].append(Vote{remote(number, i), (i + s * number + q) % 3 == 0 ? "B" : "A", ""});
            }
        }
        QByteArray xml = sessionfixture::sessionXml(1 + s % 2, questions);
        xml.replace("ssnn=\"\"", QStringLiteral("ssnn=\"Week %1\"").arg(s + 1).toUtf8());
        write(QStringLiteral("SessionData/L17%1%2%3000.xml")
                  .arg(1 + s / 28, 2, 10, QLatin1Char('0'))
                  .arg(1 + s % 28, 2, 10, QLatin1Char('0'))
                  .arg(10 + number),
              xml);
    }
    QByteArray roster;
    QByteArray registrations;
    for (int i = 0; i < 26; ++i) {
        const QString id = QStringLiteral("c%1s%2").arg(number).arg(i);
        roster += QStringLiteral("Last%1, First%2, %3\r\n").arg(i, 2, 10, QLatin1Char('0')).arg(i).arg(id).toUtf8();
        if (i < 24)
            registrations += RemoteIDFileHandler::formatLine(remote(number, i).mid(1), id).toUtf8() + "\r\n";
    }
    write(QStringLiteral("roster.txt"), roster);
    write(QStringLiteral("SessionData/RemoteID.csv"), registrations);
}

// Every file under a folder (a workbook unpacked), by relative path, its
// time stamps left out.
QMap<QString, QByteArray> contents(const QString &folder)
{
    static const QRegularExpression stamp(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d|"
                                                         "\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d|"
                                                         "_detail_\\d{8}_\\d{6}"));
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(folder).relativeFilePath(path).replace(stamp, QStringLiteral("T"));
        if (name.endsWith(QLatin1String(".xlsx"))) {
            QTemporaryDir unpacked;
            if (MyZip::unpackArchive(path, unpacked.path()) != 0) {
                out.insert(name, "not a workbook");
                continue;
            }
            const QMap<QString, QByteArray> parts = contents(unpacked.path());
            for (auto part = parts.cbegin(); part != parts.cend(); ++part)
                out.insert(name + QLatin1Char('|') + part.key(), part.value());
        } else {
            out.insert(name, QString::fromUtf8(tallomir::test::readAll(path)).replace(stamp, "T").toUtf8());
        }
    }
    return out;
}

// Ticks every session in the report's session picker and goes on.
class PickerAnswer : public QObject
{
public:
    PickerAnswer()
    {
        connect(&timer, &QTimer::timeout, this, [] {
            auto *picker = qobject_cast<ListSessions *>(QApplication::activeModalWidget());
            if (!picker)
                return;
            auto *table = picker->findChild<QTableWidget *>(QStringLiteral("table"));
            for (int row = 0; row < table->rowCount(); ++row)
                table->item(row, 0)->setCheckState(Qt::Checked);
            picker->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
        });
        timer.start(10);
    }

private:
    QTimer timer;
};

class NoStyle : public IDesignStyle
{};

// Two courses; the gradebook shows Bio (ten sessions), whose reports the
// runs build. A main window over the same settings
// switches courses.
struct Course
{
    GradebookFixture f;
    std::unique_ptr<CourseModel> model;
    std::unique_ptr<Reports> reports;
    ActionList actions{f.variables.get()};
    std::unique_ptr<Controller> controller;
    NoStyle style;
    std::unique_ptr<MainWindow> mainWindow;
    QString destination;
    QStringList offered;
    Reports::FolderChooser previousFolder;
    Reports::OpenFileChooser previousOffer;
    tallomir::reportdata::Clock previousClock;

    Course()
    {
        writeCourse(f, f.course, 1, kSessions);
        writeCourse(f, f.work.makeCourse(QStringLiteral("Chem")), 2, 4);
        f.userStore->setValue(QStringLiteral("lastCourseUsed"), QStringLiteral("Bio"));
        model = std::make_unique<CourseModel>(qobject_cast<QApplication *>(QCoreApplication::instance()));
        GradebookWindowParts parts = f.parts();
        parts.courseModel = model.get();
        f.window = std::make_unique<GradebookWindow>(parts);
        reports = std::make_unique<Reports>(f.settings.get(), f.variables.get(), nullptr, f.window.get());
        destination = f.work.filePath(QStringLiteral("out"));
        QDir().mkpath(destination);
        previousFolder =
            Reports::setFolderChooser([this](QWidget *, const QString &, const QString &) { return destination; });
        previousOffer =
            Reports::setOpenFileChooser([this](QWidget *, const QString &, const QString &folder, const QString &) {
                offered << folder;
                return QString();
            });
        previousClock = Reports::setArchiveClock([] { return QDateTime(QDate(2017, 12, 31), QTime(14, 5, 9)); });
    }
    ~Course()
    {
        tallomir::setBesideEventsWatcher(nullptr);
        Reports::setFolderChooser(previousFolder);
        Reports::setOpenFileChooser(previousOffer);
        Reports::setArchiveClock(previousClock);
        mainWindow.reset();
        reports.reset();
        f.window.reset();
    }
    void makeMainWindow()
    {
        controller =
            std::make_unique<Controller>(f.settings.get(), nullptr, nullptr, nullptr, nullptr, &actions, nullptr);
        mainWindow = std::make_unique<MainWindow>(model.get(), controller.get(), nullptr, nullptr, f.settings.get(),
                                                  nullptr, f.userStore.get(), nullptr, &actions, &style,
                                                  f.variables.get(), nullptr, nullptr);
    }
    // A click on the course in the main window's list.
    void chooseCourse(const QString &name)
    {
        QListWidget *list = mainWindow->form()->courseListWidget;
        const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        list->setCurrentItem(found.first());
    }
    // Shows the gradebook of Bio, built.
    void open()
    {
        f.settings->setCurrentCoursePath(f.course);
        // Bio lists its unregistered voters below the roster, Chem (by default) above.
        f.settings->setUnregisteredShow(false);
        QVERIFY(f.settings->saveConfigFile(f.course));
        f.settings->setCurrentCoursePath(f.course);
        QVERIFY(!f.settings->getUnregisteredShow());
        f.window->show();
        QVERIFY(f.window->loadTableData());
        QCOMPARE(f.window->sessions()->getSessionCount(), kSessions);
    }
    // Every session's report, Student and Overall Summary as workbooks,
    // with names and IDs.
    void run()
    {
        offered.clear();
        for (const char *name : {"studentName", "studentID", "sessionSummary", "studentSummary", "overallSummary"})
            reports->findChild<QAbstractButton *>(QLatin1String(name))->setChecked(true);
        PickerAnswer picker;
        reports->okButtonClicked();
    }
};

} // namespace

class TestReportsClosing : public QObject
{
    Q_OBJECT
private slots:
    void closeDuringRun_data();
    void closeDuringRun();
    void stopAfterClose();
    void reopenedDuringRun_data();
    void reopenedDuringRun();
};

void TestReportsClosing::closeDuringRun_data()
{
    // When the close comes: at the run's first look at its events while it
    // makes the data documents (-1), or in the n-th work run beside the
    // events (0: the first packing, the last such work before the first
    // workbook exists); what the main window is asked in the next such work:
    // a course switch, a rename or a deletion of the course.
    QTest::addColumn<int>("closeAt");
    QTest::addColumn<QString>("then");
    QTest::newRow("documents") << -1 << QString();
    QTest::newRow("first transformation") << 1 << QString();
    QTest::newRow("a later transformation") << 3 << QString();
    QTest::newRow("packing") << 0 << QString();
    QTest::newRow("documents, then a course switch") << -1 << QStringLiteral("switch");
    QTest::newRow("packing, then a course switch") << 0 << QStringLiteral("switch");
    QTest::newRow("packing, then a rename") << 0 << QStringLiteral("rename");
    QTest::newRow("packing, then a deletion") << 0 << QStringLiteral("delete");
}

// The gradebook closed during a report run hides at once; the run goes to its
// end over the course it started with and offers the same report as a run
// left alone. A course switch or deletion asked for meanwhile comes after the
// run, a rename is refused; the course's sessions are freed after it too.
void TestReportsClosing::closeDuringRun()
{
    QFETCH(int, closeAt);
    QFETCH(QString, then);
    const bool switchCourse = then == QLatin1String("switch");
    Course c;
    MessageBoxAnswerer boxes(QMessageBox::No);
    if (!then.isEmpty())
        c.makeMainWindow();
    c.open();
    GradebookWindow *w = c.f.window.get();
    Progress *progress = c.reports->progressWindow();

    // The run left alone, and which of its works is the first packing.
    int works = 0;
    int packing = 0;
    tallomir::setBesideEventsWatcher([&] {
        ++works;
        if (QDir(c.destination).entryList({QStringLiteral("*.xlsx")}).isEmpty())
            packing = works;
    });
    c.run();
    QCOMPARE(c.offered.size(), 1);
    QVERIFY2(packing > 3 && packing < works, qPrintable(QStringLiteral("%1 of %2").arg(packing).arg(works)));
    const QMap<QString, QByteArray> whole = contents(c.destination);
    QCOMPARE(whole.keys().filter(QRegularExpression(QStringLiteral("^Session_Report_.*\\.xlsx\\|.*sheet1"))).size(),
             kSessions);
    QVERIFY(whole.contains(QStringLiteral("Student_Summary_Report.xlsx|xl/worksheets/sheet1.xml")));
    QVERIFY(whole.contains(QStringLiteral("Overall_Summary_Report.xlsx|xl/worksheets/sheet1.xml")));
    QVERIFY(QDir().rename(c.destination, c.f.work.filePath(QStringLiteral("whole"))));
    QVERIFY(QDir().mkpath(c.destination));

    const int closeWork = closeAt == 0 ? packing : closeAt;
    bool hiddenAtOnce = false;
    int closedInWork = -1;
    int stepsAtClose = -1;
    QString courseDuringRun;
    int renamed = 1;
    const auto askMainWindow = [&] {
        if (switchCourse)
            c.chooseCourse(QStringLiteral("Chem"));
        else if (then == QLatin1String("rename"))
            renamed = c.mainWindow->safeRename(QStringLiteral("Bio"), QStringLiteral("Bio2"));
        else
            c.mainWindow->form()->actionDelete_Course->trigger();
    };
    const auto close = [&] {
        closedInWork = works;
        stepsAtClose = progress->currentSteps();
        w->close();
        hiddenAtOnce = !w->isVisible();
        // Whatever the close handed the freeing thread is gone before the run goes on.
        QTRY_VERIFY(w->isFreeingDone());
    };
    works = 0;
    tallomir::setBesideEventsWatcher([&] {
        ++works;
        if (works == closeWork)
            close();
        else if (!then.isEmpty() && closedInWork >= 0 && works == closedInWork + 1)
            askMainWindow();
        courseDuringRun = c.f.settings->getCourseName();
    });
    QTimer documents;
    if (closeAt < 0) {
        connect(&documents, &QTimer::timeout, this, [&] {
            if (closedInWork < 0 && progress->currentSteps() > 0)
                close();
        });
        documents.start(0);
    }
    c.run();
    documents.stop();
    tallomir::setBesideEventsWatcher(nullptr);

    QCOMPARE(closedInWork, closeAt < 0 ? 0 : closeWork);
    QVERIFY(stepsAtClose > 0);
    QVERIFY(hiddenAtOnce);
    QCOMPARE(courseDuringRun, QStringLiteral("Bio"));
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(c.offered.size(), 1);
    const QMap<QString, QByteArray> cut = contents(c.destination);
    for (auto it = whole.cbegin(); it != whole.cend(); ++it)
        QVERIFY2(cut.value(it.key()) == it.value(), qPrintable(it.key()));
    QCOMPARE(cut.keys(), whole.keys());
    QVERIFY(!w->isBusy());
    QCOMPARE(w->sessions(), nullptr);
    QTRY_VERIFY(w->isFreeingDone());
    if (switchCourse)
        QTRY_COMPARE(c.f.settings->getCourseName(), QStringLiteral("Chem"));
    else
        QCOMPARE(c.f.settings->getCourseName(), QStringLiteral("Bio"));
    if (then == QLatin1String("rename")) {
        QCOMPARE(renamed, -1);
        QVERIFY(QFileInfo::exists(c.f.course));
    }
    if (then == QLatin1String("delete")) {
        // Asked once the run let go of the course: its confirmation comes now.
        QVERIFY(QFileInfo::exists(c.f.course));
        QTRY_COMPARE(boxes.count(), 1);
        QVERIFY(QFileInfo::exists(c.f.course));
    }
}

// Stop pressed after the close still ends the run: nothing is offered, and
// the course is freed once the run has stopped.
void TestReportsClosing::stopAfterClose()
{
    Course c;
    MessageBoxAnswerer boxes;
    c.open();
    GradebookWindow *w = c.f.window.get();
    Progress *progress = c.reports->progressWindow();
    bool closed = false;
    bool stopped = false;
    tallomir::setBesideEventsWatcher([&] {
        if (!closed) {
            closed = true;
            w->close();
            progress->showUnlessDone();
        } else if (!stopped) {
            stopped = true;
            QVERIFY(progress->isVisible());
            progress->findChild<QPushButton *>(QStringLiteral("stopButton"))->click();
        }
    });
    c.run();
    tallomir::setBesideEventsWatcher(nullptr);

    QVERIFY(stopped);
    QVERIFY(progress->stopRequested);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(c.offered.size(), 0);
    QVERIFY(!w->isVisible());
    QVERIFY(!w->isBusy());
    QCOMPARE(w->sessions(), nullptr);
    QTRY_VERIFY(w->isFreeingDone());
}

void TestReportsClosing::reopenedDuringRun_data()
{
    // What is done after the close, one step in each following work of the
    // run: the gradebook opened again, and the main window asked for a
    // switch to Chem or the deletion of Bio (whose next course is Chem).
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("reopen, then switch") << QStringList{"reopen", "switch"};
    QTest::newRow("switch, then reopen") << QStringList{"switch", "reopen"};
    QTest::newRow("reopen, then a deletion") << QStringList{"reopen", "delete"};
    QTest::newRow("a deletion, then reopen") << QStringList{"delete", "reopen"};
}

// The gradebook closed during a run and opened again before its end, while
// the main window asks for another course: during the run the list and the
// settings stay on Bio; afterwards the gradebook shown is Chem's.
void TestReportsClosing::reopenedDuringRun()
{
    QFETCH(QStringList, steps);
    Course c;
    MessageBoxAnswerer boxes(QMessageBox::No);
    // The deletion's confirmation, once the run let go of the course.
    boxes.setRoleAnswers({QMessageBox::AcceptRole});
    c.makeMainWindow();
    c.open();
    GradebookWindow *w = c.f.window.get();
    QListWidget *list = c.mainWindow->form()->courseListWidget;

    int works = 0;
    int closedInWork = -1;
    QString listedDuringRun;
    QString courseDuringRun;
    tallomir::setBesideEventsWatcher([&] {
        ++works;
        if (closedInWork < 0) {
            closedInWork = works;
            w->close();
            QVERIFY(!w->isVisible());
            return;
        }
        const int step = works - closedInWork - 1;
        if (step < steps.size()) {
            if (steps.at(step) == QLatin1String("reopen"))
                w->setDisplayWin(true);
            else if (steps.at(step) == QLatin1String("switch"))
                c.chooseCourse(QStringLiteral("Chem"));
            else
                c.mainWindow->form()->actionDelete_Course->trigger();
        }
        listedDuringRun = list->currentItem() ? list->currentItem()->text() : QString();
        courseDuringRun = c.f.settings->getCourseName();
    });
    c.run();
    tallomir::setBesideEventsWatcher(nullptr);

    QVERIFY2(works > closedInWork + steps.size() + 1, qPrintable(QString::number(works)));
    QCOMPARE(courseDuringRun, QStringLiteral("Bio"));
    QCOMPARE(c.offered.size(), 1);
    QTRY_COMPARE(c.f.settings->getCourseName(), QStringLiteral("Chem"));
    QTRY_VERIFY(w->sessions() && w->sessions()->getSessionCount() == 4);
    QVERIFY(w->isVisible());
    QVERIFY(!w->isBusy());
    QCOMPARE(w->windowTitle(), QStringLiteral("Chem"));
    QVERIFY(list->currentItem());
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Chem"));
    QCOMPARE(listedDuringRun, QStringLiteral("Bio"));
    QCOMPARE(boxes.count(), steps.contains(QStringLiteral("delete")) ? 1 : 0);
    QCOMPARE(QFileInfo::exists(c.f.course), !steps.contains(QStringLiteral("delete")));
}

QTEST_MAIN(TestReportsClosing)
#include "tst_reportsclosing.moc"
