// Test-only stand-in: the C runtime's <time.h>, completed with struct
// timespec and timespec_get, which Wine's header leaves out.
#pragma once
#include_next <time.h>

#ifndef _TIMESPEC_DEFINED
#define _TIMESPEC_DEFINED
struct timespec {
    time_t tv_sec;
    long tv_nsec;
};
#endif
#ifndef TIME_UTC
#define TIME_UTC 1
#endif
#ifdef __cplusplus
extern "C"
#endif
    int __cdecl timespec_get(struct timespec*, int);
