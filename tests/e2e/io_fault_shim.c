// A preloaded library that makes the file calls of one group of files fail, as a full or a
// failing disk does, so the save checks can see what the game does then. Set in the
// environment:
//
//   VMQ_FAULT_PATH    the files to fail: every path that starts with it (the save and its
//                     -wal, -shm and -journal companions)
//   VMQ_FAULT_CALL    open | pwrite | fsync | ftruncate | unlink (pwrite covers write too,
//                     fsync covers fdatasync)
//   VMQ_FAULT_ERRNO   EIO | ENOSPC
//   VMQ_FAULT_MODE    once (the one call fails) | sticky (it and every later one)
//   VMQ_FAULT_SKIP    how many matching calls pass before the first failure (default 0)
//   VMQ_FAULT_COUNTS  a file to write, at exit, how many matching calls of each kind were made
//
// Each failure is told on stderr ("io fault: ...") so a check knows it happened. Without
// VMQ_FAULT_PATH nothing is changed.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

enum Kind { kOpen, kPwrite, kFsync, kFtruncate, kUnlink, kKinds };
static const char* const kKindNames[kKinds] = {"open", "pwrite", "fsync", "ftruncate", "unlink"};

#define kMaxFds 4096

static const char* faultPath;
static size_t faultPathLength;
static int faultKind = -1;
static int faultErrno = EIO;
static int sticky;
static long skip;
static long counts[kKinds];
static int failedOnce;
static unsigned char tracked[kMaxFds];
static char trackedName[kMaxFds][128];

static void tell(const char* call, const char* name) {
    char line[512];
    const int n = snprintf(line, sizeof line, "io fault: %s of %s fails with %s\n", call, name,
                           faultErrno == ENOSPC ? "ENOSPC" : "EIO");
    if (n > 0) (void)!write(2, line, (size_t)n < sizeof line ? (size_t)n : sizeof line - 1);
}

__attribute__((constructor)) static void setUp(void) {
    faultPath = getenv("VMQ_FAULT_PATH");
    if (!faultPath || !*faultPath) {
        faultPath = NULL;
        return;
    }
    faultPathLength = strlen(faultPath);
    const char* call = getenv("VMQ_FAULT_CALL");
    for (int k = 0; call && k < kKinds; ++k) {
        if (strcmp(call, kKindNames[k]) == 0) faultKind = k;
    }
    const char* code = getenv("VMQ_FAULT_ERRNO");
    faultErrno = code && strcmp(code, "ENOSPC") == 0 ? ENOSPC : EIO;
    const char* mode = getenv("VMQ_FAULT_MODE");
    sticky = mode && strcmp(mode, "sticky") == 0;
    const char* from = getenv("VMQ_FAULT_SKIP");
    skip = from ? atol(from) : 0;
}

__attribute__((destructor)) static void writeCounts(void) {
    const char* file = faultPath ? getenv("VMQ_FAULT_COUNTS") : NULL;
    if (!file) return;
    FILE* out = fopen(file, "w");
    if (!out) return;
    for (int k = 0; k < kKinds; ++k) fprintf(out, "%s %ld\n", kKindNames[k], counts[k]);
    fclose(out);
}

static int matches(const char* path) {
    return faultPath && path && strncmp(path, faultPath, faultPathLength) == 0;
}

static int isTracked(int fd) {
    return fd >= 0 && fd < kMaxFds && tracked[fd];
}

// Counts a matching call and says whether it fails (errno set).
static int fails(enum Kind kind, const char* name) {
    const long seen = counts[kind]++;
    if ((int)kind != faultKind || seen < skip) return 0;
    if (!sticky && failedOnce) return 0;
    failedOnce = 1;
    tell(kKindNames[kind], name);
    errno = faultErrno;
    return 1;
}

#define NEXT(name, type) ((type)dlsym(RTLD_NEXT, name))

static int track(int fd, const char* path) {
    if (fd >= 0 && fd < kMaxFds && matches(path)) {
        tracked[fd] = 1;
        snprintf(trackedName[fd], sizeof trackedName[fd], "%s", path);
    }
    return fd;
}

static int openCommon(const char* sym, int dirfd, const char* path, int flags, mode_t mode) {
    if (matches(path) && fails(kOpen, path)) return -1;
    int fd;
    if (dirfd == AT_FDCWD && strncmp(sym, "openat", 6) != 0) {
        fd = NEXT(sym, int (*)(const char*, int, ...))(path, flags, mode);
    } else {
        fd = NEXT(sym, int (*)(int, const char*, int, ...))(dirfd, path, flags, mode);
    }
    return track(fd, path);
}

static mode_t modeOf(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(args, int) : 0;
}

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openCommon("open", AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openCommon("open64", AT_FDCWD, path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openCommon("openat", dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openCommon("openat64", dirfd, path, flags, mode);
}

int close(int fd) {
    if (fd >= 0 && fd < kMaxFds) tracked[fd] = 0;
    return NEXT("close", int (*)(int))(fd);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
    if (isTracked(fd) && fails(kPwrite, trackedName[fd])) return -1;
    return NEXT("pwrite", ssize_t(*)(int, const void*, size_t, off_t))(fd, buf, n, at);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t at) {
    if (isTracked(fd) && fails(kPwrite, trackedName[fd])) return -1;
    return NEXT("pwrite64", ssize_t(*)(int, const void*, size_t, off64_t))(fd, buf, n, at);
}

ssize_t write(int fd, const void* buf, size_t n) {
    if (isTracked(fd) && fails(kPwrite, trackedName[fd])) return -1;
    return NEXT("write", ssize_t(*)(int, const void*, size_t))(fd, buf, n);
}

int fsync(int fd) {
    if (isTracked(fd) && fails(kFsync, trackedName[fd])) return -1;
    return NEXT("fsync", int (*)(int))(fd);
}

int fdatasync(int fd) {
    if (isTracked(fd) && fails(kFsync, trackedName[fd])) return -1;
    return NEXT("fdatasync", int (*)(int))(fd);
}

int ftruncate(int fd, off_t size) {
    if (isTracked(fd) && fails(kFtruncate, trackedName[fd])) return -1;
    return NEXT("ftruncate", int (*)(int, off_t))(fd, size);
}

int ftruncate64(int fd, off64_t size) {
    if (isTracked(fd) && fails(kFtruncate, trackedName[fd])) return -1;
    return NEXT("ftruncate64", int (*)(int, off64_t))(fd, size);
}

int unlink(const char* path) {
    if (matches(path) && fails(kUnlink, path)) return -1;
    return NEXT("unlink", int (*)(const char*))(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
    if (matches(path) && fails(kUnlink, path)) return -1;
    return NEXT("unlinkat", int (*)(int, const char*, int))(dirfd, path, flags);
}
