/*
 * Builds a whole shared level as one string: the map header, one object element per entry, then
 * the closing tags.
 */
#include "tests/kit/editor/SharedLevelText.h"

#include <fmt/format.h>

namespace kit {

std::string sharedLevelText(const std::vector<SharedObject>& objects, int tilesWide,
                            const std::string& extra) {
    // The extra text is pasted in unescaped, ahead of the object group.
    std::string xml = fmt::format(
        R"(<map version="1.8" orientation="orthogonal" width="{}" height="19" tilewidth="54" )"
        R"(tileheight="32" infinite="0">{}<objectgroup name="object">)",
        tilesWide, extra);
    int id = 1;
    for (const SharedObject& o : objects) {
        // The y value goes out unchanged because SharedObject already counts it down from the top.
        xml += fmt::format(
            R"(<object id="{}" x="{}" y="{}"><properties><property name="type" type="int" )"
            R"(value="{}"/><property name="scale" type="float" value="0.45"/></properties>)"
            R"(<point/></object>)",
            id++, o.x, o.y, levelplay::typeNumber(o.kind));
    }
    return xml + "</objectgroup></map>";
}

}  // namespace kit
