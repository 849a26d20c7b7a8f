#pragma once

#include <QString>
#include <QWidget>

namespace Ui {
class StatusWidget;
}

// The toolbar's one-line status panel.
class StatusWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString statusText READ statusText WRITE setStatusText NOTIFY statusTextChanged)
public:
    explicit StatusWidget(QWidget *parent = nullptr);
    ~StatusWidget() override;

    QString statusText() const { return m_statusText; }
    void setStatusText(const QString &text);

    void applyNormalSizes();
    void applySmallSizes();

    // The size last applied, so that the toolbar's fixed-size layout takes it.
    QSize sizeHint() const override { return m_size; }

signals:
    void statusTextChanged();

protected:
    void changeEvent(QEvent *event) override;

private:
    void applySizes(int width, int height);

    Ui::StatusWidget *ui;
    QString m_statusText;
    bool initializing = false;
    QSize m_size{174, 48};
};
