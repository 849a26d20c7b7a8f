/*
 * Shows the votes of one session at a time in a dialog, as bars or as a histogram, with a list and
 * two arrow buttons to move between questions. The session stack supplies the session, and its
 * tally, for bars cut to a window of five entries, goes to the chart view. An incoming vote
 * changes the label at once and the chart by a delayed redraw. Clicks on the chart come back as
 * signals that change marks, layout, precision or the demographics split. Navigation sets
 * m_session, m_sessionID and m_scrollIndex first, then resets the page, then asks for a redraw.
 */
#include "gui/chart/chartcontainer.h"

#include "control/iscreenshot.h"
#include "core/tmq7logging.h"
#include "driver/vornquestion.h"
#include "gui/chart/chartwebkit.h"
#include "gui/chart/correctanswersdialog.h"
#include "gui/widgets/ontopmessage.h"
#include "model/idemographicssettings.h"
#include "model/ivotesession.h"
#include "model/ivotesessionstack.h"
#include "model/totalanswers.h"
#include "model/voteeventsqt.h"
#include "settings/tallomirsettings.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// QT_TRANSLATE_NOOP only marks the text for extraction and leaves it untranslated. The translation
// happens in tr() when the message is shown, so the context named here has to stay equal to the
// class name that tr() uses.
const char *const noDemographicsText = QT_TRANSLATE_NOOP("ChartContainer", "No demographics data available.");
const char *const noDemographicsInformativeText = QT_TRANSLATE_NOOP(
    "ChartContainer",
    "In order to filter responses by the demographics categories, you first need to collect the information from "
    "your audience. You can do that by running the demographic questions from the settings button on the main "
    "toolbar.");

// Votes that arrive within this time after the first one share a single redraw: with votes at 0,
// 100 and 400 ms the chart is drawn once, at about 500 ms.
constexpr int redrawDelayMs = 500;
// Time between the demographics redraw and the request for its screenshot, so that control returns
// to the event loop in between.
constexpr int screenshotDelayMs = 20;
// The most bars handed to the page in one redraw; cutWindow picks which ones.
constexpr int windowEntries = 5;

QString questionText(unsigned int number)
{
    // A free function has no tr(), so the context is spelled out to find the same translations as
    // the class.
    return QCoreApplication::translate("ChartContainer", "Question %1").arg(number);
}

// A numeric poll drawn as histogram is the only one that is not drawn as bars.
bool drawnAsBars(const IVoteSession *session)
{
    // The categorized flag matters for numeric polls alone. verticalRequest and horizontalRequest
    // set it and histogramRequest clears it, so a caller has to change the flag before it asks
    // here.
    return session->getVoteMode() != IVoteConstants::Numeric || session->isCategorized();
}

using Entry = QPair<QString, int>;

int longestText(const QList<Entry> &entries)
{
    // Callers pass the whole summary, not the visible window, so the result does not change while
    // the user scrolls. An empty list gives 0.
    int longest = 0;
    for (const Entry &e : entries)
        longest = std::max(longest, int(e.first.size()));
    return longest;
}

// Entries of a numeric summary in ascending value; texts of one value leave
// the last one in text order.
QList<QPair<double, Entry>> byValue(const VoteSummary &summary)
{
    // The map does both the sorting and the merging. "1" and "1.0" convert to the same key, and
    // insert replaces, so "1.0", which comes later in text order, is the one that stays. Text that
    // is not a number converts to 0.
    QMap<double, Entry> values;
    for (auto it = summary.cbegin(); it != summary.cend(); ++it)
        values.insert(it.key().toDouble(), Entry(it.key(), it.value()));
    QList<QPair<double, Entry>> out;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        out.append({it.key(), it.value()});
    return out;
}

// Entries of a numeric summary from the most votes to the fewest; texts with
// as many votes go in ascending value, and of one value the first in text
// order stays.
QList<Entry> byPopularity(const VoteSummary &summary)
{
    // Groups the texts by their vote count. For "10" with 2 votes, "3" with 2 and "7" with 5 the
    // groups are 2: "10", "3" and 5: "7", and the result is "7", "3", "10".
    QMap<int, QStringList> groups;
    for (auto it = summary.cbegin(); it != summary.cend(); ++it)
        groups[it.value()].append(it.key());
    QList<Entry> out;
    // The map ascends by vote count, so it is walked backwards. The iterator starts one past the
    // last group and has to step back before it is read.
    for (auto it = groups.cend(); it != groups.cbegin();) {
        --it;
        // A second map per group puts equally popular texts in numeric order, where text order
        // would put "10" before "3". Equal values are merged within one group only, so "1" and
        // "1.0" with different counts both stay.
        QMap<double, QString> values;
        for (const QString &text : it.value())
            if (!values.contains(text.toDouble()))
                values.insert(text.toDouble(), text);
        for (const QString &text : values)
            out.append(Entry(text, it.key()));
    }
    return out;
}

} // namespace

// Builds the button row in a vertical layout whose second place stays free for the chart view,
// which the constructor inserts. The widgets are children of the window, and adding the row hands
// it to the vertical layout.
void Ui_ChartContainer::setupUi(QDialog *window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("ChartContainer"));
    window->resize(342, 44);
    verticalLayout = new QVBoxLayout(window);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(7, 5, 7, 7);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(5);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    prevButton = new QPushButton(window);
    prevButton->setObjectName(QStringLiteral("prevButton"));
    horizontalLayout->addWidget(prevButton);
    nextButton = new QPushButton(window);
    nextButton->setObjectName(QStringLiteral("nextButton"));
    horizontalLayout->addWidget(nextButton);
    questionList = new QComboBox(window);
    questionList->setObjectName(QStringLiteral("questionList"));
    questionList->setMinimumSize(120, 0);
    questionList->setMaximumHeight(23);
    horizontalLayout->addWidget(questionList);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    votesLabel = new QLabel(window);
    votesLabel->setObjectName(QStringLiteral("votesLabel"));
    horizontalLayout->addWidget(votesLabel);
    verticalLayout->addLayout(horizontalLayout);
    // Has to come last, since it writes to the buttons and the label created above.
    retranslateUi(window);
}

// Runs at set-up and on each language change. It puts the vote label back to its zero text, so a
// caller with votes on display has to call setVotesLabel afterwards.
void Ui_ChartContainer::retranslateUi(QDialog *window)
{
    window->setWindowTitle(QCoreApplication::translate("ChartContainer", "Results Chart"));
    // The buttons carry arrow icons, set by the constructor, in place of text.
    prevButton->setText(QString());
    nextButton->setText(QString());
    votesLabel->setText(QCoreApplication::translate("ChartContainer", "Votes: 0"));
}

