#pragma once
// The game's access to the persistent key-value store: typed reads with a default and writes
// that are durable at once. The process-wide store is the engine's; tests install their own
// (for example a MemorySaveStore) with setCurrentSaveStore. Stored integers are read into
// their key's range (core/SavedRanges.h) whichever store holds them. Several writes that
// belong together are saved as one (one transaction, one sync) inside a SaveBatch.
//
//   SaveStore& s = currentSaveStore();
//   s.addInteger(savedkey::kMeigui, 1);   // one more rose, saturating
//   {
//       SaveBatch batch(s);
//       s.setInteger(savedkey::kCMin, 2);
//       s.setInteger(savedkey::kCSec, 59);
//   }  // both saved here

#include <string>
#include <string_view>

#include "core/SavedRanges.h"

class SaveStore {
  public:
    virtual ~SaveStore() = default;

    /// The stored integer brought into the key's range (savedrange::clamped), or `def` when
    /// the key was never written (`def` itself is returned as it is).
    [[nodiscard]] int getInteger(std::string_view key, int def) const;
    virtual void setInteger(std::string_view key, int value) = 0;
    /// Adds `delta` to the stored integer (`def` when never written), saturating at the ends
    /// of the key's range, writes and returns the result. The persistent store makes the
    /// addition again on what the file holds when it commits, so another running copy's
    /// additions are kept too.
    int addInteger(std::string_view key, int delta, int def = 0);
    /// Writes the greater of the stored integer and `value` (a best result never goes down).
    virtual void raiseInteger(std::string_view key, int value);
    /// Writes true when `value` is (a flag that only turns on); false changes nothing.
    virtual void raiseBool(std::string_view key, bool value);
    /// Writes `digits` with each character raised to the stored one (vmq::raisedDigits): a
    /// per-level record (stars, open levels, owned characters) that never goes down, whatever
    /// another running copy wrote meanwhile. A stored character outside '0'..`highest` is
    /// damage: it is written over.
    virtual void raiseDigits(std::string_view key, std::string_view digits, char highest);
    /// Whether the store holds exactly `value` under `key` as written (not brought into the
    /// range): a write of `value` would change nothing.
    [[nodiscard]] bool holdsInteger(std::string_view key, int value) const;
    /// The stored boolean, or `def` when the key was never written.
    [[nodiscard]] virtual bool getBool(std::string_view key, bool def) const = 0;
    virtual void setBool(std::string_view key, bool value) = 0;
    /// The stored string, or `def` when the key was never written.
    [[nodiscard]] virtual std::string getString(std::string_view key,
                                                std::string_view def) const = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    /// How soon a group must be on disk.
    enum class Sync {
        Now,    ///< synced when the group ends: progress that must survive a power cut
        Later,  ///< written when the group ends (a crash keeps it), synced with a later save:
                ///< values rewritten every second, like the heart countdown
    };

    /// Starts a group of writes saved together (one transaction) when the outermost group
    /// ends; reads see the values at once. Groups nest. A store that saves nothing ignores
    /// them. End each group with the `sync` it began with.
    virtual void beginBatch(Sync /*sync*/) {}
    virtual void endBatch(Sync /*sync*/) {}

  protected:
    /// The stored integer as it is, or `def` when the key was never written.
    [[nodiscard]] virtual int readInteger(std::string_view key, int def) const = 0;
    /// Adds `delta` to the stored integer (`def` when never written) kept within min..max.
    virtual void addStored(std::string_view key, int delta, int def, int min, int max);

  private:
    /// Keys whose stored value was out of range and named in the log already (reads are
    /// const; the log is not part of the value).
    mutable savedrange::WarnedKeys warnedKeys_;
};

/// One group of writes for the lifetime of this object.
class SaveBatch {
  public:
    explicit SaveBatch(SaveStore& store, SaveStore::Sync sync = SaveStore::Sync::Now)
        : store_(store), sync_(sync) {
        store_.beginBatch(sync_);
    }
    ~SaveBatch() { store_.endBatch(sync_); }
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

  private:
    SaveStore& store_;
    SaveStore::Sync sync_;
};

/// The store every screen uses. Defaults to the engine's persistent store.
[[nodiscard]] SaveStore& currentSaveStore();

/// Makes `store` the current one (it must outlive its use); nullptr restores the engine's.
void setCurrentSaveStore(SaveStore* store);
