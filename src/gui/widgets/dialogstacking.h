#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QDialog;
class QWidget;

// Keeps every box and dialog the program opens where the user can reach it:
// owned by a shown window rather than a hidden one and raised over its opener;
// message boxes and modal dialogs also above the program's always-on-top
// windows (toolbar, results chart, alerts) while one of them is shown, and
// only then. Other windows keep the normal stacking. One filter on the
// application does it for all of them, the boxes of the lower layers included.
class DialogStacking : public QObject
{
    Q_OBJECT
public:
    // Installs the filter on the running application once; later calls do nothing.
    static void install();
    static bool installed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DialogStacking(QObject *parent);
    void place(QDialog *dialog);
    void restack();

    QList<QPointer<QDialog>> open;      // shown boxes and modal dialogs, in the order they were shown
    QList<QPointer<QWidget>> activated; // windows the user worked in, the latest first
    bool raising = false;
};
