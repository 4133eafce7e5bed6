/*
 * Edits level drafts directly, without a scene, and checks the objects and the file text that come
 * out. Comparing file() before and after an action is how undo and redo are proven exact, and
 * checkSharedLevel reads a draft's file back the way a shared level is read. Objects are addressed
 * by index: the start window is 0, the goal window 1, and placed objects follow, so removing one
 * shifts those after it.
 */
#include "editor/LevelDraft.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/SharedLevel.h"
#include "engine/testing/LogCapture.h"

namespace {

using leveledit::LevelDraft;
using leveledit::Property;
using levelplay::ObjectKind;

class LevelDraftTest : public ::testing::Test {
  protected:
    const vmq::testing::LogCapture quiet;  // the draft's warnings stay out of the output

    /// The objects the game reads back from the draft's file.
    static std::vector<levelplay::LevelObject> readBack(const LevelDraft& d) {
        std::string error;
        const auto level = leveledit::checkSharedLevel(d.file(), "draft", error);
        EXPECT_TRUE(level) << error;
        // A refused file fails the test here but still returns, with an empty list, so the
        // caller's size check must come before it indexes the objects.
        return level ? level->file.objects : std::vector<levelplay::LevelObject>{};
    }
};

TEST_F(LevelDraftTest, EveryKindWrittenIsReadBackAsItWasEdited) {
    LevelDraft d = LevelDraft::empty(4);
    for (const leveledit::KindInfo& entry : leveledit::kindInfos()) {
        // The empty draft already holds both windows, so placing a second one is refused with -1.
        const int i = d.place(entry.kind, {400, 250});
        if (entry.kind == ObjectKind::StartWindow || entry.kind == ObjectKind::GoalWindow) {
            EXPECT_EQ(i, -1) << entry.name << ": a level has one";
            continue;
        }
        ASSERT_GE(i, 0) << entry.name;
        // Every property away from its start, to its top.
        for (const Property p : entry.properties) d.set(i, p, leveledit::rangeOf(p).high);
    }
    const auto back = readBack(d);
    // Sizes are compared with the draft's own list and not with the number of kinds, because
    // placing one kind can add a second object, such as a black hole's exit point.
    ASSERT_EQ(back.size(), d.objects().size());
    // Objects are matched by position, so the file must keep their order. The comparisons are
    // exact, so writing a value as text and reading it must not change it.
    for (std::size_t i = 0; i < back.size(); ++i) {
        const auto& a = d.objects()[i];
        const auto& b = back[i];
        SCOPED_TRACE(leveledit::infoOf(levelplay::kindOf(a.type)).name);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.left, b.left);
        EXPECT_EQ(a.istl, b.istl);
        EXPECT_EQ(a.angle, b.angle);
        EXPECT_EQ(a.scale, b.scale);
        EXPECT_EQ(a.rotatetime, b.rotatetime);
        EXPECT_EQ(a.tw, b.tw);
        EXPECT_EQ(a.th, b.th);
        EXPECT_EQ(a.mx, b.mx);
        EXPECT_EQ(a.my, b.my);
        EXPECT_EQ(a.mt, b.mt);
    }
    std::string error;
    EXPECT_EQ(leveledit::checkSharedLevel(d.file(), "draft", error)->own->chapter, 4);
}

TEST_F(LevelDraftTest, UndoOfEveryActionRestoresTheExactFileAndRedoReplaysIt) {
    LevelDraft d = LevelDraft::empty(1);
    // files[k] is the text after step k, and files[0] is the untouched draft. Each action below
    // must add exactly one entry, or the undo loop falls out of step.
    std::vector<std::string> files{d.file()};
    const int ring = d.place(ObjectKind::NormalRing, {300, 300});
    files.push_back(d.file());
    // Between beginMove and endMove the 18 moves, from x 300 to 419, count as one undo step, so
    // one file is stored for the whole gesture.
    d.beginMove(ring);
    for (float x = 300; x < 420; x += 7) d.moveTo(ring, {x, 310});
    d.endMove();
    files.push_back(d.file());
    ASSERT_TRUE(d.set(ring, Property::TurnTime, 2));
    files.push_back(d.file());
    const int rose = d.place(ObjectKind::Rose, {500, 350});
    files.push_back(d.file());
    ASSERT_TRUE(d.rotate(rose, 45));
    files.push_back(d.file());
    d.place(ObjectKind::BlackHole, {600, 200});  // with its exit point: one step
    files.push_back(d.file());
    ASSERT_TRUE(d.remove(ring));
    files.push_back(d.file());
    ASSERT_TRUE(d.moveTo(0, {150, 250}));  // a move outside a gesture is a step too
    files.push_back(d.file());
    ASSERT_TRUE(d.reshape(4));  // a wider map, then back to a narrower one that moves the goal
    files.push_back(d.file());
    // x 1500 fits the wider map but not the narrow one, so the next reshape has to move the goal.
    // Undoing that reshape must bring back the old position along with the old size.
    d.moveTo(1, {1500, 300});
    files.push_back(d.file());
    ASSERT_TRUE(d.reshape(1));
    EXPECT_EQ(d.objects()[1].x, 1080) << "kept on the narrower map";
    files.push_back(d.file());

    // Walks back from the last step to the first; undoing step k must give files[k - 1].
    for (std::size_t k = files.size() - 1; k > 0; --k) {
        ASSERT_TRUE(d.undo());
        EXPECT_EQ(d.file(), files[k - 1]) << "after undoing step " << k;
    }
    // Nothing may be left to undo here, which also shows that no action above recorded an extra
    // step.
    EXPECT_FALSE(d.undo());
    for (std::size_t k = 1; k < files.size(); ++k) {
        ASSERT_TRUE(d.redo());
        EXPECT_EQ(d.file(), files[k]);
    }
    EXPECT_FALSE(d.redo());
    // A new edit after an undo drops what could be redone.
    d.undo();
    d.place(ObjectKind::Gear, {700, 300});
    EXPECT_FALSE(d.canRedo());
}

