/*
 * Asks for a course name and builds the new course's folder inside the Classes directory it was
 * given. A click on Create runs createNewCourse(), whose result either closes the dialog or picks
 * the red message under the field. Name problems leave the dialog open for another try, whereas a
 * failed disk step goes through failDiskStep() and ends the program. The folder is filled under a
 * temporary name and renamed last, so a course appears under its real name complete or not at all.
 */
#include "gui/mainwindow/createcoursedialog.h"

#include "core/fatalexit.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "gui/dialogs/diskwriteerrormessage.h"
#include "gui/widgets/fixedsize.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExp>
#include <QRegExpValidator>
#include <QUuid>
#include <QVBoxLayout>

namespace tallomir {

// Serves both checkCourseName() and the field's validator, so a character added here is refused in
// both places.
QString courseNameForbiddenCharacters()
{
    return QStringLiteral("%/!{}@#=.:+]^[()&\"'*$");
}

// Covers the ranges 0x00 to 0x1F and 0x7F to 0x9F: a tab (0x09) counts as a control character, a
// space (0x20) does not.
bool isCourseNameControlCharacter(QChar c)
{
    const ushort u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

// CourseCreated here means that the name has no fault; nothing is made on disk. Length is counted
// in UTF-8 bytes, not characters: 127 times "é" gives 254 bytes and passes, 128 times gives 256
// and is too long. Surrounding spaces count towards the length, so the caller trims first.
CreateCourseErrorType checkCourseName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return CourseNameBlank;
    // The folder name must fit the file system's limit of 255 bytes.
    if (name.toUtf8().size() > 255)
        return CourseNameTooLong;
    const QString forbidden = courseNameForbiddenCharacters();
    for (const QChar c : name) {
        // A backslash is a folder separator elsewhere, and control characters
        // cannot be typed back or shown in the course list.
        if (forbidden.contains(c) || c == QLatin1Char('\\') || isCourseNameControlCharacter(c))
            return CourseNameForbiddenCharacter;
    }
    return CourseCreated;
}

} // namespace tallomir

CreateCourseDialog::CreateCourseDialog(QDir *classesDir, QWidget *parent)
    : QDialog(parent, Qt::Dialog),
      imagesFolderName(QStringLiteral("Images")),
      sessionDataFolderName(QStringLiteral("SessionData")),
      htmlFolderName(QStringLiteral("Html")),
      classesDir(classesDir),
      nameCaption(new QLabel(this)),
      nameField(new QLineEdit(this)),
      note(new QLabel(this)),
      messageLabel(new QLabel(this)),
      createButton(new QPushButton(this)),
      cancelButton(new QPushButton(this)),
      buttonBox(new QDialogButtonBox(Qt::Horizontal, this)),
      maxNameLength(255)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    messageLabel->hide();
    retranslate();
    messageLabel->setStyleSheet(QStringLiteral("color: red"));

    // The list is escaped because it holds "]", "^" and other characters with a meaning in a
    // pattern. QRegExp::escape() leaves "-" alone, so a hyphen added between two listed characters
    // would be read as a range. The validator filters typing; blank and overlong names are caught
    // on the click.
    const QString pattern = QStringLiteral("[^") + QRegExp::escape(tallomir::courseNameForbiddenCharacters()) +
                            QStringLiteral("\\\\\\x0000-\\x001F\\x007F-\\x009F]+");
    nameField->setValidator(new QRegExpValidator(QRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp), this));

    buttonBox->addButton(createButton, QDialogButtonBox::AcceptRole);
    buttonBox->addButton(cancelButton, QDialogButtonBox::RejectRole);
    createButton->setDefault(true);

    // The caption takes the width its text needs in the language in effect;
    // the field, its message and the note follow it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 38, 32, 6);
    auto *nameRow = new QGridLayout;
    nameRow->setHorizontalSpacing(12);
    nameRow->setVerticalSpacing(1);
    nameRow->addWidget(nameCaption, 0, 0);
    nameRow->addWidget(nameField, 0, 1);
    nameRow->addWidget(messageLabel, 1, 1);
    nameRow->setColumnStretch(1, 1);
    layout->addLayout(nameRow);
    layout->addWidget(note);
    layout->addStretch();
    layout->addWidget(buttonBox, 0, Qt::AlignRight);
    nameField->setMinimumWidth(252);
    nameField->setFixedHeight(20);
    // The message keeps its row while hidden, so the note and the buttons do not jump when an
    // error appears or goes.
    QSizePolicy keptWhenHidden = messageLabel->sizePolicy();
    keptWhenHidden.setRetainSizeWhenHidden(true);
    messageLabel->setSizePolicy(keptWhenHidden);
    messageLabel->setFixedHeight(20);
    QFont small = messageLabel->font();
    small.setPointSize(7);
    messageLabel->setFont(small);
    QFont noteFont = note->font();
    noteFont.setPointSize(7);
    note->setFont(noteFont);
    // Comes after the texts, fonts and layout are set, since the size has to suit all of them.
    fitToTexts();
    nameField->setFocus();

    // The buttons go to the dialog's own slots and not straight to accept(), so a refused name can
    // keep the dialog open.
    connect(createButton, SIGNAL(clicked()), this, SLOT(createButtonClicked()));
    connect(cancelButton, SIGNAL(clicked()), this, SLOT(cancelButtonClicked()));
    connect(nameField, SIGNAL(textChanged(QString)), this, SLOT(courseLineModified(QString)));
}

