// Test-only stand-in: Wine's <rpcndr.h>, with MIDL_INTERFACE giving the
// interface its identifier as the platform's compilers do, so that
// __uuidof(IUnknown) works in this mode.
#pragma once
#include_next <rpcndr.h>

#undef MIDL_INTERFACE
#define MIDL_INTERFACE(x) struct __declspec(uuid(x)) __declspec(novtable)
