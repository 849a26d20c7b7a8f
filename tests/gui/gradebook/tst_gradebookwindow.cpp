/*
 * Checks the gradebook window's menus, translation, LMS setup question, closing and status bar
 * against real files in a work folder, and checks the frozen-column grid on models of its own. A
 * window test makes a GradebookFixture, puts the files and settings it needs in place, and builds
 * the window from f.parts(). Where toolbar actions matter, an ActionList goes into the parts
 * before the window is made. A MessageBoxAnswerer has to exist before the call that may ask a
 * question, and it keeps what was asked for the comparisons afterwards. The text of LMS_Wizard.xml
 * comes mostly from wizard(), and LMSConfig reads the stored result back.
 */
#include "gradebookfixture.h"
#include "gui/actions/actionlist.h"
#include "gui/gradebook/freezetablewidget.h"
#include "gui/settingswindow/settingswidget.h"
#include "gui/widgets/dialogstacking.h"
#include "messageboxanswerer.h"
#include "settings/lmsconfig.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolBar>
#include <QTranslator>
#include <QWindow>
#include <QtTest>

using namespace tallomir::test;

namespace {

// Separators come out as "-", so one list comparison covers the texts, their order and their
// grouping.
QStringList menuTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Translates every text of the gradebook window's context to "[text]".
class BracketTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string tells Qt there is no translation, so the source text is used. Shortcut
        // texts are let through, since "[Ctrl+L]" would no longer name the keys that
        // languageChange() compares.
        if (QByteArray(context) != "GradebookWindow" || QByteArray(source).startsWith("Ctrl+"))
            return QString();
        return QStringLiteral("[%1]").arg(QLatin1String(source));
    }
    // A QTranslator without a loaded file calls itself empty, and installTranslator() announces no
    // language change for an empty one, so the window would keep its old texts.
    bool isEmpty() const override { return false; }
};

// Stands in for the browser: it keeps the addresses in the order they were opened, which the test
// relies on when it picks them by position.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices finds this slot by the name given to setUrlHandler(), so a rename still
    // compiles but no address arrives any more.
    void open(const QUrl &url) { urls.append(url); }
};

// Wraps the CMS elements in the LMS root, after the CmsInfo element that carries the login flag.
// The elements go in unescaped and in the order given, and that order decides the positions the
// settings refer to.
QByteArray wizard(const QByteArray &cmsElements, bool autoLogin = true)
{
    return "<LMS>\n<CmsInfo AutoLogin=\"" + QByteArray(autoLogin ? "True" : "False") + "\"/>\n" + cmsElements +
           "</LMS>\n";
}

} // namespace

class TestGradebookWindow : public QObject
{
    Q_OBJECT

private slots:
    void formAndMenus();
    void languageChange();
    void frozenColumnGeometry();
    void headerDrawsTwoLines();
    void setupCheckMatrix_data();
    void setupCheckMatrix();
    void setupQuestionAskedOnce();
    void courseSettingsOverTheGradebook();
    void lmsConfigReadsTheChosenEntry();
    void lmsConfigWriteFailureKeepsTheFile();
    void closeEmitsHiddenOnce();
    void webPagesOpenInTheBrowser();
    void accessPointSettings();
};

