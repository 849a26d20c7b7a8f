#include "gui/reports/gradebookreportcourse.h"

#include "gui/gradebook/gradebookwindow.h"
#include "settings/tallomirsettings.h"

#include <QMessageBox>
#include <QStandardItemModel>

GradebookReportCourse::GradebookReportCourse(GradebookWindow *gradebook, TallomirSettings *courseSettings)
    : window(gradebook), settings(courseSettings)
{}

QString GradebookReportCourse::coursePath() const
{
    return window->getCurrentCoursePath();
}

clsLectures *GradebookReportCourse::loadedSessions() const
{
    return window->sessions();
}

QList<LMSEntry> GradebookReportCourse::rosterEntries() const
{
    return window->roster();
}

QMap<QString, CardData> GradebookReportCourse::rosterCards() const
{
    return window->getRosterCards();
}

QMap<QString, QStringList> GradebookReportCourse::studentRemoteIds() const
{
    return window->getStudentRemoteIdMap();
}

QMap<QString, QString> GradebookReportCourse::remoteIdToStudent() const
{
    return window->getRemoteIdToStudentMap();
}

QMap<QString, QStringList> GradebookReportCourse::scoredRemoteIds() const
{
    return window->getScoredRemoteIdMap();
}

QMap<QString, QStringList> GradebookReportCourse::loanedByPerson() const
{
    return window->loanedRemotes();
}

QStringList GradebookReportCourse::unregisteredShortIds() const
{
    return window->unregisteredRemotes();
}

QStringList GradebookReportCourse::unregisteredLongIds() const
{
    return window->unregisteredLongIds();
}

QStringList GradebookReportCourse::uniqueUnregisteredIds(bool recompute)
{
    return recompute ? window->getUniqueUnRegisteredList() : window->getUnRegisteredList();
}

QMap<int, RosterStudent> GradebookReportCourse::studentRows() const
{
    return window->getStudentRows();
}

bool GradebookReportCourse::unregisteredRowsAbove() const
{
    return settings && settings->getUnregisteredShow();
}

int GradebookReportCourse::gridRowCount() const
{
    return window->model()->rowCount();
}

int GradebookReportCourse::gridColumnCount() const
{
    return window->model()->columnCount();
}

bool GradebookReportCourse::gridHasCell(int row, int column) const
{
    return window->model()->item(row, column) != nullptr;
}

QString GradebookReportCourse::gridText(int row, int column) const
{
    const QStandardItem *item = window->model()->item(row, column);
    return item ? item->text() : QString();
}

QVariant GradebookReportCourse::gridValue(int row, int column) const
{
    const QStandardItem *item = window->model()->item(row, column);
    return item ? item->data(Qt::UserRole) : QVariant();
}

void GradebookReportCourse::showReportWarning(const QString &text)
{
    QMessageBox::warning(nullptr, QString(), text, QMessageBox::Ok, QMessageBox::NoButton);
}
