#pragma once

#include <QString>
#include <QWidget>

class QEvent;
class QShowEvent;
class TallomirGOManager;
class Ui_TallomirGoPage;

// The course's web-voting page: whether the course is on the service, the
// instructor's name and school, and the button to the settings dialog.
// Rereads the manager on every show. GUI thread only.
class TallomirGoPage : public QWidget
{
    Q_OBJECT
public:
    TallomirGoPage(TallomirGOManager *manager, QWidget *parent);
    ~TallomirGoPage() override;

    void loadData();
    // While a class session runs, Edit shows the close-polling warning instead.
    void setEditingAllowed(const bool &allowed);
    void setSyncFailed(const bool &failed);
    void retranslateAlert();

    Ui_TallomirGoPage *form() const { return ui; }

public slots:
    void showTallomirGOSettings();
    void showAlert();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Ui_TallomirGoPage *ui = nullptr;
    TallomirGOManager *manager; // not owned
    // Kept untranslated so a language change can translate it again.
    QString alertText;
};