void TestGradebookWindow::formAndMenus()
{
    GradebookFixture f;
    // Declared before the window, so it is destroyed after the window that uses its actions and
    // toolbar.
    ActionList actions(f.variables.get());
    GradebookWindowParts parts = f.parts();
    parts.actions = &actions;
    GradebookWindow w(parts);
    QCOMPARE(w.objectName(), QStringLiteral("GradebookWindow"));
    const auto *file = w.findChild<QMenu *>("menuFile");
    const auto *course = w.findChild<QMenu *>("menuCourse");
    const auto *help = w.findChild<QMenu *>("menuHelp");
    QVERIFY(file && course && help);
    QCOMPARE(menuTexts(file), QStringList{"Open Gradebook"});
    // The first text is taken from the shared action rather than spelled out, so the menu has to
    // show what the action list shows.
    QCOMPARE(menuTexts(course),
             QStringList({actions.action(CourseSettings)->text(), "Loan Clicker", "-", "Delete Course"}));
    QCOMPARE(menuTexts(help),
             QStringList({"Tallomir Help", "-", "Downloads", "Check for Update", "-", actions.action(About)->text()}));
    QStringList enabled;
    // The name pattern picks the form's own actions and leaves out those without such a name.
    // Sorting afterwards makes the comparison independent of the order in which the actions were
    // created.
    for (QAction *a : w.findChildren<QAction *>(QRegularExpression("^action")))
        if (a->isEnabled())
            enabled.append(a->objectName());
    enabled.sort();
    QCOMPARE(enabled, QStringList({"actionDownloads", "actionTallomir_Help"}));
    QCOMPARE(w.getAction(GradebookWindow::ActionCheckForUpdates)->objectName(),
             QStringLiteral("actionCheck_for_Updates"));
    // A value that has no action gives a null pointer, so callers have to check the result.
    QCOMPARE(w.getAction(GradebookWindow::ActionMenu(3)), nullptr);
    // The roster import is there to use.
    QVERIFY(actions.action(GradebookImportRoster)->isEnabled());
    // toolBarArea() gives the top area only for a toolbar that was added to this very window, so
    // this also shows that the window took over the action list's toolbar.
    QCOMPARE(w.toolBarArea(actions.gradebookToolBar), Qt::TopToolBarArea);

    // A name set before the form is kept.
    QMainWindow named;
    named.setObjectName("kept");
    Ui_GradebookWindow form;
    form.setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("kept"));
    // Keeping the name does not keep the size: setupUi() still applies the form's own 990 x 650.
    QCOMPARE(named.size(), QSize(990, 650));

    // A code with a name gives its display text; one without, such as "mc", gives an empty text
    // and not the code itself.
    QCOMPARE(GradebookWindow::questionTypeName("AN_QUIZ"), QStringLiteral("Self Paced Polling"));
    QCOMPARE(GradebookWindow::questionTypeName("mc"), QString());
}

void TestGradebookWindow::languageChange()
{
    GradebookFixture f;
    ActionList actions(f.variables.get());
    GradebookWindowParts parts = f.parts();
    parts.actions = &actions;
    GradebookWindow w(parts);
    BracketTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The application posts the language change to its top-level windows, so it is delivered here
    // by hand instead of waiting for an event loop.
    QCoreApplication::sendPostedEvents(&w, QEvent::LanguageChange);
    // Removing the translator posts another language change, but nothing delivers it before the
    // comparisons, so the bracketed texts are still in place.
    QCoreApplication::removeTranslator(&translator);
    const auto *course = w.findChild<QMenu *>("menuCourse");
    QCOMPARE(course->title(), QStringLiteral("[Course]"));
    // The first entry, the shared Course Settings action, is skipped; the rest must show brackets,
    // which proves that their texts come from the window's own context.
    QCOMPARE(menuTexts(course).mid(1), QStringList({"[Loan Clicker]", "-", "[Delete Course]"}));
    QCOMPARE(w.findChild<QAction *>("actionLoan_Clicker")->shortcut(), QKeySequence("Ctrl+L"));
    // These actions belong to the ActionList, yet the brackets show that the window sets their
    // texts, so a language change has to reach them through the window.
    QCOMPARE(actions.action(GradebookImportRoster)->text(), QStringLiteral("[Roster]"));
    QCOMPARE(actions.action(GradebookUploadScores)->toolTip(), QStringLiteral("[Upload Scores.]"));
    // The markup stays outside the brackets: the word alone is translated and the paragraph is put
    // around it afterwards.
    QCOMPARE(w.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("<p align=\"center\">[Name]</p>"));
}

