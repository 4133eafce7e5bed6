/*
 * Turns a list of placed objects into level XML and saves it where a level's stage number leads.
 * levelFileText does the formatting without touching the disk, and writeLevelFile adds the folder,
 * the file name and the error check.
 */
#include "tests/kit/level/WrittenLevel.h"

#include <fmt/format.h>

#include <fstream>
#include <stdexcept>

namespace kit {

namespace {

// Both sizes divide the map exactly, giving 1080 / 10 = 108 tiles across and 608 / 8 = 76 down; a
// remainder would be cut off by the int casts and shrink the map.
constexpr float kTileWidth = 10;
constexpr float kTileHeight = 8;

}  // namespace

std::string levelFileText(const std::vector<PlacedObject>& objects) {
    std::string out = fmt::format(
        R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="{}" height="{}" tilewidth="{}" tileheight="{}" infinite="0">
 <objectgroup id="1" name="object">
)",
        static_cast<int>(kWrittenMapWidth / kTileWidth),
        static_cast<int>(kWrittenMapHeight / kTileHeight), kTileWidth, kTileHeight);
    int id = 1;
    // An object placed at y 412 is written as 608 - 412 = 196. The istl key has no field in
    // PlacedObject and is false for every object.
    for (const PlacedObject& o : objects) {
        // The file counts y downwards from the map's top.
        out += fmt::format(R"(  <object id="{}" x="{}" y="{}"><properties>
   <property name="type" type="int" value="{}"/><property name="left" type="bool" value="{}"/>
   <property name="istl" type="bool" value="false"/><property name="angle" type="int" value="{}"/>
   <property name="scale" type="float" value="{}"/><property name="rotatetime" type="float" value="{}"/>
   <property name="tw" type="float" value="{}"/><property name="th" type="float" value="{}"/>
   <property name="mx" type="float" value="{}"/><property name="my" type="float" value="{}"/>
   <property name="mt" type="float" value="{}"/></properties><point/></object>
)",
                           id++, o.x, kWrittenMapHeight - o.y, levelplay::typeNumber(o.kind),
                           o.left ? "true" : "false", o.angle, o.scale, o.rotatetime, o.tw, o.th,
                           o.mx, o.my, o.mt);
    }
    out += " </objectgroup>\n</map>\n";
    return out;
}

void writeLevelFile(const std::filesystem::path& folder, int stage,
                    const std::vector<PlacedObject>& objects) {
    const std::filesystem::path tmx = folder / "tmx";
    std::filesystem::create_directories(tmx);
    const std::filesystem::path file = tmx / fmt::format("stage{}.tmx", stage);
    // Opening truncates, so a second level written for the same stage replaces the first.
    std::ofstream out(file);
    out << levelFileText(objects);
    // A failed open or write only marks the stream, and text may wait in its buffer until the
    // flush. Checking after it turns either failure into an exception here.
    if (!out.flush()) throw std::runtime_error("cannot write the test level " + file.string());
}

}  // namespace kit
