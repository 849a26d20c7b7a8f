#pragma once

#include "services/lms/httpcommunication.h"

#include <QObject>
#include <QPointer>

class LMSIntegrator;
class QDialog;

// While it lives, the connector's waiting requests let user input through,
// to the dialog that asked (and the windows it opens) only: what is meant for
// any other window is dropped until the wait ends. The dialog's Cancel,
// Escape and close (its rejected()) abort the connector's requests. The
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
    HttpCommunication::InputThrough m_through;
};
