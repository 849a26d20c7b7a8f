/*
 * Sorts numeric answers into equal-width bins and keeps the statistics, labels and counts that go
 * with them. One routine rebuilds everything from the vote map and also writes each considered
 * answer's bin back into the answer. The counters and the summary rebuild first if the data is
 * marked dirty or the registered-only filter has changed, while the JSON text always rebuilds.
 * Results are guarded by a shared mutex: rebuilding takes it exclusively, reading takes it shared.
 */
#include "model/histogramdata.h"

#include "core/tmq7logging.h"
#include "model/icoursesettings.h"

#include <QStringList>

#include <boost/accumulators/accumulators.hpp>
#include <boost/accumulators/statistics/count.hpp>
#include <boost/accumulators/statistics/max.hpp>
#include <boost/accumulators/statistics/mean.hpp>
#include <boost/accumulators/statistics/median.hpp>
#include <boost/accumulators/statistics/min.hpp>
#include <boost/accumulators/statistics/stats.hpp>
#include <boost/accumulators/statistics/variance.hpp>

#include <cmath>
#include <mutex>

namespace acc = boost::accumulators;

HistogramData::HistogramData(VoteMap *voteMap, ICourseSettings *settings, int numBins)
    : voteMap(voteMap), settings(settings), binNum(numBins)
{
    TMQ7_DEBUG() << "HistogramData constructor";
    // No lock is needed yet, as no other thread can know the object during construction.
    recomputeHistogramFromSratchUnlocked();
}

bool HistogramData::registeredOnly() const
{
    // Either setting is enough to turn the filter on; without settings every answer counts.
    return settings && (settings->getOnlyRegistered() || settings->getShowRegisteredRemoteOnly());
}

void HistogramData::recomputeIfDirty()
{
    // A change of the registered-only settings counts as dirty too, so the
    // counters follow the settings at once, as the tally's own counts do.
    const bool filter = registeredOnly();
    if (!dirty.load() && filter == filteredRegistered.load())
        return;
    // The test is repeated under the lock because another thread may have rebuilt the results
    // while this one waited for it.
    std::unique_lock<std::shared_mutex> l(lock);
    if (dirty.load() || filter != filteredRegistered.load())
        recomputeHistogramFromSratchUnlocked();
}

int HistogramData::getNumVoters()
{
    // This must come before the shared lock: it may take the same mutex exclusively, and a thread
    // already holding it shared would block itself.
    recomputeIfDirty();
    std::shared_lock<std::shared_mutex> l(lock);
    return numVoters;
}

int HistogramData::getNumInHisto()
{
    recomputeIfDirty();
    std::shared_lock<std::shared_mutex> l(lock);
    return numInHisto;
}

VoteSummary HistogramData::getVisualizedDataSource()
{
    recomputeIfDirty();
    std::shared_lock<std::shared_mutex> l(lock);
    TMQ7_DEBUG() << "totalVotesByResponse" << summary;
    return summary;
}

void HistogramData::setPrecision(int numBins)
{
    std::unique_lock<std::shared_mutex> l(lock);
    binNum = numBins;
    recomputeHistogramFromSratchUnlocked();
}

int HistogramData::getPrecision() const
{
    std::shared_lock<std::shared_mutex> l(lock);
    return binNum;
}

void HistogramData::recomputeHistogramFromSratch()
{
    std::unique_lock<std::shared_mutex> l(lock);
    recomputeHistogramFromSratchUnlocked();
}

QString HistogramData::formatBinEdge(const double &edge) const
{
    return QStringLiteral("%1").arg(edge, 0, 'G');
}