// Builds the widgets, connects the page's requests and then loads the question list. The list
// comes last because it already selects a question and draws it, which needs the chart view and
// the connections.
ChartContainer::ChartContainer(IVoteSessionStack *stack, IVoteEvents *voteEvents, TallomirSettings *settings,
                               IDemographicsSettings *demographicsSettings, IScreenshot *screenshot,
                               const bool &showNow, bool selectGiven, int entry, bool isSpp, int sppQuestionIndex,
                               int sppQuestionCount, const QStringList &sppAnswers, QWidget *parent)
    : QDialog(parent),
      ui(new Ui_ChartContainer),
      m_chartView(new ChartWebKit(settings, demographicsSettings, isSpp, sppQuestionIndex, sppQuestionCount)),
      m_stack(stack),
      m_voteEvents(voteEvents),
      m_settings(settings),
      m_demographicsSettings(demographicsSettings),
      m_screenshot(screenshot),
      m_vornQuestion(new VornQuestion),
      m_isSpp(isSpp),
      m_sppQuestionIndex(sppQuestionIndex),
      m_sppQuestionCount(sppQuestionCount),
      m_sppAnswers(sppAnswers)
{
    // Registers the resource collection by hand, which Qt requires when a collection is linked in
    // from a static library.
    Q_INIT_RESOURCE(chartwindow);
    chartEvents = new ChartWindowEvents(this);
    // The window's own signals are relayed to chartEvents under the same names, so the rest of
    // this class emits them on the window and need not know about the relay.
    connect(this, &ChartContainer::correctAnswerSignal, chartEvents, &ChartWindowEvents::correctAnswerSignal);
    connect(this, &ChartContainer::recomputePrecision, chartEvents, &ChartWindowEvents::recomputePrecision);
    connect(this, &ChartContainer::demographicsQuestionSignal, chartEvents,
            &ChartWindowEvents::demographicsQuestionSignal);
    connect(this, &ChartContainer::compareRequest, chartEvents, &ChartWindowEvents::compareRequest);
    connect(this, &ChartContainer::windowClosed, chartEvents, &ChartWindowEvents::windowClosed);
    // Together with the stay-on-top flag below, the window appears above others without taking the
    // keyboard focus from the active one.
    setAttribute(Qt::WA_ShowWithoutActivating);
    ui->setupUi(this);
    // Position 1 is below the button row. The insertion also makes the dialog the parent of the
    // chart view, which was created without one.
    ui->verticalLayout->insertWidget(1, m_chartView, 0);
    setWindowTitle(tr("Results Chart"));
    // Changing the flags hides a window that is already visible, so this has to happen before
    // show().
    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    QFont labelFont = font();
    labelFont.setPointSize(labelFont.pointSize() + 1);
    ui->votesLabel->setFont(labelFont);
    layout()->setSpacing(0);
    setMinimumSize(m_minimumSize);
    setMaximumSize(m_maximumSize);
    move(600, 360);
    resize(m_minimumSize);
    // There is nothing to move to until the question list is filled.
    ui->nextButton->setEnabled(false);
    ui->prevButton->setEnabled(false);
    ui->prevButton->setIcon(QIcon(QStringLiteral(":/resources/Icons/left_arrow.svg")));
    ui->nextButton->setIcon(QIcon(QStringLiteral(":/resources/Icons/right_arrow.svg")));

    connect(ui->nextButton, &QPushButton::clicked, this, &ChartContainer::nextClicked);
    connect(ui->prevButton, &QPushButton::clicked, this, &ChartContainer::prevClicked);
    // activated reports a choice by the user but not a setCurrentIndex from code. Code can
    // therefore move the list without re-entering changedQuestionSlot, and has to call that slot
    // itself when it wants the question loaded.
    connect(ui->questionList, QOverload<int>::of(&QComboBox::activated), this, &ChartContainer::changedQuestionSlot);
    // Live updates need an event source that is also the Qt signal bridge. With another
    // implementation, or none, the cast gives null and the chart is not redrawn by incoming votes.
    if (auto *bridge = dynamic_cast<VoteEventsQtSignals *>(m_voteEvents))
        connect(bridge, &VoteEventsQtSignals::voteAnswerReceivedSignal, this, &ChartContainer::updateGUI);
    m_chartView->loadDemographicsQuestion(QStringLiteral("demographicsNone"));
    connect(m_chartView, &ChartWebKit::compareClickedSignal, this, &ChartContainer::compareRequest);
    connect(m_chartView, &ChartWebKit::precisionClickedSignal, this, &ChartContainer::precisionChangeRequest);
    connect(m_chartView, &ChartWebKit::demographicsClickedSignal, this, &ChartContainer::demographicsApplyRequest);
    // The signal has two overloads: the one with a key toggles the mark of that answer, the one
    // without opens the dialog.
    connect(m_chartView, QOverload<QString>::of(&ChartWebKit::correctAnswerSignal), this,
            &ChartContainer::correctAnswerSlot);
    connect(m_chartView, &ChartWebKit::clearAnswersSignal, this, &ChartContainer::clearAnswersSlot);
    connect(m_chartView, QOverload<>::of(&ChartWebKit::correctAnswerSignal), this,
            &ChartContainer::correctAnswerDialogSlot);
    // Once the page reports that it is ready, init loads precision and marks and asks for a
    // redraw, whatever the constructor has sent by then.
    connect(m_chartView, &ChartWebKit::readySignal, this, &ChartContainer::init);
    connect(m_chartView, &ChartWebKit::verticalChartSignal, this, &ChartContainer::verticalRequest);
    connect(m_chartView, &ChartWebKit::horizontalChartSignal, this, &ChartContainer::horizontalRequest);
    connect(m_chartView, &ChartWebKit::histogramChartSignal, this, &ChartContainer::histogramRequest);
    connect(m_chartView, &ChartWebKit::scrollDownSignal, this, &ChartContainer::scrollDownRequest);
    connect(m_chartView, &ChartWebKit::scrollUpSignal, this, &ChartContainer::scrollUpRequest);
    connect(m_chartView, &ChartWebKit::dragScrollDownSignal, this, &ChartContainer::dragScrollDownRequest);
    connect(m_chartView, &ChartWebKit::dragScrollUpSignal, this, &ChartContainer::dragScrollUpRequest);
    connect(m_chartView, &ChartWebKit::dragStopScrollSignal, this, &ChartContainer::dragStopScrollRequest);

    if (showNow)
        show();
    insertQuestions(selectGiven, entry);
}

// Each object deleted here is taken off its parent's child list as it goes, so the clean-up of the
// base class does not delete it a second time.
ChartContainer::~ChartContainer()
{
    // The message exists only if showOnTopMessage has run.
    if (m_onTopMessage)
        m_onTopMessage->hide();
    delete m_chartView;
    delete ui;
    delete m_correctAnswersDialog;
    delete m_vornQuestion;
}

