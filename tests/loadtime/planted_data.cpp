// Planted into a copy of the library: an exported data object, which the
// export checks must refuse.
#ifdef _WIN32
#define PLANTED_EXPORT __declspec(dllexport)
#else
#define PLANTED_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
PLANTED_EXPORT extern int zevororeza_planted_data;
PLANTED_EXPORT int zevororeza_planted_data = 1;
}
