/*
 * Checks how Tiled map XML is turned into a TmxMap: tilesets, tile ids, objects and their
 * properties. Tiled measures y downwards from the top of the map while the parsed map measures it
 * upwards from the bottom, so many expected values are the map's pixel height minus something.
 * Some tests read a fixture file and others parse inline text, and both hand the parser the same
 * file access for the files a map refers to. Faults in the map itself give no result, whereas
 * missing tileset files cost only a log message.
 */
#include "engine/asset/TmxParser.h"

#include <gtest/gtest.h>

#include "engine/testing/LogCapture.h"
#include "tests/engine/FixtureFiles.h"

namespace {

using vmq::TmxMap;
using vmq::TmxParser;
using vmq::TmxShape;

// Parsing a map can involve further files, so the parser receives two callbacks: one reads a file,
// the other tells whether it exists. Neither lambda captures anything, so the returned object can
// outlive this call.
vmq::TmxFileAccess repoAccess() {
    return {[](const std::string& p) { return vmqtest::readRepoFile(p); },
            [](const std::string& p) { return vmqtest::repoFileExists(p); }};
}

// The full path is passed on as the map's name because references inside the map are resolved
// against its directory: tiles.tsx becomes tests/engine/fixtures/tiles.tsx. An unreadable fixture
// and a refused map both come back as nullopt.
std::optional<TmxMap> parseFixture(const std::string& name) {
    const std::string file = std::string(vmqtest::kFixtures) + name;
    const auto xml = vmqtest::readRepoFile(file);
    if (!xml) return std::nullopt;
    return TmxParser::parse(*xml, file, repoAccess());
}

// The name is a label and a base directory; the text itself comes from the argument. A picture
// "nowhere.png" is therefore looked for as tmx/nowhere.png, and messages start with tmx/test.tmx.
std::optional<TmxMap> parseText(const std::string& xml) {
    return TmxParser::parse(xml, "tmx/test.tmx", repoAccess());
}

// The log is captured from before the parse so that the last line can require a correct map to
// produce no message at all.
TEST(TmxParser, ReadsEveryValueOfAHandWrittenMap) {
    const vmq::testing::LogCapture log;
    const auto map = parseFixture("level.tmx");
    ASSERT_TRUE(map) << log.all();
    EXPECT_EQ(map->width, 4);
    EXPECT_EQ(map->height, 3);
    EXPECT_EQ(map->tileWidth, 32);
    EXPECT_EQ(map->pixelHeight(), 96);
    EXPECT_EQ(map->properties.find("chapter")->asInt(), 2);

    ASSERT_EQ(map->tilesets.size(), 2u);
    const auto& ext = map->tilesets[0];
    EXPECT_EQ(ext.name, "tiles");
    EXPECT_EQ(ext.source, "tests/engine/fixtures/tiles.tsx");
    EXPECT_EQ(ext.image, "tests/engine/fixtures/tiles.png");
    EXPECT_EQ(ext.tileCount, 6);
    EXPECT_EQ(ext.spacing, 2);
    EXPECT_EQ(ext.margin, 1);
    EXPECT_EQ(ext.tileOffset, vmq::Vec2(2, -3));
    // Tile 4 sits in the second column of the second row, counting from zero at the top left. Each
    // step is 32 pixels plus 2 of spacing after a margin of 1, so both coordinates are 1 + 34 =
    // 35.
    EXPECT_EQ(ext.tileRect(4), vmq::Rect(35, 35, 32, 32));
    EXPECT_EQ(map->tilesets[1].firstGid, 101u);
    EXPECT_EQ(map->tilesets[1].image, "tests/engine/fixtures/tiles.png");
    // The first tileset has 6 tiles and covers ids 1 to 6, while the next starts at 101. An id in
    // the gap, such as 7, belongs to no tileset and must not fall to the nearest one below it.
    EXPECT_EQ(map->tilesetFor(6), &ext);
    EXPECT_EQ(map->tilesetFor(7), nullptr);
    EXPECT_EQ(map->tilesetFor(102), &map->tilesets[1]);

    // The four layers hold the same ids in zlib, CSV, gzip and plain base64.
    const std::vector<uint32_t> expected = {1, 2, 0, 3, 0x80000002u, 0,
                                            0, 4, 5, 5, 0x40000001u, 0x20000006u};
    ASSERT_EQ(map->layers.size(), 4u);
    // The top bits of an id are Tiled's flip flags: 0x80000000 horizontal, 0x40000000 vertical and
    // 0x20000000 diagonal. The parser leaves them in place, so code that needs the plain tile id
    // has to mask them off.
    for (const auto& layer : map->layers) EXPECT_EQ(layer.gids, expected) << layer.name;
    EXPECT_EQ(map->layers[0].name, "ground");
    // The arguments are column, then row: (0, 1) is element 1 * 4 + 0 = 4 of the list.
    EXPECT_EQ(map->layers[0].gidAt(0, 1), 0x80000002u);
    // Column 4 is outside a map 4 tiles wide and gives 0, the same as an empty cell. Without a
    // range check it would wrap to the first tile of the next row.
    EXPECT_EQ(map->layers[0].gidAt(4, 0), 0u);
    EXPECT_FLOAT_EQ(map->layers[1].opacity, 0.5f);
    EXPECT_FALSE(map->layers[1].visible);
    EXPECT_EQ(map->layers[1].offset, vmq::Vec2(3, -4));
    EXPECT_TRUE(log.lines.empty()) << log.all();
}

TEST(TmxParser, FlipsObjectYAgainstTheMapHeight) {
    const auto map = parseFixture("level.tmx");
    ASSERT_TRUE(map);
    const auto* group = map->objectGroup("object");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->objects.size(), 4u);