// Null until the dialog is first asked for; a later request replaces the object, so the pointer
// should not be kept.
CorrectAnswersDialog *ChartContainer::correctAnswersDialog() const
{
    return m_correctAnswersDialog;
}

// Null until the first message; after that the same object is used again for later ones.
OnTopMessage *ChartContainer::onTopMessage() const
{
    return m_onTopMessage;
}

// ---- Polling state, layout, precision, marks on the page

void ChartContainer::setPolling(bool polling)
{
    // Polling locks navigation and the demographics split. When it ends, the controls are given
    // back according to the session on display.
    m_polling = polling;
    if (polling) {
        m_chartView->disableDemographics();
        ui->questionList->setEnabled(false);
        ui->nextButton->setEnabled(false);
        ui->prevButton->setEnabled(false);
        return;
    }
    // The session may not have been known when polling began, so it is looked up by id before
    // giving up.
    if (!m_session && m_stack)
        m_session = m_stack->getVoteSession(m_sessionID);
    if (!m_session)
        return;
    const bool multipleChoice = m_session->getVoteMode() == IVoteConstants::MultipleChoice;
    // For a demographics session the next button stays off, and the previous button needs a second
    // entry in the list to go to.
    if (m_session->isDemographics()) {
        if (multipleChoice)
            m_chartView->disableDemographics();
        ui->questionList->setEnabled(true);
        ui->nextButton->setEnabled(false);
        ui->prevButton->setEnabled(ui->questionList->count() > 1);
        return;
    }
    if (multipleChoice)
        m_chartView->enableDemographics();
    // The next button is left as it is; a change of question sets it. With a single question the
    // previous button is not touched either.
    ui->questionList->setEnabled(true);
    if (!m_stack->hasCurrentSession())
        ui->prevButton->setEnabled(false);
    else if (m_stack->getLastQuestionNumber() > 1)
        ui->prevButton->setEnabled(true);
}

// The flag is set before the redraw is requested, because redraw chooses between bars and
// histogram by asking the session.
void ChartContainer::verticalRequest()
{
    if (!m_session)
        return;
    m_session->setCategorized(true, 0);
    m_chartView->reInitVertical();
    updateGUI(QString(), false, 0);
}

void ChartContainer::horizontalRequest()
{
    if (!m_session)
        return;
    // Other vote modes are drawn as bars already. For a numeric poll the page may still hold a
    // histogram, so the flag is switched first and the page is reset with the new answer from
    // drawnAsBars.
    if (m_session->getVoteMode() == IVoteConstants::Numeric) {
        m_session->setCategorized(true, 0);
        m_chartView->resetChart(m_session->getVoteMode(), drawnAsBars(m_session), m_polling);
    }
    m_chartView->reInitHorizontal();
    updateGUI(QString(), false, 0);
}

void ChartContainer::histogramRequest()
{
    if (!m_session)
        return;
    // Clearing the flag makes drawnAsBars false, for numeric polls only. In the other modes the
    // session is left alone.
    if (m_session->getVoteMode() == IVoteConstants::Numeric) {
        m_session->setCategorized(false, 0);
        m_chartView->resetChart(m_session->getVoteMode(), drawnAsBars(m_session), m_polling);
    }
    m_chartView->reInitHistogramHorizontal();
    updateGUI(QString(), false, 0);
}

// Changes nothing by itself: the request goes out with the session's id, and the page takes a
// precision through setPrecision. Id 0 means that no session is selected.
void ChartContainer::precisionChangeRequest(int numPrecision)
{
    TMQ7_DEBUG() << Q_FUNC_INFO << "Chart Container level" << numPrecision;
    if (m_sessionID != 0)
        emit recomputePrecision(numPrecision, m_sessionID);
}

// The id tells which session the value belongs to. If the user has moved to another question in
// the meantime, the call is dropped so that the page does not show a foreign precision.
void ChartContainer::setPrecision(int precision, VoteSessionID id)
{
    TMQ7_DEBUG() << Q_FUNC_INFO << id << m_sessionID;
    if (id == m_sessionID)
        m_chartView->loadPrecision(unsigned(precision));
}

void ChartContainer::setCorrectBin(const QString &key, VoteSessionID id)
{
    TMQ7_DEBUG() << Q_FUNC_INFO << id << m_sessionID;
    if (id == m_sessionID)
        m_chartView->setCorrectBin(key);
}

void ChartContainer::unsetCorrectBin(const QString &key, VoteSessionID id)
{
    TMQ7_DEBUG() << Q_FUNC_INFO << id << m_sessionID;
    if (id == m_sessionID)
        m_chartView->unsetCorrectBin(key);
}

// The choice is applied whichever session is on display; the id goes to the log alone.
void ChartContainer::setDemographicsQuestion(const QString &questionMenuId, VoteSessionID id)
{
    TMQ7_DEBUG() << Q_FUNC_INFO << id << m_sessionID;
    m_chartView->loadDemographicsQuestion(questionMenuId);
}

// Runs when the page reports ready. Marks and precision are loaded before the redraw is requested.
void ChartContainer::init()
{
    TMQ7_DEBUG() << Q_FUNC_INFO << "init web frame";
    m_chartView->init();
    if (m_stack && m_stack->hasCurrentSession() && m_session) {
        // Self-paced marks do not come from the session. redraw loads them from m_sppAnswers.
        if (!m_isSpp)
            m_chartView->loadAnswer(m_session->getCorrectAnswers());
        m_chartView->loadPrecision(unsigned(m_session->getPrecision()));
    } else {
        // With the pointer cleared, updateGUI and the layout requests return without doing
        // anything.
        m_session = nullptr;
    }
    updateGUI(QString(), false, 0);
}

void ChartContainer::correctAnswerDialogSlot()
{
    if (!m_session)
        return;
    // The dialog is built for one session, so each request makes a new one. The previous dialog is
    // deleted, and the destructor deletes the last.
    auto *dialog = new CorrectAnswersDialog(m_session, this);
    if (dialog != m_correctAnswersDialog) {
        delete m_correctAnswersDialog;
        m_correctAnswersDialog = dialog;
    }
    // Window-modal without a nested event loop: the page callback that asked
    // for the dialog returns at once, and the window may be deleted meanwhile.
    dialog->open();
}

// Called by a timer, which passes no arguments. The index and the question were therefore stored
// by demographicsApplyRequest, and a second choice before the timer fires replaces them.
void ChartContainer::callbackTakeScreenshotChartAfterApplyDemographics()
{
    if (m_screenshot)
        m_screenshot->takeScreenshotChartWindowAfterApplyDemographics(this, m_sessionID, m_demographicsIndex,
                                                                      m_demographicsQuestion);
}

