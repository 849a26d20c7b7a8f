#pragma once

#include "services/lms/httpcommunication.h"

#include <QObject>
#include <QPointer>

#include <memory>

class LMSIntegrator;
class QDialog;

// While it lives, the connector's waiting requests let user input through,
// to the dialog that asked (and the windows it opens) only: what is meant for
// any other window is dropped until the wait ends. The dialog's Cancel,
// Escape and close (its rejected(), or its hiding while a request waits, for
// a window whose Cancel only hides it) abort the connector's requests. The
// innermost scope rules. GUI thread only.
class LmsWaitScope : public QObject
{
public:
    LmsWaitScope(QDialog *dialog, LMSIntegrator *connector);
    ~LmsWaitScope() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isOurs(QObject *receiver) const;

    QPointer<QDialog> m_dialog;
    QPointer<LMSIntegrator> m_connector;
    HttpCommunication::InputThrough m_through;
};

// Shows the dialog, window-modal, while it lives and holds a wait scope of it
// for the connector, so that a request made before the dialog's own part of
// the flow can be cancelled there; hides it again when it showed it. Without
// a dialog it does nothing.
class LmsShownWhileWaiting
{
public:
    LmsShownWhileWaiting(QDialog *dialog, LMSIntegrator *connector);
    ~LmsShownWhileWaiting();
    LmsShownWhileWaiting(const LmsShownWhileWaiting &) = delete;
    LmsShownWhileWaiting &operator=(const LmsShownWhileWaiting &) = delete;

private:
    QPointer<QDialog> m_dialog;
    bool m_shown = false;
    std::unique_ptr<LmsWaitScope> m_scope;
};