// Callers other than the constructor must hold `lock` exclusively. The mutex is not recursive, so
// nothing called from here may take it again.
void HistogramData::recomputeHistogramFromSratchUnlocked()
{
    // Cleared before the votes are read: a change marked during the rebuild leaves the flag set,
    // and the next getter rebuilds again.
    dirty.store(false);
    TMQ7_DEBUG() << "HistogramData recomputeHistogramFromSratch";
    edges.clear();
    binCounts.clear();
    binLabels.clear();
    summary.clear();
    min = max = mean = median = stdev = 0.0;
    totalVotesRegistered = 0;
    numInHisto = 0;
    numVoters = voteMap ? voteMap->size() : 0;
    if (!voteMap)
        return;

    const bool onlyRegistered = registeredOnly();
    filteredRegistered.store(onlyRegistered);
    QList<NumericAnswer *> considered;
    int nonFinite = 0;
    acc::accumulator_set<double, acc::stats<acc::tag::count, acc::tag::min, acc::tag::max, acc::tag::mean,
                                            acc::tag::median, acc::tag::variance>>
        stats;
    // The copy fixes the set of entries but holds the same answer pointers, so the setBin() calls
    // below reach the answers in the live map.
    const VoteMap snapshot = *voteMap;
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it) {
        NumericAnswer *answer = it.value();
        if (!onlyRegistered || answer->compareKey(QStringLiteral("Registered"), QStringLiteral("1"))) {
            // "nan", "inf" or "1e400" from a web voter would poison the range:
            // such answers count as voters outside the histogram.
            if (!std::isfinite(answer->getValue())) {
                ++nonFinite;
                answer->setBin(-1, false);
                continue;
            }
            considered.append(answer);
            stats(answer->getValue());
        }
    }
    // Non-finite answers are included here but not in the statistics, so the "Not Shown" figure
    // below counts them.
    totalVotesRegistered = considered.size() + nonFinite;
    const int n = considered.size();
    // With no finite answer there are no edges or labels, and the statistics stay at zero.
    if (n == 0)
        return;

    const double smallest = acc::min(stats);
    const double largest = acc::max(stats);
    mean = acc::mean(stats);
    median = n == 1 ? considered.first()->getValue() : acc::median(stats);
    // Boost divides the variance by n; the factor n / (n - 1) makes it the sample variance.
    // Answers 2 and 4 give 1 * 2 / 1 = 2, so stdev is about 1.41.
    stdev = n >= 2 ? std::sqrt(acc::variance(stats) * n / (n - 1)) : 0.0;
    if (n == 1 || smallest == largest) {
        const double v = smallest;
        // Ten percent either side of the one value: 10 gives 9 to 11. For -10 the products swap
        // order, hence min and max, giving -11 to -9.
        min = std::min(0.9 * v, 1.1 * v);
        max = std::max(0.9 * v, 1.1 * v);
    } else if (n < sigmaRangeMinAnswers) {
        min = smallest;
        max = largest;
    } else {
        // Centred on the median, this range can leave outlying answers outside; they get bin -1
        // below.
        min = median - sigmaRangeFactor * stdev;
        max = median + sigmaRangeFactor * stdev;
    }

    // A range of zero width (every answer 0) gets the unit range around the
    // value, so the answers still land in a bin.
    if (max == min) {
        min -= 0.5;
        max += 0.5;
    }
    // A bin number below 1 counts as one bin here, while getPrecision() still returns the number
    // that was set.
    const int bins = binNum < 1 ? 1 : binNum;
    const double width = (max - min) / bins;
    // One more edge than bins: 0 to 10 in 5 bins gives 0, 2, 4, 6, 8, 10. A bin goes by the label
    // of its lower edge, so the last label starts no bin.
    for (int i = 0; i <= bins; ++i) {
        const double edge = i * width + min;
        edges.append(edge);
        const QString label = formatBinEdge(edge);
        TMQ7_DEBUG() << edge << label;
        summary.insert(label, 0);
        binLabels.append(label);
    }
    for (int i = 0; i < bins; ++i)
        binCounts.append(0);

    for (NumericAnswer *answer : qAsConst(considered)) {
        const double value = answer->getValue();
        const double t = (value - min) / width;
        if (t < 0 || value > max) {
            answer->setBin(-1, false);
            continue;
        }
        numInHisto += 1;
        // With those edges, 5 gives t = 2.5 and bin 2, labelled "4". The top value 10 gives t = 5,
        // one past the end, and is put into bin 4.
        int k = int(std::floor(t));
        if (k >= bins)
            k = bins - 1;
        binCounts[k] += 1;
        answer->setBin(k, true);
        answer->setShowableText(binLabels.at(k));
        summary[binLabels.at(k)] += 1;
    }
    TMQ7_DEBUG() << "min =" << min << "; max =" << max << "; mean =" << mean << "; median =" << median
                 << "; std dev =" << stdev;
    TMQ7_DEBUG() << edges;
    TMQ7_DEBUG() << binCounts;
    TMQ7_DEBUG() << "Shown in histo:" << numInHisto << "Not Shown:" << (totalVotesRegistered - numInHisto);
}

