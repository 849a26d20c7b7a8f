#pragma once

#include <boost/asio/io_service.hpp>

// An I/O service run on the driver's event-loop thread, for timers and
// posted work of other driver parts.
class IEventLoop
{
public:
    virtual ~IEventLoop() = default;
    // Runs the I/O service on the calling thread until it is stopped.
    virtual void run() = 0;
    virtual boost::asio::io_service &getIOService() = 0;
    // The same as run().
    virtual void execute() = 0;
};
