#pragma once

// What the installation engine needs of the update dialog: the two ways an
// update ends after a failure, the question before the gradebook program is
// closed, and the two failure questions ("Update error" after a restored
// installation, "Restore error" after a failed undo). The update dialog
// implements it; the failure questions return 1 for the retry choice and 0 for
// every other way out.
class IUpdaterGui
{
public:
    virtual ~IUpdaterGui() = default;
    virtual void abandonUpdate() = 0;
    virtual void retryDownload() = 0;
    virtual bool askToCloseLedgrim() = 0;
    virtual int askUpdateFailed() = 0;
    virtual int askRestoreFailed() = 0;
};
