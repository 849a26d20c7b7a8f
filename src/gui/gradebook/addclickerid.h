#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class AddClickerID;
}
class StudentDetails;

// Entry of one radio remote's 8-digit ID for a student: checks its length,
// its check byte and whether it is taken, then hands it to the student
// details dialog, which writes it with its own Save.
class AddClickerID : public QDialog
{
    Q_OBJECT

public:
    explicit AddClickerID(StudentDetails *parent);
    ~AddClickerID() override;

    QString getClickerID() const;
    bool validateAndAdd();

    static QString invalidEntryText();
    static QString duplicateEntryText();

public slots:
    void accept() override;

private:
    Ui::AddClickerID *ui;
    StudentDetails *details;
};
