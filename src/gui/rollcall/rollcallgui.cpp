/*
 * Shows the roster as a grid of cards in a QML scene, turns its pages on a countdown and marks
 * cards as remotes are registered. loadData() puts each student into the model first, since the
 * scene needs the code the model returns. After that, vote signals refresh the count and the
 * scene, and a one-second timer changes pages. Closing takes two steps: closeClicked() asks the
 * controller to stop, and finishRollCall() later saves the registrations and makes the window
 * ready for another round.
 */
#include "gui/rollcall/rollcallgui.h"

#include "control/controller.h"
#include "core/diskwriteerror.h"
#include "core/tmq7logging.h"
#include "model/carddata.h"
#include "model/rollcall/rollcallmodel.h"
#include "model/voteeventsqt.h"
#include "settings/rosters/lmsmanagement.h"
#include "settings/tallomirsettings.h"
#include "ui_rollcallgui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScreen>
#include <QVariantMap>

#include <algorithm>

namespace {

// Spans all screens of the virtual desktop, not just the primary one; without a screen the
// rectangle is empty.
QRect realDesktopGeometry()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

// The card's three lines and height for the display setting.
struct CardLayout
{
    QString surname;
    QString name;
    QString id;
    int height;
};

// Setting 1 shows the two names, 2 only the ID, and other values all three. The ID alone goes into
// the surname field, so it takes the first line of the card.
CardLayout cardLayout(int details, const LMSEntry &entry)
{
    switch (details) {
    case 1:
        return {entry.getLastName(), entry.getFirstName(), QString(), 90};
    case 2:
        return {entry.getStudentID(), QString(), QString(), 70};
    default:
        return {entry.getLastName(), entry.getFirstName(), entry.getStudentID(), 120};
    }
}

void information(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Information, QString(), text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

// Outside any namespace, as the resource's initialiser is declared there.
static void initRollCallResources()
{
    Q_INIT_RESOURCE(rollcall);
}

RollCallGUI::RollCallGUI(TallomirSettings *settings, Controller *controller, RollCallModel *model,
                         VoteEventsQt *voteEvents, QWidget *parent)
    : QDialog(parent),
      form(new Ui_RollCallGUI),
      settings(settings),
      controller(controller),
      model(model),
      voteEvents(voteEvents),
      view(new QQuickWidget),
      desktopGeometry(realDesktopGeometry)
{
    initRollCallResources();
    form->setupUi(this);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);

    for (QLabel *caption : {form->groupLabel, form->studentsLabel, form->rollcallTimerLabel})
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    for (QLabel *value : {form->group, form->registered, form->timer})
        value->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    QFile style(QStringLiteral(":/rollcall/rollcallStyle.qss"));
    if (style.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromLatin1(style.readAll()));

    // The window answers the scene's page reports; it must be in the context
    // before the scene loads.
    view->setResizeMode(QQuickWidget::SizeViewToRootObject);
    view->rootContext()->setContextProperty(QStringLiteral("rollcallGUIcallback"), this);
    form->rollcallMainLayout->insertWidget(1, view);
    view->setSource(QUrl(QStringLiteral("qrc:/rollcall/Grid.qml")));
    if (view->status() != QQuickWidget::Ready)
        TMQ7_DEBUG() << "RollCallGUI: the card grid did not load" << view->errors().size();
    view->show();

    retranslate();

    secondsPerPage = secondsLeft = settings ? settings->getCLASSREGISTRATIONSeconds() : 0;
    showSecondsLeft();

    pageTimer.setInterval(1000);
    connect(&pageTimer, &QTimer::timeout, this, &RollCallGUI::timetick);
    if (voteEvents) {
        connect(voteEvents, &VoteEventsQt::registerRemoteSignal, this, &RollCallGUI::registerClickerCodeSlot);
        connect(voteEvents, &VoteEventsQt::unregisterRemoteSignal, this, &RollCallGUI::unRegisterClickerSlot);
    }
    connect(form->close, &QPushButton::clicked, this, &RollCallGUI::closeClicked);
    // QDialog can also be rejected without the Close button; this sends that path through the same
    // shutdown, and the closing flag absorbs a second call.
    connect(this, &QDialog::rejected, this, &RollCallGUI::closeClicked);
    connect(form->rollcallAddTime, &QToolButton::clicked, this, &RollCallGUI::addTime);
    connect(form->rollcallSubtractTime, &QToolButton::clicked, this, &RollCallGUI::subtractTime);
}

RollCallGUI::~RollCallGUI()
{
    pageTimer.stop();
    // The view may still call back into the window while it goes.
    view->rootContext()->setContextProperty(QStringLiteral("rollcallGUIcallback"), nullptr);
    delete view;
    delete form;
}

// An empty function brings back the real desktop, so loadData() can call desktopGeometry without a
// check.
void RollCallGUI::setDesktopGeometry(DesktopGeometry geometry)
{
    desktopGeometry = geometry ? std::move(geometry) : DesktopGeometry(realDesktopGeometry);
}

// invokeMethod() finds a scene function only if the number of arguments fits, so arguments tells
// how many of a and b to pass. The return value is a QVariant because untyped QML functions have
// that signature. A missing scene or function is just logged, and the roll call goes on.
void RollCallGUI::callScene(const char *function, const QVariant &a, const QVariant &b, int arguments)
{
    QObject *root = view->rootObject();
    if (!root) {
        TMQ7_DEBUG() << "RollCallGUI: no card grid for" << function;
        return;
    }
    QVariant result;
    bool called = false;
    if (arguments == 0)
        called = QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result));
    else if (arguments == 1)
        called = QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a));
    else
        called = QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a),
                                           Q_ARG(QVariant, b));
    if (!called)
        TMQ7_DEBUG() << "RollCallGUI: scene function not called:" << function;
}