    const auto& start = group->objects[0];  // point at Tiled (48, 80)
    EXPECT_EQ(start.shape, TmxShape::Point);
    EXPECT_FLOAT_EQ(start.x, 48);
    EXPECT_FLOAT_EQ(start.y, 96 - 80);

    const auto& zone = group->objects[2];  // box, Tiled top-left (10, 20), 30 x 40
    EXPECT_EQ(zone.shape, TmxShape::Rectangle);
    // A box is placed by its lower edge, so its height is subtracted as well: 96 - 20 - 40 = 36.
    // The point above has no height and needs only 96 - 80 = 16.
    EXPECT_FLOAT_EQ(zone.y, 96 - 20 - 40);
    EXPECT_FLOAT_EQ(zone.rotation, 15);

    EXPECT_EQ(group->objects[3].shape, TmxShape::Ellipse);
    // An ellipse follows the same rule as a box, through the lower edge of its bounds.
    EXPECT_FLOAT_EQ(group->objects[3].y, 96 - 6 - 4);
}

// value() gives one lookup for two sources, custom properties and the object's XML attributes, and
// converts when asked for a type. A name found in neither gives an empty result instead of a zero,
// as "mx" shows.
TEST(TmxParser, ValueIsThePropertyElseTheAttribute) {
    const auto map = parseFixture("level.tmx");
    ASSERT_TRUE(map);
    const auto& start = *map->objectGroup("object")->findObject("start");
    const auto& ring = *map->objectGroup("object")->findObject("ring");

    // Typed properties.
    EXPECT_EQ(start.value("type")->asInt(), 25);
    EXPECT_EQ(start.value("left")->asBool(), true);
    EXPECT_FLOAT_EQ(*start.value("scale")->asFloat(), 0.45f);
    EXPECT_EQ(start.value("angle")->asInt(), 270);  // an untyped (string) property
    // Tiled writes colours with alpha first, as #AARRGGBB, while Color4B ends with it.
    EXPECT_EQ(start.value("tint")->asColor(), (vmq::Color4B{0xff, 0x00, 0x10, 0x80}));
    EXPECT_EQ(start.value("sprite")->type(), vmq::TmxValueType::File);
    // Attributes, with x and y in engine coordinates.
    EXPECT_EQ(ring.value("type")->asInt(), 3);
    EXPECT_FLOAT_EQ(*ring.value("x")->asFloat(), 100.5f);
    EXPECT_FLOAT_EQ(*ring.value("y")->asFloat(), 86);
    EXPECT_EQ(ring.value("id")->asInt(), 2);
    EXPECT_EQ(ring.value("name")->asString(), "ring");
    EXPECT_FLOAT_EQ(*ring.value("rotatetime")->asFloat(), 2.5f);
    EXPECT_EQ(ring.value("note")->asString(), "two\nlines");
    EXPECT_FALSE(ring.value("mx"));
    EXPECT_FALSE(start.value("type") == std::nullopt);
}

