/*
 * Shows one stored session question by question, with a list of question images beside a table of
 * answers, and lets the user change correct answers and points or delete questions. showSession
 * loads the session, and loadQuestionWindowData rebuilds header and table for m_currentQuestion.
 * Edits go to the session first and then, if stored, to the cloud service through the controller.
 * Typed answers are stored at each keystroke but sent later by flushTypedAnswers, which must run
 * before m_session changes. m_rowItems, m_rowBars and m_rowCorrect describe the table's rows by
 * answer key, and releaseRows must empty them before the table is cleared.
 */
#include "gui/gradebook/sessionviewwindow.h"

#include "control/controller.h"
#include "control/iactionlist.h"
#include "core/tmq7logging.h"
#include "driver/vornquestion.h"
#include "driver/votesourcetypes.h"
#include "gui/actions/actionlist.h"
#include "gui/chart/correctanswersdialog.h"
#include "gui/dialogs/openaddress.h"
#include "gui/gradebook/gradebookresultschart.h"
#include "gui/gradebook/gradebookwindow.h"
#include "gui/gradebook/questionimage.h"
#include "gui/gradebook/sessioneditwarning.h"
#include "gui/gradebook/sessionsummary.h"
#include "gui/gradebook/sessionviewscoring.h"
#include "gui/gradebook/sessionviewwindowform.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/clssession.h"
#include "settings/tallomirsettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QRegExpValidator>
#include <QScreen>
#include <QToolBar>

#include <cmath>

namespace {

// Key and caption of the extra last row that long-answer questions get.
const QString kOtherResponse = QString::fromLatin1(OTHER_RESPONSE_LONG_ANSWER);
// Captions of the significant-count row.
const char *const kSignificantFigures = QT_TRANSLATE_NOOP("SessionViewWindow", "Significant Figures:");
const char *const kSignificantCharacters = QT_TRANSLATE_NOOP("SessionViewWindow", "Significant Characters:");

// Bar colours once a question has a correct answer: the first for rows in the answer key, the
// second for the others.
const QColor kCorrectColour(40, 205, 40);
const QColor kIncorrectColour(139, 0, 0);

// Bar colours for a question without a correct answer. Rows 0 to 4 have one each; for other rows
// the result is an invalid QColor.
QColor paletteColour(int row)
{
    static const QColor colours[] = {QColor(23, 151, 221), QColor(197, 53, 104), QColor(238, 238, 0),
                                     QColor(132, 71, 214), QColor(233, 141, 0)};
    return row >= 0 && row < 5 ? colours[row] : QColor();
}

// A cell that sorts by the number it shows, not by its text.
class NumericItem : public QTableWidgetItem
{
public:
    // Keeps the number under Qt::UserRole, where operator< reads it. As text "10" sorts before
    // "9"; as numbers 9 comes first. Code that changes the text must store the new number too, or
    // the sort order goes stale.
    NumericItem(const QString &text, double value) : QTableWidgetItem(text) { setData(Qt::UserRole, value); }
    bool operator<(const QTableWidgetItem &other) const override
    {
        return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
    }
};

// MC and LA have no case of their own and fall through to 1, as does an unknown type.
int cloudQuestionType(const QString &type)
{
    if (type == QLatin1String("NU"))
        return 2;
    if (type == QLatin1String("AN") || type == QLatin1String("AN_QUIZ"))
        return 3;
    return 1;
}

// Compares whole entries, not parts of them: "a" matches "A" but not "AB".
bool containsIgnoringCase(const QStringList &list, const QString &text)
{
    return list.contains(text, Qt::CaseInsensitive);
}

// Row 0 gives "a" and row 4 gives "e", in lower case for the lookup in the statistics; getRowKey
// turns the letter into upper case for display. Other rows give an empty string.
QString mcLetter(int row)
{
    return row >= 0 && row < 5 ? QString(QChar('a' + row)) : QString();
}

// The statistics' answer of a generic row: from the key list when there is
// one, else the row-th answer in map order.
QString genericAnswer(int row, const SessionViewWindow::Statistics &stats, const QStringList &keys)
{
    // value() gives an empty string for a row outside the list, which statistic then treats as not
    // found.
    if (!keys.isEmpty())
        return keys.value(row);
    if (row < 0 || row >= stats.size())
        return QString();
    return (stats.constBegin() + row).key();
}

// Looks up one named figure for a table row. If the row has no answer in the statistics, *found is
// false and the result 0.0, so callers can tell a missing answer from a real zero and leave the
// cell without a number.
double statistic(int row, const SessionViewWindow::Statistics &stats, const QString &type, const QStringList &keys,
                 const char *name, bool *found)
{
    const QString answer = type == QLatin1String("MC") ? mcLetter(row) : genericAnswer(row, stats, keys);
    const auto it = stats.constFind(answer);
    *found = !answer.isEmpty() && it != stats.cend();
    return *found ? it.value().value(QLatin1String(name)) : 0.0;
}

} // namespace