void ChartContainer::showOnTopMessage(const QString &title, const QString &text, const QString &informativeText)
{
    if (!m_onTopMessage)
        m_onTopMessage = new OnTopMessage(this);
    m_onTopMessage->setMessage(title, text, informativeText);
    m_onTopMessage->show();
}

// An empty list counts as having no votes, since none_of is true for it.
bool ChartContainer::hasNoDemographicsVotes(const QList<DemographicsQuestionResponse> &responses)
{
    return std::none_of(responses.cbegin(), responses.cend(),
                        [](const DemographicsQuestionResponse &r) { return !r.vote.isEmpty(); });
}

// Refills the one record that correctAnswerSignal hands out. It reads the marks from the session,
// so the session has to be changed first. A receiver gets a pointer to this shared record, and its
// contents change with the next mark.
void ChartContainer::fillVornQuestion()
{
    if (!m_session)
        return;
    int type = 1;
    if (m_session->getVoteMode() == IVoteConstants::Numeric)
        type = 2;
    else if (m_session->getVoteMode() == IVoteConstants::ShortAnswer)
        type = 3;
    m_vornQuestion->setQuestionNumber(int(m_session->getVoteSessionID()));
    m_vornQuestion->setQuestionType(type);
    m_vornQuestion->setId(m_session->getUuid());
    bool other = false;
    QStringList answers;
    // The catch-all response is not listed among the answers but reported by a flag: marks "A" and
    // OTHER_RESPONSE give the answers "A" and the flag set.
    for (const QString &answer : m_session->getCorrectAnswers()) {
        if (answer == QLatin1String(OTHER_RESPONSE))
            other = true;
        else
            answers.append(answer);
    }
    m_vornQuestion->setCorrectAnswerOther(other);
    m_vornQuestion->setCorrectAnswers(answers);
}

// The count is kept so that changeEvent can write the label again in another language.
void ChartContainer::setVotesLabel(const int &count)
{
    m_votesShown = count;
    // No votes has a text of its own: a language may count zero as one.
    ui->votesLabel->setText(count == 0 ? tr("Votes: 0") : tr("Votes: %n", "", count));
}

// Listeners hear of the closing while the window still exists. The message is hidden first so that
// it does not outlive the chart on screen.
void ChartContainer::closeEvent(QCloseEvent *event)
{
    if (m_onTopMessage)
        m_onTopMessage->hide();
    emit windowClosed();
    event->accept();
}

void ChartContainer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
}

void ChartContainer::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Needed after retranslateUi, which has just set the label to zero votes.
        setVotesLabel(m_votesShown);
    }
    QDialog::changeEvent(event);
}

// ---- Live redraw

void ChartContainer::updateGUI(const QString &clickerID, bool isSppPolling, int qIndex)
{
    // Used both for incoming votes and as the general request for a redraw, in which case callers
    // pass no clicker and false. The index is looked at only during self-paced polling, where a
    // vote for another question is ignored.
    Q_UNUSED(clickerID)
    if (isSppPolling && qIndex != m_sppQuestionIndex)
        return;
    if (!m_stack || !m_stack->hasCurrentSession() || !m_session)
        return;
    TMQ7_DEBUG() << Q_FUNC_INFO << "sessionID" << m_sessionID;
    const TotalAnswers *tally = m_session->getTotalAnswers();
    // A session without a tally shows zero votes.
    int count = 0;
    if (tally)
        count = isSppPolling ? tally->getAnswerCount(qIndex) : tally->getNumberOfAnswersShown();
    setVotesLabel(count);
    // The label is already up to date here. A redraw that is waiting reads the tally when its
    // timer fires, so it covers this vote too and needs no second timer.
    if (m_updatePending)
        return;
    m_updatePending = true;
    QTimer::singleShot(redrawDelayMs, this, &ChartContainer::oneShotTimerUpdateChart);
}

void ChartContainer::oneShotTimerUpdateChart()
{
    // The timed redraw keeps the scrolled position.
    if (m_isSpp)
        updateSppChart(m_scrollIndex);
    else
        updateChart(m_scrollIndex);
    // Cleared after the drawing, so a request made from within the redraw starts no further timer.
    m_updatePending = false;
}

// Draws at once, without the delay of updateGUI. If there are no settings, the colour flag is
// taken as true.
void ChartContainer::updateChart(unsigned int startIndex)
{
    m_chartView->setColor(m_settings ? m_settings->getResultsMC() : true);
    redraw(startIndex, Redraw::Regular, 0);
}

// Differs from updateChart in what redraw counts: the answers to the one question
// m_sppQuestionIndex, not those of the whole session.
void ChartContainer::updateSppChart(unsigned int startIndex)
{
    m_chartView->setColor(m_settings ? m_settings->getResultsMC() : true);
    redraw(startIndex, Redraw::SelfPaced, 0);
}

// Group colours take the place of the colour setting that the other two redraws apply.
void ChartContainer::updateChartAfterApplyDemographics(unsigned int startIndex, int whichDemographics)
{
    m_chartView->setDemographicsGroupColors();
    redraw(startIndex, Redraw::Demographics, whichDemographics);
}

// Returns the positions of the entries to draw and stores the corrected start. With 8 entries and
// start 6 the window would end past the list, so it moves back to 3 and covers 3 to 7. With 4
// entries the start becomes 0 and all are kept; with none the result is empty.
QList<int> ChartContainer::cutWindow(int count, unsigned int startIndex)
{
    int first = int(startIndex);
    if (count <= windowEntries)
        first = 0;
    else if (first + windowEntries > count)
        first = count - windowEntries;
    // A start too large for int can turn negative in the conversion above; it is drawn from the
    // beginning.
    first = std::max(first, 0);
    // Every redraw leaves the index on the first entry it drew.
    m_scrollIndex = unsigned(first);
    QList<int> kept;
    for (int i = first; i < count && i < first + windowEntries; ++i)
        kept.append(i);
    return kept;
}

