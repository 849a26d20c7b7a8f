/*
 * Lets the user edit how one stored session is scored. The constructor builds the form, connects
 * the fields and then fills them from the session through retrieveSettings. Edits lead to
 * updateDone, which enables the Done button only while the input can be stored; the two
 * per-question fields pass through updateTotal first. Done runs saveSettings, which hands all
 * values to the session in one call and keeps the result in m_saved. Numbers are shown, checked
 * and read back in the default locale.
 */
#include "gui/gradebook/sessionviewscoring.h"

#include "gui/gradebook/sessioneditwarning.h"
#include "gui/gradebook/sessionviewscoringform.h"
#include "gui/widgets/fixedsize.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/clssession.h"

#include <QDoubleValidator>
#include <QEvent>
#include <QLocale>
#include <QPushButton>

namespace {

// The session file keeps the rule in English; the list shows it translated.
const char *const kRules[] = {QT_TRANSLATE_NOOP("SessionViewScoring", "100% of questions"),
                              QT_TRANSLATE_NOOP("SessionViewScoring", "all but one question"),
                              QT_TRANSLATE_NOOP("SessionViewScoring", "at least 75% of the questions"),
                              QT_TRANSLATE_NOOP("SessionViewScoring", "at least 50% of the questions"),
                              QT_TRANSLATE_NOOP("SessionViewScoring", "at least one question")};
// A rule's position in kRules is also its position in the combo box, so loading, saving and
// retranslating share one index.
constexpr int kRuleCount = int(sizeof kRules / sizeof kRules[0]);

// Follows the default locale: 2.5 becomes "2.50" in English and "2,50" in German.
QString twoDecimals(double value)
{
    return QLocale().toString(value, 'f', 2);
}

} // namespace

// sessionIndex must name an existing session, because at() needs an index in range. The session is
// borrowed from lectures and not deleted here.
SessionViewScoring::SessionViewScoring(const QString &courseTitle, TallomirSettings *settings, clsLectures *lectures,
                                       int sessionIndex, bool callerFlag, QWidget *parent)
    : QDialog(parent),
      ui(new Ui_SessionViewScoring),
      m_lectures(lectures),
      m_sessionIndex(sessionIndex),
      m_session(lectures->getSessions().at(sessionIndex)),
      m_validator(new QDoubleValidator(0.0, 1000.0, 2, this)),
      m_callerFlag(callerFlag),
      m_courseTitle(courseTitle),
      m_settings(settings)
{
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    ui->setupUi(this);
    for (const char *rule : kRules)
        ui->cmbPartRequirement->addItem(tr(rule));
    m_doneButton = ui->buttonBox->button(QDialogButtonBox::Ok);
    m_doneButton->setText(tr("Done"));
    m_validator->setNotation(QDoubleValidator::StandardNotation);
    m_validator->setLocale(QLocale());
    for (QLineEdit *field : {ui->partPoints, ui->pointsForResponding, ui->correctAnswerPoints, ui->maxPoints})
        field->setValidator(m_validator);
    if (!ui->limitTotal->isChecked())
        ui->maxPoints->setEnabled(false);
    QFont note = ui->part_points_note->font();
    note.setPointSize(7);
    ui->part_points_note->setFont(note);
    tallomir::fixSizeForTexts(this, size());

    connect(ui->limitTotal, &QCheckBox::toggled, this, &SessionViewScoring::showMax);
    // The form has already connected accepted to accept(), so the dialog is hidden by the time
    // saveSettings runs. exec() returns after both slots, so saved() is up to date for the caller.
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &SessionViewScoring::saveSettings);
    connect(ui->pointsForResponding, &QLineEdit::textChanged, this, &SessionViewScoring::pointsForRespondingChanged);
    connect(ui->correctAnswerPoints, &QLineEdit::textChanged, this, &SessionViewScoring::correctAnswerPointsChanged);
    for (QLineEdit *field : {ui->partPoints, ui->maxPoints})
        connect(field, &QLineEdit::textChanged, this, &SessionViewScoring::updateDone);
    connect(ui->cmbPartRequirement, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SessionViewScoring::updateDone);
    // Comes after the connections and after m_doneButton is set, so filling the fields updates the
    // total and the button just as typing does.
    retrieveSettings();
}

SessionViewScoring::~SessionViewScoring()
{
    delete ui;
}

