/*
 * Fills a dialog from a stored cloud course or from the instructor's profile, and sends the edited
 * course back to the service. The constructor computes the defaults, loads m_course, copies it
 * into the widgets and only then connects the signals. Typing an institution runs a search whose
 * result lands in m_institutions; that map feeds the completer and later turns the typed name into
 * an id. Saving copies the widgets into m_course, refuses an institution without a known id, sends
 * the course and keeps its id in the settings. Days are indexed from 0 for Monday to 6 for Sunday.
 */
#include "gui/cloud/vorncoursesettingdetails.h"

#include "control/controller.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "gui/cloud/vornaccounttexts.h"
#include "gui/dialogs/diskwriteerrormessage.h"
#include "settings/tallomirsettings.h"

#include "ui_vorncoursesettingdetails.h"

#include <QApplication>
#include <QCompleter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>

namespace {

// Translated where shown, so they follow the language in effect.
const char *const kCannotConnect =
    QT_TRANSLATE_NOOP("VornCourseSettingDetails", "Could not connect to VORN. Please try again later.");
const char *const kNewInstitutionsNotSupported = QT_TRANSLATE_NOOP(
    "VornCourseSettingDetails", "New institutions are not supported at this time. Please use an existing "
                                "institution provided in the \"Institution\" field.");

// The time of day for the default meeting times and for the start and end dates read from the
// form, whose date edits are used for the date alone.
const QTime kEightOClock(8, 0);

// Treats an absent key and a JSON null alike, so that callers keep their default value in both
// cases.
bool holdsValue(const QJsonObject &object, const QString &key)
{
    return object.contains(key) && !object.value(key).isNull();
}

// Course times are milliseconds since the epoch, but are built from local wall-clock time. 5
// January 2009 at 08:00 gives 1231142400000 in UTC and 1231138800000 one hour east of it.
qint64 localMs(const QDate &date, const QTime &time)
{
    return QDateTime(date, time, Qt::LocalTime).toMSecsSinceEpoch();
}

// Inverse of localMs(). Both must use local time, or a meeting near midnight could come back on
// another weekday.
QDateTime localDateTime(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
}

} // namespace

