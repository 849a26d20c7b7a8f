#include "gui/lms/lmswaitscope.h"

#include "services/lms/lmsintegrator.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QList>

namespace {

QList<LmsWaitScope *> g_scopes;

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

LmsWaitScope::LmsWaitScope(QDialog *dialog, LMSIntegrator *connector) : m_dialog(dialog), m_connector(connector)
{
    if (dialog && connector) {
        const QPointer<LMSIntegrator> target(connector);
        connect(dialog, &QDialog::rejected, this, [target] {
            if (target)
                target->setAbortRequested(true);
        });
    }
    g_scopes.append(this);
    qApp->installEventFilter(this);
}

LmsWaitScope::~LmsWaitScope()
{
    g_scopes.removeAll(this);
}

bool LmsWaitScope::isOurs(QObject *receiver) const
{
    for (QObject *o = receiver; o; o = o->parent()) {
        if (o == m_dialog)
            return true;
    }
    // A modal window opened meanwhile is what the code under the wait waits on.
    QWidget *modal = QApplication::activeModalWidget();
    auto *widget = qobject_cast<QWidget *>(receiver);
    return modal && modal != m_dialog && widget && widget->window() == modal;
}

bool LmsWaitScope::eventFilter(QObject *watched, QEvent *event)
{
    // A minimize or another desktop hides the dialog too; only the program's
    // own hide (Cancel, Escape, a close) ends the request.
    if (event->type() == QEvent::Hide && !event->spontaneous() && watched == m_dialog && m_connector &&
        HttpCommunication::isWaiting() && !m_connector->isAbortRequested())
        m_connector->setAbortRequested(true);
    // Windows hand their input on to the widgets, which are judged; a
    // shortcut reaches its owner as a plain event.
    if (!HttpCommunication::isWaiting() || g_scopes.isEmpty() || g_scopes.last() != this || watched->isWindowType() ||
        !isUserInput(event->type()) || (!event->spontaneous() && event->type() != QEvent::Shortcut) || isOurs(watched))
        return false;
    event->ignore();
    return true;
}

LmsShownWhileWaiting::LmsShownWhileWaiting(QDialog *dialog, LMSIntegrator *connector) : m_dialog(dialog)
{
    if (!dialog)
        return;
    if (!dialog->isVisible()) {
        dialog->setWindowModality(Qt::WindowModal);
        dialog->show();
        m_shown = true;
    }
    m_scope = std::make_unique<LmsWaitScope>(dialog, connector);
}

LmsShownWhileWaiting::~LmsShownWhileWaiting()
{
    m_scope.reset();
    if (m_shown && m_dialog && m_dialog->isVisible())
        m_dialog->hide();
}