TEST_F(LevelDraftTest, KeepsALevelPlayable) {
    LevelDraft d = LevelDraft::empty(1);
    EXPECT_FALSE(d.remove(0)) << "the start window stays";
    EXPECT_FALSE(d.remove(1)) << "the goal window stays";
    for (int k = 0; k < 5; ++k) EXPECT_GE(d.place(ObjectKind::BatZone, {500, 300}), 0);
    EXPECT_EQ(d.place(ObjectKind::BatZone, {500, 300}), -1) << "five zones of a kind";
    // A bat comes with no zone when its kind has five already.
    const std::size_t before = d.objects().size();
    EXPECT_GE(d.place(ObjectKind::Bat, {500, 300}), 0);
    EXPECT_EQ(d.objects().size(), before + 1);
    for (int k = 0; k < 20; ++k) d.place(ObjectKind::Timer, {200, 200});
    EXPECT_EQ(d.place(ObjectKind::Timer, {200, 200}), -1) << "twenty timers";
    // A type number can map to a kind that cannot be placed, and place refuses it with -1 as it
    // does a full kind.
    EXPECT_EQ(d.place(levelplay::kindOf(30), {200, 200}), -1);
}

TEST_F(LevelDraftTest, PositionsSnapGentlyAndStayOnTheMap) {
    const LevelDraft d = LevelDraft::empty(1);
    // Each coordinate is treated on its own. In the first case 297.4 is 2.6 from the line at 300
    // and snaps to it; in the second 294.6 is 5.4 away and is just rounded to 295. Not-a-number
    // ends at 0 and a huge value at the map's edge, so neither can reach a file.
    const struct {
        vmq::Vec2 in, out;
    } cases[] = {
        {{103, 297.4f}, {100, 300}},  // within 3 of a line: onto it
        {{105, 294.6f}, {105, 295}},  // between lines: whole points only
        {{-50, 900}, {0, 608}},       // kept on the map
        {{5000, -1}, {1080, 0}},     {{std::nanf(""), 1e30f}, {0, 608}},
    };
    for (const auto& c : cases) {
        const vmq::Vec2 p = d.placeable(c.in);
        EXPECT_EQ(p.x, c.out.x) << c.in.x;
        EXPECT_EQ(p.y, c.out.y) << c.in.y;
    }
}

TEST_F(LevelDraftTest, PairsLinkByOrderAndPropertiesKeepTheirRanges) {
    LevelDraft d = LevelDraft::empty(1);
    // place returns the hole's index and puts its exit point right after it, so the objects are
    // hole 2, exit 3, hole 4, exit 5.
    const int hole1 = d.place(ObjectKind::BlackHole, {300, 300});
    const int exit1 = hole1 + 1;
    const int hole2 = d.place(ObjectKind::BlackHole, {300, 400});
    EXPECT_EQ(d.partnerOf(hole1), exit1);
    EXPECT_EQ(d.partnerOf(exit1), hole1);
    EXPECT_EQ(d.partnerOf(hole2), hole2 + 1);
    EXPECT_EQ(d.partnerOf(0), -1);
    // Removing index 3 moves the second hole to 3 and its exit to 4. The first hole now pairs with
    // index 4, the old value of hole2, and the second hole at hole2 - 1 has no exit left.
    d.remove(exit1);  // now the first hole goes with the second exit point
    EXPECT_EQ(d.partnerOf(hole1), hole2);
    EXPECT_EQ(d.partnerOf(hole2 - 1), -1);

    const int ring = d.place(ObjectKind::FixedRing, {500, 300});
    // This refers to the object inside the draft, so the checks below see each edit. Placing or
    // removing objects while it is held could leave it invalid.
    const levelplay::LevelObject& placed = d.objects().at(static_cast<size_t>(ring));
    // set limits the value to the range and returns whether anything changed: 9 becomes 1.5 and
    // counts as a change, then 2 also becomes 1.5 and does not.
    EXPECT_TRUE(d.set(ring, Property::Scale, 9));
    EXPECT_EQ(placed.scale, 1.5f);
    EXPECT_FALSE(d.set(ring, Property::Scale, 2)) << "already at the top";
    EXPECT_FALSE(d.set(ring, Property::TurnTime, 3)) << "a fixed ring has no turn time";
    // 345 + 15 is 360, which is stored as 0, and 15 less than 0 comes back as 345.
    d.set(ring, Property::Angle, 345);
    d.rotate(ring, 15);
    EXPECT_EQ(placed.angle, 0) << "turning on past 345 wraps";
    d.rotate(ring, -15);
    EXPECT_EQ(placed.angle, 345);
    EXPECT_FALSE(d.rotate(0, 15)) << "a start window has no angle";
}

TEST_F(LevelDraftTest, AnExistingLevelIsEditedOnlyWhenItKeepsTheRules) {
    std::string error;
    const auto level = leveledit::checkSharedLevel(LevelDraft::empty(3).file(), "x", error);
    ASSERT_TRUE(level) << error;
    // The rebuilt draft must write the same text as the one it came from, so opening a level for
    // editing alters nothing by itself.
    const auto draft = LevelDraft::of(level->file.objects, level->own->chapter);
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->file(), LevelDraft::empty(3).file());
    auto twoStarts = level->file.objects;
    // The first object is the start window, so the copy gives the level two of them and of()
    // returns nothing.
    twoStarts.push_back(twoStarts.front());
    EXPECT_FALSE(LevelDraft::of(twoStarts, 3));
}

}  // namespace