// The common path of the three kinds of redraw. It collects the totals and the entries, cuts the
// entries to the window and passes everything to the page in one call.
void ChartContainer::redraw(unsigned int startIndex, Redraw kind, int whichDemographics)
{
    const bool spp = kind == Redraw::SelfPaced;
    // Without a current session the tally stays null; the page then gets zero votes and empty
    // entries.
    TotalAnswers *tally =
        (m_stack && m_stack->hasCurrentSession() && m_session) ? m_session->getTotalAnswers() : nullptr;
    unsigned int totalVotes = 0;
    if (tally)
        totalVotes = unsigned(spp ? tally->getAnswerCount(m_sppQuestionIndex) : tally->getNumberOfAnswersShown());
    if (!m_session)
        return;
    // A histogram gets the data of the whole tally, so there is no window and the scroll position
    // returns to 0. Nothing is sent without votes or for a demographics split.
    if (!drawnAsBars(m_session)) {
        TMQ7_DEBUG() << Q_FUNC_INFO << "Histogram here";
        m_scrollIndex = 0;
        if (kind != Redraw::Demographics && totalVotes != 0 && tally)
            m_chartView->updateHistogramData(tally->getHistogramDataJSON(totalVotes), totalVotes);
        return;
    }
    const IVoteConstants::VoteMode voteMode = m_session->getVoteMode();
    // These carry the entries in different orders: numericBins by value, popularBins by
    // popularity, answerCounts by text. The two bin containers are filled only for a numeric poll
    // that is not self-paced.
    QMap<QString, int> answerCounts;
    QMap<double, QPair<QString, int>> numericBins;
    QList<QPair<QString, int>> popularBins;
    int binSize = 0;
    int maxlength = 0;
    VoteMap voteMap;
    // Covers the case without a tally, where cutWindow does not run. The wanted position is not
    // lost, as startIndex is a copy.
    m_scrollIndex = 0;
    if (tally) {
        // The vote map is requested only for a demographics split; in the other cases null is
        // passed.
        const VoteSummary summary = spp ? tally->getVoteSummaryForQuestion(m_sppQuestionIndex)
                                        : tally->getVoteSummary(kind == Redraw::Demographics ? &voteMap : nullptr);
        if (!spp && voteMode == IVoteConstants::Numeric) {
            // Here the full summary goes along uncut, and the window applies to the bins alone.
            answerCounts = summary;
            if (m_settings && m_settings->getResultsSortByPopular()) {
                const QList<Entry> entries = byPopularity(summary);
                // The size and the longest text describe all entries, while the loop below passes
                // on just the visible ones.
                binSize = entries.size();
                maxlength = longestText(entries);
                for (int i : cutWindow(entries.size(), startIndex))
                    popularBins.append(entries.at(i));
            } else {
                const QList<QPair<double, Entry>> entries = byValue(summary);
                QList<Entry> texts;
                for (const auto &e : entries)
                    texts.append(e.second);
                binSize = entries.size();
                maxlength = longestText(texts);
                for (int i : cutWindow(entries.size(), startIndex))
                    numericBins.insert(entries.at(i).first, entries.at(i).second);
            }
        } else {
            // Covers the other vote modes and every self-paced question, numeric ones included.
            // Entries keep text order, and only the window reaches answerCounts.
            QList<Entry> entries;
            for (auto it = summary.cbegin(); it != summary.cend(); ++it)
                entries.append(Entry(it.key(), it.value()));
            binSize = entries.size();
            maxlength = longestText(entries);
            for (int i : cutWindow(entries.size(), startIndex))
                answerCounts.insert(entries.at(i).first, entries.at(i).second);
        }
    }
    // Splitting is not offered while polling runs, nor for a session that is itself demographics;
    // a self-paced chart checks polling alone.
    const bool demographicsDisabled = spp ? m_polling : (m_session->isDemographics() || m_polling);
    // init and showSessionPage skip the marks of a self-paced chart, so each redraw loads the list
    // given to the constructor.
    if (spp)
        m_chartView->loadAnswer(m_sppAnswers);
    if (kind == Redraw::Demographics)
        m_chartView->updateValuesAfterApplyDemographics(answerCounts, numericBins, popularBins, totalVotes,
                                                        m_scrollIndex, binSize, maxlength, voteMode,
                                                        demographicsDisabled, whichDemographics, voteMap);
    else
        m_chartView->updateValues(answerCounts, numericBins, popularBins, totalVotes, m_scrollIndex, binSize, maxlength,
                                  voteMode, demographicsDisabled);
}

// ---- Demographics filter

void ChartContainer::demographicsApplyRequest(int whichDemographics)
{
    // The choice counts from 1. With three questions, 2 selects the entry at position 1, while 0
    // or 4 is outside the range and leads to the plain "demographicsNone" state.
    TMQ7_DEBUG() << Q_FUNC_INFO << "Chart Container demographics: whichDemogrpahics=" << whichDemographics
                 << ", polling=" << (m_polling ? "true" : "false");
    if (m_onTopMessage)
        m_onTopMessage->hide();
    if (m_polling || m_sessionID == 0)
        return;
    // Without a demographics store there are no questions to split by.
    const QList<DemographicsQuestion> questions =
        m_demographicsSettings ? m_demographicsSettings->getPollQuestions() : QList<DemographicsQuestion>();
    QString menuId = QStringLiteral("demographicsNone");
    const bool inRange = whichDemographics >= 1 && whichDemographics <= questions.size();
    if (inRange) {
        // Stored for the screenshot callback, which runs after this method has returned.
        m_demographicsIndex = whichDemographics;
        m_demographicsQuestion = questions.at(whichDemographics - 1);
        // Nobody has answered this demographics question, so there is nothing to split by. The
        // chart stays as it is and no signal is sent; the user gets an explanation instead.
        if (hasNoDemographicsVotes(m_demographicsSettings->getVotes(m_demographicsQuestion.identifier))) {
            showOnTopMessage(windowTitle(), tr(noDemographicsText), tr(noDemographicsInformativeText));
            return;
        }
    }
    // A new split starts from the first entry, not from the scrolled position.
    updateChartAfterApplyDemographics(0, whichDemographics);
    if (inRange) {
        menuId = QStringLiteral("demographics%1").arg(whichDemographics);
        QTimer::singleShot(screenshotDelayMs, this, &ChartContainer::callbackTakeScreenshotChartAfterApplyDemographics);
    }
    // Sent for a cleared split too, so that listeners learn of both. Choice 2 gives the id
    // "demographics2".
    emit demographicsQuestionSignal(menuId, m_sessionID);
}

// ---- Correct-answer marks

void ChartContainer::emitCorrectAnswer(const QString &key, bool set, bool withRecord)
{
    // A change made of several steps sends the record with its last step only; the earlier ones
    // carry null. The record reflects the session's marks at this moment, so the session has to be
    // updated before this call.
    if (withRecord)
        fillVornQuestion();
    emit correctAnswerSignal(key, m_sessionID, withRecord ? m_vornQuestion : nullptr, set);
}

// Callers have to make sure that m_session is set. With marks A, B and C three signals go out, and
// only the one for C carries the record.
void ChartContainer::unsetAllMarks()
{
    // Works on a list of its own, since each step removes a mark from the session.
    const QStringList marks = m_session->getCorrectAnswers();
    for (int i = 0; i < marks.size(); ++i) {
        TMQ7_DEBUG() << Q_FUNC_INFO << "Unset" << marks.at(i);
        m_session->unsetCorrectAnswer(marks.at(i));
        emitCorrectAnswer(marks.at(i), false, i == marks.size() - 1);
    }
}

