/*
 * Declares a small status panel whose text can be read and replaced as a property, with a slot
 * that hides it and restores the standard text.
 */
#pragma once

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;

// The toolbar's "Polling stopped" panel.
class PollingStoppedStateWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(
        QString statusStoppedLabel READ statusStoppedLabel WRITE setStatusStoppedLabel NOTIFY statusLabelStoppedChanged)
public:
    explicit PollingStoppedStateWidget(QWidget *parent);

    QString statusStoppedLabel() const;
    void setStatusStoppedLabel(const QString &text);

signals:
    void statusLabelStoppedChanged();

public slots:
    void refreshUiOnStopVotes();

protected:
    void changeEvent(QEvent *event) override;

private:
    void showStoppedText();

    QHBoxLayout *layout;
    QLabel *label;
    // True while the label holds the standard text, the only one changeEvent() translates again.
    bool stoppedText = false;
};
