#pragma once
// A SaveStore held in memory only: for tests and tools that must not touch the player's save.

#include <map>
#include <string>
#include <variant>

#include "core/SaveStore.h"

class MemorySaveStore final : public SaveStore {
  public:
    void setInteger(std::string_view key, int value) override;
    [[nodiscard]] bool getBool(std::string_view key, bool def) const override;
    void setBool(std::string_view key, bool value) override;
    [[nodiscard]] std::string getString(std::string_view key, std::string_view def) const override;
    void setString(std::string_view key, std::string_view value) override;

    /// Whether `key` was ever written.
    [[nodiscard]] bool contains(std::string_view key) const;
    /// Forgets every key.
    void clear() { values_.clear(); }

  protected:
    [[nodiscard]] int readInteger(std::string_view key, int def) const override;

  private:
    using Value = std::variant<int, bool, std::string>;
    std::map<std::string, Value, std::less<>> values_;
};
