// What a built library must export, counted from the class lists: one vtable
// per exported class (the counted base, each record and string container)
// and per exported instantiation (each handle, each collection); one
// CreateInstance per counted class; one growPushBack and one CreateCopy per
// vector collection. Built as a program it prints the three numbers; CMake
// reads them from the compiled object instead (the marker below), which
// needs no run and so serves every target.
#include <zevororeza/zevororeza.h>

#include <cstddef>
#include <cstdio>

namespace {

namespace classes = zevororeza::classes;

constexpr std::size_t kOwnClasses = classes::Records::size + classes::StringContainers::size;
constexpr std::size_t kCollections = classes::Lists::size + classes::Vectors::size;
constexpr std::size_t kVtables = 1 + kOwnClasses + kOwnClasses + 2 * kCollections;
constexpr std::size_t kFactories = classes::Counted::size;
constexpr std::size_t kVectors = classes::Vectors::size;
static_assert(kVtables < 10000 && kFactories < 10000, "four digits each");

constexpr char digit(std::size_t n, std::size_t power) { return static_cast<char>('0' + n / power % 10); }

}  // namespace

#define ZEVOROREZA_FOUR_DIGITS_(n) digit(n, 1000), digit(n, 100), digit(n, 10), digit(n, 1)
extern const char zevororeza_class_counts[];
const char zevororeza_class_counts[] = {'z',
                                        'e',
                                        'v',
                                        'o',
                                        'r',
                                        'o',
                                        'r',
                                        'e',
                                        'z',
                                        'a',
                                        '-',
                                        'c',
                                        'o',
                                        'u',
                                        'n',
                                        't',
                                        's',
                                        ':',
                                        ZEVOROREZA_FOUR_DIGITS_(kVtables),
                                        ' ',
                                        ZEVOROREZA_FOUR_DIGITS_(kFactories),
                                        ' ',
                                        ZEVOROREZA_FOUR_DIGITS_(kVectors),
                                        '\0'};

int main(int argc, char**) {
    std::printf("%zu %zu %zu\n", kVtables, kFactories, kVectors);
    return zevororeza_class_counts[argc > 99 ? 1 : 0] == 'z' ? 0 : 1;  // keeps the marker in the program
}
