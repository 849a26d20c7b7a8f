/*
 * Edits the general settings, with three different moments at which a change takes effect. The
 * course name is renamed and stored as soon as its editing finishes, and the language is stored
 * and applied as soon as it is chosen. The remaining fields wait for saveSettings, which refuses
 * to write anything while the remote ID is invalid. Frequency clicks are reported to the window as
 * pending letters and may lead to a scan, whose result comes back through showScanStatus.
 */
#include "gui/settingswindow/pages/generalpage.h"

#include "core/tmq7logging.h"
#include "gui/dialogs/selectlanguage.h"
#include "gui/dialogs/tallomiridvalidator.h"
#include "gui/settingswindow/pages/beepregexpvalidator.h"
#include "gui/settingswindow/settingswidget.h"
#include "gui/settingswindow/settingswidgetpeers.h"
#include "settings/tallomirsettings.h"
#include "ui_generalpage.h"

#include <QButtonGroup>
#include <QEvent>
#include <QLocale>
#include <QMessageBox>

const QString GeneralPage::kCourseNameForbidden = QStringLiteral("%/!{.}@#=:+]^[()&\"'*$");

GeneralPage::GeneralPage(TallomirSettings *settings, ICourseRenamer *mainWindow, SelectLanguage *language,
                         SettingsWidget *window)
    : QWidget(window),
      ui(new Ui_GeneralPage),
      remoteValidator(nullptr),
      welcomeVal(nullptr),
      window(window),
      settings(settings),
      mainWindow(mainWindow),
      language(language),
      remoteIdInvalid(false),
      courseVal(nullptr)
{
    ui->setupUi(this);

    QFont small = font();
    small.setPointSize(small.pointSize() - 1);
    for (QWidget *w : {static_cast<QWidget *>(ui->label8chars), static_cast<QWidget *>(ui->warningCourse),
                       static_cast<QWidget *>(ui->welcomeLabel), static_cast<QWidget *>(ui->warningLabel),
                       static_cast<QWidget *>(ui->scanFreq)})
        w->setFont(small);

    // Each button's id is the character code of its letter, so an id turns into the stored letter
    // by a plain cast: 66 is 'B'.
    const char letters[] = "ABCD";
    QAbstractButton *first[] = {ui->f1A, ui->f1B, ui->f1C, ui->f1D};
    QAbstractButton *second[] = {ui->f2A, ui->f2B, ui->f2C, ui->f2D};
    for (int i = 0; i < 4; ++i) {
        ui->frequency1->setId(first[i], letters[i]);
        ui->frequency2->setId(second[i], letters[i]);
    }

    remoteValidator = new TallomirIdValidator(this, ui->InstructorRemoteIDInputText, ui->label8chars);
    // escape leaves "-" alone, so 0-9, a-z and A-Z stay ranges, and the last "-" is literal
    // because it ends the set. The {0,8} lets the message be empty.
    welcomeVal = new BeepRegExpValidator(
        QRegExp(QLatin1Char('[') + QRegExp::escape(QStringLiteral("0-9a-zA-Z +=?_-")) + QStringLiteral("]{0,8}"),
                Qt::CaseSensitive),
        ui->welcome, ui->welcomeLabel);
    ui->warningCourse->hide();
    ui->welcome->setValidator(welcomeVal);

    // The listed characters escaped one by one; "-" ends up literal as well.
    QString forbidden;
    // Unescaped, the "]" in the list would close the bracket set early and change the meaning of
    // the whole pattern.
    for (const QChar c : kCourseNameForbidden)
        forbidden += QRegExp::escape(QString(c));
    // The "+" makes an empty name incomplete rather than invalid, so the field can be cleared
    // while typing without a beep.
    courseVal = new BeepRegExpValidator(
        QRegExp(QStringLiteral("[^") + forbidden + QStringLiteral("]+"), Qt::CaseSensitive), ui->courseName, nullptr);
    ui->courseName->setValidator(courseVal);
    ui->InstructorRemoteIDInputText->setValidator(remoteValidator);

    // Filled before the connections below are made, so that adding items does not run
    // changedLanguage and overwrite the stored language.
    SelectLanguage::fillLanguageChoices(ui->selectLanguage);

    setPendingFrequency(1, 'A');
    setPendingFrequency(2, 'A');

    // textEdited and idClicked report user actions only. Loading values from code therefore starts
    // no frequency check, but it also means retrieveSettings must call validateRemote itself.
    connect(ui->InstructorRemoteIDInputText, &QLineEdit::textEdited, this, &GeneralPage::validateRemote);
    connect(ui->frequency1, &QButtonGroup::idClicked, this, &GeneralPage::changedFrequency1);
    connect(ui->frequency2, &QButtonGroup::idClicked, this, &GeneralPage::changedFrequency2);
    connect(ui->courseName, &QLineEdit::editingFinished, this, &GeneralPage::editCourseName);
    connect(ui->selectLanguage, &QComboBox::currentTextChanged, this, &GeneralPage::changedLanguage);
    connect(ui->showLanguageSelection, &QAbstractButton::clicked, this, &GeneralPage::showLanguageClicked);
    connect(ui->preventAppNap, &QAbstractButton::clicked, this, &GeneralPage::preventAppNapClicked);
}