VornCourseSettingDetails::VornCourseSettingDetails(TallomirSettings *settings, TallomirVornManager *vornManager,
                                                   eCrudMode mode, QWidget *parent)
    : QDialog(parent),
      m_settings(settings),
      m_vornManager(vornManager),
      ui(new Ui_VornCourseSettingDetails),
      m_completer(new QCompleter(this)),
      m_crudMode(mode)
{
    vornaccount::initResources();
    ui->setupUi(this);

    setWindowModality(Qt::WindowModal);
    ui->courseDetailsLabel->hide();
    // The dialog follows its layout's size hint, so it grows and shrinks as the time edits of the
    // days are shown and hidden.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    QFont smaller = ui->institutionLabel->font();
    smaller.setPointSize(smaller.pointSize() - 1);
    ui->requiredLabel1->setFont(smaller);
    ui->optionLabel->setFont(smaller);
    ui->canNotFindInstLabel->setFont(smaller);
    setWindowTitle(tr("Course Details"));

    ui->canNotFindInstLabel->setTextFormat(Qt::RichText);
    ui->canNotFindInstLabel->setText(
        vornaccount::linkMarkup(vornaccount::institutionRequestAddress(), tr("Can't find your institution?")));
    ui->canNotFindInstLabel->setOpenExternalLinks(true);

    m_saveButton = ui->buttonBox->button(QDialogButtonBox::Ok);
    m_saveButton->setText(m_crudMode == Update ? tr("Save") : tr("Create"));

    // The order matters: the next two calls read the default arrays that this one fills.
    helperSetDefaultTimes();
    setDefaultFormValues();
    resetCourseToDefaults();

    Controller *controller = m_vornManager ? m_vornManager->getController() : nullptr;
    if (m_crudMode == Update) {
        CourseList courses;
        QStringList details;
        ErrResp err;
        if (controller)
            controller->askOneVornCourseInfo(courses, details, err, false);
        // Without the stored course there is nothing to edit, and the empty check also guards
        // first() below. Returning here leaves the signals unconnected, so typing in the form
        // cannot enable the save button again.
        if (!controller || err.error || courses.isEmpty()) {
            ui->warningMessage->setTextFormat(Qt::RichText);
            ui->warningMessage->setText(vornaccount::warningMarkup(tr(kCannotConnect)));
            m_saveButton->setEnabled(false);
            return;
        }
        m_course = courses.first();
    } else if (m_crudMode == Create) {
        // A new course starts without an institution or discipline; the profile fills in whichever
        // of them it holds.
        m_course.institutionName.clear();
        m_course.institutionId = QUuid();
        m_course.discipline.clear();
        QJsonObject request;
        ErrResp err;
        const QString reply = controller ? controller->getInstructorProfile(request, err) : QString();
        // A failed profile request is not reported: the fields just stay empty for the instructor
        // to fill in. A reply that is not a JSON object parses to an empty one, which has the same
        // effect.
        if (controller && !err.error) {
            const QJsonObject profile = QJsonDocument::fromJson(reply.toUtf8()).object();
            if (holdsValue(profile, QStringLiteral("institutionId")))
                m_course.institutionId = QUuid(profile.value(QStringLiteral("institutionId")).toString());
            if (holdsValue(profile, QStringLiteral("institutionName")))
                m_course.institutionName = profile.value(QStringLiteral("institutionName")).toString();
            if (holdsValue(profile, QStringLiteral("discipline")))
                m_course.discipline = profile.value(QStringLiteral("discipline")).toString();
        }
    }

    // Runs before the connections below, so filling the widgets does not set off their slots.
    setFormFromCourse();

    // Needed although setInstitution() may already have done it, because at that point the
    // discipline list had not been filled.
    updateSaveButton();
    ui->warningMessage->setTextFormat(Qt::RichText);
    ui->warningMessage->setStyleSheet(QStringLiteral("color: red"));
    ui->warningMessage->hide();

    connect(m_saveButton, &QAbstractButton::clicked, this, &VornCourseSettingDetails::saveClicked);
    for (int day = 0; day < 7; ++day)
        connect(dayBox(day), &QAbstractButton::clicked, this, &VornCourseSettingDetails::dayClicked);
    // textEdited reports typing but not setText(), which is why setInstitution() calls the slot
    // itself.
    connect(ui->InstitutionLineEdit, &QLineEdit::textEdited, this, &VornCourseSettingDetails::institutionTextChanged);
    connect(ui->disciplineComboBox, &QComboBox::currentTextChanged, this,
            &VornCourseSettingDetails::courseDisciplineTextChanged);
    connect(ui->courseLineEdit, &QLineEdit::textChanged, this, &VornCourseSettingDetails::courseNameTextChanged);

    ui->InstitutionLineEdit->setFocus();
}

