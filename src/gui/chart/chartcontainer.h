/*
 * Declares the results dialog that shows one poll in an embedded web page, with the widgets of its
 * control row. A chart state that knows just IChartWindow shows, hides, resets and marks it
 * through the overrides, and work for others leaves through the signals. The slots take what
 * ChartWebKit's signals carry, such as scroll steps, drag distances, a chosen precision or a
 * demographics number. The same class serves the main, compare and self-paced windows, told apart
 * by constructor arguments. Session, scroll position and demographics number are kept as members,
 * so that a redraw can start from them.
 */
#pragma once

#include "control/states/statepeers.h"
#include "model/demographicsquestion.h"
#include "model/ivoteelement.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

class ChartWebKit;
class CorrectAnswersDialog;
class IDemographicsSettings;
class IScreenshot;
class IVoteEvents;
class IVoteSession;
class IVoteSessionStack;
class OnTopMessage;
class QCloseEvent;
class QComboBox;
class QEvent;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QShowEvent;
class QVBoxLayout;
class TallomirSettings;
class VornQuestion;

// The control row above the chart: previous and next question, the question
// list and the vote count.
struct Ui_ChartContainer
{
    // These pointers start as null, so form() gives usable widgets only after they have been
    // assigned.
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *prevButton = nullptr;
    QPushButton *nextButton = nullptr;
    QComboBox *questionList = nullptr;
    QLabel *votesLabel = nullptr;

    void setupUi(QDialog *window);
    // Kept apart from setupUp work, so a language switch can set the texts again on existing
    // widgets instead of building them anew.
    void retranslateUi(QDialog *window);
};

// The results window: one poll of the class session in a chart page, with
// question navigation, live vote count, correct-answer marking and the
// demographics filter. The chart state owns every window.
class ChartContainer : public QDialog, public IChartWindow
{
    Q_OBJECT

public:
    // ChartFactory passes isSpp as false with 0, 0 and an empty list for the main and compare
    // windows; those last values matter for a self-paced window. showNow is a reference to what
    // may be a temporary, so it must not be kept beyond the constructor.
    ChartContainer(IVoteSessionStack *stack, IVoteEvents *voteEvents, TallomirSettings *settings,
                   IDemographicsSettings *demographicsSettings, IScreenshot *screenshot, const bool &showNow,
                   bool selectGiven, int entry, bool isSpp, int sppQuestionIndex, int sppQuestionCount,
                   const QStringList &sppAnswers, QWidget *parent = nullptr);
    ~ChartContainer() override;

    // IChartWindow
    ChartWindowEvents *events() override { return chartEvents; }
    QWidget *widget() override { return this; }
    void showChart() override { show(); }
    void hideChart() override { hide(); }
    // Qt counts a minimised or covered window as visible too, so true does not mean that the user
    // can see the chart.
    bool isChartVisible() const override { return isVisible(); }
    void setPolling(bool polling) override;
    void resetForNewVoteSession() override;
    void resetForNewSppVoteSession() override;
    void refreshCurrentQuestion() override;
    bool isLastQuestionSelected() override;
    void selectNextAnswer() override;
    void setCorrectBin(const QString &key, VoteSessionID id) override;
    void unsetCorrectBin(const QString &key, VoteSessionID id) override;
    void setPrecision(int precision, VoteSessionID id) override;
    void setDemographicsQuestion(const QString &questionMenuId, VoteSessionID id) override;
    // The selected question-list entry (-1 as VoteSessionID when none).
    VoteSessionID getCurrentQuestion() const override;
    // Selects a question-list entry without redrawing.
    void setCurrentQuestion(VoteSessionID index) override;

    bool isPolling() const { return m_polling; }
    void insertQuestions(bool selectGiven, int index);
    void selectQuestionNumber(const unsigned int &number);
    QString getDemographicsQuestionTitle(int number) const;

    void updateChart(unsigned int startIndex);
    void updateSppChart(unsigned int startIndex);
    void updateChartAfterApplyDemographics(unsigned int startIndex, int whichDemographics);

    void setVotesLabel(const int &count);
    void showOnTopMessage(const QString &title, const QString &text, const QString &informativeText);
    void fillVornQuestion();
    static bool hasNoDemographicsVotes(const QList<DemographicsQuestionResponse> &responses);

