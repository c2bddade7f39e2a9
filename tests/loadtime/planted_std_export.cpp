// Planted into a copy of the library: a class of namespace std exported, as
// standard-library code leaking into the exports would be. The export checks
// must refuse the copy.
#ifdef _WIN32
#define PLANTED_EXPORT __declspec(dllexport)
#else
#define PLANTED_EXPORT __attribute__((visibility("default")))
#endif

namespace std {
struct PLANTED_EXPORT zevororeza_planted_helper {
    int value() const;
};
int zevororeza_planted_helper::value() const { return 1; }
}  // namespace std
