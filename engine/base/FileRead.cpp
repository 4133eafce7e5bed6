/*
 * Reads a whole file through one descriptor: open, check type and size with fstat, then read until
 * end of file. The reported size is only a first estimate, so the read loop enforces the limit
 * again as bytes arrive. Each failure goes through one helper that fills the optional error text
 * and returns nothing.
 */
#include "engine/base/FileRead.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vmq {

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe (FIFO)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

// Below 1 MB the count is exact; above it, three significant digits in units of 1024: 1572864
// bytes gives "1.5 MB".
std::string sizeInWords(unsigned long long bytes) {
    constexpr double kMB = 1024.0 * 1024.0;
    if (bytes < 1024 * 1024) return fmt::format("{} bytes", bytes);
    const auto size = static_cast<double>(bytes);
    if (bytes < 1024ull * 1024 * 1024) return fmt::format("{:.3g} MB", size / kMB);
    return fmt::format("{:.3g} GB", size / (kMB * 1024.0));
}

std::optional<std::string> readFileAtMost(const std::string& path, std::size_t maxBytes,
                                          std::string* error) {
    const auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error) *error = fmt::format("{}: {}", path, why);
        return std::nullopt;
    };
    // Non-blocking, so opening a pipe with no writer returns at once; the type check follows.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return fail(fmt::format("{}, not a file: refused", kindOf(info.st_mode)));
    const auto size = static_cast<unsigned long long>(info.st_size);
    if (size > maxBytes) {
        return fail(fmt::format("{}, more than the {} a file of its kind may be: refused",
                                sizeInWords(size), sizeInWords(maxBytes)));
    }
    std::string bytes;
    // The spare byte lets an unchanged file end without growing the buffer: 10 bytes fill 10 of
    // 11, and the next read returns 0.
    bytes.resize(static_cast<std::size_t>(size) + 1);
    std::size_t got = 0;
    for (;;) {
        // A full buffer means the file grew since fstat. With a limit of 100 and a size of 60, the
        // buffer goes from 61 to 101, one past the limit; filling that proves the file too large.
        if (got == bytes.size()) {
            if (bytes.size() > maxBytes) {
                return fail(fmt::format("grew past the {} a file of its kind may be: refused",
                                        sizeInWords(maxBytes)));
            }
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::strerror(errno));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes) {
        return fail(fmt::format("grew past the {} a file of its kind may be: refused",
                                sizeInWords(maxBytes)));
    }
    // Drops the unused tail; an empty file yields an empty string, not a failure.
    bytes.resize(got);
    return bytes;
}

}  // namespace vmq
