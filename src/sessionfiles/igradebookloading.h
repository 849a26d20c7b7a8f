#pragma once

// What a course's session list reads of the gradebook window while it loads
// on a worker thread. The window clears the flag on the GUI thread when the
// user cancels; implementations must make keepLoading() safe to call from
// another thread (an atomic flag).
class IGradebookLoading
{
public:
    virtual ~IGradebookLoading() = default;
    virtual bool keepLoading() const = 0;
};
