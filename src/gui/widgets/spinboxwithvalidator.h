#pragma once

#include <QSpinBox>

// A spin box that refuses "+", blanks and a leading "0" while typing.
class SpinBoxWithValidator : public QSpinBox
{
    Q_OBJECT
public:
    explicit SpinBoxWithValidator(QWidget *parent);

    QValidator::State validate(QString &text, int &pos) const override;
};
