#include "level/LevelLimits.h"

#include <map>

#include "engine/base/Log.h"

namespace levelplay {

namespace {

int limitFor(int type) {
    switch (type) {
        case 27:
        case 28:
        case 29:
            return kMaxZonesPerKind;
        case 4:
            return kMaxTimers;
        case 8:
            return kMaxTnts;
        case 26:
            return kMaxExitPoints;
        default:
            return -1;
    }
}

}  // namespace

std::vector<LevelObject> keepWithinLimits(std::vector<LevelObject> objects, std::string_view file) {
    std::vector<LevelObject> kept;
    kept.reserve(objects.size());
    std::map<int, int> seen;
    for (LevelObject& o : objects) {
        const int limit = limitFor(o.type);
        if (limit >= 0 && ++seen[o.type] > limit) {
            vmq::logWarning("{}: object id {} ignored: a level holds at most {} objects of type {}",
                            file, o.id, limit, o.type);
            continue;
        }
        kept.push_back(o);
    }
    return kept;
}

}  // namespace levelplay
