#pragma once

#include "settings/rosters/iroster.h"

// The General roster (roster.txt): "Lastname, Firstname, StudentID" per line
// (further fields are kept), lines starting with "!" are comments. Fields are
// split at commas honouring double quotes; the student ID is lower-cased.
class RosterGeneral : public IRoster
{
    Q_OBJECT

public:
    explicit RosterGeneral(QObject *parent = nullptr) : IRoster(parent) {}
    QStringList parseLine(const QString &line) override;
};
