#pragma once

#include <QDialog>
#include <QMap>
#include <QString>

class QDialogButtonBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

class Ui_LMSSelectCourse
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label = nullptr;
    QListWidget *lstCourse = nullptr;
    QHBoxLayout *selectAllLayout = nullptr;
    QPushButton *selectAll = nullptr;
    QPushButton *deselectAll = nullptr;
    QSpacerItem *horizontalSpacer = nullptr;
    QFrame *line = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *logOut = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

// The course picker after an LMS sign-in: one item per course or section of
// the map it is given (text the value, data the key). Select accepts with the
// current item; Log Out rejects and tells the caller to forget the saved
// sign-in. Picking several courses is off.
class LMSSelectCourse : public QDialog
{
    Q_OBJECT
public:
    explicit LMSSelectCourse(const QMap<QString, QString> &courses, QWidget *parent = nullptr);
    ~LMSSelectCourse() override;

    Ui_LMSSelectCourse *form() const { return ui; }
    QString selectedKey() const { return m_selectedKey; }
    QString selectedText() const { return m_selectedText; }
    bool isLogOutClicked() const { return m_logOut; }
    bool isMultipleCourseSupport() const { return m_multipleCourseSupport; }

    static QString differentParentsText();

public slots:
    void selectButtonClicked();
    void logOutButtonClicked();
    void cancelButtonClicked();
    void courseSelected(QListWidgetItem *item);
    void selectAllClicked();
    void deselectAllClicked();
    // Several checked sections make one roster only when they share their
    // course ("<course> - <section>" keys).
    void selectButtonClickedForMultipleCourseSupport();

private:
    Ui_LMSSelectCourse *ui;
    bool m_multipleCourseSupport = false;
    bool m_logOut = false;
    QString m_selectedKey;
    QString m_selectedText;
};