void ChartContainer::correctAnswerSlot(QString key)
{
    // An anonymous session takes no marks.
    if (!m_session || m_session->isAnonymous())
        return;
    // A second click on a marked answer removes its mark and ends there.
    if (m_session->isCorrectAnswer(key)) {
        TMQ7_DEBUG() << Q_FUNC_INFO << "Unset" << key;
        m_session->unsetCorrectAnswer(key);
        emitCorrectAnswer(key, false, true);
        return;
    }
    // Multiple choice holds one mark, the other modes may hold several. With A marked, a click on
    // B sends the removal of A without a record and then the setting of B with one.
    if (m_session->getVoteMode() == IVoteConstants::MultipleChoice) {
        for (const QString &mark : m_session->getCorrectAnswers()) {
            TMQ7_DEBUG() << Q_FUNC_INFO << "Unset" << mark;
            m_session->unsetCorrectAnswer(mark);
            emitCorrectAnswer(mark, false, false);
        }
    }
    TMQ7_DEBUG() << Q_FUNC_INFO << "Set" << key;
    m_session->setCorrectAnswer(key);
    emitCorrectAnswer(key, true, true);
}

void ChartContainer::clearAnswersSlot()
{
    if (m_session)
        unsetAllMarks();
}

// Steps the mark through the answers in text order and then to none: with A, B and C it goes from
// no mark to A, B, C and back to no mark. If several answers are marked, the first step removes
// them all.
void ChartContainer::selectNextAnswer()
{
    if (!m_session || !m_session->getTotalAnswers())
        return;
    const QStringList answers = m_session->getTotalAnswers()->getVoteSummary(nullptr).keys();
    // Leaving early also keeps the test for the last answer correct, as a mark that is not found
    // has position -1 and would match an empty list.
    if (answers.isEmpty())
        return;
    const QStringList marks = m_session->getCorrectAnswers();
    if (marks.size() > 1) {
        unsetAllMarks();
        return;
    }
    int next = 0;
    if (marks.size() == 1) {
        const int at = answers.indexOf(marks.first());
        m_session->unsetCorrectAnswer(marks.first());
        if (at == answers.size() - 1) {
            emitCorrectAnswer(marks.first(), false, true);
            return;
        }
        // No record yet, because the new mark follows directly and brings it.
        emitCorrectAnswer(marks.first(), false, false);
        // A mark outside the answers starts the round again.
        next = at + 1;
    }
    m_session->setCorrectAnswer(answers.at(next));
    emitCorrectAnswer(answers.at(next), true, true);
}

// ---- Question list and navigation

QString ChartContainer::getDemographicsQuestionTitle(int number) const
{
    // Numbers count from 1. An empty result stands for no store, a number out of range or a
    // question without a title.
    if (!m_demographicsSettings || number < 1)
        return QString();
    const QList<DemographicsQuestion> questions = m_demographicsSettings->getPollQuestions();
    return number <= questions.size() ? questions.at(number - 1).title : QString();
}

QString ChartContainer::demographicsEntryText(int number) const
{
    // An untitled question falls back to the general form, such as "Question 2".
    const QString title = getDemographicsQuestionTitle(number);
    return title.isEmpty() ? questionText(unsigned(number)) : title;
}

void ChartContainer::setListTexts(const QStringList &texts)
{
    ui->questionList->clear();
    ui->questionList->addItems(texts);
}

// The result is the list position, counted from 0, and not the id of the session on display, which
// is m_sessionID.
VoteSessionID ChartContainer::getCurrentQuestion() const
{
    return VoteSessionID(ui->questionList->currentIndex());
}

// Takes a position counted from 0 and moves the list alone; the chart keeps its question.
void ChartContainer::setCurrentQuestion(VoteSessionID index)
{
    ui->questionList->setCurrentIndex(int(index));
}

// An empty list counts as being at its end.
bool ChartContainer::isLastQuestionSelected()
{
    const int count = ui->questionList->count();
    return count == 0 || ui->questionList->currentIndex() == count - 1;
}

// Takes a number counted from 1, so question 3 is position 2. Only the list moves; loading the
// session is up to the caller.
void ChartContainer::selectQuestionNumber(const unsigned int &number)
{
    if (m_stack && m_stack->hasCurrentSession())
        ui->questionList->setCurrentIndex(int(number) - 1);
}

// Prepares the page for m_session, which must not be null. It does not draw the votes, so callers
// go on to updateGUI.
void ChartContainer::showSessionPage()
{
    m_chartView->resetChart(m_session->getVoteMode(), drawnAsBars(m_session), m_polling);
    if (!m_isSpp)
        m_chartView->loadAnswer(m_session->getCorrectAnswers());
    m_chartView->loadPrecision(unsigned(m_session->getPrecision()));
}

// Reads m_session, m_lastSession and m_questionNumber, which callers have to bring up to date
// first. The order of the cases matters, because a demographics session at the end of the list
// changes what counts as the last entry.
void ChartContainer::applyButtonRules(bool refresh)
{
    const unsigned int newest = m_stack->getLastQuestionNumber();
    const unsigned int q = m_questionNumber;
    const bool newestIsDemographics = m_lastSession && m_lastSession->isDemographics();
    bool next = true;
    bool prev = true;
    // The demographics entry is the last one in the list, so nothing follows it.
    if (m_session->isDemographics()) {
        if (refresh)
            ui->questionList->setEnabled(true);
        next = false;
        prev = refresh ? ui->questionList->count() > 1 : newest != 0;
    } else if (newestIsDemographics) {
        // The demographics entry comes after the newest regular question, so the next button stays
        // on even there.
        prev = q != 1;
    } else if (newest == 1) {
        next = prev = false;
    } else if (q == newest) {
        // With four questions, number 4 turns off the next button, number 1 the previous one, and
        // 2 and 3 leave both on.
        next = false;
    } else if (q == 1) {
        prev = false;
    }
    ui->nextButton->setEnabled(next);
    ui->prevButton->setEnabled(prev);
}

