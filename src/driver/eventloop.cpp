#include "driver/eventloop.h"

#include "core/tmq7logging.h"

EventLoop::EventLoop() : m_work(std::make_shared<boost::asio::io_service::work>(m_ioService)) {}

EventLoop::~EventLoop()
{
    m_work.reset();
}

void EventLoop::run()
{
    TMQ7_DEBUG() << "EventLoop: going to io.run()";
    m_ioService.run();
    TMQ7_DEBUG() << "EventLoop: finished io.run()";
}

boost::asio::io_service &EventLoop::getIOService()
{
    return m_ioService;
}

void EventLoop::execute()
{
    run();
}
