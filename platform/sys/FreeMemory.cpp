#include "platform/sys/FreeMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vesko::sys {

void returnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace vesko::sys