// The text is a JavaScript object literal with unquoted keys, not strict JSON. `totalVotes` is
// passed through from the caller unchanged.
QString HistogramData::getHistogramDataJSON(unsigned int totalVotes)
{
    QList<int> counts;
    BinListQString labels;
    double cMean, cMedian, cStdev, cMin, cMax;
    int cBinNum, cNumInHisto, cTotalRegistered;
    {
        // Rebuilding and copying under one lock keeps the figures from the same rebuild; the text
        // is then built without holding up other threads.
        std::unique_lock<std::shared_mutex> l(lock);
        recomputeHistogramFromSratchUnlocked();
        counts = binCounts;
        labels = binLabels;
        cMean = mean;
        cMedian = median;
        cStdev = stdev;
        cMin = min;
        cMax = max;
        cBinNum = binNum;
        cNumInHisto = numInHisto;
        cTotalRegistered = totalVotesRegistered;
    }
    const bool showStat = settings && settings->getShowStandardDeviation();
    QStringList ticks;
    for (const QString &label : qAsConst(labels))
        ticks << QStringLiteral("\"%1\"").arg(label);
    QStringList values;
    QStringList items;
    for (int i = 0; i < counts.size(); ++i) {
        values << QString::number(counts.at(i));
        items << QStringLiteral("{key:\"%1\", value:%2}").arg(labels.value(i)).arg(counts.at(i));
    }
    QStringList parts;
    // Three significant digits, so a mean of 1234.5 reads 1.23e+03.
    parts << QStringLiteral("mean: \"%1\"").arg(QString::number(cMean, 'g', 3))
          << QStringLiteral("median: %1").arg(QString::number(cMedian, 'g', 3))
          << QStringLiteral("stdev: \"%1\"").arg(QString::number(cStdev, 'g', 3))
          << QStringLiteral("binNum: %1").arg(cBinNum) << QStringLiteral("numInHisto: %1").arg(cNumInHisto)
          << QStringLiteral("totalVotesRegistered: %1").arg(cTotalRegistered)
          << QStringLiteral("totalVotes: %1").arg(totalVotes)
          << QStringLiteral("min: %1").arg(QString::number(cMin, 'g', 6))
          << QStringLiteral("max: %1").arg(QString::number(cMax, 'g', 6))
          << QStringLiteral("showStat: %1").arg(showStat ? 1 : 0)
          << QStringLiteral("binTicks: [%1]").arg(ticks.join(QLatin1Char(',')))
          << QStringLiteral("histoValues: [%1]").arg(values.join(QLatin1Char(',')))
          << QStringLiteral("chartData: [%1]").arg(items.join(QLatin1Char(',')));
    const QString text = QStringLiteral("{%1}").arg(parts.join(QLatin1Char(',')));
    TMQ7_DEBUG() << "JSON HERE";
    TMQ7_DEBUG() << text;
    return text;
}

// Describes the last rebuild without checking for changes. `binKeys` is replaced but `intervals`
// is appended to, so pass it empty; with no bins both stay untouched.
void HistogramData::getIntervals(BinListQString &intervals, BinListQString &binKeys) const
{
    std::shared_lock<std::shared_mutex> l(lock);
    if (binLabels.isEmpty())
        return;
    binKeys = binLabels.mid(0, binLabels.size() - 1);
    for (int i = 0; i + 1 < edges.size(); ++i) {
        // Edges 0, 2, 4 give "[0 ; 2[" and "[2 ; 4]": an answer on an inner edge belongs to the
        // bin above, and the last bin includes its upper edge.
        const QString format = i + 2 < edges.size() ? QStringLiteral("[%1 ; %2[") : QStringLiteral("[%1 ; %2]");
        intervals << format.arg(formatBinEdge(edges.at(i)), formatBinEdge(edges.at(i + 1)));
    }
    TMQ7_DEBUG() << intervals;
}