VornCourseSettingDetails::~VornCourseSettingDetails()
{
    // Frees only the structure of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

// Maps a day index to its check box: 0 is Monday, 6 is Sunday. There is no range check, so callers
// must stay within 0 to 6. The order must match dayTime() and the day arrays.
QCheckBox *VornCourseSettingDetails::dayBox(int day) const
{
    QCheckBox *const boxes[7] = {ui->monCheckBox, ui->tueCheckBox, ui->wedCheckBox, ui->thuCheckBox,
                                 ui->friCheckBox, ui->satCheckBox, ui->sunCheckBox};
    return boxes[day];
}

QTimeEdit *VornCourseSettingDetails::dayTime(int day) const
{
    QTimeEdit *const edits[7] = {ui->monTimeEdit, ui->tueTimeEdit, ui->wedTimeEdit, ui->thuTimeEdit,
                                 ui->friTimeEdit, ui->satTimeEdit, ui->sunTimeEdit};
    return edits[day];
}

// Changes the edit and its remembered date together. setCourseFromFormData() joins the two again,
// so setting a time edit directly would leave m_dayDates on the old date.
void VornCourseSettingDetails::putDayTime(int day, const QDateTime &when)
{
    // A time edit shows the time only; the day it stands for is kept here.
    m_dayDates[day] = when.date();
    dayTime(day)->setDateTime(when);
}

// Fills the slots so that the weekday of slot n is n + 1 in Qt's count, for example slot 2 with
// Wednesday 7 January 2009. The course dates run from now to 180 days later.
void VornCourseSettingDetails::helperSetDefaultTimes()
{
    // 5 January 2009 is a Monday; Sunday's default is the day before.
    for (int day = 0; day < 6; ++day)
        m_defaultMeetingTimes[day] = localMs(QDate(2009, 1, 5 + day), kEightOClock);
    m_defaultMeetingTimes[6] = localMs(QDate(2009, 1, 4), kEightOClock);
    const QDateTime now = QDateTime::currentDateTime();
    m_defaultStartEndDate[0] = now.toMSecsSinceEpoch();
    m_defaultStartEndDate[1] = now.addDays(180).toMSecsSinceEpoch();
}

// Gives the hidden time edits a valid date and 08:00 as well, so a day ticked for the first time
// already has something to show and to save.
void VornCourseSettingDetails::setDefaultFormValues()
{
    ui->startDateEdit->setDate(localDateTime(m_defaultStartEndDate[0]).date());
    ui->endDateEdit->setDate(localDateTime(m_defaultStartEndDate[1]).date());
    for (int day = 0; day < 7; ++day)
        putDayTime(day, localDateTime(m_defaultMeetingTimes[day]));
}

// Leaves the names, ids and term of the course alone. A meeting time of 0 stands for a day without
// a meeting.
void VornCourseSettingDetails::resetCourseToDefaults()
{
    m_course.doScreenCapture = true;
    m_course.screenshotVisibility = QStringLiteral("SHOW_NEVER");
    m_course.startDate = m_defaultStartEndDate[0];
    m_course.endDate = m_defaultStartEndDate[1];
    m_course.meetingTimes.fill(0);
}

// Copies m_course into the widgets; setCourseFromFormData() is the way back. The institution and
// discipline steps may query the service, so this is more than a plain refresh.
void VornCourseSettingDetails::setFormFromCourse()
{
    ui->courseLineEdit->setText(m_course.courseName);
    ui->courseIdLineEdit->setText(m_course.courseId);
    ui->termLineEdit->setText(m_course.term);
    ui->startDateEdit->setDate(localDateTime(m_course.startDate).date());
    ui->endDateEdit->setDate(localDateTime(m_course.endDate).date());
    setMeetingDaysFromCourse();
    setInstitution();
    fillDisciplineComboBox();
    setScreenshotRadioButtons();
}

void VornCourseSettingDetails::clearMeetingDays()
{
    for (int day = 0; day < 7; ++day) {
        dayBox(day)->setChecked(false);
        dayTime(day)->hide();
    }
}

// Rebuilds the day rows from the course. Days without a meeting keep the date and time last put in
// their edits, only unticked and hidden.
void VornCourseSettingDetails::setMeetingDaysFromCourse()
{
    clearMeetingDays();
    // The weekday of the time itself chooses the day, not its slot.
    for (qint64 ms : m_course.meetingTimes) {
        // Zero marks an unused slot; without this test it would be read as a day around 1 January
        // 1970.
        if (ms <= 0)
            continue;
        const QDateTime when = localDateTime(ms);
        // Qt counts weekdays from 1 for Monday, so a time on a Wednesday gives 3 - 1 = 2. If two
        // slots fall on one weekday, the later slot replaces the time of the earlier one.
        const int day = when.date().dayOfWeek() - 1;
        dayBox(day)->setChecked(true);
        putDayTime(day, when);
        dayTime(day)->show();
    }
}

void VornCourseSettingDetails::setInstitution()
{
    if (m_course.institutionName.isEmpty())
        return;
    ui->InstitutionLineEdit->setText(m_course.institutionName);
    // Runs the search for the name just shown, so that m_institutions can hold its id even if the
    // instructor saves without touching the field.
    institutionTextChanged(m_course.institutionName);
}

// Puts the "no discipline chosen" entry first and the service's list after it. Without a
// controller, that entry is the only one added.
void VornCourseSettingDetails::fillDisciplineComboBox()
{
    QStringList items{vornaccount::selectDisciplineText()};
    Controller *controller = m_vornManager ? m_vornManager->getController() : nullptr;
    if (controller) {
        ErrResp err;
        const QJsonArray disciplines = controller->getCourseDisciplines(err);
        for (const QJsonValue &value : disciplines)
            items << value.toString();
    }
    ui->disciplineComboBox->addItems(items);
    // An empty discipline, or one the service does not list, falls back to index 0, which leaves
    // the form incomplete until the instructor chooses. The match is exact, including case.
    const int found = m_course.discipline.isEmpty() ? 0 : ui->disciplineComboBox->findText(m_course.discipline);
    ui->disciplineComboBox->setCurrentIndex(found < 0 ? 0 : found);
}

// A visibility value other than the three known ones leaves the buttons all unchecked.
void VornCourseSettingDetails::setScreenshotRadioButtons()
{
    // Only one of the three may be checked; auto-exclusivity cannot clear
    // them all, so it is lifted while they are set.
    QRadioButton *const buttons[3] = {ui->showScreenPollingStartRadioButton, ui->showScreenPollingEndRadioButton,
                                      ui->showScreenNotAllowRadioButton};
    const QString &value = m_course.screenshotVisibility;
    const bool checked[3] = {value == QLatin1String("SHOW_ON_QUESTION_START"),
                             value == QLatin1String("SHOW_ON_QUESTION_END"), value == QLatin1String("SHOW_NEVER")};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setAutoExclusive(false);
        buttons[i]->setChecked(checked[i]);
        buttons[i]->setAutoExclusive(true);
    }
}

