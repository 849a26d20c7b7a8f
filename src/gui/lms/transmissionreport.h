#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class Ui_TransmissionReport;

// The rows an LMS refused during a score upload: issue, LMS course, session,
// student ID and score, numbered from 0. The owner replaces errorList before
// each display.
class TransmissionReport : public QDialog
{
    Q_OBJECT
public:
    explicit TransmissionReport(QWidget *parent = nullptr);
    ~TransmissionReport() override;

    // Six texts a row: the connector's number (not shown), issue, LMS course,
    // session, student ID, score.
    QList<QStringList> errorList;

    void setTableHeader();
    bool fillTable();

public slots:
    void displayTransmissionReportWindow();

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui_TransmissionReport *form;
};
