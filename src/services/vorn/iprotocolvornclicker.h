#pragma once

#include <QString>

// The cloud protocol object as the resources and request channels see it.
// It must outlive every channel made with it.
class IProtocolVornClicker
{
public:
    virtual ~IProtocolVornClicker() = default;
    // Text of the "Client-Tag" header; empty means the header is not sent.
    virtual QString getClientTag() = 0;
};
