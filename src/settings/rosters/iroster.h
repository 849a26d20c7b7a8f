#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Parser of the lines of one roster file, read from its first line on.
// parseLine() gives an empty list for a line that is no student line,
// otherwise at least three trimmed texts: last name, first name, student ID
// (empty texts where the file lacks a column).
class IRoster : public QObject
{
    Q_OBJECT

public:
    explicit IRoster(QObject *parent = nullptr) : QObject(parent) {}
    ~IRoster() override = default;

    virtual QStringList parseLine(const QString &line) = 0;
};
