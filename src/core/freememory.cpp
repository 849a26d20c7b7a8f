#include "core/freememory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tallomir {

void giveBackFreeMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace tallomir