GeneralPage::~GeneralPage()
{
    delete ui;
}

void GeneralPage::setPendingFrequency(int which, char letter)
{
    if (window)
        window->setPendingFrequency(which, letter);
}

void GeneralPage::setCourseNameError(bool error)
{
    if (window)
        window->setCourseNameError(error);
}

void GeneralPage::retrieveSettings()
{
    if (!settings) {
        TMQ7_DEBUG() << "Warning: Settings not set! set default values";
        setPendingFrequency(1, 'A');
        setPendingFrequency(2, 'A');
        return;
    }
    ui->welcome->setText(settings->getWelcomeMessage());
    ui->courseName->setText(settings->getCourseName());
    ui->InstructorRemoteIDInputText->setText(settings->getInstructorRemote());
    validateRemote(ui->InstructorRemoteIDInputText->text());

    // button returns null when no button has the stored letter's code; the group then keeps its
    // present choice.
    if (QAbstractButton *b = ui->frequency1->button(settings->getFrequency(1).unicode()))
        b->setChecked(true);
    if (QAbstractButton *b = ui->frequency2->button(settings->getFrequency(2).unicode()))
        b->setChecked(true);
    // The nearby-base check that a click starts listens on both letters: they
    // start from the pair shown, not from 'A' and 'A'.
    setPendingFrequency(1, char(ui->frequency1->checkedId() & 0xFF));
    setPendingFrequency(2, char(ui->frequency2->checkedId() & 0xFF));

    ui->freqAlert->setCurrentIndex(int(settings->getFreqAlert()));
    SelectLanguage::chooseLanguage(ui->selectLanguage, settings->getLanguage());
    ui->showLanguageSelection->setChecked(settings->getShowLanguageSelection());
    ui->preventAppNap->setChecked(settings->getPreventAppNap());
    ui->warningCourse->hide();
}

// Sets the flag that blocks saveSettings, and marks the field only when a full-length ID fails the
// checksum. Four characters, for example, set the flag but show no red, so the user is not warned
// halfway through typing.
void GeneralPage::validateRemote(QString text)
{
    QLineEdit *field = ui->InstructorRemoteIDInputText;
    if (text.size() == 8 && !TallomirIdValidator::checkSum(text)) {
        remoteIdInvalid = true;
        field->setStyleSheet(QStringLiteral("border: 2px solid red"));
        ui->warningLabel->setStyleSheet(QStringLiteral("color: red"));
        ui->warningLabel->show();
        return;
    }
    // 8 digits with a good check byte, or empty: valid; 1 to 7 characters: incomplete.
    remoteIdInvalid = !text.isEmpty() && text.size() != 8;
    field->setStyleSheet(QString());
    ui->warningLabel->hide();
}

