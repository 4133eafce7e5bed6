/*
 * Builds the text of a Tiled map from a list of level objects: a header sized by the MapShape,
 * then one point object for each, in list order. The values fill the placeholders by position, so
 * a property added or moved in the text needs its argument added or moved to match.
 */
#include "editor/LevelWriter.h"

#include <fmt/format.h>

#include <algorithm>

#include "editor/KindInfo.h"

namespace leveledit {

MapShape MapShape::ofChapter(int chapter) {
    // Other chapters are drawn to the nearest end: 0 becomes chapter 1 with 20 tiles, 9 becomes
    // chapter 4 with 30.
    chapter = std::clamp(chapter, 1, 4);
    return {chapter, chapter <= 2 ? 20 : chapter == 3 ? 25 : 30};
}

std::string writeLevelFile(const std::vector<levelplay::LevelObject>& objects, MapShape shape) {
    // nextobjectid is one past the last id given: three objects take 1 to 3, and the header says
    // 4.
    std::string out = fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.8\" tiledversion=\"1.8.2\" orientation=\"orthogonal\" "
        "renderorder=\"right-down\" width=\"{}\" height=\"{}\" tilewidth=\"{}\" tileheight=\"{}\" "
        "infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"{}\">\n"
        " <properties>\n"
        "  <property name=\"chapter\" type=\"int\" value=\"{}\"/>\n"
        " </properties>\n"
        " <objectgroup id=\"1\" name=\"object\">\n",
        shape.tilesWide, MapShape::kTilesHigh, MapShape::kTileWidth, MapShape::kTileHeight,
        objects.size() + 1, shape.chapter);
    // 19 tiles of 32 points make this 608 for every chapter, so an object at y 100 is written with
    // y 508.
    const float H = shape.height();
    int id = 0;
    // A plain {} has fmt write the shortest digits that read back as the same number; a fixed
    // precision would round positions and times.
    for (const levelplay::LevelObject& o : objects) {
        // Tiled's y runs down from the map's top.
        out += fmt::format(
            "  <object id=\"{}\" name=\"{}\" x=\"{}\" y=\"{}\">\n"
            "   <properties>\n"
            "    <property name=\"type\" type=\"int\" value=\"{}\"/>\n"
            "    <property name=\"left\" type=\"bool\" value=\"{}\"/>\n"
            "    <property name=\"istl\" type=\"bool\" value=\"{}\"/>\n"
            "    <property name=\"angle\" type=\"int\" value=\"{}\"/>\n"
            "    <property name=\"scale\" type=\"float\" value=\"{}\"/>\n"
            "    <property name=\"rotatetime\" type=\"float\" value=\"{}\"/>\n"
            "    <property name=\"tw\" type=\"float\" value=\"{}\"/>\n"
            "    <property name=\"th\" type=\"float\" value=\"{}\"/>\n"
            "    <property name=\"mx\" type=\"float\" value=\"{}\"/>\n"
            "    <property name=\"my\" type=\"float\" value=\"{}\"/>\n"
            "    <property name=\"mt\" type=\"float\" value=\"{}\"/>\n"
            "   </properties>\n"
            "   <point/>\n"
            "  </object>\n",
            ++id, infoOf(levelplay::kindOf(o.type)).name, o.x, H - o.y, o.type,
            o.left ? "true" : "false", o.istl ? "true" : "false", o.angle, o.scale, o.rotatetime,
            o.tw, o.th, o.mx, o.my, o.mt);
    }
    out += " </objectgroup>\n</map>\n";
    return out;
}

}  // namespace leveledit
