#include "gui/dialogs/multipleclickerswarning.h"

#include "core/tallomirvariables.h"
#include "gui/dialogs/openaddress.h"
#include "sessionfiles/multipleclickerscheck.h"
#include "ui_multipleclickerswarning.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QEvent>
#include <QEventLoop>
#include <QHeaderView>
#include <QPointer>
#include <QTableWidgetItem>
#include <QUrl>

namespace {

// The check reads every session file of the course; the cursor is all the feedback meanwhile.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

MultipleClickersWarning::MultipleClickersWarning(CourseModel *, Controller *, IWebVotingManager *,
                                                 TallomirSettings *settings, class LoanClicker *, SettingsWidget *,
                                                 QSettings *, ResumeSessionParser *, ActionList *, IDesignStyle *,
                                                 TallomirVariables *variables, QSplashScreen *, QWidget *parent)
    : QDialog(parent), variables(variables), check(new MultipleClickersCheck(settings, this))
{
    initiatorEvents = new MultipleClickersWarningEvents(this);
    connect(this, &MultipleClickersWarning::on_mainWinShown, initiatorEvents,
            &MultipleClickersWarningEvents::mainWinShown);
    connect(this, &MultipleClickersWarning::on_openGradebook, initiatorEvents,
            &MultipleClickersWarningEvents::openGradebook);
    connect(this, &MultipleClickersWarning::on_closeGradebook, initiatorEvents,
            &MultipleClickersWarningEvents::closeGradebook);
    setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::CustomizeWindowHint);
    ui = new Ui_MultipleClickersWarning;
    ui->setupUi(this);
    setUpTable();
    retranslate();
    connect(ui->hyperlinkLabel, &QLabel::linkActivated, this,
            &MultipleClickersWarning::supportTallomirHyperlinkClicked);
    connect(ui->closeButtonBox, &QDialogButtonBox::clicked, this, &MultipleClickersWarning::closeButtonClicked);
    connect(check, &MultipleClickersCheck::finished, this, &MultipleClickersWarning::checkFinished);
}

MultipleClickersWarning::~MultipleClickersWarning()
{
    dropCheck();
    // A dialog still waiting on this window gets its wait back.
    endWait();
    delete ui;
}

unsigned int MultipleClickersWarning::getShowInitiator() const
{
    return check->showInitiator();
}

void MultipleClickersWarning::setShowInitiator(unsigned int initiator)
{
    check->setShowInitiator(initiator);
}

bool MultipleClickersWarning::isStartPolling() const
{
    return check->startPolling();
}

void MultipleClickersWarning::setStartPolling(bool started)
{
    check->setStartPolling(started);
}

