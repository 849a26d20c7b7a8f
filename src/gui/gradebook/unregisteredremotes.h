#pragma once

#include "model/carddata.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

namespace Ui {
class UnregisteredRemotes;
}
class GradebookWindow;
class TallomirSettings;
class TallomirVariables;

// The course's unregistered remotes and the roster students without a
// registered remote, as the gradebook's last grid load left them, with a
// TXT and a CSV export. One instance for the program's lifetime.
class UnregisteredRemotes : public QDialog
{
    Q_OBJECT

public:
    UnregisteredRemotes(TallomirSettings *settings, TallomirVariables *variables, GradebookWindow *gradebookWindow);
    ~UnregisteredRemotes() override;

    // The save-file question (parent, caption, start path, filter); the
    // program asks QFileDialog, tests answer it. Returns the previous one.
    using ExportFileChooser = std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;
    static ExportFileChooser setExportFileChooser(ExportFileChooser chooser);

    // Rebuilds both lists from the gradebook window (what opening does).
    void refreshLists();

public slots:
    void displayStudentsWindow();
    void on_exportToTextFile();
    void on_exportToCsvFile();

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void fitToTexts();
    QString chooseExportFile(bool csv);
    bool writeTextFile(const QString &path, const QString &text);

    Ui::UnregisteredRemotes *ui;
    GradebookWindow *gradebookWindow;
    TallomirSettings *settings;
    QList<CardData> unregisteredStudents;
};
