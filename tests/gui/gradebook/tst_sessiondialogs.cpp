// The session summary, scoring and results chart dialogs, the question
// picture and the course's demographic titles, each on real files.
#include "messageboxanswerer.h"
#include "sessionviewfixture.h"

#include "gui/demographics/demographicsresultschartpage.h"
#include "gui/gradebook/gradebookresultschart.h"
#include "gui/gradebook/questionimage.h"
#include "gui/gradebook/sessionsummary.h"
#include "gui/gradebook/sessionsummaryform.h"
#include "gui/gradebook/sessionviewscoring.h"
#include "gui/gradebook/sessionviewscoringform.h"
#include "sessionfiles/demographics/demographicssettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

using namespace tallomir::test;

namespace {

// A course's Demographics.sqlite with these poll questions (seed, title), in order.
bool writeDemographics(const QString &course, const QList<QPair<QString, QString>> &questions)
{
    // Collects the outcome of each step: after a failure the later statements are skipped, but the
    // database is still closed and its connection removed.
    bool ok = false;
    {
        // A connection name of its own keeps the default connection free. The inner scope lets the
        // database and query objects go before removeDatabase(), which would otherwise find the
        // connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
        db.setDatabaseName(course + "/Demographics.sqlite");
        ok = db.open();
        QSqlQuery q(db);
        ok = ok && q.exec("CREATE TABLE demographicsPoll (SEEDID TEXT, TITLE TEXT)");
        for (const auto &question : questions) {
            // Bound values let a seed or title with quotes go in as it stands, which
            // demographicTitlesAreBoundValues() needs.
            q.prepare("INSERT INTO demographicsPoll VALUES (?, ?)");
            q.addBindValue(question.first);
            q.addBindValue(question.second);
            ok = ok && q.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("fixture");
    return ok;
}

// A small picture, modified at the given second of a fixed day.
bool writePicture(const QString &path, int second, QColor colour = Qt::blue)
{
    // The tests compare this 40 x 30 size with the pixmaps shown, to see that the picture was
    // loaded and not scaled.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The format is given outright, so the file name's extension has no say in it.
    if (!image.save(path, "JPG"))
        return false;
    // The time is set after saving, since saving would replace it, and setFileTime() needs an open
    // file. ReadWrite keeps the contents. The second must be 0 to 59 to make a valid time.
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(QDateTime(QDate(2024, 1, 1), QTime(10, 0, second)), QFileDevice::FileModificationTime);
}

// Reads the titles from the tab widget even when it is hidden, so the dialog need not be shown.
QStringList tabTexts(const GradebookResultsChart &dialog)
{
    auto *tabs = dialog.findChild<QTabWidget *>("tabWidget");
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

} // namespace

// Dialogs are driven in two ways here. Those opened through f.view() block until they close, so a
// timer queued beforehand works them from inside; the others are built directly and their fields
// set through form(). What was stored is checked on disk, by comparing bytes or by reading the
// session again.
class TestSessionDialogs : public QObject
{
    Q_OBJECT

private slots:
    void summaryFigures();
    void summaryRename_data();
    void summaryRename();
    void summaryDeleteWithoutUuid();
    void summaryDeleteRenameFails();
    void scoringLoads_data();
    void scoringLoads();
    void scoringDoneNeedsValidFields();
    void scoringSavesAndCancelKeeps();
    void scoringLanguageChangeRefills();
    void scoringRulesTranslatedButStoredInEnglish();
    void seedIdFromFileName_data();
    void seedIdFromFileName();
    void chartTabsInSeedOrder();
    void chartWithoutDemographicsStaysWithout();
    void chartSingleImage_data();
    void chartSingleImage();
    void demographicTitlesAreBoundValues();
    void questionImageSize_data();
    void questionImageSize();
};

void TestSessionDialogs::summaryFigures()
{
    SessionViewFixture f;
    // The 0 picks the first session of the course, here the one named "Week 1".
    SessionSummary dialog(nullptr, "Bio", f.settings.get(), f.window->sessions(), 0, false);
    Ui_SessionSummary *ui = dialog.form();
    QCOMPARE(ui->courseTitle->text(), QStringLiteral("Bio"));
    QCOMPARE(ui->sessionName->text(), QStringLiteral("Week 1"));
    QCOMPARE(ui->nmberOfStudents->text(), QStringLiteral("4"));
    QCOMPARE(ui->numberOfQuestions->text(), QStringLiteral("6")); // the deleted one left out
    QCOMPARE(ui->sessionDate->text(), QStringLiteral("9/23/13"));
    QCOMPARE(ui->sessionTime->text(), QStringLiteral("11:02:00"));
    // The standard Ok button is kept and only its text changed, so the tests still find it as Ok.
    QCOMPARE(ui->buttonBox->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Done"));
    QCOMPARE(dialog.size(), QSize(653, 388));
    // Equal minimum and maximum sizes make the dialog fixed, so it cannot be resized by hand.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(!ui->totalPointsAvail->text().isEmpty());
    QVERIFY(ui->classAverage->text().contains('.'));
}

void TestSessionDialogs::summaryRename_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("done");
    // Says whether the new name is expected in the file, which takes an edit, Done and a save that
    // works, all three together.
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("Done without an edit") << "Week 1" << true << false << false;
    QTest::newRow("Done after an edit") << "Quiz day" << true << true << false;
    QTest::newRow("Cancel after an edit") << "Quiz day" << false << false << false;
    QTest::newRow("Done, the save refused") << "Quiz day" << true << false << true;
}

void TestSessionDialogs::summaryRename()
{
    QFETCH(QString, name);
    QFETCH(bool, done);
    QFETCH(bool, stored);
    QFETCH(bool, diskFull);
    SessionViewFixture f;
    f.openView();
    // Compared byte for byte where nothing may be stored, so that even a rewrite with equal
    // content but another layout would show.
    const QByteArray before = readAll(f.sessionPath());
    MessageBoxAnswerer answers;
    // Held by pointer so that the limit starts in one row only and can be lifted in the middle of
    // the test.
    std::unique_ptr<FileSizeLimit> full;
    if (diskFull)
        full = std::make_unique<FileSizeLimit>();
    // openSessionSummary() does not return until the dialog closes, so the timer is queued first
    // and fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto *dialog = f.view()->findChild<SessionSummary *>();
        QVERIFY(dialog);
        dialog->form()->sessionName->setText(name);
        dialog->form()->buttonBox->button(done ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    f.view()->openSessionSummary();
    // Lifted before the file is read again, and before anything else in the test might need to
    // write.
    full.reset();
    QVERIFY(f.view()->isVisible());
    QCOMPARE(answers.count(), diskFull ? 1 : 0);
    if (diskFull)
        QVERIFY(answers.seen().at(0).text.contains(QDir::toNativeSeparators(f.sessionPath())));
    if (!stored) {
        QCOMPARE(readAll(f.sessionPath()), before);
        // After a Cancel or a refused save the view has to keep the old name as well, or the title
        // and the file would disagree.
        QVERIFY(f.view()->windowTitle().startsWith("Week 1 - "));
    } else {
        QCOMPARE(f.reread()->getSessionName(), name);
        QVERIFY(f.view()->windowTitle().startsWith(name + " - "));
    }
}

void TestSessionDialogs::summaryDeleteWithoutUuid()
{
    SessionViewFixture f;
    f.openView();
    MessageBoxAnswerer answers;
    // Used up in order: the first question is declined and the second accepted, so one open dialog
    // goes through both ways.
    answers.setRoleAnswers({QMessageBox::RejectRole, QMessageBox::AcceptRole});
    QTimer::singleShot(0, [&] {
        auto *dialog = f.view()->findChild<SessionSummary *>();
        QVERIFY(dialog);
        dialog->deleteButtonClicked(); // Cancel: nothing happens
        QVERIFY(dialog->isVisible());
        QVERIFY(QFile::exists(f.sessionPath()));
        dialog->deleteButtonClicked();
    });
    f.view()->openSessionSummary();
    QCOMPARE(answers.count(), 2);
    QVERIFY(!QFile::exists(f.sessionPath()));
    // Deleting renames the file with a leading "x" instead of removing it, so its contents stay in
    // the folder while the session drops out of the course.
    QVERIFY(QFile::exists(f.course + "/SessionData/x" + sessionFileName()));
    // The view hides and the gradebook comes back without the session.
    QVERIFY(!f.view()->isVisible());
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.window->sessions()->getSessionCount(), 0);
}

void TestSessionDialogs::summaryDeleteRenameFails()
{
    SessionViewFixture f;
    // A folder where the renamed file must go: the rename fails.
    QVERIFY(QDir().mkpath(f.course + "/SessionData/x" + sessionFileName() + "/inside"));
    SessionSummary dialog(nullptr, "Bio", f.settings.get(), f.window->sessions(), 0, false);
    dialog.show();
    MessageBoxAnswerer answers;
    // Covers the question alone; the second box counted below is the report of the failed rename,
    // which must name the file.
    answers.setRoleAnswers({QMessageBox::AcceptRole});
    dialog.deleteButtonClicked();
    // After a failure the dialog stays open and does not report a deletion, so its caller has no
    // reason to drop the session.
    QVERIFY(!dialog.isSessionDeleted());
    QVERIFY(dialog.isVisible());
    QVERIFY(QFile::exists(f.sessionPath()));
    QCOMPARE(answers.count(), 2);
    QVERIFY(answers.seen().at(1).text.contains(QDir::toNativeSeparators(f.sessionPath())));
}

void TestSessionDialogs::scoringLoads_data()
{
    QTest::addColumn<QByteArray>("root");
    // Takes the place of perf="0" in the session's root element, so a row can set the cap and the
    // rule together.
    QTest::addColumn<int>("rule");
    QTest::addColumn<bool>("limited");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<bool>("done");
    // A perf of 0 means no cap: the box is unchecked and the disabled field shows 1.00. With no
    // rule in the file, entry 4, "at least one question", is chosen.
    QTest::newRow("no cap") << QByteArray("perf=\"0\"") << 4 << false << "1.00" << true;
    QTest::newRow("cap") << QByteArray("perf=\"7.5\"") << 4 << true << "7.50" << true;
    // The rule is matched without regard to case, so the upper-case text still finds entry 3.
    QTest::newRow("rule in other case") << QByteArray("perf=\"0\" MinPart_S=\"AT LEAST 50% OF THE QUESTIONS\"") << 3
                                        << false << "1.00" << true;
    // An unknown rule selects nothing rather than falling back to entry 4, and Done stays off
    // until the user picks one.
    QTest::newRow("unknown rule") << QByteArray("perf=\"0\" MinPart_S=\"every other day\"") << -1 << false << "1.00"
                                  << false;
}

void TestSessionDialogs::scoringLoads()
{
    QFETCH(QByteArray, root);
    SessionViewFixture f;
    QByteArray xml = allTypesSession();
    // The session's own rule is removed first: a row that adds another would repeat the attribute,
    // and XML with a repeated attribute is not well formed.
    xml.replace("MinPart_S=\"at least one question\" ", "");
    xml.replace("perf=\"0\"", root);
    QVERIFY(f.write("SessionData/" + sessionFileName(), xml));
    // Loaded here, after the rewrite, so the dialog works on the changed file and not on the
    // sessions that the fixture's window holds.
    clsLectures lectures(f.course);
    QVERIFY(lectures.loadSessions());
    SessionViewScoring dialog("Bio", f.settings.get(), &lectures, 0, true);
    Ui_SessionViewScoring *ui = dialog.form();
    QVERIFY(dialog.getCallerFlag());
    QFETCH(int, rule);
    QCOMPARE(ui->cmbPartRequirement->currentIndex(), rule);
    QCOMPARE(ui->cmbPartRequirement->count(), 5);
    QCOMPARE(ui->partPoints->text(), QStringLiteral("2.00"));
    QCOMPARE(ui->pointsForResponding->text(), QStringLiteral("1.00"));
    QCOMPARE(ui->correctAnswerPoints->text(), QStringLiteral("2.00"));
    // The total is 1.00 for responding plus 2.00 for a correct answer; the 2.00 participation
    // points are not part of it.
    QCOMPARE(ui->totalPoints->text(), QStringLiteral("3.00"));
    QFETCH(bool, limited);
    QCOMPARE(ui->limitTotal->isChecked(), limited);
    QCOMPARE(ui->maxPoints->isEnabled(), limited);
    QCOMPARE(ui->maxPoints->styleSheet(), limited ? QStringLiteral("color: black") : QStringLiteral("color: grey"));
    QFETCH(QString, maximum);
    QCOMPARE(ui->maxPoints->text(), maximum);
    QFETCH(bool, done);
    QCOMPARE(ui->buttonBox->button(QDialogButtonBox::Ok)->isEnabled(), done);
    QCOMPARE(ui->buttonBox->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Done"));
    // Choosing a rule by hand is enough to bring Done back, as the other fields are valid already.
    if (rule < 0) {
        ui->cmbPartRequirement->setCurrentIndex(1);
        QVERIFY(ui->buttonBox->button(QDialogButtonBox::Ok)->isEnabled());
    }
}

void TestSessionDialogs::scoringDoneNeedsValidFields()
{
    SessionViewFixture f;
    SessionViewScoring dialog("Bio", f.settings.get(), f.window->sessions(), 0, false);
    Ui_SessionViewScoring *ui = dialog.form();
    QPushButton *done = ui->buttonBox->button(QDialogButtonBox::Ok);
    ui->pointsForResponding->setText("2");
    ui->correctAnswerPoints->setText("1.5");
    // Recomputed as the fields change: 2 + 1.5 = 3.50, shown with two decimals whatever was typed.
    QCOMPARE(ui->totalPoints->text(), QStringLiteral("3.50"));
    QVERIFY(done->isEnabled());
    ui->partPoints->setText("");
    QVERIFY(!done->isEnabled());
    ui->partPoints->setText("3");
    QVERIFY(done->isEnabled());
    ui->limitTotal->setChecked(true);
    QVERIFY(ui->maxPoints->isEnabled());
    // An empty maximum blocks Done only while the limit is checked. Once it is unchecked the field
    // is still empty, yet Done is on again.
    ui->maxPoints->setText("");
    QVERIFY(!done->isEnabled());
    ui->limitTotal->setChecked(false);
    QVERIFY(done->isEnabled());
}

void TestSessionDialogs::scoringSavesAndCancelKeeps()
{
    SessionViewFixture f;
    const QByteArray before = readAll(f.sessionPath());
    {
        // In a scope of its own, so the cancelled dialog is gone before the next one opens on the
        // same session.
        SessionViewScoring dialog("Bio", f.settings.get(), f.window->sessions(), 0, false);
        dialog.form()->pointsForResponding->setText("9");
        dialog.form()->limitTotal->setChecked(true);
        dialog.form()->maxPoints->setText("5");
        dialog.form()->buttonBox->button(QDialogButtonBox::Cancel)->click();
    }
    QCOMPARE(readAll(f.sessionPath()), before);

    SessionViewScoring dialog("Bio", f.settings.get(), f.window->sessions(), 0, false);
    Ui_SessionViewScoring *ui = dialog.form();
    ui->partPoints->setText("4");
    ui->cmbPartRequirement->setCurrentIndex(0);
    ui->pointsForResponding->setText("0.5");
    ui->correctAnswerPoints->setText("3");
    ui->limitTotal->setChecked(true);
    ui->maxPoints->setText("6");
    ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    QVERIFY(dialog.saved());
    // Read from disk again, so the values compared are those in the file and not those the dialog
    // left in memory.
    auto stored = f.reread();
    QCOMPARE(stored->getParticipationPoints(), 4.0);
    QCOMPARE(stored->participationRuleText(), QStringLiteral("100% of questions"));
    QCOMPARE(stored->getCorrectAnswerPoints(), 3.0);
    QCOMPARE(stored->anyChoicePoints(), 0.5);
    // The performance points are the typed maximum of 6, not the sum 0.5 + 3 = 3.5.
    QCOMPARE(stored->getPerformancePoints(), 6.0);

    // A refused save says so and names the file.
    const QByteArray saved = readAll(f.sessionPath());
    SessionViewScoring again("Bio", f.settings.get(), f.window->sessions(), 0, false);
    MessageBoxAnswerer answers;
    {
        // Limits the save alone. Nothing was edited in this dialog, yet Done still tries to write,
        // unlike the session summary, which leaves the file alone without an edit.
        FileSizeLimit full;
        again.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
    }
    QVERIFY(!again.saved());
    QCOMPARE(readAll(f.sessionPath()), saved);
    QCOMPARE(answers.count(), 1);
    QVERIFY(answers.seen().at(0).text.contains(QDir::toNativeSeparators(f.sessionPath())));
}

void TestSessionDialogs::scoringLanguageChangeRefills()
{
    SessionViewFixture f;
    SessionViewScoring dialog("Bio", f.settings.get(), f.window->sessions(), 0, false);
    // An edit that was not saved: the language change fills the fields from the session again, so
    // the 9 gives way to the stored 2.
    dialog.form()->partPoints->setText("9");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers at once, so the fields are refilled when it returns.
    QCoreApplication::sendEvent(&dialog, &change);
    QCOMPARE(dialog.form()->partPoints->text(), QStringLiteral("2,00"));
    QVERIFY(dialog.form()->buttonBox->button(QDialogButtonBox::Ok)->isEnabled());
    // The locale changes the way numbers are written; no translator is installed here, so the rule
    // texts stay English.
    QCOMPARE(dialog.form()->cmbPartRequirement->itemText(4), QStringLiteral("at least one question"));
    // Typed numbers follow the same locale: "1,5" is read as one and a half, and with 1 for
    // responding the total is 2,50.
    dialog.form()->correctAnswerPoints->setText("1,5");
    QCOMPARE(dialog.form()->totalPoints->text(), QStringLiteral("2,50"));
}

// The rule list speaks the language in effect; the session file keeps the
// rule in English, and a rule read from the file is found in either language.
void TestSessionDialogs::scoringRulesTranslatedButStoredInEnglish()
{
    // Makes sure the resource is registered before the translation is loaded from its path.
    Q_INIT_RESOURCE(translations);
    SessionViewFixture f;
    QTranslator portuguese;
    QVERIFY(portuguese.load(QStringLiteral(":/translations/TallomirLite_pt_BR")));
    QVERIFY(QCoreApplication::installTranslator(&portuguese));
    // The gradebook reloads its sessions on a language change: let it, before
    // a dialog holds one of them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    {
        // The sessions are fetched after the reload above, as a pointer taken earlier could refer
        // to a session that is gone.
        SessionViewScoring dialog("Bio", f.settings.get(), f.window->sessions(), 0, false);
        Ui_SessionViewScoring *ui = dialog.form();
        QCOMPARE(ui->cmbPartRequirement->itemText(0), QStringLiteral("100% das perguntas"));
        // The file holds the English text, so finding entry 4 in a Portuguese list shows that the
        // lookup does not compare the displayed texts.
        QCOMPARE(ui->cmbPartRequirement->currentIndex(), 4);
        ui->cmbPartRequirement->setCurrentIndex(1);
        ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        QVERIFY(dialog.saved());
    }
    QCOMPARE(f.reread()->participationRuleText(), QStringLiteral("all but one question"));
    // Opened while the list is still Portuguese, so the rule just stored in English must be found
    // again by its place.
    SessionViewScoring again("Bio", f.settings.get(), f.window->sessions(), 0, false);
    QCOMPARE(again.form()->cmbPartRequirement->currentIndex(), 1);
    QCoreApplication::removeTranslator(&portuguese);
    QEvent change(QEvent::LanguageChange);
    // Refilling the list would lose the selection by itself; the dialog has to set entry 1 again
    // after the texts change.
    QCoreApplication::sendEvent(&again, &change);
    QCOMPARE(again.form()->cmbPartRequirement->itemText(1), QStringLiteral("all but one question"));
    QCOMPARE(again.form()->cmbPartRequirement->currentIndex(), 1);
}

void TestSessionDialogs::seedIdFromFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("id");
    // The identifier is what stands between "ID" and ".jpg", here 15.
    QTest::newRow("demographic chart") << "L1_C2_D1_ID15.jpg"
                                       << "15";
    QTest::newRow("plain chart") << "L1_C2.jpg"
                                 << "";
    // The marker with nothing behind it gives the same empty result as a name without the marker.
    QTest::newRow("only ID") << "L1_C2_D1_ID.jpg"
                             << "";
    // Only the lower-case ".jpg" is cut off, so this identifier keeps its extension.
    // chartTabsInSeedOrder() counts on that: such a file matches no seed.
    QTest::newRow("upper-case extension") << "L1_C2_D1_ID15.JPG"
                                          << "15.JPG";
}

void TestSessionDialogs::seedIdFromFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, id);
    QCOMPARE(GradebookResultsChart::getSeedIdFromFileName(name), id);
}

