/*
 * Moves the toolbar size and the poll timer between the settings object and the form. A stored
 * timer of 0 stands for counting up; any other value is the count-down length in seconds, shown as
 * minutes and seconds. saveSettings also restyles the toolbar at once if there is one. A language
 * change resets the lists and then loads the stored values again.
 */
#include "gui/settingswindow/pages/pollingpage.h"

#include "gui/settingswindow/settingswidgetpeers.h"
#include "settings/tallomirsettings.h"
#include "ui_pollingpage.h"

#include <QEvent>
#include <QRegExpValidator>

// The three alternatives together keep out a zero time: 0:30 matches the second and 12:00 the
// third, while 0:00 matches none.
const char *const PollingPage::kTimePattern = "(?:^\\d\\d?:[0-5]?[1-9]$|^\\d\\d?:[1-5]\\d$|^[1-9]\\d?:[0-5]?\\d$)";

PollingPage::PollingPage(TallomirSettings *settings, IToolbarSizeStyle *toolbar, QWidget *parent)
    : QWidget(parent),
      validator(new QRegExpValidator(QRegExp(QString::fromLatin1(kTimePattern), Qt::CaseSensitive), this)),
      settings(settings),
      toolbar(toolbar),
      ui(new Ui_PollingPage)
{
    ui->setupUi(this);
    ui->timerComboBox->setValidator(validator);
    const QFont labelFont = ui->toolbarSizeLabel->font();
    ui->pollingNotEndLabel->setFont(labelFont);
    ui->minSecLabel->setFont(labelFont);
    ui->pollingEndLabel->setFont(labelFont);
    connect(ui->countDown, &QAbstractButton::toggled, ui->timerComboBox, &QWidget::setEnabled);
    connect(ui->reset, &QAbstractButton::clicked, this, &PollingPage::resetClicked);
}

PollingPage::~PollingPage()
{
    delete ui;
}

static QString twoDigits(unsigned int n)
{
    return (n < 10 ? QStringLiteral("0") : QString()) + QString::number(n);
}

QString PollingPage::textFromSeconds(unsigned int seconds)
{
    // Minutes are not split into hours: 90 gives "01:30" and 3725 gives "62:05".
    return twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60);
}

// "1:30" gives 90, and "2" without a colon counts as minutes and gives 120. Parts that are not
// numbers count as 0. The result is at least 1 for a zero time, because a stored 0 would switch
// the page to counting up.
unsigned int PollingPage::secondsFromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    const unsigned int minutes = parts.value(0).toUInt();
    const unsigned int seconds = parts.size() > 1 ? parts.at(1).toUInt() : 0;
    if (minutes == 0 && seconds == 0)
        return 1;
    return minutes * 60 + seconds;
}

void PollingPage::retrieveSettings()
{
    if (!settings)
        return;
    const unsigned int t = settings->getTimer();
    if (t != 0) {
        ui->countDown->setChecked(true);
        ui->countDown->setFocus(Qt::OtherFocusReason);
        ui->timerComboBox->setEditText(textFromSeconds(t));
    } else {
        ui->countUp->setChecked(true);
        ui->countUp->setFocus(Qt::OtherFocusReason);
    }
    // The toggled connection does not fire if countDown was already unchecked, so the box is
    // disabled here as well.
    if (ui->countUp->isChecked())
        ui->timerComboBox->setEnabled(false);
    ui->toolbar->setCurrentIndex(settings->getCommandBarSize() ? 1 : 0);
}

void PollingPage::saveSettings()
{
    if (!settings)
        return;
    if (ui->countUp->isChecked())
        settings->setTimer(0);
    else if (ui->countDown->isChecked())
        settings->setTimer(secondsFromText(ui->timerComboBox->currentText()));

    if (ui->toolbar->currentIndex() != 0) {
        if (toolbar)
            toolbar->switchNormalStyle();
        settings->setCommandBarSize(true);
    } else {
        if (toolbar)
            toolbar->switchSmallStyle();
        settings->setCommandBarSize(false);
    }
}

void PollingPage::resetClicked()
{
    if (settings)
        settings->resetLocation();
}

void PollingPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Retranslated lists start again at their first item.
        ui->toolbar->setCurrentIndex(0);
        ui->timerComboBox->setCurrentIndex(0);
        // With a stored timer of 0, retrieveSettings leaves this text alone, so the first item
        // stays visible.
        ui->timerComboBox->setEditText(ui->timerComboBox->itemText(0));
        retrieveSettings();
    }
    QWidget::changeEvent(event);
}
