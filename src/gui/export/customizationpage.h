#pragma once

#include "control/iactionlist.h"

#include <QDialog>
#include <QString>

class ActionList;
class QDialogButtonBox;
class QPushButton;
class QRadioButton;

// The second page of the export and of the upload: each session as its own
// entry (0) or all aggregated into one (1), and which points go out (0 total,
// 1 performance only, 2 participation only, 3 both). Each page has a designer
// form of its own and hands its controls over once the form is set up.
class CustomizationPage : public QDialog
{
    Q_OBJECT
public:
    ~CustomizationPage() override;

public slots:
    void eachSessionSelected();
    void aggregateSessionSelected();
    void totalPointsSelected();
    void perfPointsOnlySelected();
    void partPointsOnlySelected();
    void bothPointsSelected();
    void backButtonClicked();
    void cancelButtonClicked() {}

protected:
    struct Controls
    {
        QRadioButton *eachSession;
        QRadioButton *aggregateSession;
        QRadioButton *totalPoints;
        QRadioButton *performancePoints;
        QRadioButton *participationPoints;
        QRadioButton *both;
        QDialogButtonBox *buttonBox;
        QPushButton *backButton;
    };
    template <class Form>
    static Controls controlsOf(Form *form)
    {
        return {form->eachSession,       form->aggregateSession,    form->totalPoints,
                form->performancePoints, form->participationPoints, form->both,
                form->buttonBox,         form->backButton};
    }

    // Back without an owner triggers backAction, the command that opens the
    // first page.
    CustomizationPage(ActionList *actions, ActionKey backAction, int entryMode, int pointsType, QWidget *parent);
    // After the form's setupUi: shows the choices and connects the controls.
    void setUpControls(const Controls &controls);
    // The four identity columns are always on.
    bool readChoices(bool &lastName, bool &firstName, bool &studentId, bool &remoteId, int &entryMode,
                     int &pointsType) const;
    QPushButton *okButton() const;

    // The owner's first page again; false when the page has no owner.
    virtual bool returnToOwner() = 0;
    virtual void retranslateForm() = 0;
    virtual QString okText() const = 0;

    void changeEvent(QEvent *event) override;

private:
    ActionList *actions;
    ActionKey backAction;
    int entryMode;
    int pointsType;
    QDialogButtonBox *buttonBox = nullptr;
};