    ChartWebKit *chartView() const { return m_chartView; }
    VornQuestion *vornQuestion() const { return m_vornQuestion; }
    CorrectAnswersDialog *correctAnswersDialog() const;
    OnTopMessage *onTopMessage() const;
    IVoteSession *shownSession() const { return m_session; }
    VoteSessionID shownSessionID() const { return m_sessionID; }
    unsigned int scrollIndex() const { return m_scrollIndex; }
    int demographicsIndex() const { return m_demographicsIndex; }
    // The const covers the pointers only: a caller can still change the widgets they point to.
    const Ui_ChartContainer &form() const { return *ui; }

signals:
    void compareRequest();
    void recomputePrecision(int numPrecision, VoteSessionID questionID);
    void demographicsQuestionSignal(QString questionMenuId, VoteSessionID questionID);
    // The record travels as a pointer, not as a copy, so it has to stay alive until the receivers
    // are done.
    void correctAnswerSignal(QString key, VoteSessionID numQuestion, VornQuestion *_question, bool set);
    void windowClosed();

public slots:
    // Both an interface method and a slot, so it can be called through IChartWindow or connected
    // to a signal.
    void updateGUI(const QString &clickerID, bool isSppPolling, int qIndex) override;
    void correctAnswerSlot(QString key);
    void init() override;
    // In ChartWebKit 0 draws no groups and n picks the nth poll question, counted from 1.
    void demographicsApplyRequest(int whichDemographics) override;
    void prevClicked();
    void nextClicked();
    void changedQuestionSlot(int index);
    void correctAnswerDialogSlot();
    void clearAnswersSlot();
    void precisionChangeRequest(int numPrecision);
    void verticalRequest();
    void horizontalRequest();
    void histogramRequest();
    void scrollDownRequest();
    void scrollUpRequest();
    // ChartWebKit's drag signals carry positive distances both ways: a page delta of -3 is
    // reported as an upward drag of 3.
    void dragScrollDownRequest(int index);
    void dragScrollUpRequest(int index);
    void dragStopScrollRequest();
    void oneShotTimerUpdateChart();
    void callbackTakeScreenshotChartAfterApplyDemographics();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // A scoped enum does not convert to or from the integers beside it in redraw(), so swapped
    // arguments fail to compile.
    enum class Redraw { Regular, SelfPaced, Demographics };
    ChartWindowEvents *chartEvents;
    void redraw(unsigned int startIndex, Redraw kind, int whichDemographics);
    // Positions of the entries drawn from startIndex out of count.
    QList<int> cutWindow(int count, unsigned int startIndex);
    void redrawScrolled(const QString &direction);
    void showSessionPage();
    void applyButtonRules(bool refresh);
    void emitCorrectAnswer(const QString &key, bool set, bool withRecord);
    void unsetAllMarks();
    QString demographicsEntryText(int number) const;
    void setListTexts(const QStringList &texts);

    Ui_ChartContainer *ui;
    ChartWebKit *m_chartView;
    // A QPointer turns null by itself when the dialog is destroyed elsewhere, so test it before
    // each use.
    QPointer<CorrectAnswersDialog> m_correctAnswersDialog;
    // ChartFactory hands the same service pointers to each window it makes. Deleting one here
    // would leave the other windows with a dangling pointer.
    IVoteSessionStack *m_stack;
    IVoteEvents *m_voteEvents;
    TallomirSettings *m_settings;
    // May be null, as in ChartFactory, so test it before use.
    IDemographicsSettings *m_demographicsSettings;
    IScreenshot *m_screenshot;
    IVoteSession *m_session = nullptr;
    // The starting 0 differs from the -1 that getCurrentQuestion() gives for no entry; at the
    // start it is the null m_session that tells that nothing is shown.
    VoteSessionID m_sessionID = 0;
    unsigned int m_questionNumber = 0;
    IVoteSession *m_lastSession = nullptr;
    VoteSessionID m_lastSessionID = 0;
    // Unsigned: subtracting past zero wraps to a huge index, so compare before stepping back.
    unsigned int m_scrollIndex = 0;
    int m_dragDownIndex = -1;
    int m_dragUpIndex = -1;
    bool m_polling = false;
    VornQuestion *m_vornQuestion;
    const QSize m_minimumSize{465, 370};
    const QSize m_maximumSize{1180, 645};
    bool m_updatePending = false;
    // The count the label shows, so a language switch can say it again.
    int m_votesShown = 0;
    bool m_isSpp;
    int m_sppQuestionIndex;
    int m_sppQuestionCount;
    QStringList m_sppAnswers;
    QStringList m_questionTexts;
    int m_demographicsIndex = 0;
    DemographicsQuestion m_demographicsQuestion;
    QPointer<OnTopMessage> m_onTopMessage;
};
