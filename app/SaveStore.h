#pragma once
// The game's access to the persistent key-value store: typed reads with a default and writes
// that are durable at once. The process-wide store is the engine's; tests install their own
// (for example a MemorySaveStore) with setCurrentSaveStore. Several writes that belong
// together are saved as one (one transaction, one sync) inside a SaveBatch.
//
//   SaveStore& s = currentSaveStore();
//   s.setInteger(savedkey::kMeigui, s.getInteger(savedkey::kMeigui, 0) + 1);
//   {
//       SaveBatch batch(s);
//       s.setInteger(savedkey::kCMin, 2);
//       s.setInteger(savedkey::kCSec, 59);
//   }  // both saved here

#include <string>
#include <string_view>

class SaveStore {
  public:
    virtual ~SaveStore() = default;

    /// The stored integer, or `def` when the key was never written.
    [[nodiscard]] virtual int getInteger(std::string_view key, int def) const = 0;
    virtual void setInteger(std::string_view key, int value) = 0;
    /// The stored boolean, or `def` when the key was never written.
    [[nodiscard]] virtual bool getBool(std::string_view key, bool def) const = 0;
    virtual void setBool(std::string_view key, bool value) = 0;
    /// The stored string, or `def` when the key was never written.
    [[nodiscard]] virtual std::string getString(std::string_view key,
                                                std::string_view def) const = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    /// Starts a group of writes saved together when the outermost group ends (reads see the
    /// values at once). Groups nest. A store that saves nothing ignores them.
    virtual void beginBatch() {}
    virtual void endBatch() {}
};

/// One group of writes for the lifetime of this object.
class SaveBatch {
  public:
    explicit SaveBatch(SaveStore& store) : store_(store) { store_.beginBatch(); }
    ~SaveBatch() { store_.endBatch(); }
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

  private:
    SaveStore& store_;
};

/// The store every screen uses. Defaults to the engine's persistent store.
[[nodiscard]] SaveStore& currentSaveStore();

/// Makes `store` the current one (it must outlive its use); nullptr restores the engine's.
void setCurrentSaveStore(SaveStore* store);
