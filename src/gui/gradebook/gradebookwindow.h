#pragma once

#include "core/disposalthread.h"
#include "gui/gradebook/gradebookwindowform.h"
#include "gui/mainwindow/coursemodel.h"
#include "model/remoteidfilehandler.h"
#include "model/rosterstudent.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/igradebookloading.h"
#include "sessionfiles/ilmsgradebook.h"
#include "settings/lmsconfig.h"
#include "settings/rosters/lmsentry.h"

#include <QDir>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <optional>

class ActionList;
class clsLectures;
class clsSession;
class Controller;
class CourseModel;
class FreezeTableWidget;
class IDesignStyle;
class IWebVotingManager;
class LoadSessionsThread;
class LoanClicker;
class MultipleClickersWarning;
class MyQProgressDialog;
class QBrush;
class QLabel;
class QSettings;
class QSplashScreen;
class QStandardItem;
class QStandardItemModel;
class ResumeSessionParser;
class SessionViewWindow;
class SettingsWidget;
class TallomirSettings;
class TallomirVariables;

// What start-up hands the gradebook window. Only the course settings are
// required; the rest may be null (tests leave them out).
struct GradebookWindowParts
{
    CourseModel *courseModel = nullptr;
    Controller *controller = nullptr;
    IWebVotingManager *webVotingManager = nullptr;
    TallomirSettings *settings = nullptr;
    class LoanClicker *loanDialog = nullptr; // "class": ActionKey has a LoanClicker too
    SettingsWidget *settingsWidget = nullptr;
    MultipleClickersWarning *multipleClickersWarning = nullptr;
    QSettings *userStore = nullptr;
    ResumeSessionParser *resumeParser = nullptr;
    ActionList *actions = nullptr;
    IDesignStyle *designStyle = nullptr;
    TallomirVariables *variables = nullptr;
    QSplashScreen *splash = nullptr;
};

// The gradebook of the current course: the students-by-sessions grid, and the
// access point through which reports, exports and the LMS code reach the
// course's roster and registrations. Lives from start-up to the end; the
// state machine shows and hides it through displayWin.
class GradebookWindow : public QMainWindow, public IGradebookLoading, public ILmsGradebook
{
    Q_OBJECT
    Q_PROPERTY(bool displayWin READ getDisplayWin WRITE setDisplayWin)

public:
    enum ActionMenu { ActionCheckForUpdates = 0 };
    // Where a click on the grid leads.
    enum class ClickTarget { Nothing, SessionView, StudentDetails, UnregisteredClicker, CloudVoter, EmptyRoster };

    explicit GradebookWindow(const GradebookWindowParts &parts, QWidget *parent = nullptr);
    ~GradebookWindow() override;

    bool keepLoading() const override { return loadingActive.load(); }

    bool getDisplayWin() const { return displayWin; }
    void setDisplayWin(bool visible);

    // Access point.
    QString getCurrentCoursePath() const override;
    Controller *controller() const { return parts.controller; }
    QString getLastCourseUsed() const;
    QMap<int, RosterStudent> &getStudentRows() { return studentRows; }
    QMap<QString, QStringList> &getStudentRemoteIdMap() override { return studentRemoteIds; }
    QMap<QString, QStringList> &getScoredRemoteIdMap() { return scoredRemoteIdMap; }
    QMap<QString, QString> &getRemoteIdToStudentMap() { return registration.m_remoteIDToStudentMap; }
    QMap<QString, CardData> &getRosterCards() { return registration.m_rosterCardMap; }
    QMap<QString, QStringList> &getStudentNameMap() { return rosterIndex.fullNameIds; }
    QMap<QString, bool> &getFirstNameMap() { return rosterIndex.firstNameSet; }
    QMap<QString, bool> &getLastNameMap() { return rosterIndex.lastNameSet; }
    const QStringList &getUniqueUnRegisteredList();
    QStringList &getUnRegisteredList() { return uniqueUnRegisteredList; }
    QString findSessionRemoteID(const QStringList &registered, const QStringList &remoteIds, clsSession *session) const;
    void replaceRemoteID(const QString &remoteId, const QString &studentId);
    bool addMissingRemoteIDs(const QMap<QString, QString> &remoteToStudent) override;
    bool loadRosterAndRegistration() override;
    bool checkRosterFile();
    AdminWizardConfig getAdminWizardConfig(int &index);
    bool refreshGradebook();
    bool isUploadZeroAsZero() const override;
    bool isUploadAbsentAsZero() const override;
    QString getLmsProgressIdentifier() const override;
    void saveLmsProgressIdentifier(const QString &identifier) override;
    void showStatusMessage(const QString &message, const QString &labelText, int timeoutMs) override;
    static QString questionTypeName(const QString &type);
    QAction *getAction(ActionMenu which) const;
    static QMap<QString, QString> &studentIdToLmsId() { return tallomir::gradebook::studentIdToLmsId(); }
    static QMap<QString, QString> &lmsIdToStudentId() { return tallomir::gradebook::lmsIdToStudentId(); }