// Blanks do not count as input. This tests only that an institution was typed; whether it is a
// known one is decided in saveClicked().
bool VornCourseSettingDetails::isFormComplete() const
{
    return !ui->InstitutionLineEdit->text().trimmed().isEmpty() && !ui->courseLineEdit->text().trimmed().isEmpty() &&
           !vornaccount::isSelectDiscipline(ui->disciplineComboBox->currentText());
}

void VornCourseSettingDetails::updateSaveButton()
{
    m_saveButton->setEnabled(isFormComplete());
}

// The signal does not say which box was clicked, so the visibility of the seven time edits is
// derived afresh from their boxes.
void VornCourseSettingDetails::dayClicked(bool)
{
    for (int day = 0; day < 7; ++day)
        dayTime(day)->setVisible(dayBox(day)->isChecked());
}

void VornCourseSettingDetails::institutionTextChanged(QString src)
{
    // Blocked so that the completer's edits during the search start none.
    const bool wasBlocked = ui->InstitutionLineEdit->blockSignals(true);
    // Trimmed first, so that a blank typed after the name starts no new search.
    src = src.trimmed();
    updateSaveButton();
    // A search needs at least three characters and a text that differs from the last one searched
    // in more than case. Typing "abc" searches, changing it to "ABC" does not, and "abcd" searches
    // again.
    if (src.size() > 2 && src.compare(m_searchText, Qt::CaseInsensitive) != 0) {
        m_searchText = src;
        changeModel(InstitutionsFromVorn, m_searchText);
    }
    // Puts back the former state instead of simply unblocking, so a caller that had blocked the
    // signals keeps them blocked.
    ui->InstitutionLineEdit->blockSignals(wasBlocked);
}

