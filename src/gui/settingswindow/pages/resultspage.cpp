/*
 * Moves the results chart choices between the settings object and the form. The bar chart and the
 * histogram exclude each other, and each one enables its own detail widgets through the toggled
 * connections. Lists store a number rather than a position, so loading and saving apply opposite
 * offsets. Without a settings object the form keeps its present state and nothing is saved. A
 * language change loads the stored values again, dropping unsaved choices.
 */
#include "gui/settingswindow/pages/resultspage.h"

#include "core/tmq7logging.h"
#include "settings/tallomirsettings.h"
#include "ui_resultspage.h"

#include <QEvent>

ResultsPage::ResultsPage(TallomirSettings *settings, QWidget *parent)
    : QWidget(parent), ui(new Ui_ResultsPage), settings(settings)
{
    ui->setupUi(this);
    QFont small = ui->showRegisteredRemoteOnlyCheckBox->font();
    small.setPointSize(small.pointSize() - 1);
    ui->affectResultsLabel->setFont(small);
    ui->affectResultsLabel->setText(tr("(affects results chart only)"));
    // These ids are the values saveSettings stores for the sort order.
    ui->numSortGroup->setId(ui->numSortByPopular, 0);
    ui->numSortGroup->setId(ui->numSortInNumeric, 1);
    connect(ui->histo, &QAbstractButton::toggled, ui->histoDetail, &QWidget::setEnabled);
    connect(ui->histo, &QAbstractButton::toggled, ui->nBinsLabel, &QWidget::setEnabled);
    connect(ui->barChart, &QAbstractButton::toggled, ui->barDetail, &QWidget::setEnabled);
    connect(ui->barChart, &QAbstractButton::toggled, ui->nSignificantFigLabel, &QWidget::setEnabled);
    connect(ui->histo, &QAbstractButton::toggled, ui->meanStd, &QWidget::setEnabled);
}

ResultsPage::~ResultsPage()
{
    delete ui;
}

void ResultsPage::retrieveSettings()
{
    if (!settings) {
        TMQ7_DEBUG() << "Warning: Settings not set! set default values";
        return;
    }
    // The cast gives both branches of the conditional a common pointer type.
    QAbstractButton *scheme = settings->getResultsMC() ? static_cast<QAbstractButton *>(ui->color) : ui->monochrome;
    scheme->setChecked(true);
    scheme->setFocus(Qt::OtherFocusReason);

    if (settings->getResultsNumSort() == 1)
        ui->numSortInNumeric->setChecked(true);
    else
        ui->numSortByPopular->setChecked(true);

    // List positions start at 0 but the stored numbers at 1, or at 3 for the bins: 2 significant
    // figures select index 1, and 5 bins select index 2. saveSettings adds the same offsets back.
    ui->barDetail->setCurrentIndex(int(settings->getNumSig()) - 1);
    ui->histoDetail->setCurrentIndex(int(settings->getNumBins()) - 3);
    ui->meanStd->setChecked(settings->getShowStandardDeviation());
    ui->alphaPrecision->setCurrentIndex(int(settings->getAlphaSig()) - 1);

    const bool bar = settings->getResultsNum();
    TMQ7_DEBUG() << (bar ? "Retrieve chart" : "Retrieve histo");
    (bar ? ui->barChart : ui->histo)->setChecked(true);
    // Set directly because toggled is not emitted when the chosen button was already checked,
    // which would leave the detail widgets in their earlier state.
    ui->nSignificantFigLabel->setEnabled(bar);
    ui->barDetail->setEnabled(bar);
    ui->nBinsLabel->setEnabled(!bar);
    ui->histoDetail->setEnabled(!bar);
    ui->meanStd->setEnabled(!bar);
    (bar ? ui->barChart : ui->histo)->setFocus(Qt::OtherFocusReason);

    ui->showRegisteredRemoteOnlyCheckBox->setChecked(settings->getShowRegisteredRemoteOnly());
}

void ResultsPage::saveSettings()
{
    if (!settings)
        return;
    settings->setResultsMC(ui->color->isChecked());
    const int sort = ui->numSortGroup->checkedId();
    // checkedId is -1 when no button is checked; that case is stored as 0, sorting by popularity.
    settings->setResultsNumSort(sort == 0 || sort == 1 ? unsigned(sort) : 0u);
    settings->setNumSig(unsigned(ui->barDetail->currentIndex() + 1));
    settings->setNumBins(unsigned(ui->histoDetail->currentIndex() + 3));
    // The details of both chart types are saved, including those disabled at the moment, so
    // switching type later finds them again.
    settings->setShowStandardDeviation(ui->meanStd->isChecked());
    settings->setAlphaSig(unsigned(ui->alphaPrecision->currentIndex() + 1));
    settings->setResultsNum(ui->barChart->isChecked());
    settings->setShowRegisteredRemoteOnly(ui->showRegisteredRemoteOnlyCheckBox->isChecked());
}

void ResultsPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retrieveSettings();
    }
    QWidget::changeEvent(event);
}