// Builds the window without a session; showSession supplies one later. The pointers passed in are
// kept but not deleted here. actionList may be null, and then the extra menu entries, the tool bar
// and the summary and scoring connections are left out.
SessionViewWindow::SessionViewWindow(GradebookWindow *gradebook, CourseModel *courseModel, Controller *controller,
                                     IWebVotingManager *webVotingManager, TallomirSettings *settings,
                                     QSettings *userStore, ActionList *actionList, IDesignStyle *designStyle,
                                     TallomirVariables *variables, QWidget *parent)
    : QMainWindow(parent),
      ui(new Ui_SessionViewWindow),
      m_gradebook(gradebook),
      m_courseModel(courseModel),
      m_controller(controller),
      m_webVotingManager(webVotingManager),
      m_settings(settings),
      m_userStore(userStore),
      m_actionList(actionList),
      m_designStyle(designStyle),
      m_variables(variables)
{
    // Registers resources by hand, which Qt needs when they are linked in from a static library.
    // It must come before the pixmaps and icons below are loaded by their ":/" paths.
    Q_INIT_RESOURCE(chartwindow);
    Q_INIT_RESOURCE(sessionview);
    ui->setupUi(this);

    if (m_actionList) {
        if (QAction *courseSettings = m_actionList->action(CourseSettings))
            ui->menuCourse->addAction(courseSettings);
        ui->menuCourse->addAction(ui->actionLoan_Clicker);
        ui->menuCourse->addSeparator();
        ui->menuCourse->addAction(ui->actionDelete_Course);
        ui->menuHelp->addSeparator();
        if (QAction *about = m_actionList->action(About))
            ui->menuHelp->addAction(about);
        // The tool bar belongs to the action list and is only lent to this window. addToolBar
        // makes the window its parent, so the destructor has to hand it back.
        m_toolBar = m_actionList->sessionViewToolBar;
        if (m_toolBar)
            addToolBar(Qt::TopToolBarArea, m_toolBar);
    }

    ui->anonymousLabel->setPixmap(QPixmap(QStringLiteral(":/resources/images/anonymousBadge.png")));
    ui->prevButton->setIcon(QIcon(QStringLiteral(":/resources/Icons/left_arrow.svg")));
    ui->nextButton->setIcon(QIcon(QStringLiteral(":/resources/Icons/right_arrow.svg")));
    ui->viewChart->setIcon(QIcon(QStringLiteral(":/resources/Icons/Gradebook/view_chart.svg")));
    QTableWidget *table = ui->tableWidget;
    table->setRowCount(5);
    table->setColumnCount(6);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setShowGrid(true);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->setVisible(false);
    table->setSortingEnabled(true);
    // Needs the six columns set above, because header labels are applied only to columns that
    // exist; the header item used further down comes from here.
    retranslateTexts();
    table->verticalHeader()->setDefaultSectionSize(20);
    table->horizontalHeader()->setDefaultSectionSize(320);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    if (QTableWidgetItem *check = table->horizontalHeaderItem(0))
        check->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    table->resizeRowsToContents();

    // Centres the window on the usable area of the primary screen, leaving out task bars and the
    // like. Without a screen the position stays as it is.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    connect(ui->actionDownloads, &QAction::triggered, this, &SessionViewWindow::actionDownloadsRequest);
    connect(ui->actionTallomir_Help, &QAction::triggered, this, &SessionViewWindow::actionTallomir_HelpRequest);
    if (m_actionList) {
        if (QAction *summary = m_actionList->action(GradebookSessionSummary))
            connect(summary, &QAction::triggered, this, &SessionViewWindow::openSessionSummary);
        if (QAction *scoring = m_actionList->action(GradebookSessionScoring))
            connect(scoring, &QAction::triggered, this, &SessionViewWindow::openSessionScoring);
    }
    connect(ui->deleteQuestion, &QPushButton::clicked, this, &SessionViewWindow::deleteButtonClicked);
    connect(ui->viewChart, &QPushButton::clicked, this, &SessionViewWindow::viewChartButtonClicked);
    connect(ui->prevButton, &QPushButton::clicked, this, &SessionViewWindow::prevButtonClicked);
    connect(ui->nextButton, &QPushButton::clicked, this, &SessionViewWindow::nextButtonClicked);
    // textEdited reports typing only, not setText. The code can therefore rewrite this field while
    // loading or ticking without storing the answers again.
    connect(ui->correctAnswer, &QLineEdit::textEdited, this, &SessionViewWindow::correctAnswerEdited);
    connect(ui->significantFigures, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &SessionViewWindow::significantFigureChanged);
    connect(table, &QTableWidget::itemClicked, this, &SessionViewWindow::itemClicked);
    // Unlike textEdited, itemChanged also fires when code writes a cell. Methods that fill or
    // update cells therefore block the table's signals, or their writes would be taken for point
    // edits.
    connect(table, &QTableWidget::itemChanged, this, &SessionViewWindow::itemChanged);
    connect(table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &SessionViewWindow::sortChanged);
    connect(ui->listWidget, &QListWidget::itemDoubleClicked, this, &SessionViewWindow::itemDoubleClicked);
    // Also fires when code calls setCurrentRow, so the arrow buttons and a click in the list end
    // in the same slot.
    connect(ui->listWidget, &QListWidget::currentItemChanged, this, &SessionViewWindow::questionImageSelectChanged);
    ui->listWidget->setMovement(QListView::Static);
    // The typed answers go to the cloud service once editing ends.
    ui->correctAnswer->installEventFilter(this);
}

SessionViewWindow::~SessionViewWindow()
{
    // The shared tool bar belongs to the action list, not to this window.
    if (m_toolBar && m_toolBar->parent() == this) {
        // Must happen before the QMainWindow part is destroyed, which deletes the window's
        // children. Otherwise the action list would be left with a pointer to a deleted tool bar.
        removeToolBar(m_toolBar);
        m_toolBar->setParent(nullptr);
    }
    // Frees the form object; the widgets themselves are children of this window.
    delete ui;
}

// ---- showing -----------------------------------------------------------------

void SessionViewWindow::setDisplayWin(bool visible)
{
    displayWin = visible;
    setVisible(visible);
}

// Entry point for a session; sessionIndex must be in range for at(). The session's questions are
// loaded before the list and table are drawn, because both read them from the session.
void SessionViewWindow::showSession(const QString &courseName, clsLectures *lectures, int sessionIndex)
{
    m_courseName = courseName;
    m_lectures = lectures;
    m_currentQuestion = 0;
    m_sessionIndex = sessionIndex;
    // Typed answers left from an earlier session are dropped, so that the redraw below cannot send
    // them under the new one.
    m_typedPending = false;
    m_session = lectures->getSessions().at(sessionIndex);
    const QString current = m_settings ? m_settings->getCurrentCoursePath() : QString();
    // If the course path in the settings differs from the one the list holds, both the list and
    // the session get the current path before the questions are loaded.
    if (m_settings && lectures->getCoursePath() != current) {
        lectures->setCoursePath(current);
        m_session->setCoursePath(current);
    }
    updateWindowTitle(m_session);
    m_session->loadQuestions();
    loadQuestionList(m_session);
    if (questionCount() > 0)
        ui->listWidget->setCurrentRow(0);
    // Selecting row 0 already draws the question through the list's signal, but no signal comes if
    // row 0 was current. With no questions this call returns at once.
    loadQuestionWindowData(m_session);
}

// Swaps this window with the gradebook: showing one hides the other. Hiding also ends the work on
// the session, so showSession has to be called before the window is used again.
void SessionViewWindow::setVisible(bool visible)
{
    // Has to come first, while m_session is still set, because sending needs the session's
    // identifiers.
    if (!visible)
        flushTypedAnswers();
    QWidget::setVisible(visible);
    if (!m_gradebook)
        return;
    if (visible) {
        m_gradebook->setVisible(false);
    } else {
        // The old session list goes with the rebuild.
        m_lectures = nullptr;
        // Cleared before refreshGradebook, which replaces the session list. The slots test
        // m_session for null, so a late signal finds no session and does nothing.
        m_session = nullptr;
        m_gradebook->refreshGradebook();
        m_gradebook->setVisible(true);
    }
}

// The close is refused and the window merely hidden, so the same object serves the next session.
// Going through setVisible sends pending answers and brings the gradebook back.
void SessionViewWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    setVisible(false);
}

// Delete and Backspace act like the delete button. A key that the focused widget uses itself, such
// as Backspace in the answer field, does not arrive here. Accepting the event keeps it from going
// on to a parent widget.
void SessionViewWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)
        deleteButtonClicked();
    event->accept();
}

void SessionViewWindow::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}

