#pragma once

#include <QAbstractMessageHandler>
#include <QString>

// Collects the messages of one stylesheet application for the debug log.
class ErrorHandler : public QAbstractMessageHandler
{
public:
    ErrorHandler() = default;
    ~ErrorHandler() override = default;

    QString text() const { return m_text; }

protected:
    void handleMessage(QtMsgType type, const QString &description, const QUrl &identifier,
                       const QSourceLocation &sourceLocation) override;

private:
    QString m_text;
};
