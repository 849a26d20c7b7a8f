#pragma once

#include "model/icoursesettings.h"

#include <QObject>
#include <QReadWriteLock>

class TallomirSettings;

// The polling model's view of the course settings. The settings store lives on
// the GUI thread while votes are filed on vote-source threads, so the values
// the model needs are copied here whenever the store announces a change, and
// read under a lock from any thread.
class CourseSettingsSnapshot : public QObject, public ICourseSettings
{
    Q_OBJECT
public:
    explicit CourseSettingsSnapshot(TallomirSettings *settings, QObject *parent = nullptr);

    QString getCurrentCoursePath() const override;
    bool getResultsNum() const override;
    unsigned getNumSig() const override;
    unsigned getNumBins() const override;
    bool getShowStandardDeviation() const override;
    unsigned getAlphaSig() const override;
    bool getOnlyRegistered() const override;
    bool getShowRegisteredRemoteOnly() const override;

public slots:
    // Copies the current values; runs on every settingsUpdatedSignal.
    void refresh();

private:
    struct Values
    {
        QString coursePath;
        bool resultsNum = false;
        unsigned numSig = 0;
        unsigned numBins = 0;
        bool showStandardDeviation = false;
        unsigned alphaSig = 0;
        bool onlyRegistered = false;
        bool showRegisteredRemoteOnly = false;
    };

    TallomirSettings *m_settings;
    mutable QReadWriteLock m_lock;
    Values m_values;
};
