#pragma once

#include <QDir>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>

class AboutApp;
class ActionList;
class Controller;
class CourseModel;
class CreateCourseDialog;
class ICloudVotingManager;
class IDesignStyle;
class IInstructorRegistrationPrompt;
class IWebVotingManager;
class LoanClicker;
class QAbstractButton;
class QAction;
class QListWidgetItem;
class QMessageBox;
class QSettings;
class QSplashScreen;
class ResumeSessionParser;
class TallomirOptions;
class TallomirSettings;
class TallomirVariables;
class Ui_MainWindow;

// The start window: the course list with creation, selection, rename and
// deletion, the session buttons and the web/cloud and base status rows. The
// application state machine drives it through its properties and slots.
// A null web-voting or cloud manager, loan dialog, progress window or
// registration prompt counts as "not available". GUI thread only.
class MainWindow : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(unsigned int scanStatus READ getScanStatus WRITE setScanStatus)
    Q_PROPERTY(bool settingsEnabled READ isSettingsEnabled WRITE setSettingsEnabled)
public:
    enum ActionMenu {
        ActionStartNewSession = 0,
        ActionCheckForUpdate = 1,
        ActionOpenGradebook = 2,
        ActionStartSelfPacedSession = 3,
    };
    Q_ENUM(ActionMenu)

    MainWindow(CourseModel *courseModel, Controller *controller, IWebVotingManager *goManager,
               ICloudVotingManager *vornManager, TallomirSettings *settings, class LoanClicker *loanClicker,
               QSettings *appSettings, ResumeSessionParser *resumeSessionParser, ActionList *actionList,
               IDesignStyle *designStyle, TallomirVariables *variables, QSplashScreen *splash, QWidget *sppProgress,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    QAction *getAction(ActionMenu which) const;
    TallomirSettings *getSettings() const { return settings; }
    Controller *getController() const { return controller; }
    ICloudVotingManager *getVornManager() const { return vornManager; }

    unsigned int getScanStatus() const { return scanStatus; }
    void setScanStatus(unsigned int status);
    bool isSettingsEnabled() const { return settingsEnabled; }
    void setSettingsEnabled(bool enabled) { settingsEnabled = enabled; }

    // Status rows.
    bool isGOEnabled() const;
    bool isVornEnabled() const;
    void updateBaseConnectedIndicator(bool connected);
    void updateGOEnabledIndicator(bool enabled);
    void updateGOState();
    void updateVornEnabledIndicator(bool enabled, unsigned int status);
    void updateVornState(bool check);
    void setVornBaseConnected(bool connected);
    void setSelfPacedActionEnabled(bool enabled);
    void enableSelfPacedAction() { setSelfPacedActionEnabled(true); }
    void showVornIndicator();
    void hideVornIndicator();
    void showBaseIndicator();
    void hideBaseIndicator();
    void setInstructorDetails(QString email, QString firstName, QString lastName, QString institutionName,
                              QString institutionId);
    void retranslateDynamicTexts();
    void setCourseActionsEnabled(bool enabled);
    void disableShowHideChartAction();

    // Course selection.
    void setCourseSelected(bool selected);
    void setCourseSelectedForCourseChangedPhase1(bool selected);
    void courseChanged(const QString &courseName);
    bool getCourseListSettings(QStringList &courseFolders, QStringList &nameList, QStringList &idList);

    // Course rename: 0 renamed, -1 a rename failed or the name is not usable,
    // -2 the name is taken.
    int safeRename(QString oldName, QString newName);
    int renameCourseInCourseList(QString oldName, QString newName);

    // The registration dialog stores itself here when it is built.
    void setInstructorRegistration(IInstructorRegistrationPrompt *prompt) { instructorRegistration = prompt; }

    // Read-only views of the window's state.
    bool isCourseSelected() const { return courseSelected; }
    bool hasNoCourses() const { return noCourses; }
    QStringList getCourseNames() const { return courseNames; }
    QString getWelcomeName() const { return welcomeName; }
    Ui_MainWindow *form() const { return ui; }
    CreateCourseDialog *getCreateCourseDialog() const { return createCourseDialog; }
    QMessageBox *getFrequencyConflictBox() const { return frequencyConflictBox; }
    // Address of the support page named in the conversion failure text.
    QString supportPageUrl() const;
    // Address of the product's support site (the Help command).
    QString helpSiteUrl() const;
    // The separate gradebook program, beside this program's executable.
    static QString gradebookProgramPath();

signals:
    void riskAccepted();
    void riskRefused();
    void clearChartRequest();
    void showInstructorRegistration();

public slots:
    void setVisible(bool visible) override;
    // Session resume and the commands carried out here.
    void resumeSession();
    void aboutApplication();
    void actionTallomir_HelpRequest();
    void actionDownloadsRequest();
    void actionVideo_TutorialsRequest();
    void actionCustomer_SupportRequest();
    void openLedgrim();
    void actionUser_GuideRequest();
    void actionStartSelfPacedSessionRequest();
    void actionNewAnswerKeyRequest();
    void actionOpenAnswerKeyRequest();
    void settingsChanged(bool bUpdateWebEnabled, bool bSaveButtonClicked);
    void settingsChanged(bool bUpdateWebEnabled);
    void settingsChanged();
    void createNewCourse();
    void courseChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void deleteCourse();
    void usbBaseStatusChanged();
    void vornBaseStatusChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The frequency-conflict box is made in advance, in code.
    static QStringList emptyCourseListLines();
    void retranslateFixedTexts();
    QAction *listAction(int key) const;
    void setListActionEnabled(int key, bool enabled);
    void fillCourseList();
    void setUpMobilePolling();
    // The web course list, asked once the window shows; until then web voting is off.
    void loadWebCourseList();
    void selectCourse(const QString &courseName);
    // Makes the list's highlighted course the named one, without a switch; false when it is not listed.
    bool showCourseInList(const QString &courseName);
    void askSwitchWhileHeld(const QString &courseName);
    void runWaitingRequests();
    void deleteCourseNamed(const QString &name);
    // The deletion of the current course once confirmed; a course given in
    // back is current again afterwards, whether the deletion went or not.
    void removeCurrentCourse(const QString &name, const QString &back);
    void applySessionStartRule();
    void convertOlderLogs();
    void setCourseSelectedSteps(bool selected, bool withSettingsCommands);
    void askFrequencyConflict();

    CourseModel *courseModel;
    Controller *controller;
    IWebVotingManager *goManager;
    ICloudVotingManager *vornManager;
    TallomirSettings *settings;
    class LoanClicker *loanClicker;
    TallomirOptions *options;
    QSettings *appSettings;
    ResumeSessionParser *resumeSessionParser;
    ActionList *actionList;
    IDesignStyle *designStyle;
    TallomirVariables *variables;
    QSplashScreen *splash;
    QWidget *sppProgress;
    Ui_MainWindow *ui;
    QDir classesDir;
    unsigned int scanStatus = 0;
    bool courseSelected = false;
    bool courseListUpdating = false;
    bool vornCourseEnabled = false;
    QMessageBox *frequencyConflictBox = nullptr;
    QAbstractButton *changeFrequenciesButton = nullptr;
    QStringList courseNames;
    bool noCourses = false;
    QStringList emptyListLines;
    CreateCourseDialog *createCourseDialog = nullptr;
    AboutApp *aboutApp = nullptr;
    bool settingsEnabled = false;
    bool goEnabled = false;
    bool vornEnabled = false;
    bool clickerResponsesEnabled = false;
    bool vornBaseConnected = false;
    QListWidgetItem *currentCourseItem = nullptr;
    // What was asked while the current course was held, in the order asked;
    // done on release. Only the last course chosen waits as a switch.
    struct WaitingRequest
    {
        enum Kind { Switch, Delete, Create } kind;
        QString course; // switched to, or deleted
    };
    QList<WaitingRequest> waitingRequests;
    QString instructorEmail;
    QString instructorFirstName;
    QString instructorLastName;
    QString institutionName;
    QString institutionId;
    QString welcomeName;
    int welcomeLabelWidth = 0;
    bool firstShow = true;
    bool webCourseListPending = false;
    IInstructorRegistrationPrompt *instructorRegistration = nullptr;
};