// The texts the form does not hold; the window is made at start-up, before
// the language is chosen.
void SessionViewWindow::retranslateTexts()
{
    ui->deleteQuestion->setToolTip(tr("Delete question."));
    ui->viewChart->setToolTip(tr("View actual results chart from polling session."));
    // Labels in column order: tick box, response, bar, vote share, votes, points. The bar column's
    // title consists of 85 spaces.
    ui->tableWidget->setHorizontalHeaderLabels({QStringLiteral(" \u2713 "), tr("Response"),
                                                QString(85, QLatin1Char(' ')), tr("Vote %"), tr("Votes"),
                                                tr("Points")});
}

// The order matters: the first two calls reset button texts and tool tips to their defaults, and
// the redraw at the end of retranslateToolbar then restores what the current question needs, such
// as "Undelete Question".
void SessionViewWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslateTexts();
        retranslateToolbar();
    }
    QWidget::changeEvent(event);
}

void SessionViewWindow::retranslateToolbar()
{
    if (m_actionList) {
        if (QAction *summary = m_actionList->action(GradebookSessionSummary)) {
            summary->setToolTip(tr("Session Summary."));
            summary->setText(tr("Summary"));
        }
        if (QAction *scoring = m_actionList->action(GradebookSessionScoring)) {
            scoring->setToolTip(tr("Session Scoring."));
            scoring->setText(tr("Scoring"));
        }
    }
    // List and table contain translated and locale-formatted text, so they are rebuilt. While the
    // window is hidden this is skipped, since showSession builds them anew.
    if (isVisible() && m_session) {
        updateWindowTitle(m_session);
        loadQuestionList(m_session);
        loadQuestionWindowData(m_session);
    }
}

// Gives 0 without a session, so range checks against it also cover a missing session.
int SessionViewWindow::questionCount() const
{
    return m_session ? m_session->questionTable().size() : 0;
}

// Rebuilds the list from the session's table. Clearing it loses the selected row while
// m_currentQuestion keeps its value; callers that need the selection set the row again.
void SessionViewWindow::loadQuestionList(clsSession *session)
{
    const clsSession::QuestionTable &table = session->questionTable();
    QList<int> indexes = table.keys();
    // The keys are sorted so that list rows follow the question order, which lets a list row serve
    // directly as m_currentQuestion.
    std::sort(indexes.begin(), indexes.end());
    ui->listWidget->clear();
    for (int index : indexes) {
        const QHash<QString, QStringList> &properties = table.value(index);
        ui->listWidget->setViewMode(QListView::IconMode);
        ui->listWidget->setIconSize(QSize(278, 278));
        ui->listWidget->setResizeMode(QListView::Adjust);
        // value(0) gives an empty string when the property is missing, so such a question counts
        // as not deleted. "y" and " Y " are accepted as well as "Y".
        const bool deleted =
            properties.value(QStringLiteral("isDeleted")).value(0).trimmed().toUpper() == QLatin1String("Y");
        const QString name = properties.value(QStringLiteral("Name")).value(0);
        // The line break after the name is part of the item text; itemDoubleClicked trims it
        // before using the text as a title.
        auto *item =
            new QListWidgetItem(QIcon(properties.value(QStringLiteral("desktopImage")).value(0)),
                                (deleted ? tr("%1 (Deleted)").arg(name) + QLatin1Char(' ') : name) + QLatin1Char('\n'));
        if (deleted)
            item->setForeground(QBrush(Qt::red, Qt::SolidPattern));
        ui->listWidget->addItem(item);
    }
    ui->listWidget->setUniformItemSizes(true);
}

// Takes an index from 0 and asks the session with index + 1, so the first question, index 0, is
// looked up as 1. Empty without a session.
QString SessionViewWindow::getQuestionTypeName(int index)
{
    return m_session ? GradebookWindow::questionTypeName(m_session->getQuestionType(index + 1)) : QString();
}

void SessionViewWindow::updateWindowTitle(clsSession *session)
{
    setWindowTitle(session->getSessionName() + QStringLiteral(" - ") +
                   formatSessionDate(session->getSessionDateYmd(), QLocale::ShortFormat) + QStringLiteral(", ") +
                   session->getSessionTime());
}

// ---- question header and table ----------------------------------------------------

void SessionViewWindow::loadQuestionHeader()
{
    // Sets up what surrounds the table for the current question: labels, answer field, spin box
    // and arrow buttons. loadQuestionWindowData calls it first and then adjusts the enabled states
    // for deleted questions.
    ui->typeOfQuestion->setText(getQuestionTypeName(static_cast<int>(m_currentQuestion)));
    ui->questionNum->setText(tr("Question %1").arg(m_currentQuestion + 1));
    bool anonymous = false;
    const QString type = m_session->getQuestionTypeAndAnonymity(row(), anonymous);
    const bool numeric = type == QLatin1String("NU");
    const bool shortAnswer = type == QLatin1String("AN");
    const bool longAnswer = type == QLatin1String("LA");
    ui->correctAnswerLable->setVisible(!longAnswer);
    ui->correctAnswer->setVisible(!longAnswer);
    if (numeric)
        ui->significantLabel->setText(tr(kSignificantFigures));
    else if (shortAnswer)
        ui->significantLabel->setText(tr(kSignificantCharacters));
    ui->significantLabel->setVisible(numeric || shortAnswer);
    ui->significantFigures->setVisible(numeric || shortAnswer);
    ui->viewChart->setEnabled(!longAnswer);
    if (numeric || shortAnswer) {
        // Without the block, setMaximum and setValue could emit valueChanged, and
        // significantFigureChanged would store the value and redraw in the middle of loading.
        const bool blocked = ui->significantFigures->blockSignals(true);
        // The maximum must be set before the value. Coming from a numeric question with a limit of
        // 8, a stored 12 for a short answer would otherwise be cut to 8.
        ui->significantFigures->setMaximum(numeric ? 8 : 16);
        ui->significantFigures->setValue(m_session->getSigCharacters(row()));
        ui->significantFigures->setEnabled(!anonymous);
        ui->significantFigures->blockSignals(blocked);
    }
    // Comes after the rules by type, because it overrides them: an anonymous question shows a
    // badge in place of the correct answer.
    if (anonymous) {
        ui->correctAnswerLable->hide();
        ui->correctAnswer->hide();
        ui->anonymousLabel->show();
    } else {
        ui->anonymousLabel->hide();
    }
    const int n = questionCount();
    // With 3 questions, next is enabled at positions 0 and 1 and previous at 1 and 2. With one
    // question or none, both are disabled.
    ui->nextButton->setEnabled(static_cast<int>(m_currentQuestion) < n - 1 && n > 1);
    ui->prevButton->setEnabled(m_currentQuestion > 0 && n > 1);
}

