// Test-only stand-in for the compiler runtime's base header: the few macros
// and types the other stand-ins and the C runtime headers rely on.
#pragma once
#include <crtdefs.h>

#ifndef _VCRTIMP
#define _VCRTIMP __declspec(dllimport)
#endif
#ifndef _CRTIMP2
#define _CRTIMP2
#endif
#ifndef __CLRCALL_PURE_OR_CDECL
#define __CLRCALL_PURE_OR_CDECL __cdecl
#endif
#ifndef __CRTDECL
#define __CRTDECL __cdecl
#endif
