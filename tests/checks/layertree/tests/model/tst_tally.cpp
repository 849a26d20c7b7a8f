#include "tallyfixture.h"
#include "testsupport.h"

#include "core/log.h"
#include "model/votes/poll.h"

#include <string>

int main()
{
    return 0;
}