void TestSessionDialogs::chartTabsInSeedOrder()
{
    SessionViewFixture f;
    // The order of these rows decides the order of the tabs, 7 before 3, and the blanks around
    // "Age" must not reach the tab title.
    QVERIFY(writeDemographics(f.course, {{"7", " Age "}, {"3", "Major"}}));
    const QString images = f.course + "/Images/";
    const QString chart = images + "L1309231102_C3.jpg";
    QVERIFY(writePicture(chart, 0));
    // Newest first: 3, then 9, then 7; a file of question 30 and one with an upper-case extension.
    QVERIFY(writePicture(images + "L1309231102_C3_D1_ID3.jpg", 30));
    // Seed 9 is not in the table, so its tab comes after the known seeds and has no title.
    QVERIFY(writePicture(images + "L1309231102_C3_D2_ID9.jpg", 20));
    QVERIFY(writePicture(images + "L1309231102_C3_D3_ID7.jpg", 10));
    // The newest file of all, and its name also starts with "L1309231102_C3". Taking it for
    // question 3 would add a sixth tab.
    QVERIFY(writePicture(images + "L1309231102_C30_D1_ID7.jpg", 40));
    QVERIFY(writePicture(images + "L1309231102_C3_D4_ID3.JPG", 5));
    GradebookResultsChart dialog(chart, true, f.settings.get());
    // Seeds 7 and 3 first, then 9 and the upper-case file, whose identifier keeps its extension.
    QCOMPARE(tabTexts(dialog), QStringList({"Responses", "Age", "Major", "", ""}));
    auto *tabs = dialog.findChild<QTabWidget *>("tabWidget");
    QCOMPARE(tabs->currentIndex(), 0);
    // The dialog is never shown, so isVisible() would be false for both; isHidden() tells which of
    // the two was hidden on purpose.
    QVERIFY(!tabs->isHidden());
    QVERIFY(dialog.findChild<QLabel *>("imageLabel")->isHidden());
    // Tab 0 is the chart itself, so the demographic pages start at 1, here "Age".
    auto *page = qobject_cast<DemographicsResultsChartPage *>(tabs->widget(1));
    QVERIFY(page);
    QCOMPARE(page->form()->image->pixmap(Qt::ReturnByValue).size(), QSize(40, 30));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("View Chart"));
}

