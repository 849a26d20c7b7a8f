#include "gui/gradebook/studentdetails.h"

#include "core/diskwriteerror.h"
#include "gui/gradebook/addclickerid.h"
#include "model/carddata.h"
#include "model/remoteidfilehandler.h"
#include "settings/rosters/lmsmanagement.h"
#include "settings/tallomirsettings.h"
#include "ui_studentdetails.h"

#include <QMessageBox>
#include <QPushButton>

StudentDetails::StudentDetails(const QString &, IWebVotingManager *webVotingManager, TallomirSettings *settings,
                               clsLectures *lectures, int, const RosterStudent &student,
                               RemoteIDFileHandler *registration, const QMap<QString, QStringList> &, QWidget *parent)
    : QDialog(parent),
      ui(new Ui::StudentDetails),
      webVotingManager(webVotingManager),
      settings(settings),
      lectures(lectures),
      student(student),
      registration(registration)
{
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    ui->setupUi(this);
    ui->studentID->setText(student.studentId);
    ui->firstName->setText(student.firstName);
    ui->lastName->setText(student.lastName);
    ui->email->setText(student.email);

    QStringList remoteIds;
    if (registration)
        registration->getRemoteIDs(lowerStudentId(), remoteIds);
    remoteIds.removeDuplicates();
    ui->listWidget->addItems(remoteIds);
    if (remoteIds.isEmpty())
        ui->removeButton->setEnabled(false);
    if (!settings || settings->getCMS() != 1)
        ui->deleteStudentButton->setEnabled(false);
    setFixedSize(size());

    connect(ui->addButton, &QPushButton::clicked, this, &StudentDetails::addTallomirID);
    connect(ui->removeButton, &QPushButton::clicked, this, &StudentDetails::removeRegisteredTallomirID);
    connect(ui->deleteStudentButton, &QPushButton::clicked, this, &StudentDetails::deleteStudent);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &StudentDetails::saveButtonClicked);
}

StudentDetails::~StudentDetails()
{
    delete ui;
}

void StudentDetails::addTallomirID()
{
    AddClickerID dialog(this);
    dialog.exec();
}

bool StudentDetails::isRemoteIDTaken(const QString &remoteId) const
{
    if (!ui->listWidget->findItems(remoteId, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        return true;
    if (!registration)
        return false;
    bool sameStudent = false;
    CardData card;
    return registration->findStudentByRemoteID(remoteId, lowerStudentId(), sameStudent, card);
}

void StudentDetails::addRemoteID(const QString &remoteId)
{
    ui->listWidget->addItem(remoteId);
    ui->listWidget->setCurrentRow(ui->listWidget->count() - 1);
    pendingAdditions.append(remoteId);
}

void StudentDetails::removeRegisteredTallomirID()
{
    QListWidgetItem *current = ui->listWidget->currentItem();
    if (!current)
        return;
    const QString remoteId = current->text();
    QMessageBox question(QMessageBox::Question, tr("Remove Tallomir ID"),
                         tr("Are you sure you want to remove this Tallomir remote ID from your existing session data?"),
                         QMessageBox::NoButton, this, Qt::Sheet);
    QPushButton *remove = question.addButton(tr("Remove"), QMessageBox::AcceptRole);
    question.addButton(tr("Cancel"), QMessageBox::RejectRole);
    question.exec();
    if (question.clickedButton() != remove)
        return;
    pendingRemovals.append(remoteId);
    delete ui->listWidget->takeItem(ui->listWidget->row(current));
    if (ui->listWidget->count() == 0)
        ui->removeButton->setEnabled(false);
    QMessageBox done(QMessageBox::Information, tr("Remove Tallomir ID"),
                     tr("The clicker ID has been successfully removed from your roster."), QMessageBox::Ok, this,
                     Qt::Sheet);
    done.exec();
}

void StudentDetails::deleteStudent()
{
    QMessageBox question(
        QMessageBox::Question, tr("Delete Student"),
        tr("Are you sure you want to delete this student from your roster? This action cannot be undone."),
        QMessageBox::NoButton, this, Qt::Sheet);
    QPushButton *yes = question.addButton(tr("Yes"), QMessageBox::AcceptRole);
    question.addButton(tr("No"), QMessageBox::RejectRole);
    question.exec();
    if (question.clickedButton() != yes || !settings)
        return;
    if (!LMSManagement::deleteStudentFromRoster(settings->getCurrentCoursePath(), student.studentId, student.lastName,
                                                student.firstName, settings->getCMS())) {
        QMessageBox failed(QMessageBox::Warning, tr("Delete Student"),
                           tr("The student could not be deleted from the roster file (roster.txt)."), QMessageBox::Ok,
                           this, Qt::Sheet);
        failed.exec();
        return;
    }
    studentDeleted = true;
    QMessageBox done(QMessageBox::Information, tr("Delete Student"),
                     tr("The student has been deleted from your roster."), QMessageBox::Ok, this, Qt::Sheet);
    done.exec();
    reject();
}

void StudentDetails::saveButtonClicked()
{
    registrationsChanged = false;
    if (!registration || !settings)
        return;
    const QString course = settings->getCurrentCoursePath();
    const auto failed = [&course] {
        tallomir::diskWriteFailed(tr("Error writing to disk"), tr("Unable to save the student's registrations."),
                                  course);
    };
    // Additions first, so an ID added and removed in one visit ends unregistered.
    while (!pendingAdditions.isEmpty()) {
        if (!registration->appendRemoteID(course, pendingAdditions.takeFirst(), lowerStudentId()))
            failed();
        registrationsChanged = true;
    }
    while (!pendingRemovals.isEmpty()) {
        if (!registration->deleteExistingRemoteID(course, pendingRemovals.takeFirst(), lowerStudentId()))
            failed();
        registrationsChanged = true;
    }
}
