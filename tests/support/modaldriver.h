#pragma once

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tallomir::test {

// Runs one step for each modal dialog (not message boxes, which the
// answerer closes) that becomes active, in order.
class ModalDriver : public QObject
{
public:
    using Step = std::function<bool(QWidget *)>;
    ModalDriver()
    {
        connect(&timer, &QTimer::timeout, this, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || qobject_cast<QMessageBox *>(w) || steps.isEmpty() || w == last)
                return;
            if (steps.first()(w)) {
                steps.removeFirst();
                last = w->isVisible() ? w : nullptr;
            }
        });
        timer.start(20);
    }
    QList<Step> steps;

private:
    QTimer timer;
    QWidget *last = nullptr;
};

} // namespace tallomir::test
