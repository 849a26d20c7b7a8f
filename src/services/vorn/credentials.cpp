/*
 * Both ids start out null, so canSign() is false at first.
 */
#include "services/vorn/credentials.h"

Credentials::Credentials(IProtocolVornClicker *protocol, QObject *parent) : QObject(parent), m_protocol(protocol) {}