    // Grid.
    bool loadGradebook(bool quiet);
    bool loadTableData();
    bool checkGradebookSetup();
    QStringList collectVoterIDs() const;
    ClickTarget clickTarget(const QModelIndex &index) const;
    QStringList getHeaderLabels() const;
    void setHeaderLabels(const QStringList &labels, const QList<bool> &selfPaced);
    void fitSummaryCaptions();
    void rebuildColumnHeaders();
    QStringList sessionColumnHeaders(QList<bool> *selfPaced = nullptr) const;
    QString getPossiblePointsContent(int column, const QString &unused, int session) const;
    QString getAveragePointsContent(int column, const QString &unused, int session) const;
    QString getAveragePercentContent(int column, const QString &unused, int session) const;
    double getAveragePointsCourseTotal() const;
    double getAveragePointsSession(const QString &unused, int session) const;
    QString getStudentContent(int column, const QString &name, const QString &studentId, const QString &remoteId,
                              const QString &unused, int session, double &perfSum, double &partSum);
    QString getStudentDisplayName(const QString &name, const QString &studentId, const QString &remoteId) const;
    QString getStudentCourseAverage(const QString &name, const QString &studentId, const QString &remoteId,
                                    const QString &unused) const;
    QString getStudentSessionPoints(const QString &name, const QString &studentId, const QString &remoteId,
                                    const QString &unused, int session, double &perfSum, double &partSum);
    void setTableRow(int row, const QList<QStandardItem *> &items);
    void holdSessionDocuments(bool hold);

    QStandardItemModel *model() const { return gridModel; }
    FreezeTableWidget *view() const { return gridView; }
    MyQProgressDialog *progressDialog() const { return loadProgressDialog; }
    clsLectures *sessions() const override { return lectures; }
    RemoteIDFileHandler *registrationHandler() override { return &registration; }
    const QList<LMSEntry> &roster() const override { return rosterList; }
    const QStringList &unregisteredRemotes() const override { return unRegisteredRemoteList; }
    const QStringList &unregisteredLongIds() const override { return unRegisteredLongIdList; }
    const QMap<QString, QStringList> &loanedRemotes() const { return loanedByPerson; }
    const QStringList &rosterDisplayTexts() const { return rosterIndex.displayTexts; }
    const QStringList &rosterStudentIds() const { return rosterIndex.studentIds; }
    QLabel *statusLabelWidget() const { return statusLabel; }
    SessionViewWindow *sessionView() const { return sessionViewWindow; }
    bool isLoading() const;

    // Long work (a build, a report, an export, a sync) holds the window busy
    // for the life of a BusyHold: the grid and the gradebook tool bar are
    // disabled meanwhile, and a rebuild asked for then runs once when the
    // last holder lets go, after a course change that waited for it. The
    // work holds the course too: a close hides the window at once but frees
    // the course only then, and a switch to another course waits as long.
    class BusyHold
    {
    public:
        explicit BusyHold(GradebookWindow *window) : window(window)
        {
            if (window)
                window->beginBusy();
        }
        ~BusyHold()
        {
            if (window)
                window->endBusy();
        }
        BusyHold(const BusyHold &) = delete;
        BusyHold &operator=(const BusyHold &) = delete;

    private:
        GradebookWindow *window;
    };
    bool isBusy() const { return busyCount > 0; }

    // A previous course's data is freed on a thread of its own; true once
    // everything handed to it (and the memory given back at a close) is done.
    bool isFreeingDone() const { return disposal.isIdle(); }

signals:
    void hidden();

public slots:
    void setVisible(bool visible) override;
    void handleOneSessionLoaded() {}
    void handleAllSessionsLoaded() {}
    void handleRosterImport_Action();
    void actionVideo_TutorialsRequest();
    void actionCustomer_SupportRequest();
    void actionDownloadsRequest();
    void actionUser_GuideRequest();
    void actionTallomir_HelpRequest();
    void statusBarMessageChanged(const QString &message);
    void courseNameEdited(const QString &newCourseName);
    void itemClicked(const QModelIndex &index);
    void onSettingChanged(bool saveButtonClicked);
    // Ends a running session load and waits for its thread (quitting).
    void stopLoading();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool loadTableDataWork();
    bool waitForLoader(float stepPerFile);
    bool addUnregisteredRows(float progressBase, float stepPerRow, int &rowsBuilt, int firstRow, int &offset,
                             bool result, int columns);
    // A row's items, filled apart from the grid: only reads the course, so
    // rows may be made on several threads at once.
    struct RowCells
    {
        RowCells() = default;
        RowCells(RowCells &&other) noexcept { *this = std::move(other); }
        RowCells &operator=(RowCells &&other) noexcept
        {
            items.swap(other.items);
            keysBefore.swap(other.keysBefore);
            scoredKeys.swap(other.scoredKeys);
            return *this;
        }
        RowCells(const RowCells &) = delete;
        RowCells &operator=(const RowCells &) = delete;
        // Items no row took (a stopped build) go with the cells.
        ~RowCells();

