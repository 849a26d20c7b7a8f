#pragma once

#include <QDialog>
#include <QString>

class Controller;
class Ui_DisableVornPolling;

// Confirms disabling cloud polling and removes the course at the service.
// The opener reads getButtonClicked() after exec(); only an Accepted result
// means the removal went through. GUI thread; the request blocks.
class DisableVornPolling : public QDialog
{
    Q_OBJECT
public:
    DisableVornPolling(Controller *controller, QWidget *parent = nullptr);
    ~DisableVornPolling() override;

    // 1 once OK was pressed (even when the removal then failed), 0 after
    // Cancel or before any button.
    int getButtonClicked();
    void showError(const QString &message);

    Ui_DisableVornPolling *form() const { return ui; }

public slots:
    void okButtonClicked();
    void cancelButtonClicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Ui_DisableVornPolling *ui;
    Controller *controller; // not owned
    int m_buttonClicked = 0;
};
