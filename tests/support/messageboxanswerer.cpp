#include "messageboxanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace tallomir::test {

MessageBoxAnswerer::MessageBoxAnswerer(QMessageBox::StandardButton answer, QObject *parent)
    : QObject(parent), m_answer(answer)
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxAnswerer::poll);
    m_timer.start();
}

void MessageBoxAnswerer::poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    m_seen.append(
        {box->windowTitle(), box->text(), box->informativeText(), box->icon(), box->parentWidget() != nullptr});
    if (QAbstractButton *button = box->button(m_answer))
        button->click();
    else
        QTest::keyClick(box, Qt::Key_Escape);
}

} // namespace tallomir::test