// Fills the list and loads one entry. The given index is a position counted from 0 and is used
// only if selectGiven is set; otherwise the entry is derived below.
void ChartContainer::insertQuestions(bool selectGiven, int index)
{
    if (!m_stack || !m_stack->hasCurrentSession())
        return;
    m_scrollIndex = 0;
    if (m_isSpp) {
        // All self-paced questions of the list share the stack's last session, so there is one id
        // to look up.
        m_sessionID = m_stack->getLastVoteSessionID();
        m_session = m_stack->getVoteSession(m_sessionID);
        if (m_sppQuestionCount <= 0)
            return;
        for (int i = 1; i <= m_sppQuestionCount; ++i)
            ui->questionList->addItem(questionText(unsigned(i)));
        int entry = index;
        if (!selectGiven) {
            TMQ7_DEBUG() << Q_FUNC_INFO << "m_sppQuestionIndex" << m_sppQuestionIndex;
            // The question index counts from 1, list positions from 0.
            entry = m_sppQuestionIndex - 1;
        }
        ui->questionList->setCurrentIndex(entry);
        // Setting the position from code does not trigger the slot, so the question is loaded by
        // this call.
        changedQuestionSlot(entry);
        return;
    }
    const unsigned int newest = m_stack->getLastQuestionNumber();
    m_questionNumber = newest;
    m_session = m_stack->getVoteSessionByQuestionNumber(int(newest));
    m_lastSessionID = m_stack->getLastVoteSessionID();
    m_lastSession = m_stack->getVoteSession(m_lastSessionID);
    // Read once before the loop, since the first append makes the list non-empty and would end the
    // copying after one text.
    const bool keepTexts = m_questionTexts.isEmpty();
    if (newest > 0) {
        m_sessionID = m_session ? m_session->getVoteSessionID() : 0;
        for (unsigned int i = 1; i <= newest; ++i) {
            ui->questionList->addItem(questionText(i));
            if (keepTexts)
                m_questionTexts.append(questionText(i));
        }
    }
    // This entry goes to the list but not to m_questionTexts, so resetForNewVoteSession can
    // rebuild the list without it.
    if (m_lastSession && m_lastSession->isDemographics())
        ui->questionList->addItem(demographicsEntryText(m_lastSession->getQuestionNumber()));
    if (ui->questionList->count() == 0)
        return;
    // The newest regular question is the default. With three questions and a demographics entry,
    // positions 0 to 3 exist and 2 is chosen. If the demographics entry stands alone, it is
    // position 0.
    int entry = int(newest) - 1;
    if (selectGiven)
        entry = index;
    else if (newest == 0)
        entry = 0;
    ui->questionList->setCurrentIndex(entry);
    changedQuestionSlot(entry);
}

// Moves the window to the session that has just become current. The list is rebuilt from the
// stored texts, which drops an older demographics entry.
void ChartContainer::resetForNewVoteSession()
{
    if (!m_stack || !m_stack->getCurrentSession())
        return;
    m_session = m_stack->getCurrentSession();
    m_sessionID = m_session->getVoteSessionID();
    m_scrollIndex = 0;
    const int number = m_session->getQuestionNumber();
    m_questionNumber = unsigned(number);
    if (m_session->isDemographics()) {
        setListTexts(m_questionTexts);
        ui->questionList->addItem(demographicsEntryText(number));
        // The demographics entry was added last, so the count is its number.
        selectQuestionNumber(unsigned(ui->questionList->count()));
    } else {
        // Stored as well, so the text is there when the list is next rebuilt.
        m_questionTexts.append(questionText(unsigned(number)));
        setListTexts(m_questionTexts);
        selectQuestionNumber(unsigned(number));
    }
    TMQ7_DEBUG() << Q_FUNC_INFO << "isChartTypeNotHisto() =" << (drawnAsBars(m_session) ? "true" : "false");
    m_chartView->resetChart(m_session->getVoteMode(), drawnAsBars(m_session), m_polling);
}

// Self-paced counterpart: it adds one entry, named after m_sppQuestionIndex and not after the
// session's number, and keeps the list that is there.
void ChartContainer::resetForNewSppVoteSession()
{
    if (!m_stack || !m_stack->getCurrentSession())
        return;
    m_session = m_stack->getCurrentSession();
    m_sessionID = m_session->getVoteSessionID();
    m_scrollIndex = 0;
    ui->questionList->addItem(questionText(unsigned(m_sppQuestionIndex)));
    selectQuestionNumber(unsigned(m_sppQuestionIndex));
    TMQ7_DEBUG() << Q_FUNC_INFO << "isChartTypeNotHisto() =" << (drawnAsBars(m_session) ? "true" : "false");
    m_chartView->resetChart(m_session->getVoteMode(), drawnAsBars(m_session), m_polling);
}

// Loads the question on display again, without changing to another. Sizes below the minimum are
// corrected even if there is no session.
void ChartContainer::refreshCurrentQuestion()
{
    if (width() < m_minimumSize.width() || height() < m_minimumSize.height())
        resize(m_minimumSize);
    if (!m_stack || !m_stack->hasCurrentSession())
        return;
    // Both session pointers are fetched again by id before applyButtonRules reads them.
    m_lastSessionID = m_stack->getLastVoteSessionID();
    m_lastSession = m_stack->getVoteSession(m_lastSessionID);
    m_session = m_stack->getVoteSession(m_sessionID);
    if (!m_session)
        return;
    m_questionNumber = unsigned(m_session->getQuestionNumber());
    TMQ7_DEBUG() << Q_FUNC_INFO << "question ID" << m_sessionID;
    applyButtonRules(true);
    showSessionPage();
    updateGUI(QString(), false, 0);
}

// Turns a list position into a session and shows it. It runs for a choice by the user and is
// called directly by insertQuestions.
void ChartContainer::changedQuestionSlot(int index)
{
    TMQ7_DEBUG() << Q_FUNC_INFO << "Changed question" << index;
    m_scrollIndex = 0;
    if (!m_stack || !m_stack->hasCurrentSession()) {
        if (m_session) {
            showSessionPage();
            updateGUI(QString(), false, 0);
        }
        return;
    }
    m_session = m_stack->getVoteSession(m_sessionID);
    if (!m_session)
        return;
    // Positions count from 0, questions from 1. With three regular questions position 1 means
    // question 2, while position 3 gives 4, past the newest, and so stands for the last session.
    const unsigned int wanted = unsigned(index + 1);
    const unsigned int newest = m_stack->getLastQuestionNumber();
    m_lastSessionID = m_stack->getLastVoteSessionID();
    m_lastSession = m_stack->getVoteSession(m_lastSessionID);
    if (wanted > newest) {
        m_sessionID = m_lastSessionID;
        m_session = m_lastSession;
        if (!m_session)
            return;
    } else {
        IVoteSession *chosen = m_stack->getVoteSessionByQuestionNumber(int(wanted));
        // For an unknown question the id, the buttons and the page stay as they were.
        if (!chosen)
            return;
        m_session = chosen;
        m_sessionID = chosen->getVoteSessionID();
        m_questionNumber = unsigned(chosen->getQuestionNumber());
        TMQ7_DEBUG() << Q_FUNC_INFO << "next question ID" << m_questionNumber;
    }
    TMQ7_DEBUG() << Q_FUNC_INFO << "session ID" << m_sessionID;
    applyButtonRules(false);
    showSessionPage();
    updateGUI(QString(), false, 0);
}

