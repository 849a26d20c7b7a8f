#pragma once

#include <QString>

// The five fields of the registration record that name this program to the
// cloud service.
struct ClientTagFields
{
    QString product;
    QString type;
    QString version;
    QString platform;
    QString platformVersion;
};

// Where the cloud client reads those fields. Called from the threads that
// send requests: the implementation hands one consistent copy, taken under
// its own lock, and never holds that lock across a request.
class IClientTagSource
{
public:
    virtual ~IClientTagSource() = default;
    virtual ClientTagFields clientTagFields() const = 0;
};