void SessionViewScoring::retrieveSettings()
{
    const QString rule = m_session->participationRuleText();
    ui->partPoints->setText(twoDecimals(m_session->getParticipationPoints()));
    // A rule in another letter case is the same rule; an unknown one selects
    // nothing, so no save changes it unasked.
    int match = -1;
    for (int i = 0; i < kRuleCount; ++i) {
        if (rule.compare(QLatin1String(kRules[i]), Qt::CaseInsensitive) == 0) {
            match = i;
            break;
        }
    }
    ui->cmbPartRequirement->setCurrentIndex(match);
    // A negative stored value counts as 0, both in the field and in the total.
    const double responding = m_session->anyChoicePoints() < 0 ? 0.0 : m_session->anyChoicePoints();
    ui->pointsForResponding->setText(twoDecimals(responding));
    ui->correctAnswerPoints->setText(twoDecimals(m_session->getCorrectAnswerPoints()));
    const double limit = m_session->getPerformancePoints();
    ui->limitTotal->setChecked(limit > 0);
    // Called directly as well, since toggled is not emitted when the box already has this state.
    showMax(limit > 0);
    ui->totalPoints->setText(twoDecimals(responding + m_session->getCorrectAnswerPoints()));
    // Without a limit, 1.00 merely fills the disabled field; saveSettings passes 0 while the box
    // is unticked.
    ui->maxPoints->setText(limit > 0 ? twoDecimals(limit) : twoDecimals(1.0));
    updateDone();
}

void SessionViewScoring::showMax(bool flag)
{
    // If this changes the box, toggled calls the slot again; that second call finds the state
    // already set, and the chain ends there.
    ui->limitTotal->setChecked(flag);
    ui->maxPoints->setEnabled(flag);
    ui->maxPoints->setStyleSheet(flag ? QStringLiteral("color: black") : QStringLiteral("color: grey"));
    updateDone();
}

void SessionViewScoring::pointsForRespondingChanged(const QString &)
{
    updateTotal();
}

void SessionViewScoring::correctAnswerPointsChanged(const QString &)
{
    updateTotal();
}

void SessionViewScoring::updateTotal()
{
    // Text that is not a number reads as 0, so "0.50" beside an empty field gives a total of 0.50.
    const QLocale locale;
    ui->totalPoints->setText(twoDecimals(locale.toDouble(ui->pointsForResponding->text()) +
                                         locale.toDouble(ui->correctAnswerPoints->text())));
    updateDone();
}

void SessionViewScoring::updateDone()
{
    if (!m_doneButton)
        return;
    // Acceptable means a number from 0 to 1000 with at most two decimals. An empty field is merely
    // Intermediate and so disables the button.
    const auto acceptable = [this](QLineEdit *field) {
        QString text = field->text();
        int pos = 0;
        return m_validator->validate(text, pos) == QValidator::Acceptable;
    };
    bool ok = acceptable(ui->partPoints) && acceptable(ui->pointsForResponding) &&
              acceptable(ui->correctAnswerPoints) && ui->cmbPartRequirement->currentIndex() >= 0;
    // The cap is judged only while it is in use, so leftover text in the disabled field cannot
    // block saving.
    if (ui->limitTotal->isChecked())
        ok = ok && acceptable(ui->maxPoints);
    m_doneButton->setEnabled(ok);
}

void SessionViewScoring::saveSettings()
{
    const QLocale locale;
    const double participation = locale.toDouble(ui->partPoints->text());
    const int ruleIndex = ui->cmbPartRequirement->currentIndex();
    // The English text is stored, not the translation on screen, so retrieveSettings finds the
    // rule again in whatever language is active.
    QString rule = ruleIndex >= 0 && ruleIndex < kRuleCount ? QString::fromLatin1(kRules[ruleIndex]) : QString();
    const double responding = locale.toDouble(ui->pointsForResponding->text());
    const double correct = locale.toDouble(ui->correctAnswerPoints->text());
    // 0 stands for no cap: retrieveSettings ticks the box only for a limit above 0.
    const double maximum = ui->limitTotal->isChecked() ? locale.toDouble(ui->maxPoints->text()) : 0.0;
    m_saved = m_session->setScoring(correct, responding, rule, participation, maximum);
    if (!m_saved)
        tallomir::gradebook::warnSessionNotSaved(parentWidget(), m_session);
}

void SessionViewScoring::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // This empties partPoints and totalPoints, so retrieveSettings has to fill them again
        // below. It reloads the stored values, and edits not yet saved are replaced.
        ui->retranslateUi(this);
        for (int i = 0; i < kRuleCount && i < ui->cmbPartRequirement->count(); ++i)
            ui->cmbPartRequirement->setItemText(i, tr(kRules[i]));
        // The new locale first, so the refilled fields are judged in it.
        m_validator->setLocale(QLocale());
        retrieveSettings();
    }
    QDialog::changeEvent(event);
}
