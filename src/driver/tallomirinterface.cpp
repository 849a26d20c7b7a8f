#include "driver/tallomirinterface.h"

TallomirInterface::TallomirInterface(int baseType, QObject *parent) : QObject(parent), baseType(baseType) {}

TallomirInterface::~TallomirInterface() = default;

int TallomirInterface::getBaseType() const
{
    return baseType;
}

BaseIdx TallomirInterface::getBaseIdx() const
{
    return baseIdx;
}

void TallomirInterface::setBaseIdx(const BaseIdx &index)
{
    baseIdx = index;
}

bool TallomirInterface::stopVotesQueued(IVoteSessionMutators *poll, const BaseIdx &index,
                                        SessionsParameters *parameters, std::function<void()>)
{
    stopVotes(poll, index, parameters);
    return false;
}

void TallomirInterface::awaitQueuedStop() {}

void TallomirInterface::closePollAfter(IVoteSessionMutators *, int) {}

bool TallomirInterface::sendQueued(std::function<void()>, std::function<void()>)
{
    return false;
}

void TallomirInterface::closeSession(ErrResp &) {}

bool TallomirInterface::isVoteCollectionFinished()
{
    return true;
}

void TallomirInterface::boundFinalFetches(std::chrono::steady_clock::time_point) {}

void TallomirInterface::cutFinalFetches() {}

INetworkSourceServices *TallomirInterface::networkServices()
{
    return nullptr;
}
