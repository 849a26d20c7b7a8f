#pragma once

#include <QMap>
#include <QObject>
#include <QString>

// Options of the application as a whole, written to Classes/Options.csv each
// time the selected course changes. The program never reads the file back.
class TallomirOptions : public QObject
{
    Q_OBJECT
public:
    explicit TallomirOptions(QObject *parent = nullptr);

    // Stores the selection and rewrites <baseFolder>Classes/Options.csv (left
    // empty for an empty selection). False when the file could not be written;
    // the option in memory changes all the same.
    bool setSelectedClass(const QString &baseFolder, const QString &className);
    QString exportCSVoptionsFile() const;
    QString selectedClass() const { return options.value(QStringLiteral("SelectedClass")); }

private:
    QMap<QString, QString> options;
    QString optionsFileName;
};
