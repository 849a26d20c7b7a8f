#pragma once

#include <QDialog>
#include <QModelIndex>
#include <QString>

class Controller;
class CourseModel;
class SqlTableModel;
class TallomirSettings;
class TallomirVariables;
class dbConnection;
namespace Ui {
class NewAnswerKey;
}

// The answer-key editor: questions numbered from 1 with their correct answers
// and points, written to an answer-key file of the user's choice. Opened on
// a file it edits that file; leaving without a save puts back rows it has
// already removed from it.
class NewAnswerKey : public QDialog
{
    Q_OBJECT
public:
    NewAnswerKey(CourseModel *courseModel, Controller *controller, TallomirSettings *settings,
                 TallomirVariables *variables, const QString &fileName, QWidget *parent = nullptr);
    ~NewAnswerKey() override;

    // The file a save writes: the chosen name ending in ".sqlite" (in lower
    // case); empty when the question was cancelled or a replace refused.
    QString getFileName();
    Ui::NewAnswerKey *form() const { return ui; }
    SqlTableModel *tableModel() const { return model; }

public slots:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void numOfQChanged();
    void clickedRowHandler(QModelIndex index);
    void upArrowPressed();
    void downArrowPressed();
    void cmdSaveClicked();
    void cmdCancelClicked();

private:
    void setupAnswerKeyTable(int count);
    void appendRow(int question, double points);
    void swapRows(int a, int b);
    void leaveWithoutSaving();
    void warn(const QString &text);

    Ui::NewAnswerKey *ui;
    CourseModel *courseModel;
    Controller *controller;
    TallomirSettings *settings;
    TallomirVariables *variables;
    dbConnection *connection = nullptr;
    SqlTableModel *model = nullptr;
    int numberOfQuestions = 10;
    int currentRow = 0;
    QString fileName;
    bool restorePending = false;
    bool left = false;
};
