#pragma once

#include <QDialog>
#include <QMap>
#include <QStringList>

class DLExportData;
class GradebookWindow;
class QTableWidgetItem;
class TallomirSettings;
class TallomirVariables;
class Ui_ListSessions;

// "Report Session Data": the instructor ticks the sessions a report covers.
// The report dialog makes one per run, calls displayListSessionsWindow() and
// then reads clickedButton and selectedSessions (keys: session indexes).
class ListSessions : public QDialog
{
    Q_OBJECT
public:
    // The first argument is not used (the report dialog passes null).
    ListSessions(QObject *unused, TallomirSettings *settings, TallomirVariables *variables, GradebookWindow *parent);
    ~ListSessions() override;

    bool fillSessionTable();
    void setTableHeader();
    void showExportFormat();

    // "nextButtonClicked" once Next was pressed.
    QString clickedButton;
    QMap<int, QStringList> selectedSessions;

public slots:
    void displayListSessionsWindow();
    void selectAllButtonClicked();
    void deSelectAllButtonClicked();
    void nextButtonClicked();

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void information(QWidget *parent, const QString &text);

    Ui_ListSessions *form;
    TallomirSettings *settings;
    DLExportData *exportData;
    QMap<int, QTableWidgetItem *> sessionRowItems;
    int sessionCount = 0;
};
