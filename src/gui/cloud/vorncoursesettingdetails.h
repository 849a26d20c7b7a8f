/*
 * Declares the dialog that edits a course and sends it to the cloud service, together with the
 * state it keeps between filling the form and saving it. The course, the last institution search
 * and the date behind each weekday's time edit live here, because the widgets alone cannot give
 * them back. The per-day arrays share one index, 0 for Monday to 6 for Sunday.
 */
#pragma once

#include "driver/votesourcetypes.h"

#include <QDate>
#include <QDialog>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QUuid>

#include <array>

class QAbstractItemModel;
class QCheckBox;
class QCompleter;
class QPushButton;
class QTimeEdit;
class TallomirSettings;
class TallomirVornManager;
class Ui_VornCourseSettingDetails;

// The cloud course of the current course: the instructor describes it, Save
// creates it at the service (with the course's existing cloud id, if any)
// and stores the id the service returns as the course's "CourseId". The
// opener reads m_saved after exec(). GUI thread; every cloud call blocks.
class VornCourseSettingDetails : public QDialog
{
    Q_OBJECT
public:
    // Create starts from the instructor's profile, Update from the stored course. The mode also
    // selects the save button's text.
    enum eCrudMode { Create = 1, Update = 3 };
    enum eCompleterModel { InstitutionsFromVorn = 34 };

    VornCourseSettingDetails(TallomirSettings *settings, TallomirVornManager *vornManager, eCrudMode mode,
                             QWidget *parent = nullptr);
    ~VornCourseSettingDetails() override;

    bool isFormComplete() const;
    // The name is both input and output: a match replaces it with the service's spelling.
    QUuid helperLookupInstitutionId(QString &name);
    int getInstitutionsFromVorn(const QString &key);
    int parseInstitutions(const QJsonObject &reply);
    QAbstractItemModel *modelFromVorn(const QString &key);
    void setInstitution();
    int setCourseFromFormData();
    void setFormFromCourse();
    void fillDisciplineComboBox();
    void setMeetingDaysFromCourse();
    void clearMeetingDays();
    void setScreenshotRadioButtons();
    void setDefaultFormValues();
    void resetCourseToDefaults();
    void helperSetDefaultTimes();

    Ui_VornCourseSettingDetails *form() const { return ui; }
    QPushButton *saveButton() const { return m_saveButton; }
    QCompleter *completer() const { return m_completer; }
    const WebServerCourse &course() const { return m_course; }
    const QMap<QString, QUuid> &institutions() const { return m_institutions; }

    // True only after the service accepted the course; each save attempt resets it first.
    bool m_saved = false;

public slots:
    void dayClicked(bool checked);
    void saveClicked();
    void changeModel(VornCourseSettingDetails::eCompleterModel model, const QString &searchKey);
    void changeMode(int index);
    void changeCase(int cs);
    void institutionTextChanged(QString src);
    void courseDisciplineTextChanged(const QString &text);
    void courseNameTextChanged(const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    QCheckBox *dayBox(int day) const;
    QTimeEdit *dayTime(int day) const;
    void updateSaveButton();
    void putDayTime(int day, const QDateTime &when);

    TallomirSettings *m_settings;       // not owned
    TallomirVornManager *m_vornManager; // not owned
    Ui_VornCourseSettingDetails *ui;
    QCompleter *m_completer;
    eCrudMode m_crudMode;
    // The last text searched, kept to avoid repeating a search.
    QString m_searchText;
    QPushButton *m_saveButton = nullptr;
    WebServerCourse m_course;
    // Names and ids of the latest search only; saving needs the institution to be among them.
    QMap<QString, QUuid> m_institutions;
    std::array<qint64, 7> m_defaultMeetingTimes{};
    std::array<qint64, 2> m_defaultStartEndDate{};
    // The date that goes with each day's time edit; putDayTime() keeps the two in step.
    std::array<QDate, 7> m_dayDates;
};
