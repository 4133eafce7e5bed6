#pragma once
// A level being edited: its map shape and objects, every edit an undoable step. Positions are
// the game's points (origin bottom-left, y up), kept on whole points, inside the map, and gently
// snapped to a 10-point grid when within 3 points of a line. The draft always holds one start
// window and one goal window (they cannot be placed twice or deleted) and never more objects of
// a kind than a level holds (level/LevelLimits.h).
//
//   LevelDraft draft = LevelDraft::empty(1);
//   const int ring = draft.place(ObjectKind::NormalRing, {300, 300});
//   draft.beginMove(ring);  draft.moveTo(ring, {320, 310});  draft.endMove();
//   draft.undo();                     // the ring back where it was placed
//   const std::string file = draft.file();

#include <cassert>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "editor/KindInfo.h"
#include "editor/LevelWriter.h"
#include "engine/base/Math.h"
#include "level/LevelObject.h"

namespace leveledit {

class LevelDraft {
  public:
    /// Undo steps kept (the oldest are forgotten past this).
    static constexpr std::size_t kUndoDepth = 500;
    /// Grid of the gentle snap and how near a line a position must be to take it.
    static constexpr float kSnapGrid = 10;
    static constexpr float kSnapReach = 3;

    /// A new level of chapter `chapter`'s map: the start window near the left edge and the goal
    /// window near the right, at mid height.
    [[nodiscard]] static LevelDraft empty(int chapter);
    /// A draft of an existing level's objects on its chapter's map; nothing when they break
    /// the draft's rules (not one start and one goal window, too many of a kind).
    [[nodiscard]] static std::optional<LevelDraft> of(
        const std::vector<levelplay::LevelObject>& objects, int chapter);

    [[nodiscard]] const std::vector<levelplay::LevelObject>& objects() const { return objects_; }
    [[nodiscard]] MapShape shape() const { return shape_; }
    /// The level file of the draft as it stands.
    [[nodiscard]] std::string file() const { return writeLevelFile(objects_, shape_); }

    // --- edits: each is one step of undo; false / -1 when it changes nothing ---
    /// Places a new object of `kind` at `at` (snapped, kept inside the map); its index, or -1
    /// when the level holds no more of the kind (a second start or goal window, the 21st
    /// timer, the 6th zone of a kind, the 1000th object). A black hole brings its exit point,
    /// a trap or bat its zone, in the same step, when the level has room for them and the new
    /// object has no partner yet.
    int place(levelplay::ObjectKind kind, vmq::Vec2 at);
    /// Removes object `i` (not the start or the goal window).
    bool remove(int i);
    /// Turns object `i` by `degrees` (kinds with an angle: fixed rings and roses).
    bool rotate(int i, int degrees);
    /// Sets property `p` of object `i` (a property of its kind) to `v`, kept in its range.
    bool set(int i, Property p, float v);
    /// A move: beginMove, any number of moveTo (the object follows at once), endMove; the whole
    /// move is one step. moveTo outside a move is a step of its own.
    void beginMove(int i);
    bool moveTo(int i, vmq::Vec2 at);
    void endMove();

    /// Gives the level chapter `chapter`'s map (its background and size); objects past the
    /// new edges move onto them.
    bool reshape(int chapter);

    bool undo();
    bool redo();
    [[nodiscard]] bool canUndo() const { return !undo_.empty(); }
    [[nodiscard]] bool canRedo() const { return !redo_.empty(); }

    // --- looking ---
    /// The topmost object within `reach` points of `at` (the last drawn first); -1 for none.
    /// A zone is hit anywhere inside its rectangle.
    [[nodiscard]] int objectAt(vmq::Vec2 at, float reach) const;
    /// The object paired with `i` by file order (black hole ↔ exit point, trap or bat ↔ zone),
    /// or -1 when it has none.
    [[nodiscard]] int partnerOf(int i) const;
    /// `at` snapped and kept inside the map.
    [[nodiscard]] vmq::Vec2 placeable(vmq::Vec2 at) const;
    [[nodiscard]] bool valid(int i) const {
        return i >= 0 && i < static_cast<int>(objects_.size());
    }
    /// Object `i`, an index valid() accepts.
    [[nodiscard]] const levelplay::LevelObject& object(int i) const {
        assert(valid(i));
        return objects_[static_cast<std::size_t>(i)];
    }

  private:
    LevelDraft() = default;
    [[nodiscard]] bool roomFor(levelplay::ObjectKind kind) const;
    [[nodiscard]] levelplay::LevelObject& edited(int i) {
        assert(valid(i));
        return objects_[static_cast<std::size_t>(i)];
    }
    void step();  ///< records the state before an edit

    struct State {
        MapShape shape;
        std::vector<levelplay::LevelObject> objects;
    };
    [[nodiscard]] State state() const { return {shape_, objects_}; }
    void restore(State s);

    MapShape shape_;
    std::vector<levelplay::LevelObject> objects_;
    std::vector<State> undo_;
    std::vector<State> redo_;
    bool moving_ = false;
    bool moved_ = false;
};

}  // namespace leveledit
