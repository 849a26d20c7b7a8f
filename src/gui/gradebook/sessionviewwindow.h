#pragma once

#include <QMainWindow>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVector>

class ActionList;
class clsLectures;
class clsSession;
class Controller;
class CourseModel;
class GradebookWindow;
class IDesignStyle;
class IWebVotingManager;
class QGraphicsScene;
class QGraphicsView;
class QListWidgetItem;
class QSettings;
class QTableWidgetItem;
class QToolBar;
class TallomirSettings;
class TallomirVariables;
class Ui_SessionViewWindow;

// One stored session of the current course, question by question: the
// questions' screenshots on the left, the shown question's header and
// results table on the right. Correct answers, response points, question
// deletion, the session's name and scoring are edited here and written to
// the session file at once. A top-level window the gradebook window makes
// once; showing it hides the gradebook, hiding it rebuilds and shows the
// gradebook again.
class SessionViewWindow : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(bool displayWin READ getDisplayWin WRITE setDisplayWin)

public:
    SessionViewWindow(GradebookWindow *gradebook, CourseModel *courseModel, Controller *controller,
                      IWebVotingManager *webVotingManager, TallomirSettings *settings, QSettings *userStore,
                      ActionList *actionList, IDesignStyle *designStyle, TallomirVariables *variables,
                      QWidget *parent = nullptr);
    ~SessionViewWindow() override;

    bool getDisplayWin() const { return displayWin; }
    void setDisplayWin(bool visible);

    void showSession(const QString &courseName, clsLectures *lectures, int sessionIndex);
    void loadQuestionList(clsSession *session);
    void retranslateTexts();
    void retranslateToolbar();
    QString getQuestionTypeName(int index);

    void loadQuestionWindowData(clsSession *session);
    void loadQuestionHeader();
    void updateWindowTitle(clsSession *session);
    void refreshPointsColumn(const QString &key, int checkState);

    void applyCheckedAnswers();
    void applyTypedAnswers(const QStringList &answers);
    bool sendCorrectAnswer(int row, const QMap<QString, double> &answers);
    bool deleteQuestion(int row);
    void reloadSession(clsSession *session);

    // Row values of the table; the dispatchers pick the multiple-choice or
    // the generic variant by the question type.
    using Statistics = QMap<QString, QMap<QString, double>>;
    static QString getRowKey(int row, const Statistics &stats, const QString &type, const QStringList &keys,
                             bool otherRow, bool otherCorrect);
    int getRowBarWidth(int row, const Statistics &stats, const QString &type, const QStringList &keys, bool otherRow,
                       bool otherCorrect) const;
    QString getRowPercentage(int row, const Statistics &stats, const QString &type, const QStringList &keys,
                             bool otherRow, bool otherCorrect) const;
    QString getRowVoteCount(int row, const Statistics &stats, const QString &type, const QStringList &keys,
                            bool otherRow, bool otherCorrect) const;
    QString getRowPoints(int row, const Statistics &stats, const QString &type, const QStringList &keys, bool otherRow,
                         bool otherCorrect) const;

    Ui_SessionViewWindow *form() const { return ui; }
    clsSession *session() const { return m_session; }
    unsigned int currentQuestion() const { return m_currentQuestion; }
    // A row's six items by column (column 2 is not in the table).
    QVector<QTableWidgetItem *> rowItems(const QString &key) const { return m_rowItems.value(key); }
    QGraphicsScene *rowBar(const QString &key) const { return m_rowBars.value(key).first; }
    QGraphicsView *rowBarView(const QString &key) const { return m_rowBars.value(key).second; }
    bool rowCorrect(const QString &key) const { return m_rowCorrect.value(key); }

public slots:
    void setVisible(bool visible) override;
    void actionVideo_TutorialsRequest();
    void actionCustomer_SupportRequest();
    void actionDownloadsRequest();
    void actionUser_GuideRequest();
    void actionTallomir_HelpRequest();
    void openSessionSummary();
    void openSessionScoring();
    bool deleteButtonClicked();
    void viewChartButtonClicked();
    void prevButtonClicked();
    void nextButtonClicked();
    void correctAnswerEdited(const QString &text);
    void significantFigureChanged(int value);
    void itemClicked(QTableWidgetItem *item);
    void itemChanged(QTableWidgetItem *item);
    void itemDoubleClicked(QListWidgetItem *item);
    void sortChanged(int column, Qt::SortOrder order);
    void questionImageSelectChanged(QListWidgetItem *current, QListWidgetItem *previous);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int questionCount() const;
    int row() const { return static_cast<int>(m_currentQuestion) + 1; }
    void releaseRows();
    // Sends the typed correct answers once editing of the field has finished.
    void flushTypedAnswers();
    // A refused edit: say so and show what the file holds.
    void editFailed();

    Ui_SessionViewWindow *ui;
    GradebookWindow *m_gradebook;
    QString m_courseName;
    CourseModel *m_courseModel;
    Controller *m_controller;
    IWebVotingManager *m_webVotingManager;
    TallomirSettings *m_settings;
    QSettings *m_userStore;
    ActionList *m_actionList;
    IDesignStyle *m_designStyle;
    // The action list's tool bar, lent to this window.
    QPointer<QToolBar> m_toolBar;
    TallomirVariables *m_variables;
    bool displayWin = false;
    clsLectures *m_lectures = nullptr;
    clsSession *m_session = nullptr;
    int m_sessionIndex = -1;
    QMap<QString, QVector<QTableWidgetItem *>> m_rowItems;
    QMap<QString, QPair<QGraphicsScene *, QGraphicsView *>> m_rowBars;
    QMap<QString, bool> m_rowCorrect;
    unsigned int m_currentQuestion = 0;
    // Typed answers stored but not yet sent to the cloud service.
    bool m_typedPending = false;
    int m_typedRow = 0;
    QMap<QString, double> m_typedAnswers;
};