void TestGradebookWindow::frozenColumnGeometry()
{
    // The model is empty when the grid is built and grows later, so the overlay must follow rows
    // and columns added after construction.
    QStandardItemModel model(0, 0);
    FreezeTableWidget grid(&model);
    model.setRowCount(30);
    model.setColumnCount(12);
    grid.resize(600, 300);
    grid.show();
    // Viewport and header sizes are settled once the grid has been shown and laid out, so the
    // geometry is read after that.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(grid.frozenColumnView->width(), grid.columnWidth(0));
    // No overlay column hidden for a model that was empty at construction;
    // the overlay's width keeps the later columns out of sight.
    QVERIFY(!grid.frozenColumnView->isColumnHidden(3));

    // Column 0 may take the grid's width less 100 pixels at most. With a grid 600 wide, 501 is cut
    // to 500 while 500 is taken as it is, so the frozen column cannot cover the whole grid.
    const int w = grid.width();
    grid.setColumnWidth(0, w - 99);
    QCOMPARE(grid.columnWidth(0), w - 100);
    QCOMPARE(grid.frozenColumnView->columnWidth(0), w - 100);
    grid.setColumnWidth(0, w - 100);
    QCOMPARE(grid.columnWidth(0), w - 100);
    grid.setColumnWidth(0, 120);
    QCOMPARE(grid.frozenColumnView->columnWidth(0), 120);
    // The overlay covers column 0 with its header cell.
    QCOMPARE(grid.frozenColumnView->geometry(), QRect(grid.viewport()->geometry().left(), grid.frameWidth(), 120,
                                                      grid.viewport()->height() + grid.horizontalHeader()->height()));

    // Row heights travel one way, from the grid to the overlay: 57 set on the grid arrives there,
    // while 44 set on the overlay leaves the grid's row alone.
    grid.setRowHeight(2, 57);
    QCOMPARE(grid.frozenColumnView->rowHeight(2), 57);
    grid.frozenColumnView->setRowHeight(3, 44);
    QVERIFY(grid.rowHeight(3) != 44);

    // Scrolling is passed on both ways, unlike row heights. The value 40 is more than the 30 rows,
    // so the bars count pixels, and the second value differs from the first so that a leftover
    // cannot pass.
    grid.frozenColumnView->verticalScrollBar()->setValue(40);
    QCOMPARE(grid.verticalScrollBar()->value(), 40);
    grid.verticalScrollBar()->setValue(10);
    QCOMPARE(grid.frozenColumnView->verticalScrollBar()->value(), 10);

    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    const int scrolled = grid.horizontalScrollBar()->value();
    // Column 0 is in view through the overlay, so scrolling to one of its cells must move neither
    // bar, even though row 0 is cut off by 10 pixels at the top.
    grid.scrollTo(model.index(0, 0));
    QCOMPARE(grid.horizontalScrollBar()->value(), scrolled);
    QCOMPARE(grid.verticalScrollBar()->value(), 10);

    // Moving left onto a cell under the overlay scrolls it out to the right of it.
    grid.setCurrentIndex(model.index(5, 11));
    // Stops at column 1, the last one that can end up hidden beneath the overlay; column 0 is the
    // one the overlay shows.
    while (grid.currentIndex().column() > 1)
        QTest::keyClick(&grid, Qt::Key_Left);
    const QRect cell = grid.visualRect(grid.currentIndex());
    // Both positions count from the left edge of the viewport, and one pixel of overlap is
    // allowed.
    QVERIFY2(cell.left() >= grid.frozenColumnView->columnWidth(0) - 1, qPrintable(QString::number(cell.left())));

    QSignalSpy frozenClicks(grid.frozenColumnView, &QAbstractItemView::clicked);
    const QRect nameCell = grid.frozenColumnView->visualRect(model.index(1, 0));
    // Item views take mouse events on their viewport, and visualRect() uses the viewport's
    // coordinates, so the click goes there and not to the view itself.
    QTest::mouseClick(grid.frozenColumnView->viewport(), Qt::LeftButton, {}, nameCell.center());
    QCOMPARE(frozenClicks.size(), 1);
}

