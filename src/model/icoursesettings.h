#pragma once

#include <QString>

// The course settings the polling model reads. Owned by the model so that it
// never depends on the settings store itself; an adapter over the real
// settings implements it. Each getter reads the current value, changes
// nothing and may be called from any thread (vote sources file votes on
// their own threads; histograms recompute wherever they are read).
class ICourseSettings
{
public:
    virtual ~ICourseSettings() = default;
    // Folder of the current course; empty when none is selected.
    virtual QString getCurrentCoursePath() const = 0;
    // Setting 28 "ResultsNum": true categorized, false distributed (histogram).
    virtual bool getResultsNum() const = 0;
    // Setting 29 "NumSig": significant figures of numeric answers.
    virtual unsigned getNumSig() const = 0;
    // Setting 30 "NumBins": bins of a numeric poll's histogram.
    virtual unsigned getNumBins() const = 0;
    // Setting 31 "ShowStandardDeviation".
    virtual bool getShowStandardDeviation() const = 0;
    // Setting 32 "AlphaSig": significant characters of text answers.
    virtual unsigned getAlphaSig() const = 0;
    // Setting 35 "OnlyRegistered".
    virtual bool getOnlyRegistered() const = 0;
    // Setting 57 "ShowRegisteredRemoteOnly".
    virtual bool getShowRegisteredRemoteOnly() const = 0;
};
