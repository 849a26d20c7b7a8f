#pragma once

#include "driver/ieventloop.h"

#include <boost/asio/io_service.hpp>

#include <memory>

// Owns an I/O service kept alive by a work object, so run() waits for work
// until the service is stopped.
class EventLoop : public IEventLoop
{
public:
    EventLoop();
    // The thread running the loop must have left run() before this.
    ~EventLoop() override;
    EventLoop(const EventLoop &) = delete;
    EventLoop &operator=(const EventLoop &) = delete;

    void run() override;
    boost::asio::io_service &getIOService() override;
    void execute() override;

private:
    boost::asio::io_service m_ioService;
    std::shared_ptr<boost::asio::io_service::work> m_work;
};