// Deleting a table item also takes it out of its table, so this must run before the row count is
// set to 0. That call would delete the items itself and leave the pointers in m_rowItems dangling.
// The entry for column 2 is null, which delete ignores.
void SessionViewWindow::releaseRows()
{
    for (const QVector<QTableWidgetItem *> &items : qAsConst(m_rowItems)) {
        for (QTableWidgetItem *item : items)
            delete item;
    }
    // The scene is a child of its view and goes with it, so only the view is scheduled for
    // deletion.
    for (const auto &bar : qAsConst(m_rowBars)) {
        if (bar.second)
            bar.second->deleteLater();
    }
    m_rowItems.clear();
    m_rowBars.clear();
    m_rowCorrect.clear();
}

// Rebuilds header and table for m_currentQuestion from the session. Items from before the call are
// deleted, so a caller must not use a QTableWidgetItem it still holds. The argument is only tested
// for null; the data comes from m_session.
void SessionViewWindow::loadQuestionWindowData(clsSession *session)
{
    if (!session || static_cast<int>(m_currentQuestion) >= questionCount())
        return;
    // Sends answers still waiting from the question shown before. Their row was recorded when they
    // were typed, so they reach the right question although m_currentQuestion has already moved
    // on.
    flushTypedAnswers();
    QTableWidget *table = ui->tableWidget;
    // Blocked for the whole rebuild, so filling cells does not count as editing; the earlier state
    // is restored at the end.
    const bool blocked = table->blockSignals(true);
    loadQuestionHeader();

    bool anonymous = false;
    const QString type = m_session->getQuestionTypeAndAnonymity(row(), anonymous);
    const bool longAnswer = type == QLatin1String("LA");
    // Filled for long-answer questions only; the list then decides which answer stands in which
    // row. It stays empty for other types, whose rows follow the letters or the map order.
    QStringList keys;
    const Statistics stats = m_session->getAnswerStatistics(row(), longAnswer ? &keys : nullptr);
    TMQ7_DEBUG() << "SessionViewWindow: statistics" << stats;
    const bool deleted = m_session->isQuestionDeleted(row());
    const QStringList correct = m_session->getCorrectAnswers(row());
    const bool otherCorrect = containsIgnoringCase(correct, kOtherResponse);
    // Tests the joined text and not the list size, so a list holding one empty string counts as
    // having no correct answer.
    const bool hasCorrect = !correct.join(QLatin1Char(',')).isEmpty();
    ui->correctAnswer->setText(correct.join(QLatin1Char(',')));

    // A deleted question can be looked at but not edited: apart from the undelete button, the
    // controls set here are disabled. The other branch must set each of them back, since the same
    // widgets serve the next question.
    if (deleted) {
        ui->correctAnswer->setEnabled(false);
        ui->deleteQuestion->setEnabled(true);
        ui->deleteQuestion->setText(tr("Undelete Question"));
        ui->deleteQuestion->setToolTip(tr("Undelete question."));
        ui->viewChart->setEnabled(false);
        table->setEnabled(false);
        ui->significantFigures->setEnabled(false);
    } else {
        ui->correctAnswer->setEnabled(true);
        ui->deleteQuestion->setEnabled(true);
        ui->deleteQuestion->setText(tr("Delete Question"));
        ui->deleteQuestion->setToolTip(tr("Delete question."));
        ui->viewChart->setEnabled(!longAnswer);
        table->setEnabled(true);
        ui->significantFigures->setEnabled(!anonymous);
    }

    // Must come before setRowCount(0), as explained at releaseRows.
    releaseRows();
    // A long-answer question gets one extra row at the end for the "other" response. With 4
    // answers in the statistics there are 5 rows, and r == 4 is the extra one.
    const int rows = stats.size() + (longAnswer ? 1 : 0);
    // With sorting on, setting an item in the sorted column could move the row at once, and the
    // remaining cells of row r would land in a different row.
    table->setSortingEnabled(false);
    table->setRowCount(0);
    table->setRowCount(rows);
    table->setColumnCount(6);
    // Long answers need a wide text column, and the bar column is hidden for them.
    if (longAnswer) {
        table->setColumnWidth(1, 400);
        table->setColumnHidden(2, true);
    } else {
        table->setColumnWidth(1, 100);
        table->setColumnHidden(2, false);
    }
    table->setColumnHidden(0, anonymous);
    table->resizeRowsToContents();

    for (int r = 0; r < rows; ++r) {
        const bool otherRow = longAnswer && r == rows - 1;
        const bool rowOtherCorrect = otherRow && otherCorrect;
        const QString key = getRowKey(r, stats, type, keys, otherRow, rowOtherCorrect);
        const int width = getRowBarWidth(r, stats, type, keys, otherRow, rowOtherCorrect);
        bool found = false;
        const double percentValue = otherRow ? 0.0 : statistic(r, stats, type, keys, "Percentage", &found);
        const double votesValue = otherRow ? 0.0 : statistic(r, stats, type, keys, "VoteCount", &found);
        const QString percentText = getRowPercentage(r, stats, type, keys, otherRow, rowOtherCorrect);
        const QString votesText = getRowVoteCount(r, stats, type, keys, otherRow, rowOtherCorrect);
        const QString pointsText = getRowPoints(r, stats, type, keys, otherRow, rowOtherCorrect);
        // Read back from the formatted text in the same locale, so the sort value is the rounded
        // number on screen; an empty text gives 0.
        double pointsValue = QLocale().toDouble(pointsText);

        const bool isCorrect = containsIgnoringCase(correct, key);
        auto *check = new QTableWidgetItem();
        check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        check->setCheckState(isCorrect ? Qt::Checked : Qt::Unchecked);
        // The status tip carries the row's answer key. itemClicked, itemChanged and
        // applyTypedAnswers read it from here, which still works after sorting has moved the row.
        check->setStatusTip(key);
        auto *response = new QTableWidgetItem(key);
        response->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        response->setTextAlignment(longAnswer ? (Qt::AlignLeft | Qt::AlignVCenter)
                                              : (Qt::AlignRight | Qt::AlignVCenter));
        auto *percent = new NumericItem(percentText, percentValue);
        auto *votes = new NumericItem(votesText, votesValue);
        auto *points = new NumericItem(pointsText, pointsValue);
        for (QTableWidgetItem *item : {static_cast<QTableWidgetItem *>(percent), static_cast<QTableWidgetItem *>(votes),
                                       static_cast<QTableWidgetItem *>(points)})
            item->setTextAlignment(Qt::AlignCenter);
        percent->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        votes->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        points->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        // Column 2 holds the bar, a cell widget, and no item.
        m_rowItems.insert(key, {check, response, nullptr, percent, votes, points});
        m_rowCorrect.insert(key, isCorrect);
        table->setItem(r, 0, check);
        table->setItem(r, 1, response);
        table->setItem(r, 3, percent);
        table->setItem(r, 4, votes);
        table->setItem(r, 5, points);

        // The palette applies until the question has a correct answer; from then on the colour
        // tells whether the row's answer is correct.
        QColor colour = paletteColour(r);
        if (hasCorrect)
            colour = isCorrect ? kCorrectColour : kIncorrectColour;
        auto *view = new QGraphicsView();
        // Made a child of the view, so that releaseRows can free both by deleting the view.
        auto *scene = new QGraphicsScene(view);
        scene->setBackgroundBrush(QBrush(colour, Qt::SolidPattern));
        view->setScene(scene);
        view->setFixedHeight(20);
        view->setFixedWidth(width);
        view->setFrameShape(QFrame::NoFrame);
        table->setCellWidget(r, 2, view);
        m_rowBars.insert(key, qMakePair(scene, view));
        table->resizeRowToContents(r);
    }
    if (longAnswer) {
        // The most frequent answers come first. Column 4 holds NumericItem cells, so 10 votes rank
        // above 9.
        table->sortItems(4, Qt::DescendingOrder);
        table->horizontalHeader()->setSortIndicator(4, Qt::DescendingOrder);
        table->resizeRowsToContents();
    }
    // Turning sorting on sorts at once by the header's current indicator, so an order the user
    // chose carries over to the next question.
    table->setSortingEnabled(true);

    const QValidator *previous = ui->correctAnswer->validator();
    // Limits a multiple-choice answer to a single letter from A to E in either case;
    // correctAnswerEdited turns it into upper case. Other types accept free text.
    if (type == QLatin1String("MC"))
        ui->correctAnswer->setValidator(
            new QRegExpValidator(QRegExp(QStringLiteral("[A-Ea-e]{1,1}")), ui->correctAnswer));
    else
        ui->correctAnswer->setValidator(nullptr);
    // The line edit does not delete a validator it is given, so the old one is freed here, after
    // it has been replaced. Deleting null does nothing.
    delete previous;
    table->blockSignals(blocked);
}

