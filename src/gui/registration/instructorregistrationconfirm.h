#pragma once

#include <QDialog>

class Ui_InstructorRegistrationConfirm;

// The thank-you dialog after a completed registration; "Get Started" closes it.
class InstructorRegistrationConfirm : public QDialog
{
    Q_OBJECT
public:
    explicit InstructorRegistrationConfirm(QWidget *parent);
    ~InstructorRegistrationConfirm() override;

public slots:
    void buttonClicked();

private:
    Ui_InstructorRegistrationConfirm *ui;
};