void GeneralPage::changedFrequency1(int _toggledButton)
{
    // The new letter is recorded before checkScanNeeded runs, so that the check works with the
    // pair now selected.
    setPendingFrequency(1, char(_toggledButton & 0xFF));
    TMQ7_DEBUG() << "TOGGLED" << _toggledButton;
    if (window)
        window->checkScanNeeded();
}

void GeneralPage::changedFrequency2(int _toggledButton)
{
    setPendingFrequency(2, char(_toggledButton & 0xFF));
    TMQ7_DEBUG() << "TOGGLED" << _toggledButton;
    if (window)
        window->checkScanNeeded();
}

// Shows a refusal and raises the window's error state. fieldText decides what the user sees next:
// callers pass the old name to undo the edit, or the present text to let the user correct it.
// setText does not emit editingFinished, so this does not start another rename.
void GeneralPage::refuseCourseName(const QString &message, const QString &fieldText)
{
    setCourseNameError(true);
    ui->warningCourse->setText(message);
    ui->warningCourse->setStyleSheet(QStringLiteral("color: red"));
    ui->warningCourse->show();
    ui->courseName->setText(fieldText);
    ui->courseName->setStyleSheet(QStringLiteral("border: 2px solid red"));
}

// Tries the rename and returns true when the name is unchanged or was renamed. Surrounding spaces
// are trimmed before comparing, so " Math " counts as unchanged when the course is "Math".
// Settings are touched only after safeRename has returned 0, so a refused name leaves the stored
// one as it was.
bool GeneralPage::editCourseName()
{
    TMQ7_DEBUG() << "Course Name Edited";
    const QString oldName = settings ? settings->getCourseName() : QString();
    const QString newName = ui->courseName->text().trimmed();
    bool result = false;

    if (newName.isEmpty()) {
        refuseCourseName(tr("Course name cannot be empty"), oldName);
    } else if (newName == oldName) {
        setCourseNameError(false);
        TMQ7_DEBUG() << "No differences founded";
        ui->warningCourse->hide();
        result = true;
    } else {
        // The name becomes a folder name: text set without the field's
        // validator (programmatically) is checked here as well.
        QString candidate = newName;
        int pos = 0;
        // The qualified call skips BeepRegExpValidator's override, so this check neither beeps nor
        // restyles the field.
        const bool allowed = courseVal->QRegExpValidator::validate(candidate, pos) == QValidator::Acceptable;
        // A forbidden name or an absent mainWindow gives -1 and ends in the general error below;
        // -2 is the result reported as an existing course.
        const int renamed = allowed && mainWindow ? mainWindow->safeRename(oldName, newName) : -1;
        if (renamed == -2) {
            refuseCourseName(tr("The course already exists"), ui->courseName->text());
        } else if (renamed != 0) {
            refuseCourseName(tr("Error renaming course"), oldName);
        } else {
            setCourseNameError(false);
            ui->warningCourse->setText(tr("Course successfully renamed"));
            ui->warningCourse->setStyleSheet(QStringLiteral("color: green"));
            ui->warningCourse->show();
            ui->courseName->setStyleSheet(QString());
            // mainWindow cannot be null here, because 0 can only have come from its safeRename.
            mainWindow->renameCourseInCourseList(oldName, newName);
            if (settings) {
                settings->courseNameEdited(newName);
                settings->updateRegistrationCourseList();
            }
            result = true;
        }
    }
    // Runs after every outcome, since each branch above has set or cleared the course name error.
    if (window)
        window->updateSaveButton();
    return result;
}

bool GeneralPage::hasCourseFocus() const
{
    const bool focus = ui->courseName->hasFocus();
    if (focus)
        TMQ7_DEBUG() << "course has focus";
    return focus;
}

