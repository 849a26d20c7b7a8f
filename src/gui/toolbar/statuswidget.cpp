#include "gui/toolbar/statuswidget.h"

#include "ui_statuswidget.h"

StatusWidget::StatusWidget(QWidget *parent) : QWidget(parent), ui(new Ui::StatusWidget)
{
    ui->setupUi(this);
    setStatusText(tr("Initializing"));
}

StatusWidget::~StatusWidget()
{
    delete ui;
}

void StatusWidget::setStatusText(const QString &text)
{
    m_statusText = text;
    ui->statusLabel->setText(text);
    emit statusTextChanged();
}

void StatusWidget::applySizes(int width, int height)
{
    m_size = QSize(width, height);
    resize(m_size);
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
