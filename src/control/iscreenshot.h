#pragma once

#include "driver/iquestionpicture.h"
#include "model/demographicsquestion.h"
#include "model/ivoteelement.h"

#include <QMap>
#include <QObject>
#include <QPixmap>

class IVoteSessionStack;
class QWidget;
class TallomirSettings;

// The one screenshot taker, as the states, the Controller and the chart
// windows see it. All slots run on the GUI thread.
class IScreenshot : public QObject, public IQuestionPicture
{
    Q_OBJECT
public:
    enum ShotType { QuestionShot = 0, ChartShot = 1, DemographicsChartShot = 2 };
    // Chart windows of a self-paced session by question number.
    using ChartWindowMap = QMap<int, QWidget *>;

    IScreenshot(TallomirSettings *settings, IVoteSessionStack *stack, QObject *parent = nullptr)
        : QObject(parent), settings(settings), stack(stack)
    {}
    ~IScreenshot() override = default;

    // The same as the slot below for a map of chart windows of any QWidget
    // subclass (the results chart's own map).
    template <class Chart>
    void takeScreenshotChartWindowAndCopyPredefinedSppScreenshot(const QMap<int, Chart *> &chartMap)
    {
        ChartWindowMap windows;
        for (auto it = chartMap.cbegin(); it != chartMap.cend(); ++it)
            windows.insert(it.key(), it.value());
        takeScreenshotChartWindowAndCopyPredefinedSppScreenshot(windows);
    }

public slots:
    virtual bool takeScreenshotOnStart(QWidget *window, bool freqAlertShown) = 0;
    virtual void takeScreenshotOnStartFromStoredData(QWidget *window) = 0;
    virtual void takeScreenshotChartWindow(QWidget *window) = 0;
    virtual void takeScreenshotChartWindowAndCopyPredefinedSppScreenshot(const ChartWindowMap &chartMap) = 0;
    virtual void takeScreenshotChartWindowAfterApplyDemographics(QWidget *window, VoteSessionID _sessionID,
                                                                 int whichDemographics,
                                                                 DemographicsQuestion demographicsQuestion) = 0;

public:
    TallomirSettings *settings; // not owned
    IVoteSessionStack *stack;   // not owned
    QPixmap questionScreenshot; // the last question picture
};