CreateCourseDialog::~CreateCourseDialog() = default;

QString CreateCourseDialog::rosterTemplate()
{
    // Not passed through tr(), so the roster file reads the same in each language. The last line
    // has no line end here; createNewCourse() adds it.
    return QStringLiteral("!\n"
                          "! This file is used ONLY if you use the GENERAL CMS option.\n"
                          "! If you are using Angel, Blackboard or WebCT see instructions\n"
                          "! for downloading your class roster.\n"
                          "! Lines beginning with ! are comments\n"
                          "! There should be one student listed on each line with the format\n"
                          "! Lastname, Firstname, StudentID\n"
                          "! The StudentID is the unique student identifier used for grading\n"
                          "! An example line is listed below for the student Ivo Quillan with\n"
                          "! unique id iquillan.\n"
                          "!\n"
                          "Quillan, Ivo, iquillan");
}

void CreateCourseDialog::fitToTexts()
{
    tallomir::fixSizeForTexts(this, QSize(466, 194));
}

void CreateCourseDialog::retranslate()
{
    // Made at start-up, before the language is chosen: the messages follow it too.
    messages.insert(CourseNameBlank, tr("Course name cannot be blank."));
    // The number shown comes from maxNameLength, but the test in checkCourseName() has its own
    // 255: change both together.
    messages.insert(CourseNameTooLong, tr("Course name is too long (max %n bytes).", nullptr, maxNameLength));
    messages.insert(CourseAlreadyExists, tr("Course already exists."));
    messages.insert(CourseNameForbiddenCharacter, tr("Course name holds a character that is not allowed."));
    setWindowTitle(tr("Create a New Course"));
    nameCaption->setText(tr("Course Name:"));
    createButton->setText(tr("Create"));
    cancelButton->setText(tr("Cancel"));
    note->setText(tr("This name does not need to match the official course name in your LMS.\n"
                     "You can always change your Course Name later in Course Settings."));
}

void CreateCourseDialog::createButtonClicked()
{
    const CreateCourseErrorType result = createNewCourse();
    if (result == CourseCreated) {
        // Read before the field is cleared below. By now the field holds the trimmed name, the
        // same one the folder got.
        courseName = nameField->text();
        nameField->setStyleSheet(QStringLiteral("border: 2px solid grey"));
        nameField->clear();
        messageLabel->hide();
        accept();
        return;
    }
    // Set after createNewCourse() has returned, because trimming the field in there triggers
    // courseLineModified(), which would turn the border grey and hide the message again.
    nameField->setStyleSheet(QStringLiteral("border: 2px solid red"));
    messageLabel->setText(messages.value(result));
    messageLabel->show();
}