void TestGradebookWindow::headerDrawsTwoLines()
{
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({"One", "Two\nLines"});
    FreezeTableWidget grid(&model);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QHeaderView *header = grid.horizontalHeader();
    // The same header is measured before and after the labels change, so font and style are equal
    // on both sides and the line break alone makes the difference.
    const int twoLines = header->sizeHint().height();
    model.setHorizontalHeaderLabels({"One", "Two"});
    QVERIFY2(header->sizeHint().height() < twoLines, qPrintable(QString::number(twoLines)));
}

void TestGradebookWindow::setupCheckMatrix_data()
{
    QTest::addColumn<QByteArray>("wizardFile");
    QTest::addColumn<unsigned int>("cms");
    QTest::addColumn<QString>("courseMap");
    QTest::addColumn<QString>("visible"); // of Sync, Sync Roster, Import, Sync Scores
    QTest::addColumn<int>("questions");
    // The blank entry takes position 0, so the canvas entry sits at position 1, the index that the
    // test sets.
    const QByteArray blankFirst = "<CMS Type=\" \" Desc=\"blank\"/>\n<CMS Type=\"canvas\" ssoKey=\"a2V5\"/>\n";
    // The digits follow the order named above: "1000" shows Sync alone, "1010" Sync and Import,
    // and "0101" Sync Roster and Sync Scores, which is what the rows with a wizard file expect.
    QTest::newRow("no wizard, General") << QByteArray() << 1u << ""
                                        << "1000" << 0;
    QTest::newRow("no wizard, Canvas") << QByteArray() << 4u << ""
                                       << "1010" << 0;
    QTest::newRow("Canvas mapped with key") << wizard(blankFirst) << 4u << "c1"
                                            << "0101" << 0;
    // Differs from the row before it in the missing course map alone, and that is enough to bring
    // up the question although the entry has a key.
    QTest::newRow("Canvas without map") << wizard(blankFirst) << 4u << ""
                                        << "0101" << 1;
    QTest::newRow("keys present") << wizard("<CMS Type=\"BB\" UserName=\"dXNlcg==\"/>\n") << 3u << ""
                                  << "0101" << 0;
    QTest::newRow("no auto login") << wizard("<CMS Type=\"BB\"/>\n", false) << 3u << ""
                                   << "0101" << 0;
    // Like the row before it, this entry has no credentials, but here auto login is on, so the
    // switched-off warning is what keeps the question away.
    QTest::newRow("warning off") << wizard("<CMS Type=\"BB\" ShowSetupWarning=\"false\"/>\n") << 3u << ""
                                 << "0101" << 0;
}

void TestGradebookWindow::setupCheckMatrix()
{
    QFETCH(QByteArray, wizardFile);
    QFETCH(unsigned int, cms);
    QFETCH(QString, courseMap);
    QFETCH(QString, visible);
    QFETCH(int, questions);
    GradebookFixture f;
    if (!wizardFile.isEmpty())
        QVERIFY(writeAll(f.work.filePath("Resources/LMS_Wizard.xml"), wizardFile));
    f.settings->setCMS(cms);
    f.settings->setLMSAdminWizardIndex(1);
    f.settings->setSelectedCourseMapForLms(courseMap);
    ActionList actions(f.variables.get());
    GradebookWindowParts parts = f.parts();
    parts.actions = &actions;
    GradebookWindow w(parts);
    // Answers a question with Cancel, so the check returns false in the row that asks as well as
    // in those that do not.
    MessageBoxAnswerer answerer(QMessageBox::Cancel);
    QVERIFY(!w.checkGradebookSetup());
    QString seen;
    // A QAction's visible flag does not depend on its window being shown, so the window can stay
    // closed here.
    for (int key : {GradebookSync, GradebookSyncRoster, GradebookImportRoster, GradebookSyncScores})
        seen += actions.action(key)->isVisible() ? '1' : '0';
    QCOMPARE(seen, visible);
    QCOMPARE(answerer.count(), questions);
}