// Updates the points cells in place after a change of the correct answers, without rebuilding
// rows. It needs the change to be stored already, because the figures come from the session's
// statistics.
void SessionViewWindow::refreshPointsColumn(const QString &key, int checkState)
{
    if (!isVisible() || !m_session)
        return;
    QTableWidget *table = ui->tableWidget;
    const bool blocked = table->blockSignals(true);
    const Statistics stats = m_session->getAnswerStatistics(row());
    const QString type = m_session->getQuestionType(row());
    for (auto it = stats.cbegin(); it != stats.cend(); ++it) {
        // Rows of types other than LA have upper-case keys, so the answer "a" belongs to row "A".
        // Answers without a row are skipped.
        const QString rowKey = it.key().toUpper();
        if (!m_rowBars.contains(rowKey))
            continue;
        QTableWidgetItem *points = m_rowItems.value(rowKey).value(5);
        const double value = it.value().value(QStringLiteral("Points"));
        const QString text = QLocale().toString(value, 'f', 2);
        // Writes only on a real difference, and then both the text and the sort number, which must
        // stay in step.
        if (points && points->text() != text) {
            points->setText(text);
            points->setData(Qt::UserRole, value);
        }
    }
    // The extra row is not in the statistics, so its points are worked out here as in
    // getRowPoints: with 0.5 for any choice and 1 for a correct answer, it shows 1.50 when ticked
    // and 0.50 when not.
    if (type == QLatin1String("LA") && key == kOtherResponse) {
        if (QTableWidgetItem *points = m_rowItems.value(kOtherResponse).value(5)) {
            double value = m_session->anyChoicePoints();
            if (checkState == Qt::Checked)
                value += m_session->getCorrectAnswerPoints();
            points->setText(QLocale().toString(value, 'f', 2));
            points->setData(Qt::UserRole, value);
        }
    }
    table->blockSignals(blocked);
}

// ---- row values --------------------------------------------------------------------

QString SessionViewWindow::getRowKey(int row, const Statistics &stats, const QString &type, const QStringList &keys,
                                     bool otherRow, bool)
{
    // The key is both the caption of the row and its name in the row maps. Long answers keep their
    // letter case; all other types use upper case.
    if (otherRow)
        return kOtherResponse;
    if (type == QLatin1String("MC"))
        return mcLetter(row).toUpper();
    QString key = genericAnswer(row, stats, keys);
    if (type != QLatin1String("LA"))
        key = key.toUpper();
    TMQ7_DEBUG() << "getGenericRowKey(): retStr=" << key;
    return key;
}

int SessionViewWindow::getRowBarWidth(int row, const Statistics &stats, const QString &type, const QStringList &keys,
                                      bool otherRow, bool) const
{
    if (otherRow)
        return 0;
    bool found = false;
    const double percent = statistic(row, stats, type, keys, "Percentage", &found);
    // 3.15 pixels per percent, cut to whole pixels: 10% gives 31, 50% gives 157.
    return found ? static_cast<int>(3.15 * percent) : 0;
}

// Without decimals, so 33.3 shows as "33%". An answer missing from the statistics shows a bare
// "%".
QString SessionViewWindow::getRowPercentage(int row, const Statistics &stats, const QString &type,
                                            const QStringList &keys, bool otherRow, bool) const
{
    if (otherRow)
        return QStringLiteral("0%");
    bool found = false;
    const double percent = statistic(row, stats, type, keys, "Percentage", &found);
    return found ? QLocale().toString(percent, 'f', 0) + QLatin1Char('%') : QStringLiteral("%");
}

QString SessionViewWindow::getRowVoteCount(int row, const Statistics &stats, const QString &type,
                                           const QStringList &keys, bool otherRow, bool) const
{
    if (otherRow)
        return QStringLiteral("0");
    bool found = false;
    const double votes = statistic(row, stats, type, keys, "VoteCount", &found);
    // A negative count is raised to 0 first, because converting a negative double to an unsigned
    // integer is undefined.
    return found ? QLocale().toString(static_cast<qulonglong>(votes < 0 ? 0 : votes)) : QString();
}

QString SessionViewWindow::getRowPoints(int row, const Statistics &stats, const QString &type, const QStringList &keys,
                                        bool otherRow, bool otherCorrect) const
{
    // The extra row has no statistics: it earns the points for any choice, plus those for a
    // correct answer when it is in the answer key.
    if (otherRow) {
        double value = m_session ? m_session->anyChoicePoints() : 0.0;
        if (otherCorrect && m_session)
            value += m_session->getCorrectAnswerPoints();
        return QLocale().toString(value, 'f', 2);
    }
    bool found = false;
    const double points = statistic(row, stats, type, keys, "Points", &found);
    return found ? QLocale().toString(points, 'f', 2) : QString();
}

// ---- navigation -------------------------------------------------------------------

