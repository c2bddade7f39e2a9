// The graph file on POSIX systems: opened without following a symbolic link
// and without waiting on a FIFO or device, then checked to be a regular file
// before it is emptied.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "graph.h"

namespace zevororeza::diagnostics::internal {
namespace {

// What is at a path that is not a regular file, for the reason of a refusal.
const char* kindOf(mode_t mode) {
    return S_ISLNK(mode)    ? "a symbolic link, which is not followed"
           : S_ISDIR(mode)  ? "a directory, not a regular file"
           : S_ISFIFO(mode) ? "a FIFO, not a regular file"
           : S_ISSOCK(mode) ? "a socket, not a regular file"
           : S_ISCHR(mode)  ? "a character device, not a regular file"
           : S_ISBLK(mode)  ? "a block device, not a regular file"
                            : "not a regular file";
}

}  // namespace

std::FILE* openGraphFile(const char* path, char* reason, std::size_t size) {
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    struct stat st {};
    if (fd < 0) {
        const int error = errno;
        if (::lstat(path, &st) == 0 && !S_ISREG(st.st_mode)) {
            std::snprintf(reason, size, "it is %s", kindOf(st.st_mode));
        } else {
            std::snprintf(reason, size, "%s", std::strerror(error));
        }
        return nullptr;
    }
    if (::fstat(fd, &st) != 0) {
        std::snprintf(reason, size, "%s", std::strerror(errno));
    } else if (!S_ISREG(st.st_mode)) {
        std::snprintf(reason, size, "it is %s", kindOf(st.st_mode));
    } else if (::ftruncate(fd, 0) != 0) {
        std::snprintf(reason, size, "%s", std::strerror(errno));
    } else if (std::FILE* out = ::fdopen(fd, "wb")) {
        return out;
    } else {
        std::snprintf(reason, size, "%s", std::strerror(errno));
    }
    ::close(fd);
    return nullptr;
}

}  // namespace zevororeza::diagnostics::internal
