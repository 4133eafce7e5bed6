/*
 * Keeps properties in a flat list scanned from the front; replacing a value leaves its entry in
 * place, so file order survives duplicates.
 */
#include "engine/asset/TmxProperties.h"

namespace vmq {

void TmxProperties::set(std::string name, TmxValue value) {
    for (auto& [n, v] : entries_) {
        if (n == name) {
            v = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(name), std::move(value));
}

const TmxValue* TmxProperties::find(std::string_view name) const {
    for (const auto& [n, v] : entries_)
        if (n == name) return &v;
    return nullptr;
}

}  // namespace vmq