void SessionViewWindow::prevButtonClicked()
{
    // m_currentQuestion is unsigned, so going below 0 would wrap to a huge number.
    if (m_currentQuestion > 0)
        --m_currentQuestion;
    // If this changes the list's row, the signal already redraws the question; the call below
    // covers the case where the row was current before.
    ui->listWidget->setCurrentRow(static_cast<int>(m_currentQuestion));
    loadQuestionWindowData(m_session);
}

void SessionViewWindow::nextButtonClicked()
{
    // The comparison is signed on purpose. With no questions the right side is -1, which as an
    // unsigned number would let the index grow.
    if (static_cast<int>(m_currentQuestion) < questionCount() - 1)
        ++m_currentQuestion;
    ui->listWidget->setCurrentRow(static_cast<int>(m_currentQuestion));
    loadQuestionWindowData(m_session);
}

void SessionViewWindow::questionImageSelectChanged(QListWidgetItem *, QListWidgetItem *)
{
    const int current = ui->listWidget->currentRow();
    // The row is -1 while nothing is selected, for instance after the list was cleared; cast to
    // unsigned it would become a huge index.
    if (current < 0)
        return;
    m_currentQuestion = static_cast<unsigned int>(current);
    loadQuestionWindowData(m_session);
}

// Stores the new count with the setter for the question's type; other types store nothing and give
// no warning. The question is redrawn even after a failed save, so the spin box returns to the
// value the session holds.
void SessionViewWindow::significantFigureChanged(int value)
{
    if (!m_session)
        return;
    const QString type = m_session->getQuestionType(row());
    bool stored = true;
    if (type == QLatin1String("NU"))
        stored = m_session->setSigCharacters(static_cast<unsigned int>(row()), static_cast<unsigned int>(value));
    else if (type == QLatin1String("AN"))
        stored = m_session->setSigCharactersForAN(QString(), static_cast<unsigned int>(row()),
                                                  static_cast<unsigned int>(value));
    if (!stored)
        tallomir::gradebook::warnSessionNotSaved(this, m_session);
    loadQuestionWindowData(m_session);
}

// Row heights do not travel with the sorted content, so they are fitted again afterwards.
void SessionViewWindow::sortChanged(int column, Qt::SortOrder order)
{
    ui->tableWidget->sortItems(column, order);
    ui->tableWidget->resizeRowsToContents();
}

// ---- correct answers and points ---------------------------------------------------

void SessionViewWindow::editFailed()
{
    tallomir::gradebook::warnSessionNotSaved(this, m_session);
    loadQuestionWindowData(m_session);
}

void SessionViewWindow::itemClicked(QTableWidgetItem *item)
{
    if (!item || !m_session)
        return;
    // Only a click in the tick box column matters here; an item that is in no table gets -1 and is
    // ignored.
    const int column = item->tableWidget() ? item->column() : -1;
    if (column != 0)
        return;
    const QString key = item->statusTip();
    // Multiple choice allows one correct answer, so ticking C while A is ticked unticks A. The
    // itemChanged signals this causes are harmless, as that slot ignores columns other than 5.
    if (m_session->getQuestionType(row()) == QLatin1String("MC") && item->checkState() == Qt::Checked) {
        const QStringList keys = m_rowCorrect.keys();
        for (const QString &other : keys) {
            if (other != key) {
                if (QTableWidgetItem *box = m_rowItems.value(other).value(0))
                    box->setCheckState(Qt::Unchecked);
            }
        }
    }
    // Read before the answers are applied: if the save fails, the table is rebuilt and item is
    // deleted. From there on only the copied key and state are used.
    const int state = item->checkState();
    applyCheckedAnswers();
    if (m_rowItems.contains(key))
        refreshPointsColumn(key, state);
}

void SessionViewWindow::applyCheckedAnswers()
{
    // This store and send supersede typed answers not sent yet.
    m_typedPending = false;
    // Turns the ticks into the answer key: recolours the bars, rewrites the answer field, stores
    // the key and sends it. Each row takes one of the two correctness colours, even when nothing
    // is ticked.
    QTableWidget *table = ui->tableWidget;
    const bool blocked = table->blockSignals(true);
    QString text;
    QMap<QString, double> answers;
    // Finds correct answers that have no row, such as a typed answer nobody gave, so that ticking
    // does not lose them. With "A,X" stored and rows A to C, replacing tick A by B leaves X over
    // and gives "B,X".
    QStringList stored = m_session->getCorrectAnswers(row());
    for (auto it = m_rowBars.cbegin(); it != m_rowBars.cend(); ++it) {
        const QString &key = it.key();
        stored.removeAll(key);
        const QVector<QTableWidgetItem *> items = m_rowItems.value(key);
        if (QTableWidgetItem *points = items.value(5))
            points->setFlags(points->flags() | Qt::ItemIsEditable);
        const bool ticked = items.value(0) && items.value(0)->checkState() == Qt::Checked;
        QColor colour = kIncorrectColour;
        if (ticked) {
            colour = kCorrectColour;
            m_rowCorrect[key] = true;
            answers.insert(key, -1);
            if (!text.isEmpty())
                text += QLatin1Char(',');
            text += key;
        } else {
            m_rowCorrect[key] = false;
        }
        if (it.value().first)
            it.value().first->setBackgroundBrush(QBrush(colour, Qt::SolidPattern));
    }
    for (const QString &answer : qAsConst(stored)) {
        if (answer.isEmpty())
            continue;
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += answer;
        if (!answers.contains(answer))
            answers.insert(answer, -1);
    }
    ui->correctAnswer->setText(text);
    const bool ok = m_session->setCorrectAnswer(row(), answers, false);
    // Unblocked before the failure branch, so the rebuild in editFailed starts from the normal
    // signal state.
    table->blockSignals(blocked);
    if (!ok) {
        editFailed();
        return;
    }
    // Reached only when the session has stored the answers, so a rejected change is not sent.
    sendCorrectAnswer(row(), answers);
}

// Runs at each keystroke. The text is stored in the session and mirrored in the ticks at once,
// while sending waits for flushTypedAnswers.
void SessionViewWindow::correctAnswerEdited(const QString &)
{
    if (!m_session)
        return;
    QString text = ui->correctAnswer->text();
    const QString type = m_session->getQuestionType(row());
    // Rows of these types have upper-case keys and are matched exactly, so a typed "b" must become
    // "B" to tick its row. setText does not emit textEdited, so the slot is not entered again.
    if (type == QLatin1String("MC") || type == QLatin1String("AN")) {
        const QString upper = text.toUpper();
        if (upper != text) {
            ui->correctAnswer->setText(upper);
            text = upper;
        }
    }
    // "A,B" becomes two answers. An empty field gives a list with one empty string, which
    // applyTypedAnswers leaves out.
    applyTypedAnswers(text.split(QLatin1Char(',')));
    refreshPointsColumn(QString(), Qt::Unchecked);
}

