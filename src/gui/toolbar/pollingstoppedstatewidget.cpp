/*
 * Shows a centred status text that follows the language until a caller replaces it;
 * refreshUiOnStopVotes() brings the standard text back.
 */
#include "gui/toolbar/pollingstoppedstatewidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

PollingStoppedStateWidget::PollingStoppedStateWidget(QWidget *parent)
    : QWidget(parent), layout(new QHBoxLayout), label(new QLabel)
{
    hide();
    // The stack never shows this page; its text must not widen the toolbar.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Layout and label are created without a parent; setting the layout first makes this widget
    // the owner of both.
    setLayout(layout);
    layout->addWidget(label, 0, Qt::AlignCenter);
    label->setObjectName(QStringLiteral("statusStoppedLabel"));
    label->setAlignment(Qt::AlignCenter);
    showStoppedText();
}

void PollingStoppedStateWidget::showStoppedText()
{
    label->setText(tr("Polling stopped"));
    stoppedText = true;
}

void PollingStoppedStateWidget::changeEvent(QEvent *event)
{
    // A text set from outside stays as it is.
    if (event->type() == QEvent::LanguageChange && stoppedText)
        showStoppedText();
    QWidget::changeEvent(event);
}

QString PollingStoppedStateWidget::statusStoppedLabel() const
{
    return label->text();
}

void PollingStoppedStateWidget::setStatusStoppedLabel(const QString &text)
{
    label->setText(text);
    // Turns off retranslation, so a language change does not overwrite the caller's text.
    stoppedText = false;
    emit statusLabelStoppedChanged();
}

// Also drops a text set from outside, without emitting statusLabelStoppedChanged().
void PollingStoppedStateWidget::refreshUiOnStopVotes()
{
    hide();
    showStoppedText();
}