void VornCourseSettingDetails::changeModel(eCompleterModel model, const QString &searchKey)
{
    m_completer->setMaxVisibleItems(100);
    // The completer owns each list and deletes the one it replaces.
    if (model == InstitutionsFromVorn)
        m_completer->setModel(modelFromVorn(searchKey));
    // An index other than 0 or 1 selects the unfiltered popup. The service has already done the
    // matching, so names that do not begin with the typed text must stay in the list.
    changeMode(3);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setWrapAround(true);
    ui->InstitutionLineEdit->setFocus();
    ui->InstitutionLineEdit->setCompleter(m_completer);
}

void VornCourseSettingDetails::changeMode(int index)
{
    if (!m_completer)
        return;
    m_completer->setCompletionMode(index == 0   ? QCompleter::InlineCompletion
                                   : index == 1 ? QCompleter::PopupCompletion
                                                : QCompleter::UnfilteredPopupCompletion);
}

void VornCourseSettingDetails::changeCase(int cs)
{
    if (m_completer)
        m_completer->setCaseSensitivity(cs == 0 ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

// Runs the search and wraps the names found in a new model. Its parent is the completer, which is
// what lets the completer delete it when the next model replaces it. The names come in the map's
// sorted order.
QAbstractItemModel *VornCourseSettingDetails::modelFromVorn(const QString &key)
{
    getInstitutionsFromVorn(key);
    return new QStringListModel(m_institutions.keys(), m_completer);
}

int VornCourseSettingDetails::getInstitutionsFromVorn(const QString &key)
{
    QJsonObject result;
    ErrResp err;
    if (m_vornManager)
        m_vornManager->searchInstitutions(result, key, err);
    // Cleared even when the search failed or there is no manager, so ids from an earlier search
    // cannot be matched against the new text.
    m_institutions.clear();
    parseInstitutions(result);
    return 0;
}

// Adds the reply's institutions to the map without clearing it. A later element with the same name
// replaces the earlier one, so the returned count of elements may exceed the number of names
// added.
int VornCourseSettingDetails::parseInstitutions(const QJsonObject &reply)
{
    const QJsonValue list = reply.value(QStringLiteral("institutions"));
    if (!list.isArray())
        return 0;
    const QJsonArray array = list.toArray();
    for (const QJsonValue &value : array) {
        const QJsonObject element = value.toObject();
        const QUuid id =
            holdsValue(element, QStringLiteral("id")) ? QUuid(element.value(QStringLiteral("id")).toString()) : QUuid();
        const QString name =
            holdsValue(element, QStringLiteral("name")) ? element.value(QStringLiteral("name")).toString() : QString();
        m_institutions.insert(name, id);
    }
    return array.size();
}

// Finds the id for a typed name regardless of case and rewrites the name to the service's
// spelling. Without a match it returns a null id and leaves the name as typed.
QUuid VornCourseSettingDetails::helperLookupInstitutionId(QString &name)
{
    for (auto it = m_institutions.cbegin(); it != m_institutions.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            name = it.key();
            return it.value();
        }
    }
    return QUuid();
}

int VornCourseSettingDetails::setCourseFromFormData()
{
    QString name = ui->InstitutionLineEdit->text().trimmed();
    // The lookup may change the name, so it must come before the name is stored.
    m_course.institutionId = helperLookupInstitutionId(name);
    m_course.institutionName = name;
    m_course.discipline = ui->disciplineComboBox->currentText();
    m_course.courseName = ui->courseLineEdit->text();
    m_course.name = ui->courseLineEdit->text();
    m_course.term = ui->termLineEdit->text();
    m_course.courseId = ui->courseIdLineEdit->text();

    m_course.startDate = localMs(ui->startDateEdit->date(), kEightOClock);
    m_course.endDate = localMs(ui->endDateEdit->date(), kEightOClock);
    // An end date before the start is moved to the start date, giving a course of a single day,
    // without a message.
    if (m_course.startDate > m_course.endDate)
        m_course.endDate = m_course.startDate;

    m_course.meetingTimes.fill(0);
    for (int day = 0; day < 7; ++day) {
        // Joins the date remembered for the day with the time in its edit. Wednesday's default of
        // 7 January 2009 with 10:30 entered is saved as that date at 10:30. Unticked days keep the
        // 0 set above.
        if (dayBox(day)->isChecked())
            m_course.meetingTimes[day] = localMs(m_dayDates[day], dayTime(day)->time());
    }

    const bool starts = ui->showScreenPollingStartRadioButton->isChecked();
    const bool ends = ui->showScreenPollingEndRadioButton->isChecked();
    m_course.doScreenCapture = true;
    m_course.sendScreenCapture = !ends;
    m_course.screenshotVisibility = starts ? QStringLiteral("SHOW_ON_QUESTION_START")
                                    : ends ? QStringLiteral("SHOW_ON_QUESTION_END")
                                           : QStringLiteral("SHOW_NEVER");

    if (m_settings) {
        m_course.baseFrequencyCode1 = QString(m_settings->getFrequency(1));
        m_course.baseFrequencyCode2 = QString(m_settings->getFrequency(2));
    }
    return 0;
}

// Checks the form, sends the course, and closes the dialog only on success. After a failure it
// stays open with the message shown and the button enabled, so the instructor can try again.
void VornCourseSettingDetails::saveClicked()
{
    m_saved = false;
    setCourseFromFormData();

    if (m_course.institutionId.isNull() || m_course.name.isEmpty()) {
        // The sheet style is the macOS form of a window-modal box; elsewhere it
        // would make a drawer, so it is left out.
        QMessageBox box(QMessageBox::NoIcon, QString(), tr(kNewInstitutionsNotSupported), QMessageBox::Ok, this);
        box.exec();
        return;
    }

    const QString courseId = m_settings ? m_settings->getCourseId() : QString();
    // Null for a course that has no cloud id yet, in which case the test after the request passes
    // only if the request has filled the id in.
    m_course.id = courseId.isEmpty() ? QUuid() : QUuid(courseId);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Keeps a second click from starting another request while this one waits.
    m_saveButton->setEnabled(false);
    // Escape or Cancel may end the dialog while the request waits; the
    // outcome below still counts, as the cloud course may now exist.
    QPointer<VornCourseSettingDetails> self(this);
    ErrResp err;
    const QString reply = m_vornManager ? m_vornManager->createWebCourse(m_course, err) : QString();
    // The dialog was destroyed during the request, so no member may be touched; only the
    // application-wide cursor is put back.
    if (!self) {
        QApplication::restoreOverrideCursor();
        return;
    }

    ui->warningMessage->clear();
    ui->warningMessage->hide();
    Controller *controller = m_vornManager ? m_vornManager->getController() : nullptr;
    // An error body, or a reply that names no course, is a failure even
    // when the transport reported none: storing it would link nothing.
    const bool created = controller && controller->parseErrorResponse(reply, err) && !m_course.id.isNull();
    if (!created) {
        // The controller's own description is preferred; the general connection message stands in
        // when it is empty or there is no controller.
        const QString desc = controller ? controller->lastErrorDescription : QString();
        ui->warningMessage->setText(vornaccount::warningMarkup(desc.isEmpty() ? tr(kCannotConnect) : desc));
        ui->warningMessage->show();
    } else {
        m_settings->setCourseId(m_course.id.toString(QUuid::WithoutBraces));
        // The cloud course exists and CourseId is set in memory whatever
        // the write does; the instructor is told when the file was not
        // written, and the next save of the settings writes it.
        if (!m_settings->saveToDisk())
            warnCourseSettingsNotWritten(this, windowTitle());
        // Set before accept(), so that the flag is already right when exec() returns to the
        // opener.
        m_saved = true;
        accept();
    }
    QApplication::restoreOverrideCursor();
    m_saveButton->setEnabled(true);
}

void VornCourseSettingDetails::courseDisciplineTextChanged(const QString &)
{
    updateSaveButton();
}

void VornCourseSettingDetails::courseNameTextChanged(const QString &)
{
    updateSaveButton();
}

void VornCourseSettingDetails::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}
