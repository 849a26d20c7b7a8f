#pragma once

#include <QDialog>
#include <QStringList>

class QListWidgetItem;
class TallomirSettings;
namespace Ui {
class SessionStatistics;
}

// Lets the instructor pick a stored session of the course and shows the
// vote-loss statistics of its vote-history file.
class SessionStatistics : public QDialog
{
    Q_OBJECT

public:
    explicit SessionStatistics(QWidget *parent = nullptr);
    ~SessionStatistics() override;

    void setSessionList(const QStringList &sessionNames, TallomirSettings *courseSettings);
    void sessionChanged(const QString &name);
    Ui::SessionStatistics *form() const { return ui; }

public slots:
    void sessionChanged(QListWidgetItem *current, QListWidgetItem *previous);

private:
    Ui::SessionStatistics *ui;
    TallomirSettings *settings = nullptr;
};
