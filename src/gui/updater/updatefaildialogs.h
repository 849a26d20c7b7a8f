#pragma once

#include <QDialog>

class QPushButton;
class TallomirVariables;
class Ui_UpdateFailWarning;
class Ui_UpdateFailCritical;

// "Update error": the old version was restored. exec() gives 1 for
// "Try Again" and 0 for Cancel, "Download Manually" (which opens the maker's
// site first), Escape and the close button.
class UpdateFailWarning : public QDialog
{
    Q_OBJECT
public:
    UpdateFailWarning(const TallomirVariables *identity, QWidget *parent);
    ~UpdateFailWarning() override;

public slots:
    void openTallomirSlot();

private:
    Ui_UpdateFailWarning *ui;
    const TallomirVariables *identity;
    QPushButton *retryButton;
    QPushButton *manualButton;
};

// "Restore error": an undo failed. exec() gives 1 for "Try restore again" and
// 0 for "Download Manually", Escape and the close button; there is no Cancel.
class UpdateFailCritical : public QDialog
{
    Q_OBJECT
public:
    UpdateFailCritical(const TallomirVariables *identity, QWidget *parent);
    ~UpdateFailCritical() override;

public slots:
    void openTallomirSlot();

private:
    Ui_UpdateFailCritical *ui;
    const TallomirVariables *identity;
    QPushButton *retryButton;
    QPushButton *manualButton;
};

// Opens the maker's site in the default browser; only http and https addresses.
bool openUpdateSite(const QString &address);
