// Class and self-paced sessions over the simulated base in the running program.
#include "startupfixture.h"

#include "control/controller.h"
#include "gui/reports/progress.h"
#include "gui/spp/sppprogress.h"
#include "gui/spp/sppsettings.h"
#include "gui/toolbar/tallomirlite.h"
#include "sessionfiles/reports/myexcelreport.h"
#include "sessionfiles/reports/myhtmlreport.h"
#include "sessionfiles/reports/reportfixture.h"
#include "ui_sppprogress.h"
#include "ui_sppsettings.h"

#include <QDomDocument>
#include <QImage>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>

using namespace startuptest;

class TestStartupSession : public StartupTestCase
{
    Q_OBJECT

private slots:
    // One poll over the simulated base's virtual remotes, stored and read back.
    void classSessionOverSimulatedBase()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        planClassSession(kPolls, kPollCount);
        chartCheck.enabled = true;
        rollCallWalk.enabled = true;
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster.txt"), rosterOf(21)));
        // After the session: one spreadsheet and one HTML report of its file,
        // from a test template in the working folder.
        QList<int> reportResults;
        int reportThreads = -1;
        afterClassSession = [&](MainWindow *main) {
            using namespace reporttest;
            const QStringList files = QDir(course + QStringLiteral("/SessionData"))
                                          .entryList({QStringLiteral("L??????????.xml")}, QDir::Files);
            if (files.isEmpty())
                return false;
            const QString archive = work.filePath(QStringLiteral("Resources/testreport.zip"));
            const QString scratch = work.filePath(QStringLiteral("Resources/scratch.zip"));
            if (!writeZip(archive, {{"Report.xsl", definitionStylesheet("echo.xsl, x, outrepaired/top.htm\n")},
                                    {"echo.xsl", echoStylesheet()},
                                    {"Archive.zip.xlsx", zipBytes(skeletonWorkbook(1), scratch)}})) {
                reportResults << -100; // the template could not be made
                return true;
            }
            MyReport::reportParameters.insert(QStringLiteral("sessionSummary.xlsx"), archive);
            MyReport::reportParameters.insert(QStringLiteral("sessionSummary.htm"), archive);
            MyReport::reportParameters.insert(QStringLiteral("ImagesPath"), course + QStringLiteral("/Images"));
            const int threads = threadCount();
            Progress progress(nullptr, nullptr, main);
            progress.displayProgressWindow(6);
            const QString data = course + QStringLiteral("/SessionData/") + files.first();
            const QString dest = course + QStringLiteral("/Html");
            reportResults << MyExcelReport().createReport(QStringLiteral("sessionSummary.xlsx"), dest, data,
                                                          QStringLiteral("r.xlsx"), QStringLiteral("r"), &progress);
            reportResults << MyHtmlReport().createReport(QStringLiteral("sessionSummary.htm"), dest, data,
                                                         QStringLiteral("r.htm"), QStringLiteral("r"), &progress);
            progress.hideProgressWindow();
            reportThreads = threadCount() - threads;
            return true;
        };
        const int result = runProgram();
        QCOMPARE(reportResults, (QList<int>{0, 0}));
        QCOMPARE(reportThreads, 0);
        QVERIFY(QFileInfo(course + QStringLiteral("/Html/r.xlsx")).size() > 0);
        QVERIFY(QFileInfo(course + QStringLiteral("/Html/r.htm")).size() > 0);
        QCOMPARE(classStep, 4);
        // The roll call on the course's 21 students: three-letter codes.
        QVERIFY(rollCallWalk.closed);
        QVERIFY2(rollCallWalk.instruction.contains(QLatin1String("3-letter")), qPrintable(rollCallWalk.instruction));
        // The remote that keyed s01's code is registered, the one that keyed
        // "DD" after s02's is not, and closing wrote the registration.
        QCOMPARE(rollCallWalk.counter, QStringLiteral("1/21"));
        QVERIFY(seen.registeredInPoll);
        // The gradebook then assigned a virtual remote to s02.
        QCOMPARE(tallomir::test::readAll(course + QStringLiteral("/SessionData/RemoteID.csv")),
                 (QStringLiteral("\"#") + remoteText(kRollCallRemote1) + QStringLiteral("\",\"s01\"\n\"#") +
                  seen.assignedRemote + QStringLiteral("\",\"s02\"\n"))
                     .toUtf8());
        QCOMPARE(result, 0);
        // The results chart of the first poll: its page written into the
        // course, and the stored counts drawn, one label per letter.
        QVERIFY(chartCheck.done);
        QVERIFY(QFile::exists(course + QStringLiteral("/Html/barchartMC.html")));
        QCOMPARE(chartCheck.stored.size(), 5);
        int answered = 0;
        QStringList expected;
        for (int n : chartCheck.stored) {
            answered += n;
            expected << QStringLiteral("(%1)").arg(n);
        }
        QCOMPARE(answered, 4); // the three virtual remotes and the registered one
        QCOMPARE(chartCheck.drawn, expected);
        // The results window: shown by its action during the poll, its count
        // following the three remotes, Compare opening a second window 50 px
        // right and down and closing it again, hidden by the action again.
        QVERIFY(seen.chartShownWhilePolling);
        QCOMPARE(seen.compareOffset, QPoint(50, 50));
        QVERIFY(seen.compareGone);
        QCOMPARE(seen.chartVotesAtStop, QStringLiteral("Votes: 4"));
        QVERIFY(seen.chartHidden);
        // After a course change and polls, every command whose part is not in
        // the program was still off, said why, and triggering it changed nothing
        // (the walk went on to its end above); Check for Update is in the program.
        QCOMPARE(seen.unavailable.size(), 1);
        QVERIFY2(seen.unavailable.value(QStringLiteral("Check for Updates")).startsWith(QLatin1String("1|")),
                 qPrintable(seen.unavailable.value(QStringLiteral("Check for Updates"))));
        // Open Gradebook: the session's column scores the registered student
        // (Student01) and the three virtual remotes; the other students were absent.
        QCOMPARE(seen.gradebookColumn.size(), 21 + 3);
        const QStringList students = seen.gradebookColumn.filter(QRegularExpression("^Student"));
        QCOMPARE(students.size(), 21);
        QCOMPARE(students.filter(QRegularExpression("=Ab$")).size(), 20);
        const QRegularExpression scored("=[0-9]+[.,][0-9]{2}$");
        QVERIFY2(scored.match(students.first()).hasMatch(), qPrintable(students.first()));
        for (const QString &cell : seen.gradebookColumn) {
            if (!cell.startsWith(QLatin1String("Student")))
                QVERIFY2(QRegularExpression("^[0-9A-F]+=").match(cell).hasMatch() && scored.match(cell).hasMatch(),
                         qPrintable(cell));
        }
        // The assigned remote's scores now stand in Student02's blue row, and
        // the Students button's window lists the two other remotes.
        QCOMPARE(seen.gradebookStep, 5);
        QVERIFY(seen.assignedBlue);
        QVERIFY(seen.gradebookColumn.contains(QStringLiteral("Student02, First02=Ab")));
        QVERIFY(seen.gradebookColumn.contains(seen.assignedRemote + QLatin1Char('=') + seen.assignedRow.last()));
        QCOMPARE(seen.unregisteredListed.size(), 2);
        QVERIFY(!seen.unregisteredListed.contains(QLatin1Char('#') + seen.assignedRemote));
        QCOMPARE(seen.gradebookHidden, 1);
        QVERIFY(seen.mainAfterGradebook);
        // The export of all sessions: the general table, quoted, with the
        // registered student's and each virtual remote's points.
        QCOMPARE(seen.exportPath, course + QStringLiteral("/UploadFile.csv"));
        const QStringList exported =
            QString::fromUtf8(tallomir::test::readAll(seen.exportPath)).split(QStringLiteral("\r\n"));
        QVERIFY2(exported.value(0).startsWith(
                     QStringLiteral("\"Last Name\",\"First Name\",\"Student ID\",\"Remote ID\",\"Session 1 Total ")),
                 qPrintable(exported.value(0)));
        // The export comes after one remote was assigned to Student02: two
        // remotes are left unregistered.
        QCOMPARE(exported.size(), 1 + 2 + 21 + 1);
        const QRegularExpression points(QStringLiteral("\"[0-9]+\\.[0-9]{2}\"$"));
        // Remotes first (each a row of its own), then Student01, registered.
        QCOMPARE(exported.mid(1, 2).filter(QRegularExpression(QStringLiteral("^\"#?[0-9A-F]+\","))).size(), 2);
        for (const QString &line : exported.mid(1, 3))
            QVERIFY2(points.match(line).hasMatch(), qPrintable(line));
        QVERIFY2(exported.value(3).startsWith(QStringLiteral("\"Student01\"")), qPrintable(exported.value(3)));
        for (auto it = seen.unavailable.cbegin(); it != seen.unavailable.cend(); ++it) {
            if (it.key() != QLatin1String("Check for Updates"))
                QVERIFY2(it.value() == QLatin1String("0|Not available in this version"),
                         qPrintable(it.key() + QLatin1String(": ") + it.value()));
        }
        const QStringList files =
            QDir(course + QStringLiteral("/SessionData")).entryList({QStringLiteral("L??????????.xml")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        // The stopped poll's chart picture was taken from that window.
        const QImage picture(course + QStringLiteral("/Images/") + files.first().left(11) + QStringLiteral("_C1.jpg"));
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), seen.chartSize);
        clsSession session(0, course + QStringLiteral("/SessionData/") + files.first(), course, files.first());
        session.computeStudentScores();
        QVERIFY(!session.loadFailed());
        QCOMPARE(session.questionTable().size(), kPollCount);
        const QStringList types{"MC", "NU", "AN", "MC"};
        for (int row = 1; row <= kPollCount; ++row) {
            bool anonymous = false;
            session.getQuestionTypeAndAnonymity(row, anonymous);
            QCOMPARE(session.getQuestionType(row), types.at(row - 1));
            QCOMPARE(anonymous, kPolls[row - 1].anonymous);
        }
        // Three virtual remotes, each answering every poll (the anonymous poll
        // keeps no answer text), and the roll call's remote, which answered
        // the first poll only.
        const auto records = session.answerRecords();
        const QString registered = QLatin1Char('#') + remoteText(kRollCallRemote1);
        QCOMPARE(records.size(), 4);
        QCOMPARE(records.value(registered).value(1).answerText, QStringLiteral("B"));
        for (auto it = records.cbegin(); it != records.cend(); ++it) {
            if (it.key() == registered)
                continue;
            for (int q = 1; q <= kPollCount; ++q) {
                const QString text = it.value().value(q).answerText;
                QVERIFY2(!text.isEmpty() && text != QLatin1String("(NR)"), qPrintable(it.key()));
                QCOMPARE(text == QLatin1String("-NA-"), kPolls[q - 1].anonymous);
            }
        }
        QCOMPARE(session.getStudentCount(), 4);
        // The session summary over the running gradebook: one row per remote
        // that answered, holding its answers and its points.
        QCOMPARE(seen.sessionSummaryResult, 0);
        QCOMPARE(seen.sessionSummaryRows.size(), 4);
        for (const QString &row : qAsConst(seen.sessionSummaryRows)) {
            const QStringList parts = row.split(QLatin1Char('='));
            const auto found = records.constFind(parts.value(0));
            QVERIFY2(found != records.constEnd(), qPrintable(row));
            QStringList answers;
            double points = 0.0;
            for (const AnswerRecord &record : found.value()) {
                answers << (record.answerText.isEmpty() ? QStringLiteral("(NR)") : record.answerText);
                points += record.votePoints;
            }
            QCOMPARE(parts.value(2), answers.join(QLatin1Char('|')));
            QCOMPARE(parts.value(1),
                     QLocale::c().toString(points + session.getStudentPartPoints(parts.value(0)), 'f', 2));
        }
    }

    // A self-paced session from the main window's command: an answer key of
    // three questions, two remotes answering through the simulated base, the
    // progress window and the base's display following, the stored session
    // scored with the key.
    void selfPacedSessionOverSimulatedBase()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        const QString keyFile = course + QStringLiteral("/quiz.sqlite");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("makekey"));
            db.setDatabaseName(keyFile);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE UTB_SPP_ANSWER_KEY (RowId integer primary key, Question "
                                          "integer, CorrectAnswer varchar(200), Points real)")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO UTB_SPP_ANSWER_KEY (Question, CorrectAnswer, Points) VALUES "
                                          "(1, 'A', 1), (2, 'B', 2), (3, 'C', 3)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("makekey"));

        const tallomir::platform::SimulatedBase::RemoteId first{0x31, 0x42, 0x53};
        const tallomir::platform::SimulatedBase::RemoteId second{0x64, 0x75, 0x86};
        struct Walk
        {
            int step = 0;
            int ticks = 0;
            bool showAsked = false;
            QStringList rows; // per step: the progress table's rows, then "avg|complete|base line 2"
            bool done = false;
        };
        Walk walk;
        QTimer *walker = nullptr;
        const auto snapshot = [&](SppProgress *p) {
            QStringList out;
            for (int r = 0; r < p->resultModel()->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < 4; ++c)
                    cells << p->resultModel()->index(r, c).data().toString();
                out << cells.join(QLatin1Char('|'));
            }
            return out.join(QLatin1Char(';'));
        };
        onMainWindowShown = [&] {
            if (auto base = tallomir::platform::programSimulatedBase())
                base->setVirtualRemotes(0, 200);
            walker = new QTimer;
            QObject::connect(walker, &QTimer::timeout, [&] {
                MainWindow *main = nullptr;
                TallomirLite *toolbar = nullptr;
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    if (auto *m = qobject_cast<MainWindow *>(w))
                        main = m;
                    if (auto *t = qobject_cast<TallomirLite *>(w))
                        toolbar = t;
                }
                auto base = tallomir::platform::programSimulatedBase();
                SppProgress *progress = topLevel<SppProgress>();
                if (!main || !base || !progress)
                    return;
                if (++walk.ticks > 1200) {
                    walk.done = true; // given up; the checks below fail
                    return;
                }
                switch (walk.step) {
                case 0:
                    if (main->form()->courseListWidget->currentRow() != 0) {
                        main->form()->courseListWidget->setCurrentRow(0);
                        return;
                    }
                    if (baseReady() && main->getAction(MainWindow::ActionStartSelfPacedSession)->isEnabled()) {
                        walk.step = 1;
                        QTimer::singleShot(0, main->getAction(MainWindow::ActionStartSelfPacedSession),
                                           &QAction::trigger);
                    }
                    return;
                case 1:
                    if (auto *dialog = qobject_cast<SppSettings *>(QApplication::activeModalWidget())) {
                        walk.step = 2;
                        dialog->form()->answerKeyFilenameLineEdit->setText(keyFile);
                        QTimer::singleShot(0, dialog->form()->buttonBox->button(QDialogButtonBox::Ok),
                                           &QAbstractButton::click);
                    }
                    return;
                case 2:
                    // The results command shows the progress window of a self-paced poll.
                    if (base->running() && !progress->isVisible() && !walk.showAsked) {
                        walk.showAsked = true;
                        QTimer::singleShot(0, anyAction("action Show & Hide"), &QAction::trigger);
                        return;
                    }
                    if (base->running() && progress->isVisible()) {
                        walk.step = 3;
                        base->sendQuiz(first, 1, main->getController()->sppSessionCounter, "A");
                    }
                    return;
                case 3:
                case 4:
                case 5:
                    if (progress->form()->averageCompleteValue->text().isEmpty())
                        return;
                    if (walk.step == 4 && !QString::fromStdString(base->line(2)).contains(QLatin1String("67%")))
                        return;
                    if ((walk.step == 3 && snapshot(progress).contains(QLatin1String("33%"))) ||
                        (walk.step == 4 && snapshot(progress).contains(QLatin1String("67%|67%"))) ||
                        (walk.step == 5 && progress->resultModel()->rowCount() == 2)) {
                        walk.rows << snapshot(progress) + QLatin1Char('#') +
                                         progress->form()->classAverageValue->text() + QLatin1Char('|') +
                                         progress->form()->averageCompleteValue->text();
                        // The display follows at its own pace; it is read once it shows the second answer.
                        if (walk.step == 4)
                            walk.rows.last() += QLatin1Char('|') + QString::fromStdString(base->line(2)).trimmed();
                        if (walk.step == 3)
                            base->sendQuiz(first, 2, main->getController()->sppSessionCounter, "B");
                        else if (walk.step == 4)
                            base->sendQuiz(second, 1, main->getController()->sppSessionCounter, "C");
                        ++walk.step;
                    }
                    return;
                case 6:
                    if (toolbar && toolbar->isVisible()) {
                        if (QAction *startStop = findAction(toolbar, "action Start & Stop")) {
                            walk.step = 7;
                            QTimer::singleShot(0, startStop, &QAction::trigger);
                        }
                    }
                    return;
                case 7:
                    // After the session the progress window stays up; closing it brings the main window back.
                    if (!base->running() && progress->isVisible() && !(toolbar && toolbar->isVisible())) {
                        QTimer::singleShot(0, progress->form()->buttonBox->button(QDialogButtonBox::Close),
                                           &QAbstractButton::click);
                        walk.step = 8;
                    }
                    return;
                default:
                    if (main->isVisible())
                        walk.done = true;
                    return;
                }
            });
            walker->start(50);
        };
        beforeClose = [&](MainWindow *) { return !walk.done; };
        const int result = runProgram();
        delete walker;
        QVERIFY2(walk.step >= 8, qPrintable(QStringLiteral("step %1: %2").arg(walk.step).arg(walk.rows.join('/'))));
        QCOMPARE(result, 0);
        // The student-data warning came before the window, and ending the session asked first.
        QCOMPARE(seen.messages.filter(QStringLiteral("You are about to display student data")).size(), 1);
        QCOMPARE(seen.messages.filter(QStringLiteral("Do you want to end this session?")).size(), 1);
        // Asked over the always-on-top toolbar, as every other box.
        QCOMPARE(seen.boxesOverOnTop.filter(QStringLiteral("Do you want to end this session?")).size(), 1);
        QCOMPARE(seen.buriedBoxes, QStringList());
        const QString a = QLatin1Char('#') + remoteText(first);
        const QString b = QLatin1Char('#') + remoteText(second);
        QCOMPARE(walk.rows, (QStringList{a + "||33%|33%#33%|33%", a + "||67%|67%#67%|67%|Avg Compl: 67%",
                                         a + "||67%|67%;" + b + "||0%|33%#33%|50%"}));

        // The stored session carries the key, and scores with it.
        const std::unique_ptr<clsSession> session = storedSessionOf(course);
        QVERIFY(session);
        QDomDocument stored;
        QVERIFY(stored.setContent(
            tallomir::test::readAll(course + QStringLiteral("/SessionData/") + sessionFileOf(course))));
        QCOMPARE(stored.documentElement().attribute(QStringLiteral("akfile")), keyFile);
        QStringList keyShown;
        const QDomNodeList questions = stored.elementsByTagName(QStringLiteral("p"));
        for (int i = 0; i < questions.size(); ++i) {
            const QDomElement q = questions.at(i).toElement();
            keyShown << q.attribute(QStringLiteral("cans")) + QLatin1Char('=') + q.attribute(QStringLiteral("anspt"));
        }
        QCOMPARE(keyShown, (QStringList{"A=1.00", "B=2.00", "C=3.00"}));
        QVERIFY(session->getStudentPerfPoints(remoteText(first)) > session->getStudentPerfPoints(remoteText(second)));
    }
};

int main(int argc, char **argv)
{
    return startupMain<TestStartupSession>(argc, argv);
}
#include "tst_startupsession.moc"