// Shows one step of the frequency check. Statuses 1 and 5 hide the label, and an unknown status
// returns early without changing anything.
void GeneralPage::showScanStatus(unsigned int status)
{
    struct Shown
    {
        const char *text;
        const char *style;
    };
    switch (status) {
    case 0:
    case 2:
    case 3:
    case 4: {
        // Indexed directly by status, so the empty entry at 1 keeps the later texts in place.
        // QT_TR_NOOP only marks the texts; tr translates them when shown, which lets a later call
        // use a new language.
        static const Shown shown[] = {
            {QT_TR_NOOP("Plug the base in ..."), "color: grey"},
            {nullptr, nullptr},
            {QT_TR_NOOP("Checking for nearby bases ..."), "color: black"},
            {QT_TR_NOOP("Selected frequency works properly"), "color: green"},
            {QT_TR_NOOP("Warning: this frequency is used by another device.\n Please change sub-frequencies"),
             "color: red"},
        };
        // Remembered so that changeEvent can show the same status again in the new language.
        shownScanStatus = int(status);
        ui->scanFreq->setText(tr(shown[status].text));
        ui->scanFreq->setStyleSheet(QLatin1String(shown[status].style));
        ui->scanFreq->show();
        break;
    }
    case 1:
    case 5:
        shownScanStatus = int(status);
        ui->scanFreq->hide();
        break;
    default:
        return;
    }
    // Only status 2 locks the frequency buttons; the other known statuses unlock them again.
    ui->freqGroupBox->setEnabled(status != 2);
}

void GeneralPage::changedLanguage(QString)
{
    const QString chosen = SelectLanguage::chosenLanguage(ui->selectLanguage);
    // Stored first, so that the locale setup below runs with the new choice already in the
    // settings.
    if (settings)
        settings->setLanguage(chosen);
    if (language)
        language->setupLocaleFromSettings();
}

// A click needs no action of its own: saveSettings reads the state of this box and of the App Nap
// box.
void GeneralPage::showLanguageClicked(bool) {}

void GeneralPage::preventAppNapClicked(bool) {}

void GeneralPage::showEvent(QShowEvent *event)
{
    ui->InstructorRemoteIDInputText->setFocus(Qt::OtherFocusReason);
    QWidget::showEvent(event);
}

void GeneralPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // retranslateUi has put the form's own text back into the status label, so the last status
        // is shown again.
        if (shownScanStatus >= 0)
            showScanStatus(unsigned(shownScanStatus));
        // retrieveSettings overwrites this box with the stored value. On a visible page the tick
        // is put back, so a choice not yet saved survives a language change.
        const bool showSelection = ui->showLanguageSelection->isChecked();
        retrieveSettings();
        if (isVisible())
            ui->showLanguageSelection->setChecked(showSelection);
    }
    QWidget::changeEvent(event);
}

// Returns false, with nothing written, while the remote ID is incomplete or fails its checksum.
// The course name is not written here because editCourseName has its own path to the settings.
// Without a settings object there is nothing to save and the result is true.
bool GeneralPage::saveSettings()
{
    if (remoteIdInvalid) {
        QMessageBox box(this);
        box.setIcon(QMessageBox::Information);
        box.setWindowFlags(Qt::Sheet);
        box.setText(QString());
        box.setInformativeText(
            tr("This is an invalid Remote ID.\nPlease enter a valid Remote ID or leave this field blank."));
        box.exec();
        return false;
    }
    if (!settings)
        return true;
    const QString before = settings->getInstructorRemote();
    settings->setInstructorRemote(ui->InstructorRemoteIDInputText->text());
    settings->setFrequencies(QChar(ui->frequency1->checkedId() & 0xFF), QChar(ui->frequency2->checkedId() & 0xFF));
    settings->setWelcomeMessage(ui->welcome->text().toUpper());
    settings->setFreqAlert(unsigned(ui->freqAlert->currentIndex()));
    settings->setLanguage(SelectLanguage::chosenLanguage(ui->selectLanguage));
    settings->setShowLanguageSelection(ui->showLanguageSelection->isChecked());
    settings->setPreventAppNap(ui->preventAppNap->isChecked());
    // The value is read back from the settings, so two stored values are compared rather than the
    // typed text with a stored one.
    if (settings->getInstructorRemote() != before)
        settings->setInstructorRemoteChanged(true);
    return true;
}
