// Test-only stand-in: the C runtime's <new.h>, which brings in the
// allocation functions.
#pragma once
#include <vcruntime_new.h>