bool RollCallGUI::loadData()
{
    registeredCount = 0;
    const int details = settings->getCLASSREGISTRATIONDetails();
    const unsigned int lmsType = settings->getCMS();
    const QString coursePath = settings->getCurrentCoursePath();

    if (lmsType != 1 && LMSManagement::rosterFileMissing(lmsType, coursePath)) {
        information(this, tr("File %1 not found").arg(LMSManagement::getFileName(lmsType)));
        return false;
    }

    LMSManagement *lms = LMSManagement::getInstance(lmsType, coursePath);
    if (!lms) {
        TMQ7_DEBUG() << "Pointer to LMS is NULL";
        information(this, tr("Pointer to LMS is NULL"));
    } else {
        QList<LMSEntry> entries = lms->getEntries();
        // Sorted before the loop, so the model and the scene receive the students in the same name
        // order.
        std::sort(entries.begin(), entries.end(), LMSEntry::lessThanByLastAndFirstName);

        model->initialize(unsigned(entries.size()));
        model->loadRegisteredStudents(coursePath);
        callScene("setDisplayAllStudents", !settings->getCLASSREGISTRATIONStudents(), QVariant(), 1);

        for (const LMSEntry &entry : qAsConst(entries)) {
            TMQ7_DEBUG() << "(" << entry.getFirstName() << entry.getLastName() << entry.getStudentID() << ")";
            CardData card(entry.getFirstName(), entry.getLastName(), entry.getStudentID(), nullptr);
            bool alreadyKnown = false;
            const QString code = model->insertStudent(card, alreadyKnown);
            const CardLayout layout = cardLayout(details, entry);
            callScene("setCardDimension", layout.height, QVariant(), 1);
            QVariantMap student;
            student.insert(QStringLiteral("name"), layout.name);
            student.insert(QStringLiteral("surname"), layout.surname);
            student.insert(QStringLiteral("id"), layout.id);
            student.insert(QStringLiteral("code"), code);
            callScene("loadData", student, QVariant(), 1);
        }

        cardCount = model->getCardCount();
        codeLength = model->getCodeLength();
        showInfo();
        showRegistered();

        // Placed after the loop, when every student is in both the model and the scene and can be
        // matched by code.
        model->restoreRegistrations();

        const QRect desktop = desktopGeometry();
        // Leaves room around the grid for the rest of the window: a desktop of 1920 by 1080 gives
        // it 1870 by 880.
        callScene("prepareGrid", desktop.width() - 50, desktop.height() - 200, 2);
        callScene("showData");
        // Ticks arrive through the event loop, so none can come before the countdown is set below.
        pageTimer.start();
    }

    secondsPerPage = secondsLeft = settings->getCLASSREGISTRATIONSeconds();
    showSecondsLeft();
    return true;
}

void RollCallGUI::showWindow()
{
    // The board is as large as the desktop: maximised, all of it shows.
    showMaximized();
}

void RollCallGUI::acceptWindow()
{
    accept();
}

void RollCallGUI::getPageInfo(int lastStudentIndex, int totalToVisualizeStudents, int totalStudents, int tableLength)
{
    TMQ7_DEBUG() << "info:" << lastStudentIndex << totalToVisualizeStudents << tableLength;
    if (tableLength <= 0) {
        // No card fits on the board.
        pageText = QStringLiteral("0/0");
    } else {
        // Rounds up, so a partly filled last page counts: 45 students at 20 per page make 3 pages,
        // 40 make 2. The index counts from 0, so 19 is still on page 1 and 20 is on page 2.
        const int pages = totalStudents / tableLength + (totalStudents % tableLength ? 1 : 0);
        const int page = lastStudentIndex / tableLength + 1;
        pageText = QStringLiteral("%1/%2").arg(page).arg(pages);
    }
    form->group->setText(pageText);
}

