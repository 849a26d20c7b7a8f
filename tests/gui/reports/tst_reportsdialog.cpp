#include "gui/gradebook/gradebookfixture.h"
#include "gui/reports/reports.h"
#include "gui/sync/listsessions.h"
#include "messageboxanswerer.h"
#include "sessionfiles/reports/myreport.h"
#include "ui_reports.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <functional>

using tallomir::test::GradebookFixture;
using tallomir::test::MessageBoxAnswerer;

namespace {

const char *const kindBoxes[] = {"overallSummary", "sessionSummary", "studentSummary", "questionDetail"};
const char *const infoBoxes[] = {"studentName", "studentID", "clickerID"};

// Runs one step for each modal dialog other than a message box that becomes
// active, in order.
class ModalDriver : public QObject
{
public:
    using Step = std::function<void(QWidget *)>;
    ModalDriver()
    {
        connect(&timer, &QTimer::timeout, this, [this] {
            if (last && !last->isVisible())
                last = nullptr;
            QWidget *w = QApplication::activeModalWidget();
            if (!w || qobject_cast<QMessageBox *>(w) || steps.isEmpty() || w == last)
                return;
            last = w;
            // Run outside this timer's handler: a step that opens a nested
            // modal dialog must let the timer fire again for it.
            Step step = steps.takeFirst();
            QTimer::singleShot(0, w, [this, step, w] {
                step(w);
                if (!w->isVisible())
                    last = nullptr;
            });
        });
        timer.start(20);
    }
    QList<Step> steps;

private:
    QTimer timer;
    QPointer<QWidget> last;
};

QAbstractButton *widget(QWidget *dialog, const char *name)
{
    return dialog->findChild<QAbstractButton *>(QLatin1String(name));
}

QPushButton *okButton(QWidget *dialog)
{
    return dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
}

// The check states of the six summary and student boxes and Question Detail, as "1"/"0".
QString states(QWidget *dialog)
{
    QString out;
    for (const char *name : kindBoxes)
        out += widget(dialog, name)->isChecked() ? '1' : '0';
    out += ' ';
    for (const char *name : infoBoxes)
        out += widget(dialog, name)->isChecked() ? '1' : '0';
    return out;
}

// Which of the three summaries and two format buttons are enabled.
QString enabled(QWidget *dialog)
{
    QString out;
    for (const char *name :
         {"overallSummary", "sessionSummary", "studentSummary", "excelRadioButton", "htmlRadioButton"})
        out += widget(dialog, name)->isEnabled() ? '1' : '0';
    return out;
}

// Sessions by index, newest first: 0 "Session 3", 1 "Session 2", 2 "Session 1".
void writeCourse(GradebookFixture &f)
{
    using sessionfixture::Vote;
    auto named = [](const char *name, QVector<Vote> votes) {
        QByteArray xml = sessionfixture::sessionXml(1, {votes});
        return xml.replace("ssnn=\"\"", QByteArray("ssnn=\"") + name + "\"");
    };
    f.write(QStringLiteral("SessionData/L1709211000.xml"), named("Session 3", {Vote{"#0000000A", "A", ""}}));
    f.write(QStringLiteral("SessionData/L1709191000.xml"), named("Session 2", {Vote{"#0000000A", "B", ""}}));
    f.write(QStringLiteral("SessionData/L1709141000.xml"), named("Session 1", {Vote{"#0000000C", "A", ""}}));
    f.write(QStringLiteral("roster.txt"), "Adams, Ann, s1\r\nBrown, Bob, s2\r\n");
}

struct Opened
{
    GradebookFixture f;
    std::unique_ptr<Reports> reports;
    QStringList chooserCalls;
    QString folderAnswer;
    Reports::FolderChooser previous;

    Opened()
    {
        writeCourse(f);
        GradebookWindow *w = f.makeWindow();
        w->loadTableData();
        reports = std::make_unique<Reports>(f.settings.get(), f.variables.get(), nullptr, w);
        previous = Reports::setFolderChooser([this](QWidget *, const QString &caption, const QString &start) {
            chooserCalls << caption + QLatin1Char('|') + start;
            return folderAnswer;
        });
    }
    ~Opened() { Reports::setFolderChooser(previous); }
};

} // namespace

