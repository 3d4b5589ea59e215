/*
 * Reads a file into memory through one descriptor: opens it, examines it with fstat(), then loops
 * over read() until the end of the file, the limit or the deadline. The status starts as
 * Unreadable, so a return that sets none reports that, and bytes is left filled only with Ok.
 */
#include "boundedread.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorquel {

BoundedRead ReadRegularFile(const char* path, std::size_t limit, std::chrono::milliseconds deadline)
{
    BoundedRead read;
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        read.status = errno == ENOENT || errno == ENOTDIR ? BoundedRead::Missing : BoundedRead::Unreadable;
        return read;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return read;
    if (S_ISDIR(info.st_mode)) {
        read.status = BoundedRead::Folder;
        return read;
    }
    if (!S_ISREG(info.st_mode)) {
        read.status = BoundedRead::NotRegularFile;
        return read;
    }
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > limit) {
        read.status = BoundedRead::TooLarge;
        return read;
    }
    // One byte more than allowed tells a file that grew since it was measured.
    read.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        // A full buffer at or below the limit doubles, so a file that claims 0 bytes grows 1, 2, 4
        // and so on up to limit + 1. There is thus always room to read into, and a 0 from read()
        // means end of file.
        if (filled == read.bytes.size()) {
            if (filled > limit)
                break;
            read.bytes.resize(std::min(limit + 1, 2 * filled));
        }
        if (std::chrono::steady_clock::now() > end) {
            read.bytes.clear();
            return read;
        }
        const ssize_t got = ::read(fd, read.bytes.data() + filled, read.bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        // EAGAIN from the non-blocking descriptor ends here too, as Unreadable.
        if (got < 0) {
            read.bytes.clear();
            return read;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    read.bytes.resize(filled);
    if (filled > limit) {
        read.bytes.clear();
        read.status = BoundedRead::TooLarge;
        return read;
    }
    read.status = BoundedRead::Ok;
    return read;
}

} // namespace vorquel