void TestSessionDialogs::chartWithoutDemographicsStaysWithout()
{
    SessionViewFixture f;
    const QString images = f.course + "/Images/";
    QVERIFY(writePicture(images + "L1309231102_C1.jpg", 0));
    QVERIFY(writePicture(images + "L1309231102_C1_D1_ID4.jpg", 10));
    GradebookResultsChart dialog(images + "L1309231102_C1.jpg", true, f.settings.get());
    QCOMPARE(tabTexts(dialog), QStringList({"Responses", ""}));
    // SQLite creates a missing file when it opens one, so looking for titles must not open a
    // database that is not there. The check is repeated below after asking the settings directly.
    QVERIFY(!QFile::exists(f.course + "/Demographics.sqlite"));
    DemographicsSettings demographics(f.settings.get());
    QCOMPARE(demographics.getPollSeedIds(), QString());
    // An identifier without a title still gets its entry, with an empty text, so callers can look
    // up each one they asked for.
    QCOMPARE(demographics.getQuestionTitle({"4"}), (QMap<QString, QString>{{"4", ""}}));
    QVERIFY(!QFile::exists(f.course + "/Demographics.sqlite"));
}

void TestSessionDialogs::chartSingleImage_data()
{
    QTest::addColumn<bool>("multipleChoice");
    QTest::addColumn<bool>("demographicFile");
    // Two separate reasons for the plain picture: a multiple choice question with no demographic
    // charts beside it, and another type of question even though such a chart exists.
    QTest::newRow("MC without demographic charts") << true << false;
    QTest::newRow("not MC, with demographic charts") << false << true;
}

