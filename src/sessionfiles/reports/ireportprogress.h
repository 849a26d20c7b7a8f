#pragma once

// What a report run needs of the progress window: the stop flag, read before
// each step, and the step count, advanced after each step. The window lives
// in gui and implements this.
class IReportProgress
{
public:
    virtual ~IReportProgress() = default;
    virtual bool isStopRequested() const = 0;
    // Also lets pending GUI events run, which is how a Stop click arrives.
    virtual void advance(int steps) = 0;
    // Whether the window is up, and showing it at once unless the job has
    // ended: a long table shows the window itself after the usual delay.
    virtual bool isWindowShown() const { return true; }
    virtual void showUnlessDone() {}
};