class TestReportsDialog : public QObject
{
    Q_OBJECT
private slots:
    void freshForm();
    void dialogWindow();
    void questionDetailExclusivity_data();
    void questionDetailExclusivity();
    void openingDefaultsAndCancel();
    void validation_data();
    void validation();
    void progressMaximum_data();
    void progressMaximum();
    void studentSteps();
    void overallRunArchivesAndOffers();
    void sessionRunByIndex();
    void failingBuilderOffersNothing();
};

// The bare form before any window touches it.
void TestReportsDialog::freshForm()
{
    QDialog window;
    Ui_Reports form;
    form.setupUi(&window);
    QCOMPARE(window.objectName(), QStringLiteral("Reports"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Report Settings"));
    for (QAbstractButton *b : window.findChildren<QAbstractButton *>()) {
        QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    }
    QCOMPARE(form.questionNote->text(), QStringLiteral(" (only available in CSV format)"));
    QCOMPARE(form.unselectAll->text(), QStringLiteral("Deselect"));
    QCOMPARE(form.formatButtonGroup->buttons().size(), 2);

    // Tab order.
    QStringList order;
    QWidget *w = form.overallSummary;
    for (int i = 0; i < 10; ++i, w = w->nextInFocusChain()) {
        while (!(w->focusPolicy() & Qt::TabFocus))
            w = w->nextInFocusChain();
        order << w->objectName();
    }
    QCOMPARE(order, (QStringList{"overallSummary", "sessionSummary", "studentSummary", "studentName", "studentID",
                                 "clickerID", "excelRadioButton", "htmlRadioButton", "selectAll", "unselectAll"}));

    // The radio buttons exclude each other; clicking the checked one keeps it.
    form.excelRadioButton->click();
    form.htmlRadioButton->click();
    form.htmlRadioButton->click();
    QVERIFY(!form.excelRadioButton->isChecked());
    QVERIFY(form.htmlRadioButton->isChecked());

    // OK does not close the window by itself; Cancel rejects it.
    window.show();
    form.buttonBox->button(QDialogButtonBox::Ok)->click();
    QVERIFY(window.isVisible());
    form.buttonBox->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Rejected));
}

