#pragma once

#include <QWidget>

class BeepRegExpValidator;
class ICourseRenamer;
class SelectLanguage;
class SettingsWidget;
class TallomirIdValidator;
class TallomirSettings;
class Ui_GeneralPage;

// The "General" tab: course name (renamed at once), instructor remote ID,
// welcome message, sub-frequencies with the nearby-base check, frequency
// alert, language (applied at once), start-up language choice, App Nap.
class GeneralPage : public QWidget
{
    Q_OBJECT
public:
    // Any of the pointers may be null; window is also the parent.
    GeneralPage(TallomirSettings *settings, ICourseRenamer *mainWindow, SelectLanguage *language,
                SettingsWidget *window);
    ~GeneralPage() override;

    void retrieveSettings();
    bool saveSettings();
    bool hasCourseFocus() const;
    void showScanStatus(unsigned int status);

    Ui_GeneralPage *form() const { return ui; }
    bool isRemoteIdInvalid() const { return remoteIdInvalid; }
    const BeepRegExpValidator *welcomeValidator() const { return welcomeVal; }
    const BeepRegExpValidator *courseNameValidator() const { return courseVal; }

    // Characters a course name (a folder name) must not hold.
    static const QString kCourseNameForbidden;

public slots:
    bool editCourseName();
    void validateRemote(QString text);
    void changedFrequency1(int _toggledButton);
    void changedFrequency2(int _toggledButton);
    void changedLanguage(QString language);
    void showLanguageClicked(bool bChecked);
    void preventAppNapClicked(bool bChecked);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setPendingFrequency(int which, char letter);
    void setCourseNameError(bool error);
    void refuseCourseName(const QString &message, const QString &fieldText);

    Ui_GeneralPage *ui;
    TallomirIdValidator *remoteValidator;
    BeepRegExpValidator *welcomeVal;
    SettingsWidget *window;
    TallomirSettings *settings;
    ICourseRenamer *mainWindow;
    SelectLanguage *language;
    bool remoteIdInvalid;
    BeepRegExpValidator *courseVal;
    // The frequency check's last status shown, -1 before the first; the
    // form's own text of its label is a placeholder.
    int shownScanStatus = -1;
};