// The map is 10 tiles of 10 pixels high, so y values are turned against 100. The first object has
// both a property and an attribute for "type" and for "x", which shows which source wins.
TEST(TmxParser, PropertyWinsOverTheAttributeOfTheSameName) {
    const auto map = parseText(R"(<map orientation="orthogonal" width="10" height="10"
        tilewidth="10" tileheight="10"><objectgroup name="object">
      <object id="1" type="3" x="5" y="5"><properties>
        <property name="type" type="int" value="5"/><property name="x" type="float" value="7.5"/>
      </properties><point/></object>
      <object id="2" x="10" y="20"><polygon points="0,0 10,0 10,-5"/></object>
      <object id="3" gid="2147483649" x="30" y="40" width="10" height="10"/>
    </objectgroup></map>)");
    ASSERT_TRUE(map);
    const auto& objs = map->objectGroup("object")->objects;
    EXPECT_EQ(objs[0].value("type")->asInt(), 5);
    // The field keeps the attribute's text even when a property of the same name overrides it in
    // value().
    EXPECT_EQ(objs[0].type, "3");
    // A property is returned as written, 7.5; the y in the next check comes from the attribute and
    // is converted, 100 - 5 = 95.
    EXPECT_FLOAT_EQ(*objs[0].value("x")->asFloat(), 7.5f);
    EXPECT_FLOAT_EQ(*objs[0].value("y")->asFloat(), 95);
    // A polygon keeps its origin point; its vertices turn with the y axis.
    EXPECT_EQ(objs[1].shape, TmxShape::Polygon);
    EXPECT_FLOAT_EQ(objs[1].y, 80);
    ASSERT_EQ(objs[1].points.size(), 3u);
    // Vertices are relative to the object's origin, so only their sign changes: (10, -5) becomes
    // (10, 5), with no map height involved.
    EXPECT_EQ(objs[1].points[2], vmq::Vec2(10, 5));
    // A tile object's Tiled position is its bottom-left corner already.
    EXPECT_EQ(objs[2].shape, TmxShape::Tile);
    // Only the map height is applied, 100 - 40 = 60; subtracting the object's height too would put
    // it 10 pixels too low.
    EXPECT_FLOAT_EQ(objs[2].y, 60);
    // 2147483649 is 0x80000001, tile 1 with the horizontal flip flag. It does not fit a signed
    // 32-bit integer, so the id has to be read as unsigned.
    EXPECT_EQ(objs[2].gid, 0x80000001u);
}

// Three tilesets fail in different ways: the picture is missing, its path is refused, or the
// external file cannot be read. The map still loads, and all three entries stay in the list.
TEST(TmxParser, MissingTilesetPictureDegradesWithAMessage) {
    const vmq::testing::LogCapture log;
    const auto map = parseText(R"(<map orientation="orthogonal" width="1" height="1"
        tilewidth="8" tileheight="8">
      <tileset firstgid="1" name="t" tilewidth="8" tileheight="8" tilecount="1" columns="1">
        <image source="nowhere.png" width="8" height="8"/></tileset>
      <tileset firstgid="2" name="u" tilewidth="8" tileheight="8" tilecount="1" columns="1">
        <image source="../../etc/passwd" width="8" height="8"/></tileset>
      <tileset firstgid="3" source="missing.tsx"/>
      <layer name="l" width="1" height="1"><data encoding="csv">1</data></layer></map>)");
    ASSERT_TRUE(map) << log.all();
    ASSERT_EQ(map->tilesets.size(), 3u);
    EXPECT_EQ(map->tilesets[0].image, "");
    EXPECT_EQ(map->tilesets[1].image, "");
    EXPECT_TRUE(
        log.contains("tmx/test.tmx: line 4: <image>: tileset picture 'tmx/nowhere.png' "
                     "does not exist"))
        << log.all();
    EXPECT_TRUE(log.contains("path '../../etc/passwd' is refused")) << log.all();
    EXPECT_TRUE(log.contains("external tileset 'tmx/missing.tsx' cannot be read")) << log.all();
}

// One row of the refusal table: a test name, the map text and a fragment of the expected message.
struct BadMap {
    const char* name;
    const char* xml;
    const char* message;
};

class TmxParserRefuses : public ::testing::TestWithParam<BadMap> {};

// File name and fault are looked for separately, so a row need not repeat the name or the line
// number that may stand between them.
TEST_P(TmxParserRefuses, NamesTheFileAndTheFault) {
    const vmq::testing::LogCapture log;
    EXPECT_FALSE(parseText(GetParam().xml));
    EXPECT_TRUE(log.contains("tmx/test.tmx")) << log.all();
    EXPECT_TRUE(log.contains(GetParam().message)) << log.all();
}