void TestSessionDialogs::chartSingleImage()
{
    QFETCH(bool, multipleChoice);
    QFETCH(bool, demographicFile);
    SessionViewFixture f;
    const QString chart = f.course + "/Images/L1309231102_C2.jpg";
    QVERIFY(writePicture(chart, 0));
    if (demographicFile)
        QVERIFY(writePicture(f.course + "/Images/L1309231102_C2_D1_ID4.jpg", 10));
    GradebookResultsChart dialog(chart, multipleChoice, f.settings.get());
    QVERIFY(dialog.findChild<QTabWidget *>("tabWidget")->isHidden());
    auto *label = dialog.findChild<QLabel *>("imageLabel");
    QVERIFY(!label->isHidden());
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(40, 30));
}

void TestSessionDialogs::demographicTitlesAreBoundValues()
{
    SessionViewFixture f;
    // If this were pasted into a statement, its condition would hold for each row; as a bound
    // value it is just one odd text.
    const QString odd = "3' OR '1'='1";
    QVERIFY(writeDemographics(f.course, {{" 2 ", "Year"}, {"5", "Town"}, {odd, "Odd"}}));
    DemographicsSettings demographics(f.settings.get());
    // Seeds are joined with commas in table order and trimmed, so " 2 " is listed as "2".
    QCOMPARE(demographics.getPollSeedIds(), "2,5," + odd);
    // Identifiers are row numbers: one that is no number finds nothing, and
    // spliced into the statement it would have found every row.
    const QMap<QString, QString> titles = demographics.getQuestionTitle({"5", odd, "3", "nothing"});
    // Each identifier asked for has an entry, empty where nothing was found. That includes the odd
    // one, although a row with that seed is in the table.
    QCOMPARE(titles, (QMap<QString, QString>{{"5", "Town"}, {odd, ""}, {"3", ""}, {"nothing", ""}}));
}

