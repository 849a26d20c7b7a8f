#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class OnTopMessage;
}

// An always-on-top, fixed-size warning with a heading and a content text;
// shown without blocking and reused for later warnings.
class OnTopMessage : public QDialog
{
    Q_OBJECT
public:
    explicit OnTopMessage(QWidget *parent);
    ~OnTopMessage() override;

    void setMessage(QString title, QString heading, QString content);

private:
    std::unique_ptr<Ui::OnTopMessage> m_ui;
};
