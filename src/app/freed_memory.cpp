/*
 * Hands the heap's unused memory back to the system from a pool thread, where supported.
 */
#include "freed_memory.h"

#include <QThreadPool>

#if defined(__GLIBC__) || defined(_WIN32)
#include <malloc.h>
#endif

void release_freed_memory()
{
    QThreadPool::globalInstance()->start([] {
#if defined(__GLIBC__)
        malloc_trim(0);
#elif defined(Q_OS_WIN)
        _heapmin();
#endif
    });
}