// The rows go from broken XML through the map's attributes to its tilesets and tile data. "Huge"
// has two valid sizes whose product, 10,000,000,000 tiles, is what makes it unusable. ShortCsv
// gives one id where 2 x 1 tiles are needed.
INSTANTIATE_TEST_SUITE_P(
    Table, TmxParserRefuses,
    ::testing::Values(
        BadMap{"NotXml", "<map", "line 1"},
        BadMap{"NotAMap", "<tileset/>", "the root element is not <map>"},
        BadMap{
            "Isometric",
            R"(<map orientation="isometric" width="1" height="1" tilewidth="8" tileheight="8"/>)",
            "orientation 'isometric' is not supported"},
        BadMap{"NoWidth",
               R"(<map orientation="orthogonal" height="1" tilewidth="8" tileheight="8"/>)",
               "missing attribute 'width'"},
        BadMap{
            "BadHeight",
            R"(<map orientation="orthogonal" width="1" height="-4" tilewidth="8" tileheight="8"/>)",
            "attribute 'height' must be a positive integer, found '-4'"},
        BadMap{
            "Huge",
            R"(<map orientation="orthogonal" width="100000" height="100000" tilewidth="8" tileheight="8"/>)",
            "is not usable"},
        BadMap{
            "Infinite",
            R"(<map orientation="orthogonal" infinite="1" width="1" height="1" tilewidth="8" tileheight="8"/>)",
            "infinite maps are not supported"},
        BadMap{"NoFirstGid",
               R"(<map orientation="orthogonal" width="1" height="1" tilewidth="8" tileheight="8">
                  <tileset source="t.tsx"/></map>)",
               "line 2: <tileset>: tileset needs a positive 'firstgid'"},
        BadMap{"NoData",
               R"(<map orientation="orthogonal" width="1" height="1" tilewidth="8" tileheight="8">
                  <layer name="l"/></map>)",
               "tile layer without <data>"},
        BadMap{"UnknownEncoding",
               R"(<map orientation="orthogonal" width="1" height="1" tilewidth="8" tileheight="8">
                  <layer name="l"><data encoding="hex">00</data></layer></map>)",
               "<data>: unknown tile data encoding 'hex'"},
        BadMap{"ShortCsv",
               R"(<map orientation="orthogonal" width="2" height="1" tilewidth="8" tileheight="8">
                  <layer name="l"><data encoding="csv">1</data></layer></map>)",
               "expected 2 tiles, found 1"},
        BadMap{"Chunks",
               R"(<map orientation="orthogonal" width="1" height="1" tilewidth="8" tileheight="8">
                  <layer name="l"><data encoding="csv"><chunk x="0" y="0" width="1" height="1">1</chunk></data></layer></map>)",
               "chunked (infinite) tile data is not supported"}),
    [](const auto& test) { return std::string(test.param.name); });

// Tile data without an encoding attribute is a list of <tile> elements, and one without a gid is
// an empty cell, 0. The surrounding group passes its opacity and offset down to both kinds of
// layer.
TEST(TmxParser, XmlTileDataAndGroupLayersAreRead) {
    const auto map = parseText(R"(<map orientation="orthogonal" width="2" height="1"
        tilewidth="8" tileheight="8">
      <group name="g" offsetx="10" offsety="5" opacity="0.5">
        <layer name="l"><data><tile gid="3"/><tile/></data></layer>
        <objectgroup name="object"><object id="7" x="1" y="2"><point/></object></objectgroup>
      </group></map>)");
    ASSERT_TRUE(map);
    ASSERT_EQ(map->layers.size(), 1u);
    EXPECT_EQ(map->layers[0].gids, (std::vector<uint32_t>{3, 0}));
    EXPECT_FLOAT_EQ(map->layers[0].opacity, 0.5f);
    // The group's offset is turned with the y axis, so 5 down becomes -5.
    EXPECT_EQ(map->layers[0].offset, vmq::Vec2(10, -5));
    const auto& o = map->objectGroup("object")->objects.at(0);
    // For objects the group's offset goes into the position itself: x is 1 + 10 = 11, and y is 8 -
    // 2 - 5 = 1.
    EXPECT_FLOAT_EQ(o.x, 11);
    EXPECT_FLOAT_EQ(o.y, 8 - 2 - 5);
}

}  // namespace
