#pragma once

#include "model/numericanswer.h"

#include <QList>
#include <QString>

#include <atomic>
#include <shared_mutex>

class ICourseSettings;

using BinListQString = QList<QString>;

// Histogram and statistics of the numeric answers of one poll, computed
// lazily from its tally's vote map. The tally holds its own write lock around
// every call that can recompute, so the map is stable meanwhile; this class
// guards its own fields with its own lock and never takes the tally's.
class HistogramData
{
public:
    HistogramData(VoteMap *voteMap, ICourseSettings *settings, int numBins);
    HistogramData(const HistogramData &) = delete;
    HistogramData &operator=(const HistogramData &) = delete;

    void setDirty() { dirty.store(true); }
    int getNumVoters();
    int getNumInHisto();
    VoteSummary getVisualizedDataSource();
    void setPrecision(int numBins);
    QString getHistogramDataJSON(unsigned int totalVotes);
    void getIntervals(BinListQString &intervals, BinListQString &binKeys) const;
    void recomputeHistogramFromSratch();
    QString formatBinEdge(const double &edge) const;
    int getPrecision() const;

private:
    void recomputeHistogramFromSratchUnlocked();
    void recomputeIfDirty();
    bool registeredOnly() const;

    QList<double> edges;
    QList<int> binCounts;
    BinListQString binLabels;
    VoteMap *const voteMap;
    ICourseSettings *const settings;
    int binNum;
    mutable std::shared_mutex lock;
    double min = 0.0;
    double max = 0.0;
    double mean = 0.0;
    double median = 0.0;
    double stdev = 0.0;
    const int sigmaRangeMinAnswers = 4;
    const int sigmaRangeFactor = 4;
    int totalVotesRegistered = 0;
    int numInHisto = 0;
    int numVoters = 0;
    VoteSummary summary;
    std::atomic<bool> dirty{true};
    std::atomic<bool> filteredRegistered{false}; // the registered-only filter of the last recompute
};
