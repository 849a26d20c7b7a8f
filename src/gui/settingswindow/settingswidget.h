#pragma once

#include <QDialog>

class BaseDisplayPage;
class DemographicsPage;
class DemographicsSettings;
class GeneralPage;
class ICourseRenamer;
class IGradebookTab;
class IRegistrationSender;
class IRegistrationTab;
class IToolbarSizeStyle;
class PollingPage;
class QDialogButtonBox;
class QMessageBox;
class QPushButton;
class QTabWidget;
class ResultsPage;
class RollCallRegistrationPage;
class ScoringPage;
class SelectLanguage;
class TallomirGoPage;
class TallomirSettings;
class TallomirVariables;
class TallomirVornManager;
class VornPollingPage;

// The modal "Course Settings" dialog: a frame of tabbed pages that are loaded
// from the course settings each time it is shown and, on Save, validated and
// stored in a fixed order before the course's config.csv is written.
// The Registration and Gradebook tabs come with their pages, the Mobile tab
// with the cloud manager (setVornManager), the Demographics tab with the
// store.
class SettingsWidget : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(unsigned int mode READ getMode WRITE setMode)
    Q_PROPERTY(unsigned int scanStatus READ getScanStatus WRITE setScanStatus)
public:
    // mainWindow renames courses, toolbar is restyled by the Toolbar page,
    // neighbour places the dialog, registration is sent after a save that
    // changed it, demographics carries an older course's demographics file
    // over when the window is shown. Every pointer may be null.
    SettingsWidget(TallomirSettings *settings, TallomirVariables *variables, ICourseRenamer *mainWindow,
                   SelectLanguage *language, IRegistrationSender *registration, IToolbarSizeStyle *toolbar,
                   QWidget *neighbour, DemographicsSettings *demographics = nullptr, QWidget *parent = nullptr);
    ~SettingsWidget() override;

    void refreshPages();
    void setDefaultSizeAndPosition();
    void setNeighbourwindow(QWidget *neighbour);
    void setToolbar(IToolbarSizeStyle *toolbar);
    void setRegistrationSender(IRegistrationSender *sender) { registration = sender; }
    // The "Registration" tab, placed right after "General"; the window then
    // opens on it by default.
    void setInstructorRegistrationPage(IRegistrationTab *page);
    IRegistrationTab *instructorRegistrationPage() const { return registrationPage; }
    // The "Gradebook" tab, placed after Registration and Mobile (those there
    // are, else after General). Once only.
    void setLmsRegistrationPage(IGradebookTab *page);
    IGradebookTab *lmsRegistrationPage() const { return lmsPage; }
    // The Gradebook tab's position; 0 without it.
    int gradebookTabIndex() const;
    // Hands over the cloud manager; with the mobileTab setting on, the
    // "Mobile" tab is built on it. Once only.
    void setVornManager(TallomirVornManager *manager);

    unsigned int getMode() const { return mode; }
    // 0: no class session (web-voting settings may be edited), 1: polling.
    void setMode(unsigned int value);
    unsigned int getScanStatus() const { return scanStatus; }
    void setScanStatus(unsigned int status);

    void checkScanNeeded();
    char getFrequency(const int &n) const;
    void setPendingFrequency(int n, char letter);
    void setCourseNameError(bool error) { courseNameError = error; }
    bool hasCourseNameError() const { return courseNameError; }
    void updateSaveButton();
    void updateLMSModel();

    QTabWidget *tabs() const { return tabWidget; }
    QPushButton *saveButton() const { return saveBtn; }
    QPushButton *cancelButton() const { return cancelBtn; }
    QDialogButtonBox *buttons() const { return buttonBox; }
    GeneralPage *generalPage() const { return general; }
    RollCallRegistrationPage *rollCallPage() const { return rollCall; }
    PollingPage *pollingPage() const { return polling; }
    ScoringPage *scoringPage() const { return scoring; }
    ResultsPage *resultsPage() const { return results; }
    BaseDisplayPage *baseDisplayPage() const { return baseDisplay; }
    VornPollingPage *vornPollingPage() const { return vornPolling; }
    DemographicsPage *demographicsPage() const { return demographicsTab; }

signals:
    void scanNeededSignal();

public slots:
    void displaySettingsWindow(bool bSetTabIndex, int index);
    void displaySettingsWindow(bool bSetTabIndex);
    void displaySettingsWindow();
    void saveClicked();
    void cancelClicked();
    void updateCurrentTab(int tabIndex);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void retranslateTabs();
    int defaultTabIndex() const;
    // Moves the dialog, only as far as needed, to lie inside the screens' available areas.
    void keepOnScreen();
    void selectTab(int index);

    char pendingFrequencies[2];
    bool courseNameError;
    QTabWidget *tabWidget;
    QDialogButtonBox *buttonBox;
    TallomirSettings *settings;
    TallomirVariables *variables;
    ICourseRenamer *mainWindow;
    QWidget *neighbourWindow;
    GeneralPage *general;
    SelectLanguage *language;
    IRegistrationSender *registration;
    RollCallRegistrationPage *rollCall;
    PollingPage *polling;
    ScoringPage *scoring;
    ResultsPage *results;
    BaseDisplayPage *baseDisplay;
    QPushButton *saveBtn;
    QPushButton *cancelBtn;
    QMessageBox *courseWarning;
    unsigned int mode;
    unsigned int scanStatus;
    // The web-voting page has no tab in this window yet; the mode reaches it once it has.
    TallomirGoPage *tallomirGoPage = nullptr;
    DemographicsSettings *demographics;
    IRegistrationTab *registrationPage = nullptr;
    IGradebookTab *lmsPage = nullptr;
    VornPollingPage *vornPolling = nullptr;
    DemographicsPage *demographicsTab = nullptr;
    bool demographicsTabVisited = false;
};
