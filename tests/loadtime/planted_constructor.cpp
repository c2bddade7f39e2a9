// Planted into a copy of the library: a constructor function, run when the
// library is loaded. The export checks must refuse the copy.
#include <cstdlib>

extern "C" {

static volatile bool planted_load_hook_ran;

__attribute__((constructor)) static void planted_load_hook() {
    planted_load_hook_ran = std::getenv("ZEVOROREZA_PLANTED") != nullptr;
}
}
