#pragma once

#include <QDialog>
#include <QMap>
#include <QString>

class QDialogButtonBox;
class QDir;
class QLabel;
class QLineEdit;
class QPushButton;

// Result of creating a course from the dialog.
enum CreateCourseErrorType {
    CourseCreated = 0,
    CourseNameBlank = 1,
    CourseNameTooLong = 2,
    CourseAlreadyExists = 3,
    // The name holds a character a course folder may not carry (text set
    // around the field's validator).
    CourseNameForbiddenCharacter = 4,
};

namespace tallomir {
// The characters a course name may not hold; the name is its folder's name.
QString courseNameForbiddenCharacters();
// Why a (trimmed) course name cannot be a course folder's name, or
// CourseCreated when it can. The folder's existence is not looked at.
CreateCourseErrorType checkCourseName(const QString &name);
} // namespace tallomir

// The "Create a New Course" dialog: checks a name and makes the course folder
// with its roster template, sub-folders and empty remote-ID file.
class CreateCourseDialog : public QDialog
{
    Q_OBJECT
public:
    CreateCourseDialog(QDir *classesDir, QWidget *parent);
    ~CreateCourseDialog() override;

    QString getCourseName() const { return courseName; }

    // The roster template every new course starts with.
    static QString rosterTemplate();

public slots:
    void createButtonClicked();
    void cancelButtonClicked();
    void courseLineModified(QString text);
    CreateCourseErrorType createNewCourse();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void fitToTexts();
    void failDiskStep(const QString &detail, const QString &tempPath, const QString &coursePath);

    QMap<int, QString> messages;
    const QString imagesFolderName;
    const QString sessionDataFolderName;
    const QString htmlFolderName;
    QDir *classesDir;
    QLabel *nameCaption;
    QLineEdit *nameField;
    QLabel *note;
    QLabel *messageLabel;
    QPushButton *createButton;
    QPushButton *cancelButton;
    QDialogButtonBox *buttonBox;
    QString courseName;
    const int maxNameLength;
};
