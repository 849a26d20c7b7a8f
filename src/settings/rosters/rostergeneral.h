#pragma once

#include "settings/rosters/iroster.h"

// The General roster (roster.txt): "Lastname, Firstname, StudentID" per line,
// lines starting with "!" are comments.
class RosterGeneral : public IRoster
{
    Q_OBJECT

public:
    explicit RosterGeneral(QObject *parent = nullptr) : IRoster(parent) {}
    QStringList parseLine(const QString &line) override;
};
