#pragma once

#include <QDialog>
#include <QMap>
#include <QStringList>

#include <functional>

class ActionList;
class DLExportData;
class ExportCustomization;
class GradebookWindow;
class MultipleClickersWarning;
class QTableWidgetItem;
class TallomirSettings;
class TallomirVariables;
class Ui_ExportSessionData;

// The gradebook's export: the instructor ticks sessions, chooses entries and
// points on the customisation page and a file name, and the course's LMS
// type decides the file's layout. One instance for the program's run; each
// trigger of the gradebook's export action is one pass.
class ExportSessionData : public QDialog
{
    Q_OBJECT
public:
    // Asks for the file to write: parent, caption, proposed path, filter.
    using SaveFileChooser = std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;

    ExportSessionData(ActionList *actions, TallomirSettings *settings, TallomirVariables *variables,
                      MultipleClickersWarning *warning, GradebookWindow *gradebook);
    ~ExportSessionData() override;

    void setSaveFileChooser(SaveFileChooser chooser) { saveFileChooser = std::move(chooser); }
    // The customisation page's Back: the next pass skips the duplicate-remote
    // check and starts once the current one has returned.
    void goBack();
    bool isSkippingDuplicateCheck() const { return skipDuplicateCheck; }
    int storedEntryMode() const { return sessionEntryMode; }
    int storedPointsType() const { return pointsMode; }
    // Asks for the file name and writes the file; run once the customisation
    // page has ended with Export.
    void exportButtonClicked();

public slots:
    void displayExportSessionDataWindow();
    void lmsTypeChanged(int) {}
    void selectAllButtonClicked();
    void deSelectAllButtonClicked();
    void nextButtonClicked();

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool loadSessionTable();
    void setTableHeader();
    void information(QWidget *parent, const QString &title, const QString &text, const QString &informative);

    Ui_ExportSessionData *form;
    ActionList *actions;
    TallomirSettings *settings;
    MultipleClickersWarning *warning;
    GradebookWindow *gradebook;
    DLExportData *exportData;
    SaveFileChooser saveFileChooser;
    QMap<int, QTableWidgetItem *> rowItems;
    int sessionCount = 0;
    QMap<int, QStringList> selectedSessions;
    int sessionEntryMode = 0;
    int pointsMode = 0;
    ExportCustomization *exportCustomization = nullptr;
    unsigned int lmsType = 1;
    bool skipDuplicateCheck = false;
    bool backPending = false;
    bool passRunning = false;
};