void TestSessionDialogs::questionImageSize_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("dialog");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QSize(1440, 810);
    // The expected sizes match a quarter of the screen, rounded and taken three times: 1366 / 4 =
    // 341.5 becomes 342, and 3 x 342 = 1026. For 768 it is 3 x 192 = 576.
    QTest::newRow("1366 x 768") << QSize(1366, 768) << QSize(1026, 576);
}

void TestSessionDialogs::questionImageSize()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, dialog);
    TempWorkFolder work;
    QVERIFY(writePicture(work.filePath("q.jpg"), 0));
    const QWidget *asked = nullptr;
    // Replaces the real screen, so the result does not depend on the machine, and notes which
    // widget the size was asked for.
    QuestionImage::setScreenSizeFunction([&](const QWidget *parent) {
        asked = parent;
        return screen;
    });
    QWidget parent;
    QuestionImage image(work.filePath("q.jpg"), &parent);
    // The function refers to local variables, so it is reset before they go. That can happen right
    // here, because the dialog asks for the size while it is being built.
    QuestionImage::setScreenSizeFunction(nullptr);
    QCOMPARE(asked, &parent);
    QCOMPARE(image.size(), dialog);
    // With scaled contents the small picture fills the label instead of staying at 40 x 30.
    QVERIFY(image.imageLabel->hasScaledContents());
    QVERIFY(!image.imageLabel->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(image.windowTitle(), QStringLiteral("View Chart"));
}

QTEST_MAIN(TestSessionDialogs)
#include "tst_sessiondialogs.moc"
