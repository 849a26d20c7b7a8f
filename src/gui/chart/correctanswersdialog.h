#pragma once

#include <QDialog>
#include <QStringList>

class ChartContainer;
class IVoteSession;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QShowEvent;
class QVBoxLayout;

// The catch-all response that stands for every answer not listed.
constexpr char OTHER_RESPONSE[] = "Other";
constexpr char OTHER_RESPONSE_LONG_ANSWER[] = "[ Other Response ]";

struct Ui_CorrectAnswersDialog
{
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label = nullptr;
    QListWidget *answersList = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

// Lets the instructor tick every response of the poll shown in a results
// window that counts as correct. Apply hands each change to the window's
// correctAnswerSlot, removals first, so the poll, the pages and the cloud
// sources learn of it as of a click on a bar.
class CorrectAnswersDialog : public QDialog
{
    Q_OBJECT

public:
    // parent is the results window that opened the dialog.
    CorrectAnswersDialog(IVoteSession *voteSession, ChartContainer *parent);
    ~CorrectAnswersDialog() override;

    void setCorrectAnswers();
    const Ui_CorrectAnswersDialog &form() const { return *ui; }

public slots:
    void applySlot();
    void clearSlot();
    void cancelSlot();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool isHistogram() const;
    void fillList();

    Ui_CorrectAnswersDialog *ui;
    IVoteSession *m_voteSession;
    ChartContainer *m_chartContainer;
    QStringList m_intervals;
    QStringList m_binKeys;
    bool m_styled = false;
};
