#pragma once

#include "control/states/statepeers.h"
#include "model/demographicsquestion.h"

#include <QDialog>

class QDialogButtonBox;
class QPlainTextEdit;
class QVBoxLayout;

// The viewers' form, built in code; the preview has a Close button, the
// polling viewer none.
class Ui_QuestionViewer
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QPlainTextEdit *plainTextEdit = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog, const char *context, bool withButtons);
};

// The text the class reads: the description, an empty line, then one line
// per non-empty caption, its letter kept.
QString questionViewerText(const DemographicsQuestion &question);

// The settings page's modal preview of one question.
class QuestionViewer : public QDialog
{
    Q_OBJECT
public:
    QuestionViewer(const DemographicsQuestion &question, QWidget *parent = nullptr);
    ~QuestionViewer() override;

    Ui_QuestionViewer *form() const { return ui; }

private:
    Ui_QuestionViewer *ui;
};

// The window that shows the class the demographic question being polled,
// above every other window; the polling states show and hide it.
class PollingQuestionViewer : public QDialog, public IQuestionViewerView
{
    Q_OBJECT
public:
    explicit PollingQuestionViewer(QWidget *parent = nullptr);
    ~PollingQuestionViewer() override;

    // Changes the text only; the window stays shown or hidden.
    void setQuestion(const DemographicsQuestion &question) override;

    bool isViewerVisible() const override { return isVisible(); }
    void hideViewer() override { hide(); }
    void showViewer() override { show(); }

    Ui_QuestionViewer *form() const { return ui; }

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui_QuestionViewer *ui;
};
