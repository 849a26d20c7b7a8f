#include "gui/gradebook/unregisteredclicker.h"

#include "core/diskwriteerror.h"
#include "model/remoteidfilehandler.h"
#include "sessionfiles/clslectures.h"
#include "settings/tallomirsettings.h"
#include "ui_unregisteredclicker.h"

#include <QMessageBox>
#include <QPushButton>

UnregisteredClicker::UnregisteredClicker(const QString &remoteId, const QStringList &studentEntries,
                                         const QStringList &studentIds, TallomirSettings *settings,
                                         clsLectures *lectures, RemoteIDFileHandler *registration, QWidget *parent)
    : QDialog(parent),
      ui(new Ui::UnregisteredClicker),
      remoteId(QString(remoteId).remove(QLatin1Char('#'))),
      studentIds(studentIds),
      settings(settings),
      lectures(lectures),
      registration(registration)
{
    setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::CustomizeWindowHint);
    ui->setupUi(this);
    ui->unregisteredClickerID->setText(this->remoteId);
    ui->studentNameList->addItems(studentEntries);
    connect(ui->removeButton, &QPushButton::clicked, this, &UnregisteredClicker::removeClickerID);
    connect(this, &QDialog::accepted, this, &UnregisteredClicker::saveClickerID);
}

UnregisteredClicker::~UnregisteredClicker()
{
    delete ui;
}

bool UnregisteredClicker::saveClickerID()
{
    clickerSaved = false;
    const QString id = ui->unregisteredClickerID->text();
    const QString studentId = studentIds.value(ui->studentNameList->currentIndex());
    if (id.isEmpty() || studentId.isEmpty() || !registration || !settings)
        return true;
    const QString course = settings->getCurrentCoursePath();
    if (!registration->appendRemoteID(course, id, studentId))
        tallomir::diskWriteFailed(tr("Error writing to disk"), tr("Unable to save the remote's registration."), course);
    clickerSaved = true;
    return true;
}

bool UnregisteredClicker::removeClickerID()
{
    clickerRemoved = false;
    QMessageBox question(QMessageBox::Question, tr("Remove Tallomir ID"),
                         tr("Are you sure you want to remove this Tallomir remote ID from your existing session data?"),
                         QMessageBox::NoButton, this, Qt::Sheet);
    QPushButton *remove = question.addButton(tr("Remove"), QMessageBox::AcceptRole);
    question.addButton(tr("Cancel"), QMessageBox::RejectRole);
    question.exec();
    if (question.clickedButton() != remove)
        return false;
    const bool removed = lectures && lectures->removeClickerVotes(remoteId);
    if (removed) {
        QMessageBox done(QMessageBox::Information, tr("Remove Tallomir ID"),
                         tr("The clicker ID has been successfully removed from your roster."), QMessageBox::Ok, this,
                         Qt::Sheet);
        done.exec();
    } else {
        QMessageBox failed(QMessageBox::Warning, tr("Remove Tallomir ID"),
                           tr("The remote's votes could not be removed from every session file."), QMessageBox::Ok,
                           this, Qt::Sheet);
        failed.exec();
    }
    reject();
    // Set even after a failure: some session files may have changed.
    clickerRemoved = true;
    return true;
}
