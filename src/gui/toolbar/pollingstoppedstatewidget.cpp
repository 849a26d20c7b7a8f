#include "gui/toolbar/pollingstoppedstatewidget.h"

#include <QHBoxLayout>
#include <QLabel>

PollingStoppedStateWidget::PollingStoppedStateWidget(QWidget *parent)
    : QWidget(parent), layout(new QHBoxLayout), label(new QLabel(tr("Polling stopped")))
{
    hide();
    // The stack never shows this page; its text must not widen the toolbar.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setLayout(layout);
    layout->addWidget(label, 0, Qt::AlignCenter);
    label->setObjectName(QStringLiteral("statusStoppedLabel"));
    label->setAlignment(Qt::AlignCenter);
}

QString PollingStoppedStateWidget::statusStoppedLabel() const
{
    return label->text();
}

void PollingStoppedStateWidget::setStatusStoppedLabel(const QString &text)
{
    label->setText(text);
    emit statusLabelStoppedChanged();
}

void PollingStoppedStateWidget::refreshUiOnStopVotes()
{
    hide();
    label->setText(tr("Polling stopped"));
}