void TestGradebookWindow::setupQuestionAskedOnce()
{
    GradebookFixture f;
    const QString path = f.work.filePath("Resources/LMS_Wizard.xml");
    // The blank entry is left out of the list that LMSConfig hands back but still counts as
    // position 0. MOODLE is therefore at position 2 in the file and at place 1 in the list.
    QVERIFY(writeAll(path, wizard("<CMS Type=\"\"/>\n<CMS Type=\"BB\"/>\n<CMS Type=\"MOODLE\"/>\n")));
    f.settings->setCMS(6);
    f.settings->setLMSAdminWizardIndex(2);
    // Both maps start filled, so that the empty values compared below can only come from the
    // answered question.
    f.settings->setSelectedCourseMapForLms("course");
    f.settings->setSelectedSectionMapForLms("section");
    GradebookWindow w(f.parts());
    MessageBoxAnswerer answerer;
    answerer.setRoleAnswers({QMessageBox::ActionRole});
    QVERIFY(w.checkGradebookSetup());
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(answerer.seen().at(0).windowTitle, QStringLiteral("Gradebook Setup"));
    QCOMPARE(f.settings->getSelectedCourseMapForLms(), QString());
    QCOMPARE(f.settings->getSelectedSectionMapForLms(), QString());
    QList<AdminWizardConfig> configs;
    // A new LMSConfig reads the file again, so this checks what was written to disk. The warning
    // may be switched off for the chosen entry alone.
    LMSConfig("./").getAdminWizardConfig(configs);
    QCOMPARE(configs.size(), 2);
    QCOMPARE(configs.at(0).ShowSetupWarning, true);  // BB, position 1
    QCOMPARE(configs.at(1).ShowSetupWarning, false); // MOODLE, position 2
    // Filled in by the call with the position in the file, blank entries included: 2 here, not the
    // list place 1.
    int index = -1;
    QCOMPARE(w.getAdminWizardConfig(index).Type, QStringLiteral("MOODLE"));
    QCOMPARE(index, 2);
    // Answered once: not asked again.
    QVERIFY(!w.checkGradebookSetup());
    QCOMPARE(answerer.count(), 1);
}