// The counterpart of applyCheckedAnswers, with the text as the source: ticks and bar colours
// follow what was typed. Signals are blocked so that setting the ticks is not reported as a
// change.
void SessionViewWindow::applyTypedAnswers(const QStringList &typed)
{
    QTableWidget *table = ui->tableWidget;
    const bool blocked = table->blockSignals(true);
    QMap<QString, double> answers;
    for (auto it = m_rowBars.cbegin(); it != m_rowBars.cend(); ++it) {
        const QString &key = it.key();
        const QVector<QTableWidgetItem *> items = m_rowItems.value(key);
        QTableWidgetItem *box = items.value(0);
        const bool ticked = box && typed.contains(box->statusTip());
        if (box)
            box->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        if (QTableWidgetItem *points = items.value(5))
            points->setFlags(points->flags() | Qt::ItemIsEditable);
        m_rowCorrect[key] = ticked;
        if (ticked)
            answers.insert(key, -1);
        if (it.value().first)
            it.value().first->setBackgroundBrush(QBrush(ticked ? kCorrectColour : kIncorrectColour, Qt::SolidPattern));
    }
    // Typed answers that match no row still belong to the answer key; empty ones, as in "A,,B",
    // are skipped.
    for (const QString &answer : typed) {
        if (!answer.isEmpty() && !answers.contains(answer))
            answers.insert(answer, -1);
    }
    const bool ok = m_session->setCorrectAnswer(row(), answers, false);
    table->blockSignals(blocked);
    if (!ok) {
        // Cleared before editFailed, because its redraw calls flushTypedAnswers and would
        // otherwise send answers left from an earlier keystroke.
        m_typedPending = false;
        editFailed();
        return;
    }
    // Each keystroke replaces the waiting answers, so only the last state is sent. The row is kept
    // with them because another question may be on show by then.
    m_typedPending = true;
    m_typedRow = row();
    m_typedAnswers = answers;
}

// Called when editing ends, before a redraw, before a dialog opens and before the window hides. It
// does nothing if no typed answers are waiting.
void SessionViewWindow::flushTypedAnswers()
{
    if (!m_typedPending || !m_session)
        return;
    // Cleared before sending, so a nested call finds nothing left to send.
    m_typedPending = false;
    sendCorrectAnswer(m_typedRow, m_typedAnswers);
}

