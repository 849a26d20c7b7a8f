/*
 * Shows one status text and remembers whether it is still the widget's own first one, so that a
 * language change translates only that.
 */
#include "gui/toolbar/statuswidget.h"

#include "ui_statuswidget.h"

#include <QEvent>

StatusWidget::StatusWidget(QWidget *parent) : QWidget(parent), ui(new Ui::StatusWidget)
{
    ui->setupUi(this);
    setStatusText(tr("Initializing"));
    // Must follow setStatusText(), which clears the flag.
    initializing = true;
}

StatusWidget::~StatusWidget()
{
    delete ui;
}

void StatusWidget::setStatusText(const QString &text)
{
    initializing = false;
    m_statusText = text;
    ui->statusLabel->setText(text);
    emit statusTextChanged();
}

void StatusWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Only the first status is this widget's own; the others are set from outside.
        if (initializing) {
            const QString text = tr("Initializing");
            if (text != m_statusText)
                setStatusText(text);
            // Cleared by setStatusText() just above; without it the next language change would not
            // translate the text.
            initializing = true;
        }
    }
    QWidget::changeEvent(event);
}

void StatusWidget::applySizes(int width, int height)
{
    m_size = QSize(width, height);
    resize(m_size);
    // Tells the layout to ask again for sizeHint(), which returns the new m_size.
    updateGeometry();
    ui->statusLabel->resize(width, height);
}

void StatusWidget::applyNormalSizes()
{
    applySizes(174, 48);
}

void StatusWidget::applySmallSizes()
{
    applySizes(130, 36);
}
