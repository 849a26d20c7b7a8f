#pragma once

#include "gui/demographics/createquestion.h"

// "Demographics Question Editor": the question editor started from a stored
// question; it keeps the question's identifier and asks before a change
// overwrites the stored question.
class EditQuestion : public CreateQuestion
{
    Q_OBJECT
public:
    EditQuestion(const DemographicsQuestion &question, const QStringList &titlesInUse,
                 const QStringList &titlesToLeaveOut, QWidget *parent = nullptr);

    bool hasChanged();

protected slots:
    void buttonBoxClicked(QAbstractButton *button) override;

private:
    void confirmSave();
    void confirmSaveAndAdd();
    void confirm(const QString &text, const QString &saveLabel);

    QString startTitle;
    QString startDescription;
    QString startCaptionA;
    QString startCaptionB;
    QString startCaptionC;
    QString startCaptionD;
    QString startCaptionE;
};
