// Planted into a copy of the library: an exported free function, a name
// outside the library's classes. The export checks must refuse the copy.
#ifdef _WIN32
#define PLANTED_EXPORT __declspec(dllexport)
#else
#define PLANTED_EXPORT __attribute__((visibility("default")))
#endif

PLANTED_EXPORT int zevororeza_planted_function(int x);
PLANTED_EXPORT int zevororeza_planted_function(int x) { return x + 1; }
