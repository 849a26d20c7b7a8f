#pragma once

#include <exception>
#include <string>

// The protocol layer's own failure.
class UsbClickerException : public std::exception
{
public:
    UsbClickerException() = default;
    explicit UsbClickerException(std::string message) : m_message(std::move(message)) {}
    const char *what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};