void TestReportsDialog::dialogWindow()
{
    Opened o;
    Reports *r = o.reports.get();
    QCOMPARE(r->parentWidget(), o.f.window.get());
    QVERIFY(!(r->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(okButton(r)->text(), QStringLiteral("Next"));
    QVERIFY(widget(r, "excelRadioButton")->isChecked());
    auto *form = r->findChild<QLabel *>(QStringLiteral("questionNote"));
    QCOMPARE(form->font().pointSize(), widget(r, "questionDetail")->font().pointSize() - 1);

    r->show();
    QVERIFY(QTest::qWaitForWindowExposed(r));
    QCOMPARE(r->size(), r->sizeHint());
    QCOMPARE(r->minimumSize(), r->maximumSize());

    widget(r, "questionDetail")->click();
    widget(r, "clickerID")->click();
    const QString before = states(r);
    const QString enabledBefore = enabled(r);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(r, &change);
    for (const char *name : {"label_2", "label_4", "label_5"})
        QVERIFY(r->findChild<QLabel *>(QLatin1String(name))->text().isEmpty());
    QCOMPARE(r->windowTitle(), QStringLiteral("Report Settings"));
    QCOMPARE(states(r), before);
    QCOMPARE(enabled(r), enabledBefore);
    r->hide();
}

void TestReportsDialog::questionDetailExclusivity_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");
    QTest::newRow("select all") << "selectAll"
                                << "1110 111";
    QTest::newRow("deselect") << "unselectAll"
                              << "0000 000";
    // Cancel goes back to the opening's choices: Overall and Name.
    QTest::newRow("cancel") << "cancel"
                            << "1000 100";
    QTest::newRow("untick") << "questionDetail"
                            << "0000 100";
}

void TestReportsDialog::questionDetailExclusivity()
{
    QFETCH(QString, button);
    QFETCH(QString, expected);
    Opened o;
    Reports *r = o.reports.get();
    QString ticked, greyed, after, enabledAfter;
    ModalDriver driver;
    driver.steps << [&](QWidget *w) {
        widget(w, "sessionSummary")->click();
        widget(w, "questionDetail")->click();
        ticked = states(w);
        greyed = enabled(w);
        if (button == QLatin1String("cancel")) {
            w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        } else {
            widget(w, qPrintable(button))->click();
            after = states(w);
            enabledAfter = enabled(w);
            w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        }
    };
    r->displayReportsWindow();
    QCOMPARE(ticked, QStringLiteral("0001 100"));
    QCOMPARE(greyed, QStringLiteral("00000"));
    if (button == QLatin1String("cancel")) {
        after = states(r);
        enabledAfter = enabled(r);
    }
    QCOMPARE(after, expected);
    QCOMPARE(enabledAfter, QStringLiteral("11111"));
}

// Each opening starts from Overall Summary, Student Name and Excel, whatever
// the last opening left.
void TestReportsDialog::openingDefaultsAndCancel()
{
    Opened o;
    Reports *r = o.reports.get();
    QStringList opened;
    QList<bool> excel;
    ModalDriver driver;
    driver.steps << [&](QWidget *w) {
        opened << states(w);
        excel << widget(w, "excelRadioButton")->isChecked();
        widget(w, "selectAll")->click();
        widget(w, "htmlRadioButton")->click();
        w->close();
    };
    r->displayReportsWindow();
    QCOMPARE(r->format(), 1);
    driver.steps << [&](QWidget *w) {
        opened << states(w);
        excel << widget(w, "excelRadioButton")->isChecked();
        QTest::keyClick(w, Qt::Key_Escape);
    };
    r->displayReportsWindow();
    QCOMPARE(opened, (QStringList{"1000 100", "1000 100"}));
    QCOMPARE(excel, (QList<bool>{true, true}));
    QCOMPARE(r->format(), 0);
}

void TestReportsDialog::validation_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("info");
    QTest::newRow("no kind") << QStringList{"studentName"} << true << "";
    QTest::newRow("student summary, no info") << QStringList{"studentSummary"} << true << "";
    QTest::newRow("question detail, no info") << QStringList{"questionDetail"} << true << "";
    QTest::newRow("overall alone, no info") << QStringList{"overallSummary"} << false << "";
    QTest::newRow("student summary, id and clicker")
        << QStringList{"studentSummary", "studentID", "clickerID"} << false << "@StudentId, @RemoteId, ";
    QTest::newRow("all info") << QStringList{"overallSummary", "studentName", "studentID", "clickerID"} << false
                              << "@name, @StudentId, @RemoteId, ";
}

// A refused choice leaves the dialog open with its boxes; an accepted one
// goes on to the folder dialog, whose Cancel also leaves the dialog open.
void TestReportsDialog::validation()
{
    QFETCH(QStringList, ticked);
    QFETCH(bool, refused);
    QFETCH(QString, info);
    Opened o;
    Reports *r = o.reports.get();
    MessageBoxAnswerer boxes;
    bool openAfterNext = false;
    QString statesBefore, statesAfter;
    ModalDriver driver;
    driver.steps << [&](QWidget *w) {
        widget(w, "unselectAll")->click();
        for (const QString &name : ticked)
            widget(w, qPrintable(name))->click();
        statesBefore = states(w);
        okButton(w)->click();
        openAfterNext = w->isVisible();
        statesAfter = states(w);
        w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    };
    r->displayReportsWindow();
    QVERIFY(openAfterNext);
    QCOMPARE(statesAfter, statesBefore);
    QCOMPARE(boxes.count(), refused ? 1 : 0);
    QCOMPARE(o.chooserCalls.size(), refused ? 0 : 1);
    if (refused) {
        QCOMPARE(boxes.seen().at(0).windowTitle, QStringLiteral("Report Settings"));
        QCOMPARE(boxes.seen().at(0).text,
                 QStringLiteral("Please select student information and a report type. Then try again."));
        QCOMPARE(boxes.seen().at(0).icon, QMessageBox::Information);
        QVERIFY(boxes.seen().at(0).hadParent);
    } else {
        const QString reports = o.f.course + QStringLiteral("/Reports");
        QCOMPARE(o.chooserCalls.at(0), QStringLiteral("Select Destination Folder for Report File(s)|") + reports);
        QVERIFY(QDir(reports + QStringLiteral("/CSV")).exists());
        QCOMPARE(r->getStudentInfoString(), info);
    }
}