void MultipleClickersWarning::setUpTable()
{
    QTableWidget *table = ui->table;
    table->setRowCount(0);
    table->setColumnCount(3);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setShowGrid(true);
    table->setAlternatingRowColors(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(20);
    QHeaderView *header = table->horizontalHeader();
    header->setDefaultSectionSize(110);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void MultipleClickersWarning::retranslate()
{
    ui->retranslateUi(this);
    QString link;
    if (variables) {
        const QString address = supportPageAddress();
        QString host = variables->getWebSite();
        if (host.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            host.remove(0, 4);
        const QString email = tr("support@%1").arg(host);
        link = QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), email.toHtmlEscaped());
    }
    ui->hyperlinkLabel->setText(
        tr("If you have questions or are unsure about how to proceed, contact %1 for additional assistance.")
            .arg(link) +
        QStringLiteral("<br><br>"));
    ui->table->setHorizontalHeaderLabels({tr("Student ID"), tr("Clicker ID"), tr("Session Name")});
    if (QTableWidgetItem *first = ui->table->horizontalHeaderItem(0))
        first->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QString MultipleClickersWarning::supportPageAddress() const
{
    if (!variables)
        return QString();
    return tr("%1/Response-Technology-Support").arg(variables->getWebSiteUrl());
}

void MultipleClickersWarning::setDisplayWin(bool display)
{
    if (!display) {
        dropCheck();
        displayWin = false;
        hide();
        return;
    }
    displayWin = true;
    // A state change shows the window: the check runs beside the event loop
    // and its end goes on from there, never inside the state change.
    dropCheck();
    releaseTableRows();
    if (!check->start()) {
        showOrGoOn(false);
        return;
    }
    if (!waitCursorSet) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        waitCursorSet = true;
    }
}

void MultipleClickersWarning::dropCheck()
{
    check->drop();
    if (waitCursorSet) {
        waitCursorSet = false;
        QApplication::restoreOverrideCursor();
    }
}

void MultipleClickersWarning::checkFinished(bool found)
{
    dropCheck();
    showOrGoOn(found);
}

void MultipleClickersWarning::showOrGoOn(bool found)
{
    if (found) {
        populateTable();
        show();
        return;
    }
    clearData();
    displayWin = false;
    hide();
    giveInitiatorSignal();
}

bool MultipleClickersWarning::isMultipleClickersInSession()
{
    // Before an export, a report or an upload: the windows stay live while
    // the session files are read. It replaces a check still running.
    dropCheck();
    WaitCursor waitCursor;
    releaseTableRows();
    return check->isMultipleClickersInSession(MultipleClickersCheck::Wait::BesideEvents);
}

bool MultipleClickersWarning::populateTable()
{
    QTableWidget *table = ui->table;
    QHeaderView *header = table->horizontalHeader();
    table->clearContents();
    header->setStretchLastSection(false);
    table->setRowCount(0);
    table->setColumnCount(3);
    header->setStretchLastSection(true);
    table->setHorizontalHeaderLabels({tr("Student ID"), tr("Clicker ID"), tr("Session Name")});

    const QStringList &students = check->rowStudentIds();
    const QList<QStringList> &remotes = check->rowRemoteIds();
    const QList<QStringList> &sessions = check->rowSessionNames();
    table->setRowCount(students.size());
    for (int r = 0; r < students.size(); ++r) {
        const QString texts[3] = {students.at(r), remotes.at(r).join(QLatin1Char(',')), sessions.at(r).value(0)};
        for (int column = 0; column < 3; ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            table->setItem(r, column, item);
            item->setSelected(false);
        }
        table->setRowHeight(r, 30);
    }
    return true;
}

void MultipleClickersWarning::releaseTableRows()
{
    // The table owns its items; clearing it deletes them.
    ui->table->clearContents();
    ui->table->setRowCount(0);
}

bool MultipleClickersWarning::clearData()
{
    check->clearData();
    releaseTableRows();
    return true;
}

int MultipleClickersWarning::waitUntilClosed()
{
    // Only a close of the instance with a parent window ends the wait, so any
    // other wait would never return.
    if (!parentWidget() || isHidden() || waitLoop)
        return -1;
    QEventLoop loop;
    waitLoop = &loop;
    QPointer<MultipleClickersWarning> self(this);
    const int code = loop.exec();
    if (self)
        waitLoop = nullptr;
    return code;
}

void MultipleClickersWarning::endWait()
{
    if (waitLoop)
        waitLoop->exit(0);
}

void MultipleClickersWarning::setVisible(bool visible)
{
    displayWin = visible;
    QDialog::setVisible(visible);
}

void MultipleClickersWarning::supportTallomirHyperlinkClicked(const QString &)
{
    // The page is ours to choose, whatever the link text carries.
    const QString address = supportPageAddress();
    if (!address.isEmpty())
        tallomir::openAddress(QUrl(address), this);
}

void MultipleClickersWarning::closeButtonClicked()
{
    displayWin = false;
    hide();
    if (parentWidget())
        endWait();
    clearData();
    giveInitiatorSignal();
}

void MultipleClickersWarning::reject()
{
    close();
}

void MultipleClickersWarning::closeEvent(QCloseEvent *event)
{
    event->ignore();
    hide();
    if (parentWidget())
        endWait();
    giveInitiatorSignal();
}

void MultipleClickersWarning::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void MultipleClickersWarning::giveInitiatorSignal()
{
    if (!isHidden())
        return;
    switch (getShowInitiator()) {
    case 0:
        emit on_mainWinShown();
        break;
    case 1:
        emit on_openGradebook();
        break;
    case 2:
        emit on_closeGradebook();
        break;
    default:
        break;
    }
}
