/*
 * Lets the user choose a time limit and a source of questions, checks the choice and turns it into
 * the public results. Clicking a radio button enables the fields of that option and disables the
 * others of its group. Start Polling runs validateSettings(), which returns the first failed check
 * as a negative code for messageFor() and leaves secondsToStop and answerKeyPath behind for
 * startPollingClicked(), so it has to run before the results are filled in. The time of day comes
 * from one replaceable clock shared by all instances.
 */
#include "gui/spp/sppsettings.h"

#include "gui/spp/minutevalidator.h"
#include "gui/spp/sppfilechooser.h"
#include "gui/widgets/fixedsize.h"
#include "sessionfiles/dbconnection.h"
#include "settings/tallomirsettings.h"
#include "ui_sppsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// Only marked for translation here; messageFor() translates at the time of the call, in the
// language then in effect. The context has to stay the class name, or tr() no longer finds the
// texts.
const char *const kNoHoursMinutes =
    QT_TRANSLATE_NOOP("SppSettings", "Please enter a value in Hours and/or Minutes field(s).");
const char *const kZeroHoursMinutes = QT_TRANSLATE_NOOP(
    "SppSettings", "Please enter a numeric value greater than zero in Hours and/or Minutes field(s).");
const char *const kStopTimePassed =
    QT_TRANSLATE_NOOP("SppSettings", "You must choose a stop time that is later than the current time.");
const char *const kNoQuestions = QT_TRANSLATE_NOOP(
    "SppSettings", "Please enter a numeric value greater than zero in the Number of Questions field.");
const char *const kChooseKey = QT_TRANSLATE_NOOP("SppSettings", "Please choose an answer key.");
const char *const kNotCompleted = QT_TRANSLATE_NOOP("SppSettings", "Settings are not completed.");

SppSettings::Clock &timeOfDay()
{
    static SppSettings::Clock c = [] { return QTime::currentTime(); };
    return c;
}

// Empty text converts to 0, so empty hours with 30 minutes count as 0 h 30 min.
int fieldValue(const QString &text)
{
    return text.toInt(nullptr, 10);
}

} // namespace

// Returns the clock it replaces so that the caller can put it back; an empty clock restores the
// system time.
SppSettings::Clock SppSettings::setClock(Clock c)
{
    Clock previous = timeOfDay();
    timeOfDay() = c ? std::move(c) : Clock([] { return QTime::currentTime(); });
    return previous;
}

SppSettings::SppSettings(TallomirSettings *settings, QWidget *parent)
    : QDialog(parent), ui(new Ui::SppSettings), settings(settings)
{
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint) &
                   ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
    ui->setupUi(this);

    const QString bold = QStringLiteral("QGroupBox { font-weight: bold; } ");
    ui->pollingSettingsBox->setStyleSheet(bold);
    ui->answerKeyBox->setStyleSheet(bold);

    // The slots listen to clicked, which setChecked() does not emit, so the enabled fields are
    // matched to the two preselected options by hand.
    ui->noTimeLimitRadio->setChecked(true);
    ui->hoursLineEdit->setEnabled(false);
    ui->minutesLineEdit->setEnabled(false);
    ui->timeEdit->setEnabled(false);
    ui->answerKeyRadio->setChecked(true);
    ui->qNumLineEdit->setEnabled(false);
    ui->answerKeyFilenameLineEdit->setEnabled(true);
    ui->browseButton->setEnabled(true);

    // The patterns limit typing to 0-9 hours and 0-99 questions. Zero and an empty field still get
    // through, which is why validateSettings() tests for both.
    ui->hoursLineEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,1}")), this));
    ui->minutesLineEdit->setValidator(new MinuteValidator(this));
    ui->qNumLineEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,2}")), this));
    // Taken once, when the dialog is built. The clock moves on while it is open, so
    // validateSettings() compares the stop time again.
    ui->timeEdit->setMinimumTime(timeOfDay()().addSecs(60));

    QPushButton *start = ui->buttonBox->button(QDialogButtonBox::Ok);
    start->setText(tr("Start Polling"));

    connect(ui->openPollingForRadio, &QRadioButton::clicked, this, &SppSettings::openPollingForRadioClicked);
    connect(ui->stopPollingAtRadio, &QRadioButton::clicked, this, &SppSettings::stopPollingAtRadioClicked);
    connect(ui->noTimeLimitRadio, &QRadioButton::clicked, this, &SppSettings::noTimeLimitRadioClicked);
    connect(ui->noAnswerKeyRadio, &QRadioButton::clicked, this, &SppSettings::noAnswerKeyRadioClicked);
    connect(ui->answerKeyRadio, &QRadioButton::clicked, this, &SppSettings::answerKeyRadioClicked);
    connect(ui->browseButton, &QPushButton::clicked, this, &SppSettings::browseButtonClicked);
    connect(start, &QPushButton::clicked, this, &SppSettings::startPollingClicked);
    // The designed size less its spare height.
    tallomir::fixSizeForTexts(this, QSize(width(), height() - 40));
}

SppSettings::~SppSettings()
{
    delete ui;
}

// Codes -5 (no name) and -6 (not a usable file) share one text; a code not listed gets the general
// one.
QString SppSettings::messageFor(int code)
{
    switch (code) {
    case -1:
        return tr(kNoHoursMinutes);
    case -2:
        return tr(kZeroHoursMinutes);
    case -3:
        return tr(kStopTimePassed);
    case -4:
        return tr(kNoQuestions);
    case -5:
    case -6:
        return tr(kChooseKey);
    default:
        return tr(kNotCompleted);
    }
}

