#include "tallyfixture.h"
#include "testsupport.h"

#include "core/log.h"
#include "model/votes/poll.h"

#include <QtTest>