// Only watches the answer field: focus leaving it or Enter ends the editing. The event is passed
// on, so the field still handles it as usual.
bool SessionViewWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->correctAnswer) {
        if (event->type() == QEvent::FocusOut) {
            flushTypedAnswers();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                flushTypedAnswers();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Stores points typed into column 5. Changes in other columns are ignored, including the ticks,
// which itemClicked handles.
void SessionViewWindow::itemChanged(QTableWidgetItem *item)
{
    if (!item || !m_session)
        return;
    QTableWidget *table = item->tableWidget();
    const int tableRow = table ? item->row() : -1;
    const int column = table ? item->column() : -1;
    if (column != 5)
        return;
    bool ok = false;
    const double points = QLocale().toDouble(item->text(), &ok);
    if (!ok) {
        // Not a number: the cell keeps the points it had.
        const bool blocked = table->blockSignals(true);
        item->setText(QLocale().toString(item->data(Qt::UserRole).toDouble(), 'f', 2));
        table->blockSignals(blocked);
        return;
    }
    // The row's answer is taken from the status tip of its tick box, since the edited cell does
    // not hold it. It is looked up by the item's present row, so sorting does not matter.
    QTableWidgetItem *box = table->item(tableRow, 0);
    QString response = box ? box->statusTip().toLower() : QString();
    // On failure the table is rebuilt and item is gone, hence the immediate return.
    if (!m_session->setResponsePoints(row(), response, points, false)) {
        editFailed();
        return;
    }
    const bool blocked = table->blockSignals(true);
    // Keeps the sort number in step with the new text; blocked, because setData would trigger this
    // slot again.
    item->setData(Qt::UserRole, points);
    table->blockSignals(blocked);
    applyCheckedAnswers();
}

// Sends one question's answer key to the cloud service. A missing or refused confirmation is only
// written to the log, and the result is true on each path, so it does not tell whether the service
// took the answers.
bool SessionViewWindow::sendCorrectAnswer(int questionRow, const QMap<QString, double> &answers)
{
    VornQuestion record;
    record.setQuestionNumber(questionRow);
    record.setQuestionType(cloudQuestionType(m_session->getQuestionType(questionRow)));
    record.setSessionId(m_session->getSessionUuid());
    record.setId(m_session->getQuestionUuid(questionRow));
    QStringList correct;
    for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
        // An answer named "Other" travels as a flag of its own and not in the list of answers.
        if (it.key() == QLatin1String("Other"))
            record.setCorrectAnswerOther(true);
        else
            correct.append(it.key());
    }
    record.setCorrectAnswers(correct);
    if (!m_controller)
        return true;
    const QString reply = m_controller->sendCorrectAnswer(QString(), static_cast<VoteSessionID>(questionRow),
                                                          m_session->getSessionUuid(), &record, false);
    // The reply is judged only if both the question and the session have a UUID. An empty reply or
    // one with an "error" entry is then logged as not confirmed.
    if (!record.getId().isNull() && !m_session->getSessionUuid().isNull()) {
        const QJsonObject object = QJsonDocument::fromJson(reply.toUtf8()).object();
        if (reply.trimmed().isEmpty() || object.contains(QStringLiteral("error")))
            writeErrorLog(QtWarningMsg, QStringLiteral("Correct answers of question %1 of %2 not confirmed by the "
                                                       "cloud service")
                                            .arg(questionRow)
                                            .arg(m_session->getFilePath()));
    }
    return true;
}

// ---- deleting and restoring ----------------------------------------------------------

bool SessionViewWindow::deleteButtonClicked()
{
    // One button serves both ways: a question that is not deleted is deleted after a prompt, and a
    // deleted one is restored. True means the user confirmed a deletion or a question was
    // restored, not that the deletion succeeded.
    if (!m_session || static_cast<int>(m_currentQuestion) >= questionCount())
        return false;
    bool result = false;
    if (!m_session->isQuestionDeleted(row())) {
        QMessageBox box(QMessageBox::Question, tr("Delete Question"),
                        tr("Are you sure you want to delete this question? Deleting a question will permanently "
                           "remove it along with all of the student data from the session."),
                        QMessageBox::NoButton, this, Qt::Sheet);
        QPushButton *deleteButton = box.addButton(tr("Delete"), QMessageBox::AcceptRole);
        box.addButton(tr("Cancel"), QMessageBox::RejectRole);
        box.exec();
        if (box.clickedButton() == deleteButton) {
            deleteQuestion(row());
            result = true;
        }
    } else {
        const QUuid sessionUuid = m_session->getSessionUuid();
        TMQ7_DEBUG() << "sessionUuid = " << sessionUuid;
        // Without a session UUID the question is restored at once. With one, the user must confirm
        // first.
        bool restore = sessionUuid.isNull();
        if (!restore) {
            QMessageBox box(QMessageBox::Question, tr("Delete Question"),
                            tr("Questions cannot be undeleted for students using VORN. Do you wish to undelete this "
                               "question?"),
                            QMessageBox::NoButton, this, Qt::Sheet);
            QPushButton *undelete = box.addButton(tr("Undelete"), QMessageBox::AcceptRole);
            box.addButton(tr("Cancel"), QMessageBox::RejectRole);
            box.exec();
            restore = box.clickedButton() == undelete;
        }
        if (restore) {
            if (m_session->restoreQuestion(row())) {
                result = true;
                reloadSession(m_session);
            } else {
                tallomir::gradebook::warnSessionNotSaved(this, m_session);
                // Reloaded after a failed save too, so that the window shows the session's own
                // state again.
                reloadSession(m_session);
            }
        }
    }
    // Reloading cleared the list and its selection, so the current question is selected again.
    ui->listWidget->setCurrentRow(static_cast<int>(m_currentQuestion));
    return result;
}

// Deletes on the cloud service first and locally second, so a lost connection leaves the question
// in place. The result is true on each path; failures are reported to the user or the log instead.
bool SessionViewWindow::deleteQuestion(int questionRow)
{
    VornQuestion record;
    record.setQuestionNumber(m_session->getQuestionKey(questionRow));
    record.setQuestionType(cloudQuestionType(m_session->getQuestionType(questionRow)));
    record.setSessionId(m_session->getSessionUuid());
    record.setId(m_session->getQuestionUuid(questionRow));
    record.setCorrectAnswerOther(false);
    record.setCorrectAnswers(QStringList());
    ErrResp errResp;
    // -1 marks that the service gave no code of its own. An error that still has -1 is treated as
    // a failed connection; a different code is the service's refusal.
    errResp.appErrorCode = -1;
    // A question without a UUID is not known to the service, so the request is left out and it is
    // deleted locally.
    const bool onCloud = !record.getId().isNull();
    if (onCloud && m_controller) {
        // The wait cursor covers the request; each override needs its matching restore, or the
        // cursor would stay.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_controller->sendDeleteQuestion(&record, errResp);
        QApplication::restoreOverrideCursor();
    }
    if (errResp.error && errResp.appErrorCode == -1 && onCloud) {
        QMessageBox box(QMessageBox::Warning, tr("Delete Question"),
                        tr("Could not connect to Tallomir Vorn. Please ensure you have an internet connection and "
                           "try again. Your question will not be deleted."),
                        QMessageBox::NoButton, this, Qt::Sheet);
        box.addButton(tr("OK"), QMessageBox::RejectRole);
        box.exec();
        return true;
    }
    // The service's own refusal: deleted here all the same, so the two copies differ.
    if (errResp.error || errResp.appErrorCode != -1)
        writeErrorLog(QtWarningMsg, QStringLiteral("The cloud service refused to delete question %1 of %2 (%3: %4); "
                                                   "it is deleted locally")
                                        .arg(questionRow)
                                        .arg(m_session->getFilePath())
                                        .arg(errResp.appErrorCode)
                                        .arg(errResp.appErrorDescription));
    if (m_session->deleteQuestion(questionRow))
        reloadSession(m_session);
    else
        editFailed();
    return true;
}

// Reads the questions again from the session before list and table are drawn from them. The list
// loses its selection here, and deleteButtonClicked sets it again.
void SessionViewWindow::reloadSession(clsSession *)
{
    updateWindowTitle(m_session);
    m_session->loadQuestions();
    loadQuestionList(m_session);
    loadQuestionWindowData(m_session);
}

// ---- dialogs and pages ------------------------------------------------------------------

void SessionViewWindow::openSessionSummary()
{
    if (!m_lectures || !m_session)
        return;
    // Sent before the dialog opens, because the session may be deleted in it.
    flushTypedAnswers();
    SessionSummary dialog(m_controller, m_courseName, m_settings, m_lectures, m_sessionIndex, false, this);
    // The dialog does not store the name when it is accepted; saveSessionName has to be called
    // here while the dialog still exists.
    if (dialog.exec() == QDialog::Accepted) {
        dialog.saveSessionName();
        // Shown as the file holds it, stored or not.
        updateWindowTitle(m_lectures->getSessions().at(m_sessionIndex));
    } else if (dialog.isSessionDeleted()) {
        // Nothing is left to show, so the window hides, which also rebuilds the gradebook and
        // brings it back.
        setVisible(false);
    }
}

void SessionViewWindow::openSessionScoring()
{
    if (!m_lectures || !m_session)
        return;
    flushTypedAnswers();
    SessionViewScoring dialog(m_courseName, m_settings, m_lectures, m_sessionIndex, false, this);
    // The dialog stores the settings itself when accepted. The table is then rebuilt, since its
    // points depend on them.
    if (dialog.exec() == QDialog::Accepted)
        loadQuestionWindowData(m_lectures->getSessions().at(m_sessionIndex));
}

void SessionViewWindow::viewChartButtonClicked()
{
    if (!m_session)
        return;
    // Uses the chart image kept with the session instead of drawing one from the current
    // statistics.
    GradebookResultsChart dialog(m_session->getChartImage(row()),
                                 m_session->getQuestionType(row()) == QLatin1String("MC"), m_settings, this);
    dialog.exec();
}

void SessionViewWindow::itemDoubleClicked(QListWidgetItem *item)
{
    if (!m_session || !item)
        return;
    // row() stands for the current question. That is the item clicked, because the first press of
    // a double click makes it current and so updates m_currentQuestion.
    QuestionImage dialog(m_session->getDesktopImage(row()), this);
    dialog.setWindowTitle(tr(item->text().trimmed().toUtf8().constData()));
    dialog.exec();
}

void SessionViewWindow::actionVideo_TutorialsRequest()
{
    // The page address is built from m_variables, so without it the request is ignored; the next
    // three slots follow the same rule.
    if (m_variables)
        tallomir::openMakerPage(tallomir::videosPageAddress(*m_variables), this);
}

void SessionViewWindow::actionCustomer_SupportRequest()
{
    if (m_variables)
        tallomir::openMakerPage(tallomir::supportPageAddress(*m_variables), this);
}

void SessionViewWindow::actionDownloadsRequest()
{
    if (m_variables)
        tallomir::openMakerPage(tallomir::downloadsPageAddress(*m_variables), this);
}

void SessionViewWindow::actionTallomir_HelpRequest()
{
    if (m_variables)
        tallomir::openMakerPage(tallomir::helpSiteAddress(*m_variables), this);
}

void SessionViewWindow::actionUser_GuideRequest()
{
    // Needs no m_variables, unlike the slots above, and so has no check.
    tallomir::openUserGuide(this);
}
