/*
 * Groups faults by exact text and logs one warning per text. kinds_ holds counts and first ids,
 * while order_ keeps the order of first mention, which the sorted map loses.
 */
#include "level/ObjectFaults.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/base/Log.h"

namespace levelplay {

void ObjectFaults::note(const std::string& what, int id) {
    auto [it, fresh] = kinds_.try_emplace(what);
    if (fresh) order_.push_back(what);
    if (it->second.ids.size() < kIdsNamed) it->second.ids.push_back(id);
    ++it->second.count;
}

void ObjectFaults::report() {
    for (const std::string& what : order_) {
        const Kind& k = kinds_.at(what);
        if (k.count == 1) {
            vmq::logWarning("{}: object id {}: {}", file_, k.ids.front(), what);
        } else {
            // Seven objects with five ids named give " and 2 more".
            const std::size_t more = k.count - k.ids.size();
            vmq::logWarning("{}: {} objects (ids {}{}): {}", file_, k.count, fmt::join(k.ids, ", "),
                            more ? fmt::format(" and {} more", more) : std::string(), what);
        }
    }
    // Emptied so that the destructor's report does not repeat these warnings.
    kinds_.clear();
    order_.clear();
}

}  // namespace levelplay
