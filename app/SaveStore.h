#pragma once
// The game's access to the persistent key-value store: typed reads with a default and writes
// that are durable at once. The process-wide store is the engine's; tests install their own
// (for example a MemorySaveStore) with setCurrentSaveStore.
//
//   SaveStore& s = currentSaveStore();
//   s.setInteger(savedkey::kMeigui, s.getInteger(savedkey::kMeigui, 0) + 1);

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
};

/// The store every screen uses. Defaults to the engine's persistent store.
[[nodiscard]] SaveStore& currentSaveStore();

/// Makes `store` the current one (it must outlive its use); nullptr restores the engine's.
void setCurrentSaveStore(SaveStore* store);
