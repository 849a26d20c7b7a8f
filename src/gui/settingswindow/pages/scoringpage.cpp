/*
 * Edits the scoring values as localized text and converts them to and from the floats in the
 * settings. retrieveSettings formats the stored numbers into the fields, and saveSettings parses
 * them back. Formatting, parsing and the two validators must all use the same default locale, or a
 * number the page shows could be refused when typed again. The session maximum is tied to its
 * check box through showMax.
 */
#include "gui/settingswindow/pages/scoringpage.h"

#include "settings/tallomirsettings.h"
#include "ui_scoringpage.h"

#include <QDoubleValidator>
#include <QEvent>
#include <QLocale>

namespace {
QString pointsText(float value)
{
    // Two fixed decimals: 1.5 shows as 1.50 in an English locale and as 1,50 in a German one.
    return QLocale().toString(double(value), 'f', 2);
}

// The field's number in the default locale; 0 when it does not convert.
double typed(const QLineEdit *field, bool *ok = nullptr)
{
    bool converted = false;
    const double value = QLocale().toDouble(field->text(), &converted);
    if (ok)
        *ok = converted;
    return converted ? value : 0.0;
}
} // namespace

ScoringPage::ScoringPage(TallomirSettings *settings, QWidget *parent)
    : QWidget(parent),
      ui(new Ui_ScoringPage),
      settings(settings),
      pointsVal(new QDoubleValidator(0.0, 1000.0, 2, this)),
      maxVal(new QDoubleValidator(1.0, 1000.0, 2, this))
{
    ui->setupUi(this);
    QFont small = font();
    small.setPointSize(small.pointSize() - 1);
    ui->labelParticipation->setFont(small);
    ui->labelPerformance->setFont(small);
    // Standard notation keeps exponents out, so 1e2 is not accepted for 100.
    pointsVal->setNotation(QDoubleValidator::StandardNotation);
    maxVal->setNotation(QDoubleValidator::StandardNotation);
    applyDefaultLocale();
    ui->ParticipationPoints->setValidator(pointsVal);
    ui->PerformanceParticipation->setValidator(pointsVal);
    ui->PerformanceScore->setValidator(pointsVal);
    ui->MaxPoints->setValidator(maxVal);
    // The connection below reacts to changes of the box alone, so its starting state has to be
    // applied by hand.
    if (!ui->SessionPoints->isChecked())
        ui->MaxPoints->setEnabled(false);
    connect(ui->SessionPoints, &QAbstractButton::toggled, this, &ScoringPage::showMax);
}

ScoringPage::~ScoringPage()
{
    delete ui;
}

void ScoringPage::applyDefaultLocale()
{
    pointsVal->setLocale(QLocale());
    maxVal->setLocale(QLocale());
}

// Serves both as the box's toggled slot and as a direct call from retrieveSettings. Setting the
// box to the state it already has emits no signal, so the two do not call each other endlessly.
void ScoringPage::showMax(bool flag)
{
    ui->SessionPoints->setChecked(flag);
    ui->MaxPoints->setEnabled(flag);
    ui->MaxPoints->setStyleSheet(flag ? QStringLiteral("color: black") : QStringLiteral("color: grey"));
}

void ScoringPage::retrieveSettings()
{
    if (!settings)
        return;
    // What is shown in the default locale must also be accepted in it, even
    // when the locale changed without a language-change event.
    applyDefaultLocale();
    ui->ParticipationPoints->setText(pointsText(settings->getParticipationPoints()));
    ui->MinAnswer->setCurrentIndex(int(settings->getParticipationRequirementIndex()));
    ui->PerformanceParticipation->setText(pointsText(settings->getPerformanceAnyChoice()));
    ui->PerformanceScore->setText(pointsText(settings->getPerformanceCorrectChoice()));
    showMax(settings->getSessionPoints());
    ui->MaxPoints->setText(pointsText(settings->getPerformanceMaxPoints()));
}

void ScoringPage::saveSettings()
{
    if (!settings)
        return;
    settings->setParticipationPoints(float(typed(ui->ParticipationPoints)));
    // A combo box without a selection has index -1, which would become a huge unsigned number; it
    // is stored as 0.
    settings->setParticipationRequirementIndex(unsigned(qMax(0, ui->MinAnswer->currentIndex())));
    settings->setPerformanceAnyChoice(float(typed(ui->PerformanceParticipation)));
    settings->setPerformanceCorrectChoice(float(typed(ui->PerformanceScore)));
    settings->setSessionPoints(ui->SessionPoints->isChecked());
    // A maximum below the lowest limit (an empty field included) would cap
    // every session at nothing: the previous maximum stays.
    bool ok = false;
    // With the lower limit of 1, a typed 0.5 converts but is still not stored.
    const double maximum = typed(ui->MaxPoints, &ok);
    if (ok && maximum >= maxVal->bottom())
        settings->setPerformanceMaxPoints(float(maximum));
}

void ScoringPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retrieveSettings();
        // retrieveSettings returns before touching the validators when there are no settings; this
        // call gives them the new locale in that case too.
        applyDefaultLocale();
    }
    QWidget::changeEvent(event);
}
