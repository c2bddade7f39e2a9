// The graph file on Windows: a reparse point (a symbolic link, a junction)
// is opened as itself, not followed, and refused; so is anything that is not
// a file on disk (a device, a pipe). Only then is the file emptied.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "graph.h"

namespace zevororeza::diagnostics::internal {
namespace {

// The system's text for error, without its final line break and full stop.
void systemReason(DWORD error, char* reason, std::size_t size) {
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                   reason, static_cast<DWORD>(size), nullptr);
    std::size_t end = n;
    while (end > 0 && (reason[end - 1] == '\r' || reason[end - 1] == '\n' || reason[end - 1] == '.')) {
        --end;
    }
    if (end == 0) {
        std::snprintf(reason, size, "error %lu", static_cast<unsigned long>(error));
    } else {
        reason[end] = '\0';
    }
}

}  // namespace

std::FILE* openGraphFile(const char* path, char* reason, std::size_t size) {
    HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const DWORD attributes = GetFileAttributesA(path);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            std::snprintf(reason, size, "it is a directory, not a regular file");
        } else {
            systemReason(error, reason, size);
        }
        return nullptr;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file) != FILE_TYPE_DISK) {
        std::snprintf(reason, size, "it is a device or a pipe, not a regular file");
    } else if (GetFileInformationByHandle(file, &information) == 0) {
        systemReason(GetLastError(), reason, size);
    } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        std::snprintf(reason, size, "it is a symbolic link or another reparse point, which is not followed");
    } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        std::snprintf(reason, size, "it is a directory, not a regular file");
    } else if (SetEndOfFile(file) == 0) {
        systemReason(GetLastError(), reason, size);
    } else {
        const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_WRONLY | _O_BINARY);
        if (fd < 0) {
            std::snprintf(reason, size, "%s", std::strerror(errno));
        } else {
            std::FILE* out = _fdopen(fd, "wb");
            if (out == nullptr) {
                std::snprintf(reason, size, "%s", std::strerror(errno));
                _close(fd);  // and the handle with it
            }
            return out;
        }
    }
    CloseHandle(file);
    return nullptr;
}

}  // namespace zevororeza::diagnostics::internal
