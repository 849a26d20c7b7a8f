#pragma once

#include <QDialog>
#include <QMap>
#include <QString>
#include <QStringList>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class TallomirSettings;

// The form of the matching dialog.
class Ui_WebRegistration
{
public:
    QVBoxLayout *verticalLayout;
    QLabel *text;
    QHBoxLayout *horizontalLayout;
    QTableWidget *registrationTable;
    QTableWidget *rosterTable;
    QHBoxLayout *horizontalLayout_2;
    QPushButton *acceptButton;
    QPushButton *ignoreAllButton;
    QPushButton *ignoreButton;
    QPushButton *cancelButton;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

// "Synchronize Web Registrations": pairs one downloaded registration whose
// name fits no single roster student with a student of the course roster.
// The caller reads the outcome from the public members after the modal run.
class WebRegistration : public QDialog
{
    Q_OBJECT
public:
    WebRegistration(TallomirSettings *settings, QWidget *parent = nullptr);
    ~WebRegistration() override;

    // Prepares the dialog for one registration and runs it modally.
    void setUnmatchedRegistration(const QString &remoteId, const QString &studentId, const QString &lastName,
                                  const QString &firstName);
    bool loadUnmatchedRegistration(QString remoteId, QString name);
    bool loadRoster(QString firstName, QString lastName);
    bool updateUnmatchedRegistration();

    Ui_WebRegistration *form() const { return ui; }

    bool m_matched = false;
    QString m_remoteId;
    QString m_studentId;
    bool m_ignoreAll = false;

private slots:
    void acceptButtonClicked();
    void ignoreAllButtonClicked();
    void ignoreButtonClicked();
    void cancelButtonClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void fillRegistrationTable(bool makeCurrent);

    Ui_WebRegistration *ui;
    TallomirSettings *m_settings;
    QMap<QString, QString> m_rosterMap;
    QStringList m_registrations;
};
