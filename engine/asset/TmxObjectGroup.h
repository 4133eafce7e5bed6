#pragma once
// A tiled map's object group: its objects in file order.

#include <string>
#include <vector>

#include "engine/asset/TmxObject.h"
#include "engine/asset/TmxProperties.h"

namespace vmq {

struct TmxObjectGroup {
    int id = 0;
    std::string name;
    bool visible = true;
    float opacity = 1;
    std::vector<TmxObject> objects;
    TmxProperties properties;

    /// The first object named `name`, or nullptr.
    [[nodiscard]] const TmxObject* findObject(std::string_view objectName) const {
        for (const TmxObject& o : objects)
            if (o.name == objectName) return &o;
        return nullptr;
    }
};

}  // namespace vmq
