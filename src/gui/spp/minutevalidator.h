#pragma once

#include <QValidator>

class QRegularExpressionValidator;

// Minutes of a time limit: one or two digits, below 60.
class MinuteValidator : public QValidator
{
    Q_OBJECT
public:
    explicit MinuteValidator(QObject *parent = nullptr);
    ~MinuteValidator() override;

    State validate(QString &input, int &pos) const override;

private:
    QRegularExpressionValidator *digits;
};