void CreateCourseDialog::cancelButtonClicked()
{
    // Clears the field and the error look, so that nothing of this attempt is left if the dialog
    // is shown again; courseName is not touched.
    nameField->setStyleSheet(QStringLiteral("border: 2px solid grey"));
    nameField->clear();
    messageLabel->hide();
    reject();
}

void CreateCourseDialog::courseLineModified(QString)
{
    nameField->setStyleSheet(QStringLiteral("border: 2px solid grey"));
    messageLabel->hide();
}

// An empty tempPath means that nothing was made yet. The test for it matters: QDir takes an empty
// path as the current folder, which would then be deleted with its contents. Callers have no
// return after this call, so they count on fatalExit() not coming back. coursePath is just for the
// message.
void CreateCourseDialog::failDiskStep(const QString &detail, const QString &tempPath, const QString &coursePath)
{
    // A half-made course must not show up as a course at the next start.
    if (!tempPath.isEmpty())
        QDir(tempPath).removeRecursively();
    showDiskWriteErrorMessage(this, tr("Error writing to disk"), detail, coursePath);
    tallomir::fatalExit(-1);
}

CreateCourseErrorType CreateCourseDialog::createNewCourse()
{
    const QString name = nameField->text().trimmed();
    // Writes the trimmed name back, so that the user and createButtonClicked() see the name the
    // folder will have: " Bio 1 " becomes "Bio 1".
    if (name != nameField->text())
        nameField->setText(name);

    CreateCourseErrorType check = tallomir::checkCourseName(name);
    if (check != CourseCreated)
        return check;
    // Both name checks come before the first write, so returning from here leaves nothing on disk.
    if (classesDir->exists(name))
        return CourseAlreadyExists;
    TMQ7_DEBUG() << "Folder" << name << "FREE!";

    const QString classesPath = classesDir->absolutePath();
    const QString coursePath = classesPath + QLatin1Char('/') + name;

    // Built under a hidden name (never listed as a course), then renamed into place.
    const QString tempName = QStringLiteral(".newcourse-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString tempPath = classesPath + QLatin1Char('/') + tempName;
    if (!classesDir->mkdir(tempName)) {
        TMQ7_DEBUG() << "Error creating course folder" << name;
        // The temporary folder was not made, so there is no path to clean up.
        failDiskStep(tr("Unable to create course folder."), QString(), coursePath);
    }

    if (!tallomir::writeTextFileAtomically(tempPath + QStringLiteral("/roster.txt"),
                                           rosterTemplate() + QLatin1Char('\n'))) {
        failDiskStep(tr("Unable to save roster file."), tempPath, coursePath);
    }

    QDir temp(tempPath);
    // All three folders are tried even after a failure; a single one missing is enough to give up.
    bool subFoldersMade = true;
    for (const QString &sub : {imagesFolderName, sessionDataFolderName, htmlFolderName}) {
        if (!temp.mkdir(sub))
            subFoldersMade = false;
    }
    if (!subFoldersMade)
        failDiskStep(tr("Unable to create course sub-folders."), tempPath, coursePath);

    // Leaves an empty RemoteID.csv, which needs the session folder made above. A failure here is
    // ignored and the course is still created.
    QFile remoteIds(tempPath + QLatin1Char('/') + sessionDataFolderName + QStringLiteral("/RemoteID.csv"));
    if (remoteIds.open(QIODevice::WriteOnly | QIODevice::Text))
        remoteIds.close();

    // This rename is what makes the course exist. If the program is killed before it, just the
    // temporary folder remains.
    if (!classesDir->rename(tempName, name)) {
        TMQ7_DEBUG() << "Error creating course folder" << name;
        failDiskStep(tr("Unable to create course folder."), tempPath, coursePath);
    }
    TMQ7_DEBUG() << "Courses Folder" << name << "created correctly";
    return CourseCreated;
}

void CreateCourseDialog::showEvent(QShowEvent *event)
{
    // Repeated at each showing, since the focus may have been on a button when the dialog was last
    // closed.
    nameField->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void CreateCourseDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // New texts first, then the size, because the room needed depends on the language.
        retranslate();
        fitToTexts();
    }
    QDialog::changeEvent(event);
}
