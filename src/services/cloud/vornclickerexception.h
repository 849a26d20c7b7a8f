#pragma once

#include <exception>
#include <string>
#include <utility>

// The cloud protocol layer's exception; the facade catches it by reference and
// turns it into a reply text, so it never reaches the vote source.
class VornClickerException : public std::exception
{
public:
    VornClickerException() = default;
    explicit VornClickerException(std::string message) : m_message(std::move(message)) {}

    const char *what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};
