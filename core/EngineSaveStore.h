/*
 * Passes typed reads, writes, raises and batches to one engine store held by reference, and drops
 * the results its writes return. Integers take a longer way: the base's getInteger and addInteger
 * call readInteger and addStored here, and apply the key's range around them.
 */
#pragma once
// The SaveStore backed by the engine's persistent key-value store (the player's real save).

#include "core/SaveStore.h"

namespace vmq {
class KeyValueStore;
}

class EngineSaveStore final : public SaveStore {
  public:
    /// Uses `store` (it must outlive this object): normally vmq::KeyValueStore::instance().
    explicit EngineSaveStore(vmq::KeyValueStore& store) : store_(store) {}

    void setInteger(std::string_view key, int value) override;
    [[nodiscard]] bool getBool(std::string_view key, bool def) const override;
    void setBool(std::string_view key, bool value) override;
    [[nodiscard]] std::string getString(std::string_view key, std::string_view def) const override;
    void setString(std::string_view key, std::string_view value) override;
    void raiseInteger(std::string_view key, int value) override;
    void raiseBool(std::string_view key, bool value) override;
    void raiseDigits(std::string_view key, std::string_view digits, char highest) override;
    void beginBatch(Sync sync) override;
    void endBatch(Sync sync) override;

  protected:
    [[nodiscard]] int readInteger(std::string_view key, int def) const override;
    // The bounds come from addInteger, which looks them up by key, so this class needs no range
    // table.
    void addStored(std::string_view key, int delta, int def, int min, int max) override;

  private:
    vmq::KeyValueStore& store_;
};