void TestReportsDialog::progressMaximum_data()
{
    QTest::addColumn<bool>("session");
    QTest::addColumn<bool>("student");
    QTest::addColumn<bool>("overall");
    QTest::addColumn<int>("expected");
    QTest::newRow("session") << true << false << false << 290;
    QTest::newRow("session, student") << true << true << false << 296;
    QTest::newRow("session, student, overall") << true << true << true << 301;
    QTest::newRow("overall alone counts nothing") << false << false << true << 0;
    QTest::newRow("student, overall") << false << true << true << 11;
}

// Student steps 2, five course sessions holding 40 questions.
void TestReportsDialog::progressMaximum()
{
    QFETCH(bool, session);
    QFETCH(bool, student);
    QFETCH(bool, overall);
    QFETCH(int, expected);
    QCOMPARE(Reports::progressMaximum(session, student, overall, 2, 5, 40), expected);
}

void TestReportsDialog::studentSteps()
{
    QCOMPARE(Reports::studentStepsFor(4, 3, 25, true), 3);
    QCOMPARE(Reports::studentStepsFor(4, 3, 25, false), 0);
    QCOMPARE(Reports::studentStepsFor(0, 0, 9, true), 0);
}

namespace {

struct UrlCatcher : QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

} // namespace

// Overall Summary alone: the workbook lands in the destination, every data
// document there (an old one too) moves into the archive with its time
// stamp, and the offered file reaches the desktop as a local URL. The
// gradebook stays busy throughout.
void TestReportsDialog::overallRunArchivesAndOffers()
{
    Opened o;
    Reports *r = o.reports.get();
    MessageBoxAnswerer boxes;
    o.folderAnswer = o.f.work.filePath(QStringLiteral("out #1"));
    QDir().mkpath(o.folderAnswer);
    QVERIFY(tallomir::test::writeAll(o.folderAnswer + QStringLiteral("/Session_Report_A.xml"), "<a/>"));
    const QString workbook = o.folderAnswer + QStringLiteral("/Overall_Summary_Report.xlsx");
    QStringList offers;
    bool busyWhileOffered = false;
    auto previous = Reports::setOpenFileChooser(
        [&](QWidget *, const QString &caption, const QString &start, const QString &filter) {
            offers << caption << start << filter;
            busyWhileOffered = o.f.window->isBusy();
            return workbook;
        });
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    ModalDriver driver;
    driver.steps << [&](QWidget *w) { okButton(w)->click(); };
    r->displayReportsWindow();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    Reports::setOpenFileChooser(previous);

    QCOMPARE(boxes.count(), 0);
    QVERIFY(QFileInfo(workbook).size() > 0);
    QCOMPARE(offers, (QStringList{"Report File(s)", o.folderAnswer, "Report Files (*.xlsx)"}));
    QVERIFY(busyWhileOffered);
    QVERIFY(!o.f.window->isBusy());
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(workbook)});
    QVERIFY(QDir(o.folderAnswer).entryList({"*.xml"}, QDir::Files).isEmpty());
    QStringList archived = QDir(o.folderAnswer + QStringLiteral("/xmlDataArchive")).entryList(QDir::Files, QDir::Name);
    QCOMPARE(archived.size(), 2);
    const QRegularExpression stamp(QStringLiteral("^(Overall_Summary_Report|Session_Report_A)"
                                                  "_\\d\\d_\\d\\d_\\d{4}_\\d\\d_\\d\\d_\\d\\d\\.xml$"));
    for (const QString &name : archived)
        QVERIFY2(stamp.match(name).hasMatch(), qPrintable(name));
    // Three course sessions, no session report: one empty entry each.
    QCOMPARE(r->lastSessionReports().size(), 3);
    QVERIFY(r->lastSessionReports().at(2).reportFileName.isEmpty());
}

