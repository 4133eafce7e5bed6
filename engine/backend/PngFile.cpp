/*
 * Encodes a surface into a growable memory buffer through a custom SDL stream, then writes the
 * finished bytes to a file descriptor with POSIX calls. The stream callbacks find their buffer
 * through the stream's user data pointer, so the buffer has to outlive the encoding. The
 * destination is opened, and so truncated, only after encoding has succeeded; an encoder failure
 * leaves an existing file untouched.
 */
#include "engine/backend/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace vmq {

namespace {

// An SDL stream that grows a byte buffer: what SDL2_image encodes into.
struct Buffer {
    std::vector<unsigned char> bytes;
    // The next write position, which a seek may place past the end; the following write then fills
    // the gap with zeros.
    std::size_t at = 0;
};

Buffer& bufferOf(SDL_RWops* rw) {
    return *static_cast<Buffer*>(rw->hidden.unknown.data1);
}

Sint64 sizeOf(SDL_RWops* rw) {
    return static_cast<Sint64>(bufferOf(rw).bytes.size());
}

Sint64 seekIn(SDL_RWops* rw, Sint64 offset, int whence) {
    Buffer& b = bufferOf(rw);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(b.at)
                                                : static_cast<Sint64>(b.bytes.size());
    if (base + offset < 0) return -1;
    b.at = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(b.at);
}

size_t readNothing(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t writeInto(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    Buffer& b = bufferOf(rw);
    const std::size_t n = size * count;
    // Grows only for the part past the end: with 10 bytes held, 3 bytes at position 4 overwrite in
    // place, while 5 bytes at position 8 grow the buffer to 13.
    if (b.bytes.size() < b.at + n) b.bytes.resize(b.at + n);
    std::memcpy(b.bytes.data() + b.at, data, n);
    b.at += n;
    return count;
}

int closeNothing(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

bool writeAll(int fd, const std::vector<unsigned char>& bytes) {
    std::size_t done = 0;
    // One write may take only part of what it is given, so the loop continues from what was
    // accepted; an interrupted call is simply repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool writePngFile(SDL_Surface* surface, const std::string& path, std::string* error) {
    const auto fail = [&](std::string what) {
        if (error) *error = fmt::format("screenshot '{}' cannot be written: {}", path, what);
        return false;
    };
    if (!surface) return fail("no picture");
    Buffer buffer;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return fail(SDL_GetError());
    rw->size = sizeOf;
    rw->seek = seekIn;
    rw->read = readNothing;
    rw->write = writeInto;
    rw->close = closeNothing;
    rw->hidden.unknown.data1 = &buffer;
    // SDL2_image closes (frees) the stream itself when asked to.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) return fail(IMG_GetError());
    if (buffer.bytes.empty()) return fail("the encoder gave no bytes");

    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(std::strerror(errno));
    const bool written = writeAll(fd, buffer.bytes);
    // Saved at once, since fstat and close below can overwrite errno.
    const int writeErrno = errno;
    struct stat info {};
    // Asked while the descriptor is still open; a device or pipe given as the path must not be
    // unlinked.
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const bool closed = ::close(fd) == 0;
    const int closeErrno = errno;
    if (written && closed) return true;
    // A cut-off picture under the name would pass for one: take it away (a file only).
    if (regular) ::unlink(path.c_str());
    // A failed write is reported ahead of a failed close; EIO stands in when the write left no
    // errno.
    return fail(std::strerror(!written ? (writeErrno ? writeErrno : EIO) : closeErrno));
}

}  // namespace vmq
