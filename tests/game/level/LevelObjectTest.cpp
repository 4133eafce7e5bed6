/*
 * Checks how one object is read from its keys and how a list of objects is cut to the level's
 * limits. Key values come from an in-memory table behind the LevelObjectSource interface, so no
 * map text is parsed. Both steps report to an ObjectFaults made for the file name, and the tests
 * read its warnings through LogCapture, which has to exist before the faults are reported.
 */
#include "level/LevelObject.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/testing/LogCapture.h"
#include "level/LevelLimits.h"
#include "level/ObjectFaults.h"
#include "level/ObjectKind.h"

using namespace levelplay;

namespace {

// Holds each value as a float and converts on request: int drops the fraction and bool is true for
// anything but 0. An absent key gives nullopt from each getter, which differs from a key stored as
// 0.
class TableSource : public LevelObjectSource {
  public:
    TableSource(int id, std::map<std::string, float> keys) : id_(id), keys_(std::move(keys)) {}
    int id() const override { return id_; }
    std::optional<int> intValue(std::string_view k) const override {
        auto v = get(k);
        return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
    }
    std::optional<float> floatValue(std::string_view k) const override { return get(k); }
    std::optional<bool> boolValue(std::string_view k) const override {
        auto v = get(k);
        return v ? std::optional<bool>(*v != 0) : std::nullopt;
    }
    bool present(std::string_view k) const override { return get(k).has_value(); }

  private:
    std::optional<float> get(std::string_view k) const {
        auto it = keys_.find(std::string(k));
        return it == keys_.end() ? std::nullopt : std::optional<float>(it->second);
    }
    int id_;
    std::map<std::string, float> keys_;
};

// The values from scale to mt run from 2 to 8 without a repeat, so two of these keys read in each
// other's place would show up.
std::map<std::string, float> fullKeys(int type, float y) {
    return {{"type", type}, {"left", 1},  {"istl", 0},       {"x", 40}, {"y", y},
            {"angle", 30},  {"scale", 2}, {"rotatetime", 3}, {"tw", 4}, {"th", 5},
            {"mx", 6},      {"my", 7},    {"mt", 8}};
}

// For objects that should be kept. If one is refused, the test is marked as failed and goes on
// with a default object instead of reading an empty optional.
LevelObject read(const LevelObjectSource& source, int stage, std::string_view file) {
    ObjectFaults faults(file);
    const auto o = readLevelObject(source, stage, faults);
    EXPECT_TRUE(o) << "object id " << source.id() << " should be kept";
    return o.value_or(LevelObject{});
}

}  // namespace

using vmq::testing::LogCapture;

TEST(LevelObject, ReadsEveryKey) {
    const LevelObject o = read(TableSource(7, fullKeys(5, 100)), 46, "stage46.tmx");
    EXPECT_EQ(o.id, 7);
    EXPECT_EQ(o.type, 5);
    EXPECT_TRUE(o.left);
    EXPECT_FALSE(o.istl);
    EXPECT_FLOAT_EQ(o.x, 40);
    EXPECT_FLOAT_EQ(o.y, 100);
    EXPECT_EQ(o.angle, 30);
    EXPECT_FLOAT_EQ(o.scale, 2);
    EXPECT_FLOAT_EQ(o.rotatetime, 3);
    EXPECT_FLOAT_EQ(o.tw, 4);
    EXPECT_FLOAT_EQ(o.th, 5);
    EXPECT_FLOAT_EQ(o.mx, 6);
    EXPECT_FLOAT_EQ(o.my, 7);
    EXPECT_FLOAT_EQ(o.mt, 8);
}

TEST(LevelObject, LevelsUpTo45AreLoweredBy12) {
    // 100 - 12 = 88 for levels 45 and 1, while 46 and 48 keep 100, so both sides of the boundary
    // are covered.
    EXPECT_FLOAT_EQ(read(TableSource(1, fullKeys(0, 100)), 45, "f").y, 88);
    EXPECT_FLOAT_EQ(read(TableSource(1, fullKeys(0, 100)), 1, "f").y, 88);
    EXPECT_FLOAT_EQ(read(TableSource(1, fullKeys(0, 100)), 46, "f").y, 100);
    EXPECT_FLOAT_EQ(read(TableSource(1, fullKeys(0, 100)), 48, "f").y, 100);
}

TEST(LevelObject, MissingKeyReadsZeroAndNamesTheObject) {
    LogCapture log;
    auto keys = fullKeys(0, 50);
    keys.erase("rotatetime");
    keys.erase("left");
    const LevelObject o = read(TableSource(42, keys), 46, "tmx/stage46.tmx");
    EXPECT_FLOAT_EQ(o.rotatetime, 0);
    EXPECT_FALSE(o.left);
    // One warning for each erased key. "left" comes first although it was erased second, so the
    // order is the reader's own.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("tmx/stage46.tmx"), std::string::npos);
    EXPECT_NE(log.lines[0].find("id 42"), std::string::npos);
    EXPECT_NE(log.lines[0].find("\"left\""), std::string::npos);
}

TEST(LevelLimits, DropsObjectsPastTheCapacities) {
    LogCapture log;
    std::vector<LevelObject> objs;
    constexpr int kZone = typeNumber(ObjectKind::AirTrapZone);
    constexpr int kTnt = typeNumber(ObjectKind::Tnt);
    constexpr int kSpikedZone = typeNumber(ObjectKind::SpikedTrapZone);
    // Ids 0 to 6 against a limit of 5 drop 5 and 6; ids 100 to 121 against 20 drop 120 and 121.
    // The 3 spiked zones stay because they don't count towards the air zones' limit: together they
    // would make 10.
    for (int i = 0; i < 7; ++i) objs.push_back({.id = i, .type = kZone});
    for (int i = 0; i < 22; ++i) objs.push_back({.id = 100 + i, .type = kTnt});
    for (int i = 0; i < 3; ++i) objs.push_back({.id = 200 + i, .type = kSpikedZone});
    objs.push_back({.id = 300, .type = typeNumber(ObjectKind::NormalRing)});
    std::vector<LevelObject> kept;
    {
        // The block ends the life of `faults` before the log is checked, so a warning held back
        // until then is included.
        ObjectFaults faults("tmx/stage9.tmx");
        kept = keepWithinLimits(objs, faults);
    }
    int zones = 0, tnts = 0, spiked = 0;
    for (const auto& o : kept) {
        zones += o.type == kZone;
        tnts += o.type == kTnt;
        spiked += o.type == kSpikedZone;
    }
    EXPECT_EQ(zones, 5);
    EXPECT_EQ(tnts, 20);
    EXPECT_EQ(spiked, 3);
    // The ring comes after the dropped objects in the list, so its place at the end shows that
    // reading goes on past an overflow.
    EXPECT_EQ(kept.back().id, 300);
    EXPECT_EQ(kept[4].id, 4);  // the first ones are kept
    // One warning per kind of overflow, with the count and the first ids.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("tmx/stage9.tmx: 2 objects (ids 5, 6)"), std::string::npos)
        << log.lines[0];
    EXPECT_NE(log.lines[1].find("2 objects (ids 120, 121)"), std::string::npos) << log.lines[1];
}
