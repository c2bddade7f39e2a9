// Planted into a copy of the library: a namespace-scope object whose
// constructor runs when the library is loaded. The export checks must refuse
// the copy.
#include <cstdlib>

namespace {

struct LoadTimeObject {
    LoadTimeObject() : set(std::getenv("ZEVOROREZA_PLANTED") != nullptr) {}
    bool set;
};

LoadTimeObject load_time_object;

}  // namespace
