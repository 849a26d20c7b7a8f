#include "gui/widgets/dialogstacking.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>

namespace {

// Set on a dialog whose stay-on-top hint was given here, so that it can be
// taken back when it is no longer shown over an always-on-top window.
const char *const kHintLifted = "tm_onTopHintLifted";

DialogStacking *instance = nullptr;

bool shown(const QWidget *window)
{
    return window && window->isVisible() && !window->isMinimized();
}

bool onTop(const QWidget *window)
{
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool lifted(const QWidget *window)
{
    return window->property(kHintLifted).toBool();
}

// Only what waits for an answer goes over the always-on-top windows. Any
// other window keeps the normal stacking, so the instructor can put it
// behind the slides.
bool wantsLift(const QDialog *dialog)
{
    return dialog->isModal() || qobject_cast<const QMessageBox *>(dialog);
}

// A window that stays on top by its own making: the toolbar, the results
// chart, the alerts, Course Settings. Tool tips and menus come and go.
bool ownOnTop(const QWidget *window)
{
    return onTop(window) && !lifted(window) && window->windowType() != Qt::ToolTip && window->windowType() != Qt::Popup;
}

// Those of them that are no modal dialog keep their own place.
bool standsOnTop(const QWidget *window)
{
    const auto *dialog = qobject_cast<const QDialog *>(window);
    return ownOnTop(window) && (!dialog || !dialog->isModal());
}

QWidget *shownOnTopWindow(const QWidget *except)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != except && shown(window) && ownOnTop(window))
            return window;
    return nullptr;
}

// Gives the hint, or takes back the one given here; a hint of the dialog's
// own stays.
void setLifted(QDialog *dialog, bool lift)
{
    Qt::WindowFlags flags = dialog->windowFlags();
    if (lift && !flags.testFlag(Qt::WindowStaysOnTopHint)) {
        flags |= Qt::WindowStaysOnTopHint;
        dialog->setProperty(kHintLifted, true);
    } else if (!lift && lifted(dialog)) {
        flags &= ~Qt::WindowStaysOnTopHint;
        dialog->setProperty(kHintLifted, QVariant());
    } else {
        return;
    }
    // setWindowFlags() would hide the dialog (in the middle of its show).
    dialog->overrideWindowFlags(flags);
    if (QWindow *window = dialog->windowHandle())
        window->setFlags(flags);
}

// True when owner, or a window it belongs to, is owned by dialog: such an
// owner would close a loop.
bool ownedBy(const QWidget *owner, const QWidget *dialog)
{
    for (const QWindow *w = owner->windowHandle(); w; w = w->transientParent())
        if (w == dialog->windowHandle())
            return true;
    return false;
}

QWidget *widgetOf(const QWindow *window)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget;
    return nullptr;
}

// True when the window, or a window it belongs to, stays on top by its own
// making: the window manager keeps what such a window owns over every
// program, as roll call goes with the toolbar.
bool heldOnTop(const QWidget *window)
{
    for (const QWindow *w = window->windowHandle(); w; w = w->transientParent()) {
        const QWidget *widget = widgetOf(w);
        if (widget ? ownOnTop(widget) : w->flags().testFlag(Qt::WindowStaysOnTopHint))
            return true;
    }
    return false;
}

bool fitsAsOwner(const QWidget *candidate, const QDialog *dialog)
{
    return candidate && candidate != dialog && shown(candidate) && candidate->windowHandle() &&
           !dialog->isAncestorOf(candidate) && !ownedBy(candidate, dialog);
}

// The shown window the dialog belongs to: its own window or the nearest shown
// one above it, else the window the user worked in last (not an
// always-on-top one: those do not take the work), else an always-on-top
// window, else any shown window of the program. A dialog that is not lifted
// is given no owner held on top (an always-on-top window or one it owns),
// which would carry it over every program; a parent given stays its owner.
QWidget *ownerFor(const QDialog *dialog, const QList<QPointer<QWidget>> &activated, bool lift)
{
    for (QWidget *w = dialog->parentWidget(); w; w = w->parentWidget()) {
        w = w->window();
        if (fitsAsOwner(w, dialog))
            return w;
    }
    for (const QPointer<QWidget> &w : activated)
        if (fitsAsOwner(w, dialog) && !standsOnTop(w) && (lift || !heldOnTop(w)))
            return w;
    QWidget *any = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!fitsAsOwner(window, dialog) || window->windowType() == Qt::ToolTip || window->windowType() == Qt::Popup)
            continue;
        if (ownOnTop(window)) {
            if (lift)
                return window;
            continue;
        }
        if (!any && (lift || !heldOnTop(window)))
            any = window;
    }
    return any;
}

} // namespace

DialogStacking::DialogStacking(QObject *parent) : QObject(parent) {}

void DialogStacking::install()
{
    if (instance || !qApp)
        return;
    instance = new DialogStacking(qApp);
    connect(instance, &QObject::destroyed, [] { instance = nullptr; });
    qApp->installEventFilter(instance);
}

bool DialogStacking::installed()
{
    return instance != nullptr;
}

bool DialogStacking::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowStateChange &&
        type != QEvent::ZOrderChange && type != QEvent::WindowActivate)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !widget->isWindow())
        return false;
    if (type == QEvent::WindowActivate) {
        activated.removeAll(widget);
        activated.removeAll(nullptr);
        activated.prepend(widget);
        if (activated.size() > 16)
            activated.removeLast();
        return false;
    }
    auto *dialog = qobject_cast<QDialog *>(widget);
    if (type == QEvent::Show) {
        if (dialog && !standsOnTop(dialog))
            place(dialog);
        if (ownOnTop(widget))
            restack(); // open boxes go over it too
    } else if (type == QEvent::Hide) {
        if (dialog) {
            // The hint was given for this showing.
            setLifted(dialog, false);
            open.removeAll(dialog);
        }
        if (ownOnTop(widget))
            restack(); // perhaps the last one that held the boxes up
    } else if (type == QEvent::WindowStateChange) {
        if (ownOnTop(widget))
            restack();
    } else if (!raising && standsOnTop(widget) && shown(widget)) {
        // The toolbar lifts itself now and then; open boxes go back over it.
        restack();
    }
    return false;
}

// Runs in the show event, before the window is mapped: flags and owner are
// given to the window system with the first map.
void DialogStacking::place(QDialog *dialog)
{
    QWindow *window = dialog->windowHandle();
    if (!window)
        return;
    const bool lift = wantsLift(dialog);
    setLifted(dialog, lift && shownOnTopWindow(dialog));
    if (QWidget *owner = ownerFor(dialog, activated, lift))
        window->setTransientParent(owner->windowHandle());
    dialog->raise();

    open.removeAll(nullptr);
    open.removeAll(dialog);
    if (lift)
        open.append(dialog);
}

// The open boxes and modal dialogs keep the hint while an always-on-top window
// is shown, and go over it again, in the order they were shown.
void DialogStacking::restack()
{
    raising = true;
    const QList<QPointer<QDialog>> dialogs = open;
    for (const QPointer<QDialog> &dialog : dialogs) {
        if (!shown(dialog))
            continue;
        setLifted(dialog, shownOnTopWindow(dialog) != nullptr);
        dialog->raise();
    }
    raising = false;
}
