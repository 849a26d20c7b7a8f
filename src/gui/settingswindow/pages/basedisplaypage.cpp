/*
 * Moves the base display choices between the settings object and the form's widgets. The button
 * ids equal the stored numbers, so saving mostly copies checkedId and currentIndex across.
 * retrieveSettings fills the widgets and falls back to setDefaultValues when there is no settings
 * object, in which case saveSettings does nothing. A language change runs retrieveSettings again,
 * so choices not yet saved are replaced by the stored ones.
 */
#include "gui/settingswindow/pages/basedisplaypage.h"

#include "core/tmq7logging.h"
#include "settings/tallomirsettings.h"
#include "ui_basedisplaypage.h"

#include <QEvent>

BaseDisplayPage::BaseDisplayPage(TallomirSettings *settings, QWidget *parent)
    : QWidget(parent), ui(new Ui_BaseDisplayPage), settings(settings)
{
    ui->setupUi(this);
    // These ids are the numbers that saveSettings stores with setBaseMc and that the switch in
    // retrieveSettings expects, so the three places must change together.
    ui->Mc->setId(ui->mc_num, 0);
    ui->Mc->setId(ui->mc_perc, 1);
    ui->Mc->setId(ui->mc_both, 2);
    connect(ui->mc_both, &QAbstractButton::toggled, this, &BaseDisplayPage::showMcDetail);
    ui->numBtnGrp->setId(ui->num_num, 0);
    ui->numBtnGrp->setId(ui->num_perc, 1);
    ui->alphaBtnGrp->setId(ui->alpha_num, 0);
    ui->alphaBtnGrp->setId(ui->alpha_perc, 1);
}

BaseDisplayPage::~BaseDisplayPage()
{
    delete ui;
}

void BaseDisplayPage::showMcDetail(bool flag)
{
    ui->mc_detail->setStyleSheet(flag ? QStringLiteral("color: black") : QStringLiteral("color: grey"));
    ui->mc_detail->setEnabled(flag);
}

void BaseDisplayPage::setDefaultValues()
{
    ui->mc_perc->setChecked(true);
    ui->mc_detail->setCurrentIndex(0);
    // toggled is emitted only when mc_both really changes state, so the list is greyed by hand in
    // case the button was already unchecked.
    showMcDetail(false);
    ui->num_num->setChecked(true);
    ui->num_sec->setCurrentIndex(1);
    ui->num_top->setCurrentIndex(1);
    ui->alpha_num->setChecked(true);
    ui->alpha_sec->setCurrentIndex(1);
    ui->alpha_top->setCurrentIndex(1);
}

void BaseDisplayPage::retrieveSettings()
{
    if (!settings) {
        TMQ7_DEBUG() << "Warning: Settings not set! set default values";
        setDefaultValues();
        return;
    }
    switch (settings->getBaseMc()) {
    case 0:
        ui->mc_num->setChecked(true);
        ui->mc_num->setFocus(Qt::OtherFocusReason);
        showMcDetail(false);
        break;
    case 1:
        ui->mc_perc->setChecked(true);
        ui->mc_perc->setFocus(Qt::OtherFocusReason);
        showMcDetail(false);
        break;
    case 2: {
        ui->mc_both->setChecked(true);
        ui->mc_both->setFocus(Qt::OtherFocusReason);
        showMcDetail(true);
        const unsigned int period = settings->getBaseMultiple();
        TMQ7_DEBUG() << "Retrieve Settings detail BaseDisplay" << period;
        // A stored multiple of 5 selects index 1, 10 selects index 2, and 2 or any other value
        // selects index 0. saveSettings holds the reverse mapping.
        ui->mc_detail->setCurrentIndex(period == 5 ? 1 : period == 10 ? 2 : 0);
        break;
    }
    // An unknown mode leaves the buttons and the detail list as they were.
    default:
        break;
    }
    (settings->getBaseNum() ? ui->num_perc : ui->num_num)->setChecked(true);
    // The setting numbered 2 belongs to the _sec list and the one numbered 1 to the _top list;
    // saveSettings uses the same crossing.
    ui->num_sec->setCurrentIndex(int(settings->getBaseNum2Index()));
    ui->num_top->setCurrentIndex(int(settings->getBaseNum1Index()));
    (settings->getBaseAlpha() ? ui->alpha_perc : ui->alpha_num)->setChecked(true);
    ui->alpha_sec->setCurrentIndex(int(settings->getBaseAlpha2Index()));
    ui->alpha_top->setCurrentIndex(int(settings->getBaseAlpha1Index()));

    const bool mcOnly = settings->getMcOnly();
    // The hidden groups are still filled above, and saveSettings still writes their values.
    ui->NumGroupBox->setHidden(mcOnly);
    ui->AlphaGroupBox->setHidden(mcOnly);
}

void BaseDisplayPage::saveSettings()
{
    if (!settings)
        return;
    const int mode = ui->Mc->checkedId();
    const int detail = ui->mc_detail->currentIndex();
    if (mode == 2) {
        settings->setBaseMc(2);
        settings->setBaseMultiple(detail == 1 ? 5 : detail == 2 ? 10 : 2);
    } else {
        // Outside mode 2 the detail list is ignored: 5 is stored whatever it shows.
        settings->setBaseMc(unsigned(mode));
        settings->setBaseMultiple(5);
    }
    settings->setBaseNum(unsigned(ui->numBtnGrp->checkedId()));
    settings->setBaseNum2Index(unsigned(ui->num_sec->currentIndex()));
    settings->setBaseNum1Index(unsigned(ui->num_top->currentIndex()));
    settings->setBaseAlpha(unsigned(ui->alphaBtnGrp->checkedId()));
    settings->setBaseAlpha2Index(unsigned(ui->alpha_sec->currentIndex()));
    settings->setBaseAlpha1Index(unsigned(ui->alpha_top->currentIndex()));
}

void BaseDisplayPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Retranslated lists start again at their first item.
        for (QComboBox *list : {ui->mc_detail, ui->num_top, ui->num_sec, ui->alpha_top, ui->alpha_sec})
            list->setCurrentIndex(0);
        retrieveSettings();
    }
    QWidget::changeEvent(event);
}
