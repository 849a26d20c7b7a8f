#pragma once

#include "model/demographicsquestion.h"

#include <QDialog>
#include <QStringList>

class LineEditWithFocus;
class PlainTextEditWithCharLimit;
class QAbstractButton;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QVBoxLayout;

// The form of the question editor, built in code.
class Ui_CreateQuestion
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *headingLabel = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *label = nullptr;
    QLineEdit *title = nullptr;
    QLabel *titleCountDown = nullptr;
    QLabel *label_3 = nullptr;
    PlainTextEditWithCharLimit *qPlainTextEdit = nullptr;
    QLabel *qCountDown = nullptr;
    QLabel *label_5 = nullptr;
    LineEditWithFocus *a = nullptr;
    QLabel *label_6 = nullptr;
    LineEditWithFocus *b = nullptr;
    QLabel *label_7 = nullptr;
    LineEditWithFocus *c = nullptr;
    QLabel *label_8 = nullptr;
    LineEditWithFocus *d = nullptr;
    QLabel *label_9 = nullptr;
    LineEditWithFocus *e = nullptr;
    QLabel *answerCountDown = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

// "Create New Question": a demographic question written by the instructor.
// Nothing is stored here; the caller files the result of getQuestion().
class CreateQuestion : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kTitleLimit = 30;
    static constexpr int kQuestionLimit = 300;
    static constexpr int kCaptionLimit = 80;

    // titlesInUse less titlesToLeaveOut are checked for a duplicate title;
    // connectButtons false leaves the button box to a subclass.
    CreateQuestion(const QStringList &titlesInUse, const QStringList &titlesToLeaveOut, bool connectButtons,
                   QWidget *parent = nullptr);
    ~CreateQuestion() override;

    virtual bool isSaveClicked() { return saveClicked; }
    virtual bool isSaveAndAddClicked() { return saveAndAddClicked; }
    DemographicsQuestion getQuestion() const { return question; }

    Ui_CreateQuestion *form() const { return ui; }
    QMessageBox *cancelConfirmation() const { return cancelBox; }

protected slots:
    virtual void titleTextChanged();
    virtual void qTextChanged();
    virtual void aTextChanged();
    virtual void bTextChanged();
    virtual void cTextChanged();
    virtual void dTextChanged();
    virtual void eTextChanged();
    virtual void buttonBoxClicked(QAbstractButton *button);

protected:
    virtual void readFields();
    virtual bool hasInput();
    virtual bool canSave();

    // Sets the flags from the clicked button; false for Cancel.
    bool takeClickedButton(QAbstractButton *button);
    // True when the trimmed title is among the titles in use (less those to
    // leave out) and the instructor declined to keep it twice.
    bool duplicateRefused(const QString &title);
    // Runs the cancel confirmation; true when the instructor chose to cancel.
    bool cancelConfirmed();
    void setQuestionLimit(int limit) { questionLimit = limit; }

    Ui_CreateQuestion *ui;
    QMessageBox *cancelBox;
    QPushButton *dontCancelButton;
    QPushButton *cancelButton;
    QStringList titlesInUse;
    QStringList titlesToLeaveOut;
    QString lastQuestionText;
    DemographicsQuestion question;
    bool saveClicked = false;
    bool saveAndAddClicked = false;

private:
    void countDown(QLabel *counter, int limit, int length);
    void updateSaveButtons();

    int questionLimit = kQuestionLimit;
};
