#include "gui/toolbar/freqalertmessage.h"

#include "core/tmq7logging.h"
#include "gui/widgets/fixedsize.h"
#include "gui/widgets/nofocuswindow.h"
#include "gui/widgets/windowplacement.h"
#include "settings/tallomirsettings.h"
#include "ui_freqalertmessage.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QtMath>

#include <algorithm>

FreqAlertMessage::FreqAlertMessage(TallomirSettings *settings, QWidget *parent) : QWidget(parent), settings(settings)
{
    mode = settings ? settings->getFreqAlert() : 0;
    readLetters(firstLetter, secondLetter);
    timer = new QTimer(this);

    ui = new Ui::FreqAlertMessage;
    ui->setupUi(this);
    setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setFixedSize(sizeHint());

    takeTextTemplate();

    QFont small = ui->nextQ->font();
    small.setPointSize(8);
    ui->nextQ->setFont(small);
    ui->close->setFont(small);
    ui->time->setFont(small);

    startAutoCloseCountdown(0);
    updateFrequencyText();

    connect(timer, &QTimer::timeout, this, &FreqAlertMessage::cb);
    ui->nextQ->setChecked(false);
    ui->close->setDefault(true);
    centerOnScreen();

    connect(ui->close, &QPushButton::clicked, this, &FreqAlertMessage::closeClicked);
    connect(ui->nextQ, &QCheckBox::toggled, this, &FreqAlertMessage::checkedNext);
    if (settings)
        connect(settings, SIGNAL(settingsUpdatedSignal(bool, bool)), this, SLOT(resetShowOnNext()));
}

FreqAlertMessage::~FreqAlertMessage()
{
    // No "done" signal at teardown: a receiver could act on a window being destroyed.
    timer->stop();
    delete ui;
}

void FreqAlertMessage::readLetters(QChar &first, QChar &second) const
{
    first = settings ? settings->getFrequency(1).toUpper() : QChar();
    second = settings ? settings->getFrequency(2).toUpper() : QChar();
}

void FreqAlertMessage::showWindow()
{
    show();
    shownBeforeScreenshot = true;
}

void FreqAlertMessage::hideWindow()
{
    hide();
}

void FreqAlertMessage::resetShowOnNext()
{
    const unsigned int current = settings ? settings->getFreqAlert() : 0;
    QChar first, second;
    readLetters(first, second);
    if (current == mode && first == firstLetter && second == secondLetter)
        return;
    mode = current;
}

void FreqAlertMessage::closeClicked()
{
    timer->stop();
    emit messageReceived();
}

void FreqAlertMessage::checkedNext(bool check)
{
    TMQ7_DEBUG() << "toggled next question" << (check ? "true" : "false");
    warnAgainOnNext = check;
}

void FreqAlertMessage::clearWarnAgainOnNext()
{
    warnAgainOnNext = false;
    ui->nextQ->setChecked(false);
}

void FreqAlertMessage::takeTextTemplate()
{
    // The form's text in the language in effect, its letters still to fill
    // in; the designed 14 pt and 72 pt become 11 pt and 48 pt.
    textTemplate = ui->mainText->toHtml();
    textTemplate.replace(QStringLiteral("14"), QStringLiteral("11"));
    textTemplate.replace(QStringLiteral("72"), QStringLiteral("48"));
}

void FreqAlertMessage::showSecondsLeft()
{
    // "%n": a language that names the unit says one second or several.
    ui->time->setText(tr("Auto-closes in %n.", nullptr, countdownLength - countedSeconds));
}

void FreqAlertMessage::startAutoCloseCountdown(int seconds)
{
    countedSeconds = 0;
    countdownLength = seconds;
    showSecondsLeft();
    if (seconds == 0) {
        ui->time->hide();
        timer->stop();
        return;
    }
    ui->time->show();
    fitWindow();
    timer->start(tickMs);
}

void FreqAlertMessage::cb()
{
    ++countedSeconds;
    if (countedSeconds >= countdownLength) {
        timer->stop();
        emit messageReceived();
        return;
    }
    showSecondsLeft();
}

void FreqAlertMessage::updateFrequencyText()
{
    readLetters(firstLetter, secondLetter);
    QString text = textTemplate;
    text.replace(QStringLiteral("%1"), QString(firstLetter) + secondLetter);
    text.replace(QStringLiteral("%2"), QString(firstLetter));
    text.replace(QStringLiteral("%3"), QString(secondLetter));
    ui->mainText->setHtml(text);
    fitMainText();
}

void FreqAlertMessage::fitMainText()
{
    // The window has a fixed size: it grows until the whole text shows with
    // each of its lines on one line, so the text never needs a scroll bar
    // and no word of a step wraps onto a line of its own, whatever the
    // language.
    if (layout())
        layout()->activate();
    QTextDocument *document = ui->mainText->document();
    const QMargins margins = ui->mainText->contentsMargins();
    document->setTextWidth(-1);
    const int wide = qCeil(document->idealWidth()) + margins.left() + margins.right();
    if (ui->mainText->width() < wide)
        ui->mainText->setMinimumWidth(wide);
    document->setTextWidth(std::max(ui->mainText->viewport()->width(), wide - margins.left() - margins.right()));
    const int needed = qCeil(document->size().height()) + margins.top() + margins.bottom();
    if (ui->mainText->height() < needed)
        ui->mainText->setMinimumHeight(needed);
    fitWindow();
}

void FreqAlertMessage::fitWindow()
{
    // Grows to the texts shown (the countdown's included), never shrinks.
    tallomir::fixSizeForTexts(this, size());
    if (layout())
        layout()->activate();
}

void FreqAlertMessage::centerOnScreen()
{
    // Centred on the screen of the window it belongs to (the toolbar), inside
    // that screen's available area.
    const QList<QRect> areas = tallomir::availableScreenAreas();
    if (areas.isEmpty())
        return;
    const QRect owner = parentWidget() ? parentWidget()->frameGeometry() : areas.first();
    move(tallomir::centredOnNeighbourScreen(size(), owner, areas));
}

void FreqAlertMessage::closeEvent(QCloseEvent *event)
{
    TMQ7_DEBUG() << "close event!";
    event->ignore();
    timer->stop();
    emit messageReceived();
}

void FreqAlertMessage::showEvent(QShowEvent *event)
{
    updateFrequencyText();
    centerOnScreen();
    QWidget::showEvent(event);
    if (!event->spontaneous() && !nativeStyleApplied) {
        // Shown without taking the activation from the application that has it.
        tallomir::makeWindowNoFocus(this);
        nativeStyleApplied = true;
    }
}

void FreqAlertMessage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        takeTextTemplate();
        showSecondsLeft();
        updateFrequencyText();
    }
    QWidget::changeEvent(event);
}

QString FreqAlertMessage::countdownText() const
{
    return ui->time->text();
}

bool FreqAlertMessage::isCountdownShown() const
{
    return !ui->time->isHidden();
}

bool FreqAlertMessage::isCountdownRunning() const
{
    return timer->isActive();
}

QString FreqAlertMessage::mainTextHtml() const
{
    return ui->mainText->toHtml();
}