        QList<QStandardItem *> items;
        // How many of scoredKeys the columns before each column found.
        QVector<int> keysBefore;
        QStringList scoredKeys;
    };
    RowCells rowCells(const QString &name, const QString &studentId, const QString &remoteId, bool webRow, int columns,
                      bool registered) const;
    // Puts the row's items in the grid (which takes them from `cells`).
    bool buildRow(int row, RowCells &cells, const QString &studentId, int columns);
    bool buildRow(int row, const QString &name, const QString &studentId, const QString &remoteId, bool webRow,
                  int columns, bool registered);
    bool rowProgress(float progressBase, float stepPerRow, int &rowsBuilt);
    // The averages rows' texts from averages the caller took once.
    clsLectures::Averages courseAverages(int column) const;
    QString averagePointsText(int column, int session, const clsLectures::Averages &averages) const;
    QString averagePercentText(int column, int session, const clsLectures::Averages &averages) const;
    // A student's course average from the remote IDs registered to them.
    QString courseAverageText(const QString &name, const QString &studentId, const QString &remoteId,
                              const QStringList &registered) const;
    // A session cell's text; the remote keys a student scored under are
    // added to `scoredKeys` (once each), for addScoredKeys().
    QString sessionPointsText(const QString &name, const QString &studentId, const QString &remoteId, int session,
                              const QStringList *registered, double &perfSum, double &partSum,
                              QStringList &scoredKeys) const;
    void addScoredKeys(const QString &studentId, const QStringList &keys);
    void clearStatus();
    void releaseCourseData();
    // A close's release, with the memory the course's reading left given back.
    void releaseCourseAfterClose();
    void clearCourseData();
    // No rows, no columns and no course data; while busy, once the work lets go.
    void emptyGrid();
    // Hands the sessions to the freeing thread; the grid no longer shows them.
    void disposeOfSessions();
    [[noreturn]] void registrationWriteFailed();
    bool finishLoading(bool release);
    void retranslateToolbar();
    void retranslateLoading();
    // The roster's lookup lists and maps; a build makes a new set apart and
    // puts it in place at once.
    struct RosterIndexes
    {
        QMap<QString, QStringList> fullNameIds;
        QMap<QString, bool> firstNameSet;
        QMap<QString, bool> lastNameSet;
        QStringList displayTexts;
        QStringList lastNames;
        QStringList firstNames;
        QStringList studentIds;
    };
    static RosterIndexes rosterIndexes(const QList<LMSEntry> &entries);
    void setRosterIndexes(RosterIndexes indexes);
    void fillRosterIndexes(const QList<LMSEntry> &entries);
    void loadRegistrations(QStringList *registeredIds);
    // The sessions' voters that no roster student registered (sorted), and
    // the loans; false when the running build was cancelled meanwhile.
    bool sortVoters(const QStringList &registeredIds);
    // Roster, registrations and unregistered voters from the files and the
    // loaded sessions, the grid left as it is.
    void reloadRosterData();
    void beginBusy();
    void endBusy();
    // A course change that waited for this window's work has run.
    void courseChangeSettled(bool replaced);
    // The shown course's name, in the title too.
    void takeCourseName();

    QStandardItemModel *gridModel;
    FreezeTableWidget *gridView;
    QLabel *statusLabel;
    GradebookWindowParts parts;
    Ui_GradebookWindow ui;
    QDir classesDir;
    MyQProgressDialog *loadProgressDialog;
    // A top-level window of its own, deleted with this window.
    SessionViewWindow *sessionViewWindow = nullptr;
    std::atomic<bool> loadingActive{false};
    bool displayWin = false;
    QString courseName;
    RemoteIDFileHandler registration;
    clsLectures *lectures = nullptr;
    QPointer<LoadSessionsThread> loader;
    QMap<int, QList<QStandardItem *>> rowItems;
    QMap<int, RosterStudent> studentRows;
    QMap<QString, QStringList> studentRemoteIds;
    QMap<QString, QStringList> scoredRemoteIdMap;
    QMap<QString, QStringList> loanedByPerson;
    // The roster's student IDs, trimmed and lower case: a remote lent to
    // someone outside them keeps its own row and points.
    QSet<QString> rosterIds;
    RosterIndexes rosterIndex;
    QStringList unRegisteredRemoteList;
    QStringList unRegisteredLongIdList;
    QStringList uniqueUnRegisteredList;
    QList<LMSEntry> rosterList;
    AdminWizardConfig wizardConfig;
    int wizardIndex = 0;
    int busyCount = 0;
    std::optional<CourseModel::Hold> courseHold;
    bool rebuildPending = false;
    // Closed while busy: the course goes once the work lets go.
    bool releasePending = false;
    // The grid emptied while busy: it goes, rows and columns, with the work.
    bool emptyPending = false;
    bool building = false;
    // Last: it joins after the window's own teardown handed it what is left.
    tallomir::DisposalThread disposal;
};
