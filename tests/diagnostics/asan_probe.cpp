// The diagnostics build under AddressSanitizer: a field read through a
// pointer kept after the last Release, while the object waits in the
// quarantine, is reported by ASan as the normal build's freed memory is.
//
//   asan_probe after      reads a field after the last Release: ASan reports it
//   asan_probe before     the same read before it: nothing to report
//   asan_probe elsewhere  the read after the last Release made by another
//                         function (the negative control of the check that
//                         the report names readAfterRelease and its line)
#include <cstdio>
#include <cstring>

#include <zevororeza/zevororeza.h>

namespace {

volatile int g_read = 0;

#if defined(__GNUC__)
__attribute__((noinline))
#endif
void readAfterRelease(bool released) {
    CGroupData* const group = CGroupData::CreateInstance();
    group->AddRef();
    group->m_n1 = 7;
    const int* const field = &group->m_n1;  // a pointer into the record, kept
    if (released) {
        group->Release();  // the last reference: destroyed, kept in the quarantine
    }
    g_read = *field;  // the read checked in the report
    if (!released) {
        group->Release();
    }
}

#if defined(__GNUC__)
__attribute__((noinline))
#endif
void readKeptField() {
    CGroupData* const group = CGroupData::CreateInstance();
    group->AddRef();
    const int* const field = &group->m_n1;
    group->Release();
    g_read = *field;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "elsewhere") == 0) {
        readKeptField();
    } else {
        readAfterRelease(argc > 1 && std::strcmp(argv[1], "after") == 0);
    }
    std::printf("asan_probe: read %d, nothing reported\n", g_read);
    return 0;
}