// With the always-on-top toolbar shown, the setup question and the Course
// Settings it opens stay over it, both owned by the shown gradebook.
void TestGradebookWindow::courseSettingsOverTheGradebook()
{
    DialogStacking::install();
    GradebookFixture f;
    QVERIFY(writeAll(f.work.filePath("Resources/LMS_Wizard.xml"), wizard("<CMS Type=\"\"/>\n<CMS Type=\"BB\"/>\n")));
    f.settings->setCMS(3);
    f.settings->setLMSAdminWizardIndex(1);
    SettingsWidget settingsWindow(f.settings.get(), f.variables.get(), nullptr, nullptr, nullptr, nullptr, nullptr);
    GradebookWindowParts parts = f.parts();
    parts.settingsWidget = &settingsWindow;
    GradebookWindow w(parts);
    // The case needs a visible window that stays on top; without it, ordinary stacking would be
    // enough.
    QWidget toolbar(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    toolbar.show();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    MessageBoxAnswerer answerer;
    answerer.setRoleAnswers({QMessageBox::ActionRole});
    QVERIFY(w.checkGradebookSetup());
    QCOMPARE(answerer.count(), 1);
    // Noted by the answerer while the box was open, since the box is gone by the time the check
    // returns.
    QVERIFY(answerer.seen().at(0).onTop);
    QCOMPARE(answerer.seen().at(0).owner, w.windowTitle());
    // Without this, a box with no owner title would match a gradebook with no title, and the
    // comparison above would prove nothing.
    QVERIFY(!w.windowTitle().isEmpty());

    QVERIFY(settingsWindow.isVisible());
    QVERIFY(settingsWindow.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Transient parents belong to native windows, so both windows must have been shown before this
    // is asked.
    QCOMPARE(settingsWindow.windowHandle()->transientParent(), w.windowHandle());
}

void TestGradebookWindow::lmsConfigReadsTheChosenEntry()
{
    GradebookFixture f;
    // The values are untidy on purpose: " bb " has to come back trimmed and in upper case, " u "
    // trimmed, and the encoded fields decoded.
    QVERIFY(writeAll(f.work.filePath("Resources/LMS_Wizard.xml"),
                     wizard("<CMS Type=\" bb \" ssoKey=\"c3Nv\" UserName=\"dXNlcg==\" Pwd=\"\" URL=\" u \"/>\n"
                            "<CMS Type=\"D2L\" D2L_Userid=\"aWQ=\" ShowSetupWarning=\"TRUE\"/>\n")));
    QVERIFY(writeAll(f.work.filePath("Resources/Config.xml"), "<Config ShowSavePasswordOption=\"True\"/>\n"));
    // Taken before LMSConfig is constructed, because the constructor is what may rewrite
    // Config.xml.
    const QByteArray configBefore = readAll(f.work.filePath("Resources/Config.xml"));
    LMSConfig config("./");
    QCOMPARE(readAll(f.work.filePath("Resources/Config.xml")), configBefore); // unchanged option: not written
    QList<AdminWizardConfig> configs;
    config.getAdminWizardConfig(configs);
    QCOMPARE(configs.size(), 2);
    QCOMPARE(configs.at(0).Type, QStringLiteral("BB"));
    QCOMPARE(configs.at(0).ssoKey, QStringLiteral("sso"));
    QCOMPARE(configs.at(0).UserName, QStringLiteral("user"));
    QCOMPARE(configs.at(0).URL, QStringLiteral("u"));
    QCOMPARE(configs.at(1).D2L_Userid, QStringLiteral("id"));
    QVERIFY(config.getAutoLogin());

    // Hiding the save-password option is written to Config.xml once.
    QVERIFY(writeAll(f.work.filePath("Resources/LMS_Wizard.xml"),
                     "<LMS><CmsInfo HideShowSavePasswordOption=\" true \"/><CMS Type=\"BB\"/></LMS>"));
    // The constructor alone carries the option over. The value " true " counts despite its blanks
    // and lower case, and a CmsInfo without AutoLogin counts as no auto login.
    LMSConfig hiding("./");
    QVERIFY(readAll(f.work.filePath("Resources/Config.xml")).contains("ShowSavePasswordOption=\"False\""));
    QVERIFY(!hiding.getAutoLogin());

    // An index outside the list falls back to the first entry.
    f.settings->setLMSAdminWizardIndex(7);
    GradebookWindow w(f.parts());
    // The file holds one entry by now, so the stored 7 is out of range, and the index handed back
    // is corrected to 0 along with the entry.
    int index = -1;
    QCOMPARE(w.getAdminWizardConfig(index).Type, QStringLiteral("BB"));
    QCOMPARE(index, 0);
}

void TestGradebookWindow::lmsConfigWriteFailureKeepsTheFile()
{
    GradebookFixture f;
    const QString path = f.work.filePath("Resources/LMS_Wizard.xml");
    const QByteArray text = wizard("<CMS Type=\"BB\"/>\n");
    QVERIFY(writeAll(path, text));
    LMSConfig config("./");
    {
        // Writes fail while this object lives. The inner scope ends before the file is compared,
        // and the same call succeeds further down, so the limit is what caused the failure.
        FileSizeLimit full;
        QVERIFY(!config.setShowSetupWarning(false, 0));
    }
    // A failed save has to leave the old file byte for byte, neither shortened nor half written.
    QCOMPARE(readAll(path), text);
    // Position 3 has no entry, which is reported as a failure as well.
    QVERIFY(!config.setShowSetupWarning(false, 3));
    QVERIFY(config.setShowSetupWarning(false, 0));
    QVERIFY(readAll(path).contains("ShowSetupWarning=\"False\""));
}

void TestGradebookWindow::closeEmitsHiddenOnce()
{
    GradebookFixture f;
    f.writeCourse();
    f.userStore->setValue("lastCourseUsed", "Bio");
    GradebookWindow w(f.parts());
    QSignalSpy hidden(&w, &GradebookWindow::hidden);
    // Showing the window also sets the shown flag and builds the table before it returns, so the
    // rows can be counted at once.
    w.setDisplayWin(true);
    QVERIFY(w.isVisible());
    QVERIFY(f.settings->isGradebookShown());
    QCOMPARE(w.windowTitle(), QStringLiteral("Bio"));
    QCOMPARE(w.model()->rowCount(), 12);
    w.close();
    QVERIFY(!w.isVisible());
    // Hiding and clearing the table both happen during the close, yet listeners may hear of it
    // once only.
    QCOMPARE(hidden.size(), 1);
    QVERIFY(!f.settings->isGradebookShown());
    QCOMPARE(w.model()->rowCount(), 0);
    QVERIFY(w.sessions() == nullptr);
}

void TestGradebookWindow::webPagesOpenInTheBrowser()
{
    GradebookFixture f;
    GradebookWindow w(f.parts());
    UrlSink sink;
    QDesktopServices::setUrlHandler("https", &sink, "open");
    QDesktopServices::setUrlHandler("file", &sink, "open");
    w.findChild<QAction *>("actionDownloads")->trigger();
    w.findChild<QAction *>("actionTallomir_Help")->trigger();
    // Four calls are made in all and three addresses are expected, so this one must add none.
    w.actionUser_GuideRequest(); // no guide in the folder: nothing opens
    QVERIFY(writeAll(f.work.filePath("UserGuide.pdf"), "%PDF"));
    w.actionUser_GuideRequest();
    // The handlers are process-wide and point to a local object, so they are taken out before it
    // goes.
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("file");
    QCOMPARE(sink.urls.size(), 3);
    QCOMPARE(sink.urls.at(0).path(), QStringLiteral("/audience-response-system-downloads"));
    QVERIFY(sink.urls.at(1).host().startsWith("support."));
    QCOMPARE(sink.urls.at(2), QUrl::fromLocalFile(QDir::current().absoluteFilePath("UserGuide.pdf")));
}

void TestGradebookWindow::accessPointSettings()
{
    GradebookFixture f;
    GradebookWindow w(f.parts());
    // The two flags get opposite values, so a mix-up between them would show. They are set after
    // the window was built, so the window must ask the settings at the time of the call.
    f.settings->setUploadZeroAsZero(true);
    f.settings->setUploadAbsentAsZero(false);
    QVERIFY(w.isUploadZeroAsZero());
    QVERIFY(!w.isUploadAbsentAsZero());
    QCOMPARE(w.getCurrentCoursePath(), f.course);
    w.saveLmsProgressIdentifier("p-7");
    QCOMPARE(w.getLmsProgressIdentifier(), QStringLiteral("p-7"));
    QVERIFY(readAll(f.course + "/SessionData/config.csv").contains("p-7"));
    w.showStatusMessage("Syncing", "3 of 9", 30);
    QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Syncing"));
    QCOMPARE(w.statusLabelWidget()->text(), QStringLiteral("3 of 9"));
    // The message has a short lifetime, and QTRY_VERIFY keeps events running until it is over. The
    // label is then compared without a wait of its own, so both must be cleared together.
    QTRY_VERIFY(w.statusBar()->currentMessage().isEmpty());
    QCOMPARE(w.statusLabelWidget()->text(), QString());
}

QTEST_MAIN(TestGradebookWindow)
#include "tst_gradebookwindow.moc"
