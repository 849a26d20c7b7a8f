#pragma once

#include "services/client/client.h"

class UpdateState
{
public:
    void check(const QString &url);
    bool failed = false;

private:
    Client client;
};
