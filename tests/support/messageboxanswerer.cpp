#include "messageboxanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWindow>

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
    QStringList buttons;
    for (const QAbstractButton *button : box->buttons())
        buttons << button->text();
    const QWindow *owner = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
    const auto *informative = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
    m_seen.append({box->windowTitle(), box->text(), box->informativeText(), box->icon(), box->parentWidget() != nullptr,
                   buttons, box->windowFlags().testFlag(Qt::WindowStaysOnTopHint),
                   owner && owner->isVisible() ? owner->title() : QString(), box->textFormat(),
                   informative ? informative->textFormat() : Qt::AutoText});
    if (!m_texts.isEmpty()) {
        const QString text = m_texts.takeFirst();
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        QTest::keyClick(box, Qt::Key_Escape);
        return;
    }
    if (!m_roles.isEmpty()) {
        const QMessageBox::ButtonRole role = m_roles.takeFirst();
        for (QAbstractButton *button : box->buttons()) {
            if (box->buttonRole(button) == role) {
                button->click();
                return;
            }
        }
        QTest::keyClick(box, Qt::Key_Escape);
        return;
    }
    if (QAbstractButton *button = box->button(m_answer))
        button->click();
    else
        QTest::keyClick(box, Qt::Key_Escape);
}

} // namespace tallomir::test
