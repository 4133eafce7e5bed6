/*
 * Applies edits to a level's list of objects and keeps whole copies of earlier states for undo and
 * redo. An edit first checks that it is allowed, then records the current state, then alters the
 * objects; recording later would save the result instead of the start. A drag spreads this over
 * beginMove, moveTo and endMove, which share two flags. Objects are known by index and pairs by
 * their order in the list, so adding or removing one can change which objects belong together.
 */
#include "editor/LevelDraft.h"

#include <algorithm>
#include <cmath>

#include "level/LevelLimits.h"

namespace leveledit {

namespace {

using levelplay::ObjectKind;

/// How many objects of `kind` a draft holds at most (-1: no count of its own): one start and
/// one goal window, and the level's capacities.
int limitOf(ObjectKind kind) {
    if (kind == ObjectKind::StartWindow || kind == ObjectKind::GoalWindow) return 1;
    return levelplay::capacityOf(typeNumber(kind));
}

// The distance to the line is measured from the unrounded value, and 3 itself counts: 317 becomes
// 320, 316 stays, and 316.6 is 3.4 away and becomes 317.
float snapped(float v) {
    const float whole = std::round(v);
    const float line = std::round(v / LevelDraft::kSnapGrid) * LevelDraft::kSnapGrid;
    return std::abs(v - line) <= LevelDraft::kSnapReach ? line : whole;
}

// Must name the same kinds that have Angle in their property list in KindInfo.cpp, as set refuses
// it for others.
bool hasAngle(ObjectKind kind) {
    return kind == ObjectKind::FixedRing || kind == ObjectKind::Rose;
}

}  // namespace

LevelDraft LevelDraft::empty(int chapter) {
    LevelDraft d;
    d.shape_ = MapShape::ofChapter(chapter);
    const float midY = std::round(d.shape_.height() / 2);
    // Added directly, without step, so a new draft has nothing to undo.
    d.objects_.push_back(newObject(ObjectKind::StartWindow, 120, midY));
    d.objects_.push_back(newObject(ObjectKind::GoalWindow, d.shape_.width() - 120, midY));
    return d;
}

std::optional<LevelDraft> LevelDraft::of(const std::vector<levelplay::LevelObject>& objects,
                                         int chapter) {
    LevelDraft d;
    d.shape_ = MapShape::ofChapter(chapter);
    if (objects.size() > static_cast<std::size_t>(levelplay::kMaxObjects)) return std::nullopt;
    for (const levelplay::LevelObject& o : objects) {
        if (o.type < 0 || o.type > levelplay::kLastObjectType) return std::nullopt;
        // Counts the objects accepted so far, so the first one over a limit ends the load.
        if (!d.roomFor(levelplay::kindOf(o.type))) return std::nullopt;
        d.objects_.push_back(o);
    }
    const auto count = [&](ObjectKind k) {
        return std::count_if(
            d.objects_.begin(), d.objects_.end(),
            [k](const levelplay::LevelObject& o) { return o.type == typeNumber(k); });
    };
    // roomFor has already refused a second window of either kind, so this catches a missing one.
    if (count(ObjectKind::StartWindow) != 1 || count(ObjectKind::GoalWindow) != 1) {
        return std::nullopt;
    }
    return d;
}

bool LevelDraft::roomFor(ObjectKind kind) const {
    if (objects_.size() >= static_cast<std::size_t>(levelplay::kMaxObjects)) return false;
    const int limit = limitOf(kind);
    if (limit < 0) return true;
    const auto n = std::count_if(objects_.begin(), objects_.end(),
                                 [kind](const auto& o) { return o.type == typeNumber(kind); });
    return n < limit;
}

// Call it after the last check that can refuse an edit; otherwise an undo would appear to do
// nothing.
void LevelDraft::step() {
    undo_.push_back(state());
    if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
    redo_.clear();
}

vmq::Vec2 LevelDraft::placeable(vmq::Vec2 at) const {
    const float x = std::isfinite(at.x) ? at.x : 0;
    const float y = std::isfinite(at.y) ? at.y : 0;
    // Clamping comes last, so the map's edge wins over the grid: on a map 608 points high, 607
    // snaps to 610 and ends at 608.
    return {std::clamp(snapped(x), 0.0f, shape_.width()),
            std::clamp(snapped(y), 0.0f, shape_.height())};
}

int LevelDraft::place(ObjectKind kind, vmq::Vec2 at) {
    if (typeNumber(kind) < 0 || typeNumber(kind) > levelplay::kLastObjectType) return -1;
    if (!roomFor(kind)) return -1;
    step();
    const vmq::Vec2 p = placeable(at);
    objects_.push_back(newObject(kind, p.x, p.y));
    // Taken before a partner is added behind it, so the returned index is that of the object asked
    // for.
    const int placed = static_cast<int>(objects_.size()) - 1;
    // A black hole comes with its exit point, a trap or bat with its zone (below a trap, ahead
    // of a bat), in the same step, so pairs stay paired by order.
    const ObjectKind partner = partnerKind(kind);
    const bool leads = kind == ObjectKind::BlackHole || kind == ObjectKind::AirTrap ||
                       kind == ObjectKind::SpikedTrap || kind == ObjectKind::Bat;
    // With one black hole and two exit points, a new black hole is the second of its kind and
    // pairs with the second exit point, so none is added.
    if (leads && partner != kind && partnerOf(placed) < 0 && roomFor(partner)) {
        const vmq::Vec2 offset = kind == ObjectKind::BlackHole ? vmq::Vec2{200, 0}
                                 : kind == ObjectKind::Bat     ? vmq::Vec2{-150, 0}
                                                               : vmq::Vec2{0, -160};
        // The offset can leave the map: a trap at height 100 would have its zone at -60, which
        // becomes 0.
        const vmq::Vec2 q = placeable(p + offset);
        objects_.push_back(newObject(partner, q.x, q.y));
    }
    return placed;
}

bool LevelDraft::remove(int i) {
    if (!valid(i)) return false;
    const ObjectKind kind = levelplay::kindOf(object(i).type);
    if (kind == ObjectKind::StartWindow || kind == ObjectKind::GoalWindow) return false;
    step();
    // Later objects move down one index, so indices held by callers go stale. The partner stays in
    // the list, and pairs match by order again: without the first black hole, the second takes the
    // first exit point.
    objects_.erase(objects_.begin() + i);
    return true;
}

bool LevelDraft::rotate(int i, int degrees) {
    if (!valid(i) || !hasAngle(levelplay::kindOf(object(i).type))) return false;
    // Angles are rounded to 15 degrees, so a turn of 5 from 0 ends at 0 again and returns false.
    return set(i, Property::Angle, static_cast<float>(object(i).angle + degrees));
}

bool LevelDraft::set(int i, Property p, float v) {
    if (!valid(i)) return false;
    const auto props = infoOf(levelplay::kindOf(object(i).type)).properties;
    if (std::find(props.begin(), props.end(), p) == props.end()) return false;
    // Tried on a copy, because the range may cancel the change: 1.6 for a scale already at 1.5 is
    // clamped back to 1.5, and no step is recorded.
    levelplay::LevelObject changed = object(i);
    setValue(changed, p, v);
    if (valueOf(changed, p) == valueOf(object(i), p)) return false;
    step();
    edited(i) = changed;
    return true;
}

void LevelDraft::beginMove(int i) {
    if (!valid(i)) return;
    moving_ = true;
    moved_ = false;
    // Pushed directly instead of through step, so redo_ survives a touch that moves nothing.
    // endMove trims and clears once it is known that something moved.
    undo_.push_back(state());
}

bool LevelDraft::moveTo(int i, vmq::Vec2 at) {
    if (!valid(i)) return false;
    const vmq::Vec2 p = placeable(at);
    // Compared after snapping, so shifts that land on the same point count as no move.
    if (p.x == object(i).x && p.y == object(i).y) return false;
    if (!moving_) step();
    edited(i).x = p.x;
    edited(i).y = p.y;
    moved_ = true;
    return true;
}

void LevelDraft::endMove() {
    if (!moving_) return;
    moving_ = false;
    if (!moved_) {
        undo_.pop_back();  // a touch that did not move is no step
        return;
    }
    if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
    redo_.clear();
}

bool LevelDraft::undo() {
    // An open move is closed first. If it moved the object, this undo takes that back; if not,
    // endMove drops its state and the step before is undone.
    if (moving_) endMove();
    if (undo_.empty()) return false;
    redo_.push_back(state());
    restore(std::move(undo_.back()));
    undo_.pop_back();
    return true;
}

bool LevelDraft::redo() {
    if (moving_) endMove();
    if (redo_.empty()) return false;
    // Needs no trimming: undo and redo only pass states between the two lists, so their total does
    // not grow.
    undo_.push_back(state());
    restore(std::move(redo_.back()));
    redo_.pop_back();
    return true;
}

void LevelDraft::restore(State s) {
    shape_ = s.shape;
    objects_ = std::move(s.objects);
}

bool LevelDraft::reshape(int chapter) {
    const MapShape next = MapShape::ofChapter(chapter);
    if (next.chapter == shape_.chapter) return false;
    step();
    shape_ = next;
    for (levelplay::LevelObject& o : objects_) {
        // Objects well inside the new edges are snapped too: a loaded height of 389.5 becomes 390
        // if the map is tall enough.
        const vmq::Vec2 p = placeable({o.x, o.y});
        o.x = p.x;
        o.y = p.y;
    }
    return true;
}

int LevelDraft::objectAt(vmq::Vec2 at, float reach) const {
    for (int i = static_cast<int>(objects_.size()) - 1; i >= 0; --i) {
        const levelplay::LevelObject& o = object(i);
        if (isZone(levelplay::kindOf(o.type))) {
            if (std::abs(at.x - o.x) <= o.tw / 2 && std::abs(at.y - o.y) <= o.th / 2) return i;
            // A missed zone must skip the distance test, or reach would extend a small zone beyond
            // its rectangle.
            continue;
        }
        const float dx = at.x - o.x, dy = at.y - o.y;
        if (dx * dx + dy * dy <= reach * reach) return i;
    }
    return -1;
}

int LevelDraft::partnerOf(int i) const {
    if (!valid(i)) return -1;
    const ObjectKind kind = levelplay::kindOf(object(i).type);
    const ObjectKind other = partnerKind(kind);
    if (other == kind) return -1;
    // The k-th of one kind goes with the k-th of the other, in file order.
    int k = 0;
    for (int j = 0; j < i; ++j) k += object(j).type == object(i).type;
    for (int j = 0; j < static_cast<int>(objects_.size()); ++j) {
        if (object(j).type != typeNumber(other)) continue;
        // For the third trap k starts at 2, so two zones are passed and the third is returned;
        // with fewer zones the loop runs out and the result is -1.
        if (k-- == 0) return j;
    }
    return -1;
}

}  // namespace leveledit