void ChartContainer::prevClicked()
{
    TMQ7_DEBUG() << Q_FUNC_INFO << "Previous question clicked" << m_sessionID;
    if (m_stack && m_stack->hasCurrentSession() && m_sessionID > 1) {
        m_session = m_stack->getVoteSession(m_sessionID);
        bool moved = false;
        // From the demographics entry the way back leads to the newest regular question; otherwise
        // the number goes down by one.
        if (m_session && m_session->isDemographics()) {
            m_questionNumber = m_stack->getLastQuestionNumber();
            moved = true;
        } else if (m_session && m_session->getQuestionNumber() > 1) {
            m_questionNumber = unsigned(m_session->getQuestionNumber()) - 1;
            moved = true;
        } else if (m_session) {
            m_questionNumber = unsigned(std::max(m_session->getQuestionNumber(), 0));
        }
        if (moved) {
            // The session changes only if the stack knows the question.
            if (IVoteSession *s = m_stack->getVoteSessionByQuestionNumber(int(m_questionNumber))) {
                m_session = s;
                m_sessionID = s->getVoteSessionID();
            }
            if (m_questionNumber == 1)
                ui->prevButton->setEnabled(false);
            // After a step back there is an entry ahead again.
            ui->nextButton->setEnabled(true);
            TMQ7_DEBUG() << Q_FUNC_INFO << "previous session ID" << m_sessionID << "previous question ID"
                         << m_questionNumber;
        }
    }
    if (!m_session)
        return;
    m_scrollIndex = 0;
    showSessionPage();
    // Moves the list to match; this does not trigger changedQuestionSlot, so the session is not
    // loaded twice.
    selectQuestionNumber(m_questionNumber);
    updateGUI(QString(), false, 0);
}

void ChartContainer::nextClicked()
{
    TMQ7_DEBUG() << Q_FUNC_INFO << "Next question clicked" << m_sessionID;
    if (m_stack && m_stack->hasCurrentSession()) {
        const unsigned int newest = m_stack->getLastQuestionNumber();
        // Starts from the session's own number. The lower bound of 0 keeps a negative number from
        // becoming a huge unsigned one.
        if (m_session)
            m_questionNumber = unsigned(std::max(m_session->getQuestionNumber(), 0));
        m_lastSessionID = m_stack->getLastVoteSessionID();
        m_lastSession = m_stack->getVoteSession(m_lastSessionID);
        const bool newestIsDemographics = m_lastSession && m_lastSession->isDemographics();
        if (newest > m_questionNumber) {
            ++m_questionNumber;
            if (IVoteSession *s = m_stack->getVoteSessionByQuestionNumber(int(m_questionNumber))) {
                m_session = s;
                m_sessionID = s->getVoteSessionID();
            }
            // At the newest regular question one more step is possible only if a demographics
            // entry follows it.
            if (m_questionNumber == newest)
                ui->nextButton->setEnabled(newestIsDemographics);
            ui->prevButton->setEnabled(true);
            TMQ7_DEBUG() << Q_FUNC_INFO << "next session ID" << m_sessionID << "next question ID" << m_questionNumber;
        } else if (newestIsDemographics) {
            m_session = m_lastSession;
            m_sessionID = m_lastSessionID;
            ui->nextButton->setEnabled(false);
            ui->prevButton->setEnabled(true);
            TMQ7_DEBUG() << Q_FUNC_INFO << "next session ID" << m_sessionID << "next question ID" << m_questionNumber;
        }
    }
    if (!m_session)
        return;
    m_scrollIndex = 0;
    showSessionPage();
    // The demographics entry stands right after the regular questions. Coming from question 3,
    // number 4 is selected, which is list position 3.
    if (m_session->isDemographics())
        selectQuestionNumber(m_questionNumber + 1);
    else
        selectQuestionNumber(m_questionNumber);
    updateGUI(QString(), false, 0);
}

// ---- Answer scrolling

void ChartContainer::redrawScrolled(const QString &direction)
{
    // The direction is given before the redraw that carries the new position. Scrolling draws at
    // once and does not wait for the timer.
    m_chartView->setScrollDirection(direction);
    if (m_isSpp)
        updateSppChart(m_scrollIndex);
    else
        updateChart(m_scrollIndex);
}

void ChartContainer::scrollDownRequest()
{
    // May go one past the last possible start, which cutWindow corrects: with 8 entries, 3 becomes
    // 4 and is drawn from 3 again.
    ++m_scrollIndex;
    TMQ7_DEBUG() << Q_FUNC_INFO << "Current Index" << m_scrollIndex;
    redrawScrolled(QStringLiteral("F"));
}

void ChartContainer::scrollUpRequest()
{
    // The index is unsigned and would wrap round to a huge value below 0.
    if (m_scrollIndex > 0)
        --m_scrollIndex;
    TMQ7_DEBUG() << Q_FUNC_INFO << "Current Index" << m_scrollIndex;
    redrawScrolled(QStringLiteral("B"));
}

void ChartContainer::dragScrollDownRequest(int index)
{
    TMQ7_DEBUG() << Q_FUNC_INFO << index << "scroll down";
    // A repeated report of the same position is not a movement.
    if (index == m_dragDownIndex)
        return;
    // Each change moves the chart by one entry, however far the index jumped. Starting at -1, the
    // reports 0, 1, 1, 3, 2 give forward, forward, nothing, forward, back.
    const bool forward = index > m_dragDownIndex;
    m_dragDownIndex = index;
    if (forward)
        ++m_scrollIndex;
    else if (m_scrollIndex > 0)
        --m_scrollIndex;
    TMQ7_DEBUG() << Q_FUNC_INFO << "Current Index" << m_scrollIndex;
    redrawScrolled(forward ? QStringLiteral("F") : QStringLiteral("B"));
}

void ChartContainer::dragScrollUpRequest(int index)
{
    TMQ7_DEBUG() << Q_FUNC_INFO << index << "scroll Up";
    if (index == m_dragUpIndex)
        return;
    // Mirror image of the downward drag: a growing index scrolls back, a shrinking one forward. It
    // has a stored index of its own, so the two gestures do not mix.
    const bool back = index > m_dragUpIndex;
    m_dragUpIndex = index;
    if (!back)
        ++m_scrollIndex;
    else if (m_scrollIndex > 0)
        --m_scrollIndex;
    TMQ7_DEBUG() << Q_FUNC_INFO << "Current Index" << m_scrollIndex;
    redrawScrolled(back ? QStringLiteral("B") : QStringLiteral("F"));
}

void ChartContainer::dragStopScrollRequest()
{
    TMQ7_DEBUG() << Q_FUNC_INFO << "stop scroll gesture";
    // With -1 stored, a report of 0 or more at the start of the next drag counts as growth, and
    // the end of the last drag has no effect on it.
    m_dragDownIndex = -1;
    m_dragUpIndex = -1;
}
