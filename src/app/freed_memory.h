// Giving the memory of freed rows back to the system: glibc keeps what is freed for the process,
// so after "清空" of 100,000 rows some 300 MB would stay resident.
#pragma once

// On a thread of Qt's global pool: the window does not wait for it.
void release_freed_memory();
