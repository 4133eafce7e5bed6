#include "engine/store/StoreJournal.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <optional>
#include <vector>

namespace vmq {

namespace {

constexpr std::uint32_t kWalMagicLittle = 0x377f0682;
constexpr std::uint32_t kWalMagicBig = 0x377f0683;
constexpr std::size_t kWalHeader = 32;
constexpr std::size_t kFrameHeader = 24;
// The database header's fields we read (all big-endian).
constexpr std::size_t kPageSizeAt = 16;
constexpr std::size_t kUserVersionAt = 60;
constexpr std::size_t kApplicationIdAt = 68;
// SQLite's -shm lock bytes: every open connection holds a read lock on the "dead man switch"
// byte that follows the eight lock slots at offset 120.
constexpr off_t kShmInUseByte = 128;

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

std::uint32_t littleEndian(const unsigned char* p) {
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) |
           std::uint32_t(p[0]);
}

struct Checksum {
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
};

// The journal's running checksum over `n` bytes (a multiple of 8), in the byte order its magic
// number names.
void addToChecksum(Checksum& c, const unsigned char* p, std::size_t n, bool big) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        const std::uint32_t a = big ? bigEndian(p + i) : littleEndian(p + i);
        const std::uint32_t b = big ? bigEndian(p + i + 4) : littleEndian(p + i + 4);
        c.s0 += a + c.s1;
        c.s1 += b + c.s0;
    }
}

std::optional<std::vector<unsigned char>> readAll(const std::filesystem::path& file,
                                                  std::size_t atMost) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes(atMost);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(atMost));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace

bool journalInUse(const std::filesystem::path& file) {
    const std::string shm = file.string() + "-shm";
    const int fd = ::open(shm.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kShmInUseByte;
    probe.l_len = 1;
    const bool held = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

JournalOwner journalOwner(const std::filesystem::path& file, std::string* why) {
    std::error_code ec;
    const std::filesystem::path wal(file.string() + "-wal");
    const auto walSize = std::filesystem::file_size(wal, ec);
    if (ec || walSize < kWalHeader) return JournalOwner::None;
    const auto header = readAll(file, 100);
    if (!header || header->size() < 100) return JournalOwner::Ours;  // nothing to compare with
    const std::uint32_t appId = bigEndian(header->data() + kApplicationIdAt);
    const std::uint32_t identity = bigEndian(header->data() + kUserVersionAt);
    std::uint32_t pageSize =
        (std::uint32_t((*header)[kPageSizeAt]) << 8) | (*header)[kPageSizeAt + 1];
    if (pageSize == 1) pageSize = 65536;
    // A file from before identities (or not stamped yet) cannot be matched: SQLite decides.
    if (appId != kStoreApplicationId || identity == 0) return JournalOwner::Ours;

    // The save is small; a journal past this size is read as far as this only.
    constexpr std::size_t kMaxJournalRead = 64u << 20;
    const auto journal =
        readAll(wal, static_cast<std::size_t>(std::min<std::uintmax_t>(walSize, kMaxJournalRead)));
    if (!journal || journal->size() < kWalHeader) return JournalOwner::None;
    const unsigned char* h = journal->data();
    const std::uint32_t magic = bigEndian(h);
    if (magic != kWalMagicLittle && magic != kWalMagicBig) return JournalOwner::None;
    const bool big = magic == kWalMagicBig;
    Checksum sum;
    addToChecksum(sum, h, 24, big);
    if (sum.s0 != bigEndian(h + 24) || sum.s1 != bigEndian(h + 28)) return JournalOwner::None;
    const std::uint32_t walPageSize = bigEndian(h + 8);
    const std::uint32_t salt1 = bigEndian(h + 16);
    const std::uint32_t salt2 = bigEndian(h + 20);

    // Walk the frames while their salts and checksums hold (as SQLite's recovery does), keeping
    // the newest header page of a committed transaction.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> committedHeader;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> pendingHeader;
    bool committed = false;
    const std::size_t frame = kFrameHeader + walPageSize;
    for (std::size_t at = kWalHeader; walPageSize >= 512 && at + frame <= journal->size();
         at += frame) {
        const unsigned char* f = journal->data() + at;
        if (bigEndian(f + 8) != salt1 || bigEndian(f + 12) != salt2) break;
        addToChecksum(sum, f, 8, big);
        addToChecksum(sum, f + kFrameHeader, walPageSize, big);
        if (sum.s0 != bigEndian(f + 16) || sum.s1 != bigEndian(f + 20)) break;
        if (bigEndian(f) == 1) {
            const unsigned char* page = f + kFrameHeader;
            pendingHeader = {bigEndian(page + kApplicationIdAt), bigEndian(page + kUserVersionAt)};
        }
        if (bigEndian(f + 4) != 0) {  // a commit frame ends a transaction
            committed = true;
            if (pendingHeader) committedHeader = pendingHeader;
            pendingHeader.reset();
        }
    }
    if (!committed) return JournalOwner::None;  // nothing SQLite would replay
    if (walPageSize != pageSize) {
        if (why) *why = fmt::format("its pages are {} bytes, the save's {}", walPageSize, pageSize);
        return JournalOwner::Foreign;
    }
    if (!committedHeader) {
        if (why) *why = "none of its transactions is the save's";
        return JournalOwner::Foreign;
    }
    if (committedHeader->first != kStoreApplicationId || committedHeader->second != identity) {
        if (why) {
            *why = fmt::format(
                "it was written for another database (id {:08x}/{:08x}, the save's "
                "{:08x}/{:08x})",
                committedHeader->first, committedHeader->second, appId, identity);
        }
        return JournalOwner::Foreign;
    }
    return JournalOwner::Ours;
}

}  // namespace vmq