void RollCallGUI::showInfo()
{
    // The code length is 0 until loadData() has run; until then the form's own text stays.
    if (codeLength > 0)
        form->info->setText(
            tr("Register by pressing the %1-letter code shown in your box: unregister by pressing code %2")
                .arg(codeLength)
                .arg(QStringLiteral("\"DD\"")));
}

// Made at start-up, before the language is chosen; the form's texts follow it,
// the counts stay.
void RollCallGUI::retranslate()
{
    // This overwrites the labels with the form's texts, so everything set at run time has to be
    // written again after it, including the Closing text of a shutdown in progress.
    form->retranslateUi(this);
    setWindowTitle(tr("Roll Call Registration"));
    showInfo();
    form->group->setText(pageText);
    showRegistered();
    showSecondsLeft();
    if (closing)
        form->close->setText(tr("Closing..."));
}

void RollCallGUI::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void RollCallGUI::showRegistered()
{
    form->registered->setText(QStringLiteral("%1/%2").arg(registeredCount).arg(cardCount));
}

void RollCallGUI::showSecondsLeft()
{
    form->timer->setText(QString::number(secondsLeft));
}

void RollCallGUI::registerClickerCodeSlot(const QString &code, const QString &clickerID)
{
    // Students, not reports: a second remote of one student counts once and
    // remotes of students outside the roster not at all.
    registeredCount = model->getRegisteredCount();
    showRegistered();
    callScene("registerRemote", code, clickerID, 2);
}

void RollCallGUI::unRegisterClickerSlot(const QString &clickerID)
{
    registeredCount = model->getRegisteredCount();
    showRegistered();
    callScene("unRegisterRemote", clickerID, QVariant(), 1);
}

void RollCallGUI::timetick()
{
    // The page turns on the tick after 0 was shown: from 30, thirty ticks count down to 0 and the
    // next one starts again at 30. With everyone registered the window closes at that point
    // instead, not at the moment of the last registration. An empty roster closes the same way,
    // since 0 < 0 is false.
    if (secondsLeft <= 0) {
        if (registeredCount < cardCount) {
            secondsLeft = secondsPerPage;
            callScene("changePage");
        } else {
            secondsLeft = 0;
            closeClicked();
        }
    } else {
        --secondsLeft;
    }
    showSecondsLeft();
}

void RollCallGUI::addTime()
{
    TMQ7_DEBUG() << "add time";
    secondsLeft += 20;
    // The tick refreshes the display and takes a second itself: 10 left becomes 30 and then 29.
    timetick();
}

void RollCallGUI::subtractTime()
{
    TMQ7_DEBUG() << "subtract time";
    secondsLeft -= 20;
    // May go below zero, which the tick treats as time run out: 15 left becomes -5, and the page
    // changes or the window closes at once. 25 left becomes 4.
    timetick();
}

// Reached from the button, the close box, the keys, a rejection and the countdown. The closing
// flag lets only the first through, so the controller is stopped once and one wait cursor is
// pushed, matching the single restore in finishRollCall().
void RollCallGUI::closeClicked()
{
    if (closing)
        return;
    closing = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (controller)
        controller->stopRollCall();
    form->close->setText(tr("Closing..."));
    form->close->setEnabled(false);
    pageTimer.stop();
    TMQ7_DEBUG() << "close clicked";
}

void RollCallGUI::closeEvent(QCloseEvent *event)
{
    // The roll-call state hides the window once the votes have stopped.
    event->ignore();
    closeClicked();
}

// The base class is not called, as QDialog would hide the window on Escape before the votes have
// stopped.
void RollCallGUI::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return)
        closeClicked();
}

void RollCallGUI::finishRollCall()
{
    const QString coursePath = settings->getCurrentCoursePath();
    // Saved before clear(), while the model still holds the registrations.
    if (!model->writeOutData(coursePath))
        tallomir::diskWriteFailed(tr("Error writing to disk"), tr("Unable to save the roll call's registrations."),
                                  coursePath + QStringLiteral("/SessionData/RemoteID.csv"));
    model->clear();
    secondsLeft = secondsPerPage;
    showSecondsLeft();
    form->close->setText(tr("Close"));
    form->close->setEnabled(true);
    callScene("clearData");
    // Override cursors form a stack, so one is taken off only if closeClicked() put one on; a roll
    // call ended in another way has none to restore.
    if (closing)
        QApplication::restoreOverrideCursor();
    closing = false;
}