// Sessions ticked in the picker, its rows sorted by date, reach the run by
// their indexes; HTML session reports land in the destination.
void TestReportsDialog::sessionRunByIndex()
{
    Opened o;
    Reports *r = o.reports.get();
    MessageBoxAnswerer boxes;
    o.folderAnswer = o.f.work.filePath(QStringLiteral("html"));
    QDir().mkpath(o.folderAnswer);
    int offers = 0;
    auto previous = Reports::setOpenFileChooser([&](QWidget *, const QString &, const QString &, const QString &) {
        ++offers;
        return QString();
    });
    ModalDriver driver;
    driver.steps << [&](QWidget *w) {
        widget(w, "unselectAll")->click();
        widget(w, "sessionSummary")->click();
        widget(w, "clickerID")->click();
        widget(w, "htmlRadioButton")->click();
        okButton(w)->click();
    };
    driver.steps << [&](QWidget *w) {
        auto *table = w->findChild<QTableWidget *>(QStringLiteral("table"));
        table->sortItems(1, Qt::AscendingOrder);
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0)->text() != QLatin1String("Session 2"))
                table->item(row, 0)->setCheckState(Qt::Checked);
        }
        w->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
    };
    r->displayReportsWindow();
    Reports::setOpenFileChooser(previous);

    QCOMPARE(boxes.count(), 0);
    QCOMPARE(offers, 1);
    QList<int> indexes;
    for (const SessionReportEntry &e : r->lastSessionReports()) {
        indexes << e.sessionIndex;
        QVERIFY2(e.reportFileName.endsWith(QLatin1String(".htm")), qPrintable(e.reportFileName));
        QVERIFY2(QFileInfo::exists(o.folderAnswer + QLatin1Char('/') + e.reportFileName), qPrintable(e.reportFileName));
        QVERIFY(QFileInfo::exists(o.folderAnswer + QStringLiteral("/xmlDataArchive")));
    }
    QCOMPARE(indexes, (QList<int>{0, 2}));
}

// A session report whose template archive is missing: its builder's error
// is shown and nothing is offered, though the overall report was built.
void TestReportsDialog::failingBuilderOffersNothing()
{
    Opened o;
    Reports *r = o.reports.get();
    MessageBoxAnswerer boxes;
    o.folderAnswer = o.f.work.filePath(QStringLiteral("failing"));
    QDir().mkpath(o.folderAnswer);
    const QString kind = QStringLiteral("sessionSummary.xlsx");
    const QString archive = MyReport::reportParameters.value(kind);
    MyReport::reportParameters.insert(kind, QStringLiteral(":/Reports/Excel/missing.zip"));
    int offers = 0;
    auto previous = Reports::setOpenFileChooser([&](QWidget *, const QString &, const QString &, const QString &) {
        ++offers;
        return QString();
    });
    ModalDriver driver;
    driver.steps << [&](QWidget *w) {
        widget(w, "sessionSummary")->click();
        okButton(w)->click();
    };
    driver.steps << [&](QWidget *w) {
        auto *table = w->findChild<QTableWidget *>(QStringLiteral("table"));
        table->item(0, 0)->setCheckState(Qt::Checked);
        w->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
    };
    r->displayReportsWindow();
    Reports::setOpenFileChooser(previous);
    MyReport::reportParameters.insert(kind, archive);

    QCOMPARE(offers, 0);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen().at(0).text, QStringLiteral("Excel Report Error"));
    QVERIFY2(
        boxes.seen().at(0).informativeText.startsWith(QLatin1String("Error: createExcelReport(-21)\nerror(-21)\n")),
        qPrintable(boxes.seen().at(0).informativeText));
    QVERIFY(QFileInfo::exists(o.folderAnswer + QStringLiteral("/Overall_Summary_Report.xlsx")));
}

QTEST_MAIN(TestReportsDialog)
#include "tst_reportsdialog.moc"
