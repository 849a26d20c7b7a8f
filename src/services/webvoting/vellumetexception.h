#pragma once

#include <exception>
#include <string>
#include <utility>

// Thrown by the web-voting protocol layer; the facade catches it by reference
// and turns it into a result text, so it never crosses the facade.
class VellumetException : public std::exception
{
public:
    VellumetException() = default;
    explicit VellumetException(std::string message) : m_message(std::move(message)) {}

    const char *what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};