void SppSettings::openPollingForRadioClicked(bool checked)
{
    if (!checked)
        return;
    ui->hoursLineEdit->setEnabled(true);
    ui->minutesLineEdit->setEnabled(true);
    ui->timeEdit->setEnabled(false);
}

void SppSettings::stopPollingAtRadioClicked(bool checked)
{
    if (!checked)
        return;
    ui->timeEdit->setEnabled(true);
    ui->hoursLineEdit->setEnabled(false);
    ui->minutesLineEdit->setEnabled(false);
}

void SppSettings::noTimeLimitRadioClicked(bool checked)
{
    if (!checked)
        return;
    ui->hoursLineEdit->setEnabled(false);
    ui->minutesLineEdit->setEnabled(false);
    ui->timeEdit->setEnabled(false);
}

void SppSettings::noAnswerKeyRadioClicked(bool checked)
{
    if (!checked)
        return;
    ui->qNumLineEdit->setEnabled(true);
    ui->answerKeyFilenameLineEdit->setEnabled(false);
    ui->browseButton->setEnabled(false);
}

void SppSettings::answerKeyRadioClicked(bool checked)
{
    if (!checked)
        return;
    ui->answerKeyFilenameLineEdit->setEnabled(true);
    ui->browseButton->setEnabled(true);
    ui->qNumLineEdit->setEnabled(false);
}

// The chosen name goes into the field unchecked; validateSettings() judges it later, just like a
// typed one.
void SppSettings::browseButtonClicked()
{
    const QString chosen = tallomir::spp::chooseFile(tallomir::spp::FileDialogKind::Open, this, tr("Select Answer Key"),
                                                     settings->getCurrentCoursePath(), tr("Sqllite files (*.sqlite)"));
    ui->answerKeyFilenameLineEdit->setText(chosen);
}

// The time limit is checked before the questions, so with both wrong the user hears about the time
// first. Only the checks of the selected options apply.
int SppSettings::validateSettings()
{
    const QString hours = ui->hoursLineEdit->text();
    const QString minutes = ui->minutesLineEdit->text();
    const bool bothEmpty = hours.isEmpty() && minutes.isEmpty();
    // One zero and one empty field count as zero (-2); two empty fields are reported as missing
    // (-1).
    const bool bothZero = !bothEmpty && fieldValue(hours) == 0 && fieldValue(minutes) == 0;

    const QTime now = timeOfDay()();
    const QTime stop = ui->timeEdit->time();
    // Both times belong to the same day: 14:00 to 14:45 gives 2700, while 23:30 to 00:15 gives
    // -83700 and ends in -3. Stored whatever option is selected, but read only for a fixed stop
    // time.
    secondsToStop = now.secsTo(stop);

    const int questions = fieldValue(ui->qNumLineEdit->text().trimmed());

    if (ui->openPollingForRadio->isChecked() && bothEmpty)
        return -1;
    if (ui->openPollingForRadio->isChecked() && bothZero)
        return -2;
    if (ui->stopPollingAtRadio->isChecked() && now.msecsTo(stop) <= 0)
        return -3;
    if (ui->noAnswerKeyRadio->isChecked() && questions < 1)
        return -4;
    if (ui->answerKeyRadio->isChecked()) {
        const QString name = ui->answerKeyFilenameLineEdit->text().trimmed();
        if (name.isEmpty())
            return -5;
        // A bare name is looked up in the current course folder; an absolute path is used as it
        // stands.
        const QFileInfo file(QDir(settings->getCurrentCoursePath()), name);
        if (!name.endsWith(QLatin1String(".sqlite")) || !file.isFile())
            return -6;
        // Set only once the file has passed, so a failed check keeps the earlier path.
        answerKeyPath = file.absoluteFilePath();
    }
    return 0;
}

// After a failed check the dialog stays open and the public results keep their values.
void SppSettings::startPollingClicked()
{
    const int code = validateSettings();
    if (code != 0) {
        QMessageBox box(QMessageBox::Warning, tr("Self-Paced Polling"), messageFor(code), QMessageBox::Ok, this);
        box.setWindowFlags(Qt::Sheet);
        box.exec();
        return;
    }

    // A duration of 0 stands for no limit. Hours and minutes become seconds: 1 h 30 min gives (1 *
    // 60 + 30) * 60 = 5400.
    if (ui->noTimeLimitRadio->isChecked())
        durationSeconds = 0;
    else if (ui->openPollingForRadio->isChecked())
        durationSeconds = (fieldValue(ui->hoursLineEdit->text()) * 60 + fieldValue(ui->minutesLineEdit->text())) * 60;
    else if (ui->stopPollingAtRadio->isChecked())
        durationSeconds = secondsToStop;
    else
        durationSeconds = 0;

    // Without a key the count is the typed one, and the path of an earlier check is cleared so the
    // caller does not see a key.
    if (ui->noAnswerKeyRadio->isChecked()) {
        numberOfQuestions = fieldValue(ui->qNumLineEdit->text().trimmed());
        answerKeyPath.clear();
    } else {
        // Opening the key drops its rows without an answer before counting.
        auto *key = new dbConnection(answerKeyPath, true, this);
        // The row count has to be read before the deletes; the model goes first, then the
        // connection that supplied it.
        SqlTableModel *model = key->getModel();
        numberOfQuestions = model->rowCount();
        delete model;
        delete key;
    }
    // Set before accept(), which ends exec(): this flag tells the caller a start from a dismissed
    // dialog.
    startRequested = true;
    accept();
}
