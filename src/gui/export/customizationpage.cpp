#include "gui/export/customizationpage.h"

#include "gui/actions/actionlist.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

CustomizationPage::CustomizationPage(ActionList *actionList, ActionKey back, int mode, int type, QWidget *parent)
    : QDialog(parent), actions(actionList), backAction(back), entryMode(mode), pointsType(type)
{}

CustomizationPage::~CustomizationPage() = default;

void CustomizationPage::setUpControls(const Controls &controls)
{
    buttonBox = controls.buttonBox;
    setModal(true);
    (entryMode != 0 ? controls.aggregateSession : controls.eachSession)->setChecked(true);
    QRadioButton *const points[] = {controls.totalPoints, controls.performancePoints, controls.participationPoints,
                                    controls.both};
    if (pointsType >= 0 && pointsType <= 3)
        points[pointsType]->setChecked(true);
    okButton()->setText(okText());
    connect(buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &CustomizationPage::cancelButtonClicked);
    connect(controls.eachSession, &QRadioButton::clicked, this, &CustomizationPage::eachSessionSelected);
    connect(controls.aggregateSession, &QRadioButton::clicked, this, &CustomizationPage::aggregateSessionSelected);
    connect(controls.totalPoints, &QRadioButton::clicked, this, &CustomizationPage::totalPointsSelected);
    connect(controls.performancePoints, &QRadioButton::clicked, this, &CustomizationPage::perfPointsOnlySelected);
    connect(controls.participationPoints, &QRadioButton::clicked, this, &CustomizationPage::partPointsOnlySelected);
    connect(controls.both, &QRadioButton::clicked, this, &CustomizationPage::bothPointsSelected);
    connect(controls.backButton, &QPushButton::clicked, this, &CustomizationPage::backButtonClicked);
}

QPushButton *CustomizationPage::okButton() const
{
    return buttonBox->button(QDialogButtonBox::Ok);
}

bool CustomizationPage::readChoices(bool &lastName, bool &firstName, bool &studentId, bool &remoteId, int &mode,
                                    int &type) const
{
    lastName = firstName = studentId = remoteId = true;
    mode = entryMode;
    type = pointsType;
    return true;
}

void CustomizationPage::eachSessionSelected()
{
    entryMode = 0;
}

void CustomizationPage::aggregateSessionSelected()
{
    entryMode = 1;
}

void CustomizationPage::totalPointsSelected()
{
    pointsType = 0;
}

void CustomizationPage::perfPointsOnlySelected()
{
    pointsType = 1;
}

void CustomizationPage::partPointsOnlySelected()
{
    pointsType = 2;
}

void CustomizationPage::bothPointsSelected()
{
    pointsType = 3;
}

void CustomizationPage::backButtonClicked()
{
    reject();
    // The owner starts the next pass once this page's pass has returned;
    // without one, the trigger is queued here for the same reason.
    if (returnToOwner())
        return;
    QAction *action = actions ? actions->action(backAction) : nullptr;
    if (action)
        QTimer::singleShot(0, action, &QAction::trigger);
}

void CustomizationPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateForm();
        okButton()->setText(okText());
    }
    QDialog::changeEvent(event);
}
