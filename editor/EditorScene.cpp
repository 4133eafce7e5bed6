/*
 * Runs the screen on which a level is edited: a map that pans and zooms, with fixed buttons,
 * palette, property sheet and message board over it. Touches are read as one gesture at a time,
 * and the gesture changes the draft. edited() then marks the level unsaved, rebuilds the pictures
 * from the draft and lets followProof() drop or recall the check's answer. A check advances a
 * little each frame, and its answer counts only while the level's text equals the text that was
 * checked.
 */
#include "editor/EditorScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/SaveStore.h"
#include "core/SceneNavigator.h"
#include "core/TitleFlags.h"
#include "editor/EditorWords.h"
#include "editor/LevelSharing.h"
#include "editor/LevelShelf.h"
#include "editor/MapMarks.h"
#include "editor/ProofRecord.h"
#include "editor/ProofWords.h"
#include "editor/SharedLevel.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "platform/PlatformHandler.h"

namespace leveledit {

namespace {

using levelplay::ObjectKind;

constexpr float kWordScale = 0.16f;
constexpr float kSmallScale = 0.13f;

// Finger-sized targets: every button is at least 36 points across.
constexpr float kToolWidth = 62;
constexpr float kToolHeight = 36;
constexpr float kPaletteHeight = 46;
constexpr float kTile = 44;
constexpr float kArrow = 36;
constexpr float kSheetWidth = 150;
constexpr float kRowHeight = 36;
constexpr float kGap = 2;
/// How near a finger must come to an object's centre to take it, in screen points.
constexpr float kReach = 22;
/// A touch that moves less than this is a tap.
constexpr float kTapSlop = 8;
// Limits for the scale of the map, applied to the first view as well as to later zooming.
constexpr float kMinZoom = 0.2f;
constexpr float kMaxZoom = 2.0f;

constexpr vmq::Color4B kBar{61, 41, 29, 230};
constexpr vmq::Color4B kTileFace{255, 245, 225, 255};
constexpr vmq::Color4B kArmedFace{255, 214, 120, 255};
constexpr vmq::Color4B kToolFace{94, 140, 178, 255};
constexpr vmq::Color4B kTryFace{94, 178, 92, 255};
constexpr vmq::Color4B kDeleteFace{214, 84, 84, 255};
constexpr vmq::Color4B kShareFace{226, 140, 48, 255};
/// SHARE while the level is not proven: it still answers a tap, with the reason.
constexpr vmq::Color4B kShareRefused{140, 120, 106, 255};
constexpr vmq::Color4B kBoardFace{61, 41, 29, 215};
constexpr vmq::Color4B kProgress{94, 178, 92, 255};
constexpr float kBoardLine = 12;
/// Characters of a code or link on one line of the board.
constexpr std::size_t kCodeLineLength = 78;
constexpr vmq::Color4B kSheetFace{255, 245, 225, 235};
constexpr vmq::Color4B kZoneFill{214, 84, 84, 70};
constexpr vmq::Color4B kSelection{255, 214, 120, 150};
constexpr vmq::Color4B kLink{61, 41, 29, 200};
constexpr vmq::Color4B kExitMark{40, 20, 80, 230};

/// A sprite of the kind's picture (a sheet frame or a file), or null for kinds drawn as marks.
vmq::RefPtr<vmq::Sprite> pictureOf(const KindInfo& entry, bool overlay) {
    const std::string_view name = overlay ? entry.overlay : entry.picture;
    if (name.empty()) return nullptr;
    // Only the main picture can come from a sheet; an overlay is loaded as a file of its own.
    if (!overlay && !entry.sheet.empty()) {
        // The sheet's frames must be in the cache before a sprite can be made from a frame's name.
        vmq::SpriteFrameCache::instance().addSpriteFramesWithFile(std::string(entry.sheet));
        return vmq::Sprite::createWithSpriteFrameName(std::string(name));
    }
    return vmq::Sprite::create(std::string(name));
}

// Formats a value for the sheet by the kind of property: a flag of 0.5 or more reads "yes", an
// angle of 44.6 reads "45", and other values keep two decimals, such as "1.25".
std::string shown(float v, Property p) {
    if (p == Property::Counter || p == Property::Faint) return v >= 0.5f ? "yes" : "no";
    if (p == Property::Angle || p == Property::MoveX || p == Property::MoveY ||
        p == Property::ZoneWidth || p == Property::ZoneHeight) {
        return fmt::format("{}", static_cast<int>(std::lround(v)));
    }
    return fmt::format("{:.2f}", v);
}

}  // namespace

vmq::RefPtr<vmq::Scene> EditorScene::createScene(LevelDraft draft, std::filesystem::path folder,
                                                 std::string file) {
    vmq::RefPtr<vmq::Scene> scene = vmq::Scene::create();
    vmq::RefPtr<EditorScene> layer =
        vmq::makeRef<EditorScene>(std::move(draft), std::move(folder), std::move(file));
    // A failed init() gives null, so a caller never receives a half-built scene.
    if (!scene || !layer->init()) return nullptr;
    // The name is what of() looks for among the scene's children.
    layer->setName(kName);
    scene->addChild(layer);
    return scene;
}

EditorScene* EditorScene::of(vmq::Scene* scene) {
    return scene ? dynamic_cast<EditorScene*>(scene->getChildByName(kName)) : nullptr;
}

EditorScene::EditorScene(LevelDraft draft, std::filesystem::path folder, std::string file)
    : draft_(std::move(draft)), folder_(std::move(folder)), file_(std::move(file)) {
    // A draft without a file name has never been stored, so it starts as unsaved.
    unsaved_ = file_.empty();
}

// The order matters: redraw() ends by filling the sheet and status line that buildChrome() makes,
// and followProof() needs the board and the SHARE button.
bool EditorScene::init() {
    if (!vmq::Layer::init()) return false;
    world_ = vmq::Node::create();
    addChild(world_);
    objects_ = vmq::Node::create();
    world_->addChild(objects_, 1);
    buildChrome();
    redraw();
    // The whole map in view at first, its left edge at the screen's.
    const vmq::Size vs = vmq::Director::instance().visibleSize();
    // Fits the map's height into the space above the palette. With a view 320 high and a map 640
    // high this gives (320 - 46) / 640, about 0.43.
    zoom_ = std::clamp((vs.height - kPaletteHeight) / draft_.shape().height(), kMinZoom, kMaxZoom);
    world_->setScale(zoom_);
    world_->setPosition(vmq::Director::instance().visibleOrigin() + vmq::Vec2{0, kPaletteHeight});
    keepMapInView();

    touchListener_ = vmq::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](const vmq::Touch& t) { return touchBegan(t); };
    touchListener_->onTouchMoved = [this](const vmq::Touch& t) { touchMoved(t); };
    touchListener_->onTouchEnded = [this](const vmq::Touch& t) { touchEnded(t); };
    // A cancelled touch is finished like a lifted one, so no finger stays in touches_ and no
    // gesture stays open.
    touchListener_->onTouchCancelled = [this](const vmq::Touch& t) { touchEnded(t); };
    addTouchListener(touchListener_);
    keys_ = vmq::EventListenerKeyboard::create();
    keys_->onKeyPressed = [this](vmq::KeyCode key) {
        const vmq::Size view = vmq::Director::instance().visibleSize();
        const vmq::Vec2 middle =
            vmq::Director::instance().visibleOrigin() + vmq::Vec2{view.width / 2, view.height / 2};
        // The wheel's notches come as the page keys: up zooms in, down out.
        if (key == vmq::KeyCode::PageUp) zoomBy(1.25f, middle);
        // 0.8 is 1 / 1.25, so one notch down takes back one notch up unless a zoom limit was met.
        if (key == vmq::KeyCode::PageDown) zoomBy(0.8f, middle);
    };
    addKeyListener(keys_);
    schedule([this](float dt) { everyFrame(dt); }, "proof");
    // Recalls a stored proof when the opened level has one.
    followProof();
    return true;
}

// The box is in screen coordinates and is what hit() tests; the face is only its picture, so the
// parent must be neither moved nor scaled. The word also has a meaning of its own: touchBegan()
// takes a palette button with an empty word for a kind's tile, and refreshShareFace() finds SHARE
// by its word.
void EditorScene::addButton(std::vector<Button>& into, vmq::Rect box, const std::string& text,
                            vmq::Color4B colour, std::function<void()> act, vmq::Node* parent) {
    vmq::RefPtr<vmq::LayerColor> face =
        vmq::LayerColor::create(colour, box.size.width, box.size.height);
    face->setPosition(box.origin);
    if (vmq::RefPtr<vmq::Label> l = editorWord(text, kWordScale, box.size.width - 6)) {
        l->setPosition(box.size.width / 2, box.size.height / 2);
        face->addChild(l);
    }
    parent->addChild(face, 2);
    into.push_back({box, text, std::move(act), face});
}

// These nodes are children of the layer and not of world_, so panning and zooming the map leave
// them in place.
void EditorScene::buildChrome() {
    const vmq::Size vs = vmq::Director::instance().visibleSize();
    const vmq::Vec2 o = vmq::Director::instance().visibleOrigin();
    const float right = o.x + vs.width;
    vmq::RefPtr<vmq::LayerColor> column =
        vmq::LayerColor::create(kBar, kToolWidth + 2 * kGap, vs.height);
    column->setPosition(right - kToolWidth - 2 * kGap, o.y);
    addChild(column, 2);
    const struct {
        const char* word;
        vmq::Color4B colour;
        std::function<void()> act;
    } tools[] = {
        {"BACK", kToolFace, [this] { leave(); }},
        {"SAVE", kToolFace, [this] { save(); }},
        {"TRY", kTryFace, [this] { tryIt(); }},
        {"UNDO", kToolFace,
         [this] {
             // edited() is skipped when undo() returns false, so a tap without effect does not
             // mark the level unsaved.
             if (draft_.undo()) edited();
         }},
        {"REDO", kToolFace,
         [this] {
             if (draft_.redo()) edited();
         }},
        {"SIZE", kToolFace, [this] { cycleSize(); }},
        {"CHECK", kTryFace, [this] { check(); }},
        {"SHARE", kShareFace, [this] { share(); }},
    };
    // The lower edge of the topmost button. Each button takes 38 points with its gap, so the eight
    // of them reach 304 points down from the top.
    float y = o.y + vs.height - kGap - kToolHeight;
    for (const auto& t : tools) {
        addButton(tools_, {right - kToolWidth - kGap, y, kToolWidth, kToolHeight}, t.word, t.colour,
                  t.act, this);
        y -= kToolHeight + kGap;
    }

    vmq::RefPtr<vmq::LayerColor> bar =
        vmq::LayerColor::create(kBar, vs.width - kToolWidth - 2 * kGap, kPaletteHeight);
    bar->setPosition(o);
    addChild(bar, 2);
    // The row has a node of its own so that buildPalette() can empty it without touching the bar
    // behind it.
    paletteRow_ = vmq::Node::create();
    addChild(paletteRow_, 3);
    buildPalette();

    sheet_ = vmq::Node::create();
    addChild(sheet_, 3);
    board_ = vmq::Node::create();
    addChild(board_, 3);
    status_ = editorWord("", kSmallScale);
    status_->setPosition(o.x + (vs.width - kToolWidth) / 2, o.y + vs.height - 10);
    addChild(status_, 4);
}

// Rebuilds the visible part of the palette from paletteFirst_ and armed_. It clears palette_, so
// pointers to its buttons do not outlive a call.
void EditorScene::buildPalette() {
    paletteRow_->removeAllChildren();
    palette_.clear();
    const vmq::Size vs = vmq::Director::instance().visibleSize();
    const vmq::Vec2 o = vmq::Director::instance().visibleOrigin();
    const float width = vs.width - kToolWidth - 2 * kGap;
    // Whole tiles that fit between the two arrows. In a view 568 wide the bar is 502, and (502 -
    // 72 - 4) / 46 gives 9.
    const int perRow = static_cast<int>((width - 2 * kArrow - 2 * kGap) / (kTile + kGap));
    const auto entries = kindInfos();
    const int count = static_cast<int>(entries.size());
    // The arrows step without checking, and the limit is applied here: with 20 kinds and 9 to a
    // row the first one shown is at most number 11.
    paletteFirst_ = std::clamp(paletteFirst_, 0, std::max(0, count - perRow));
    const float y = o.y + (kPaletteHeight - kTile) / 2;
    addButton(
        palette_, {o.x + kGap, y, kArrow, kTile}, "<", kToolFace,
        [this, perRow] {
            paletteFirst_ -= perRow;
            buildPalette();
        },
        paletteRow_);
    addButton(
        palette_, {o.x + width - kArrow - kGap, y, kArrow, kTile}, ">", kToolFace,
        [this, perRow] {
            paletteFirst_ += perRow;
            buildPalette();
        },
        paletteRow_);
    float x = o.x + kArrow + 2 * kGap;
    for (int i = paletteFirst_; i < std::min(count, paletteFirst_ + perRow); ++i) {
        const KindInfo& entry = entries[static_cast<std::size_t>(i)];
        const ObjectKind kind = entry.kind;
        const bool armed = armed_ && *armed_ == kind;
        addButton(
            palette_, {x, y, kTile, kTile}, "", armed ? kArmedFace : kTileFace,
            [this, kind] {
                // Tapping the armed kind again disarms it; tapping another kind switches to that
                // one.
                armed_ = armed_ && *armed_ == kind ? std::nullopt : std::optional<ObjectKind>(kind);
                buildPalette();
            },
            paletteRow_);
        // The tile just added. What follows is placed in the tile's own coordinates.
        vmq::Node* face = palette_.back().face.get();
        if (entry.picture.empty()) {
            // Kinds without a picture show the mark the map draws them with.
            const bool zone = isZone(kind);
            vmq::RefPtr<vmq::LayerColor> mark = vmq::LayerColor::create(
                zone ? vmq::Color4B{214, 84, 84, 140} : kExitMark, zone ? 26 : 14, zone ? 22 : 14);
            mark->setPosition((kTile - mark->getContentSize().width) / 2,
                              kTile / 2 + 4 - mark->getContentSize().height / 2);
            face->addChild(mark);
        }
        // The picture goes first and the overlay second, so the overlay lies on top.
        for (const bool overlay : {false, true}) {
            if (vmq::RefPtr<vmq::Sprite> s = pictureOf(entry, overlay)) {
                const vmq::Size c = s->getContentSize();
                // Brings the longer side to 32 points, enlarging small pictures too. The 1.0 keeps
                // a picture without a size from dividing by zero.
                const float fit = (kTile - 12) / std::max({c.width, c.height, 1.0f});
                s->setScale(fit);
                s->setPosition(kTile / 2, kTile / 2 + 4);
                face->addChild(s);
            }
        }
        if (vmq::RefPtr<vmq::Label> l = editorWord(std::string(entry.name), 0.08f, kTile - 2)) {
            l->setPosition(kTile / 2, 6);
            face->addChild(l, 1);
        }
        x += kTile + kGap;
    }
}

// Throws away the object pictures and builds them again from the draft, so they hold no state of
// their own. It does not mark the level unsaved, which makes it usable for a mere change of
// selection.
void EditorScene::redraw() {
    objects_->removeAllChildren();
    // The background is a child of world_, so emptying objects_ does not remove it.
    world_->removeChildByName("background");
    const MapShape shape = draft_.shape();
    // The pictures count from 0: chapter 3 takes playingBG_2.png.
    vmq::RefPtr<vmq::Sprite> bg =
        vmq::Sprite::create(fmt::format("bg/playingBG_{}.png", shape.chapter - 1));
    if (bg) {
        bg->setName("background");
        // With the anchor at the lower left corner, the picture starts at the map's origin.
        bg->setAnchorPoint({0, 0});
        // The map's size, whatever the picture's.
        const vmq::Size c = bg->getContentSize();
        if (c.width > 0 && c.height > 0) {
            bg->setScaleX(shape.width() / c.width);
            bg->setScaleY(shape.height() / c.height);
        }
        world_->addChild(bg, 0);
    }
    const auto& objects = draft_.objects();
    // Links first, beneath the objects they join.
    for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
        const int j = draft_.partnerOf(i);
        // A link is drawn from its lower index only, so it does not appear twice; a result below i
        // is passed over.
        if (j > i) {
            objects_->addChild(line({draft_.object(i).x, draft_.object(i).y},
                                    {draft_.object(j).x, draft_.object(j).y}, 3, kLink));
        }
    }
    for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
        const levelplay::LevelObject& o = draft_.object(i);
        const ObjectKind kind = levelplay::kindOf(o.type);
        const KindInfo& entry = infoOf(kind);
        if (i == selected_) {
            // A square behind the object, a margin wider than its picture.
            float side = 40;
            // Made only to measure the picture, and never added to the map.
            if (vmq::RefPtr<vmq::Sprite> probe = pictureOf(entry, false)) {
                const vmq::Size c = probe->getContentSize();
                // A picture 60 wide at scale 0.5 gets a square of 54, which is 12 on each side.
                // The absolute value keeps the side positive for a negative scale.
                side = std::max(c.width, c.height) * std::abs(o.scale) + 24;
            }
            vmq::RefPtr<vmq::LayerColor> mark =
                isZone(kind) ? vmq::LayerColor::create(kSelection, o.tw + 12, o.th + 12)
                             : vmq::LayerColor::create(kSelection, side, side);
            const vmq::Size m = mark->getContentSize();
            // The mark is placed by its lower left corner, while an object's position is its
            // centre.
            mark->setPosition(o.x - m.width / 2, o.y - m.height / 2);
            objects_->addChild(mark);
        }
        if (isZone(kind)) {
            vmq::RefPtr<vmq::LayerColor> zone = vmq::LayerColor::create(kZoneFill, o.tw, o.th);
            zone->setPosition(o.x - o.tw / 2, o.y - o.th / 2);
            objects_->addChild(zone);
            // Zones and exit points are complete as marks and have no sprites to add.
            continue;
        }
        if (kind == ObjectKind::ExitPoint) {
            vmq::RefPtr<vmq::LayerColor> dot = vmq::LayerColor::create(kExitMark, 24, 24);
            dot->setPosition(o.x - 12, o.y - 12);
            objects_->addChild(dot);
            continue;
        }
        for (const bool overlay : {false, true}) {
            vmq::RefPtr<vmq::Sprite> s = pictureOf(entry, overlay);
            if (!s) continue;
            s->setPosition(o.x, o.y);
            // Only these two kinds show their left flag, through a negative scale.
            const bool mirrored =
                o.left && (kind == ObjectKind::NormalRing || kind == ObjectKind::Conveyor);
            s->setScale(mirrored ? -o.scale : o.scale);
            // A rose turns as a whole, while of a fixed ring only the overlay turns.
            if (kind == ObjectKind::Rose || (overlay && kind == ObjectKind::FixedRing)) {
                s->setRotation(static_cast<float>(o.angle));
            }
            // An opacity of 100 out of 255, so such a gear looks faint but can still be seen and
            // taken.
            if (kind == ObjectKind::Gear && o.istl) s->setOpacity(25 * 4);
            objects_->addChild(s);
        }
    }
    // The sheet shows the selected object's values, so it has to follow each redraw.
    refreshSheet();
}

// Rebuilds the property sheet for the selected object. Without a valid selection the sheet goes
// away, and its emptied box no longer catches touches meant for the map.
void EditorScene::refreshSheet() {
    sheet_->removeAllChildren();
    sheetButtons_.clear();
    sheetBox_ = {};
    // The index can outlive its object, for example when an undo removes the one that was placed
    // last.
    if (!draft_.valid(selected_)) {
        selected_ = -1;
        status_->setString(armed_ ? fmt::format("tap the map: {}", infoOf(*armed_).name) : "");
        return;
    }
    // This wipes earlier messages, so a message has to be set after the redraw and not before it.
    status_->setString("");
    const levelplay::LevelObject& o = draft_.object(selected_);
    const KindInfo& entry = infoOf(levelplay::kindOf(o.type));
    const vmq::Size vs = vmq::Director::instance().visibleSize();
    const vmq::Vec2 origin = vmq::Director::instance().visibleOrigin();
    // The title, a row per property, and TURN / DEL.
    const float rows = static_cast<float>(entry.properties.size() + 2);
    const float height = rows * (kRowHeight + kGap) + kGap;
    const float top = origin.y + vs.height - kGap;
    vmq::RefPtr<vmq::LayerColor> board = vmq::LayerColor::create(kSheetFace, kSheetWidth, height);
    board->setPosition(origin.x + kGap, top - height);
    sheet_->addChild(board);
    sheetBox_ = {origin.x + kGap, top - height, kSheetWidth, height};
    vmq::RefPtr<vmq::Label> title = editorWord(std::string(entry.name), kWordScale);
    title->setColor({61, 41, 29});
    title->setPosition(origin.x + kGap + kSheetWidth / 2, top - kRowHeight / 2);
    sheet_->addChild(title, 1);
    // The lower edge of the first property row, which lies under the title row and one gap.
    float y = top - 2 * kRowHeight - kGap;
    for (const Property p : entry.properties) {
        const PropertyRange r = rangeOf(p);
        const float v = valueOf(o, p);
        // The name above its value, at the row's left; − and + at its right.
        const float textRoom = kSheetWidth - 2 * kRowHeight - 10;
        vmq::RefPtr<vmq::Label> name = editorWord(std::string(labelOf(p)), kSmallScale, textRoom);
        vmq::RefPtr<vmq::Label> value = editorWord(shown(v, p), kSmallScale, textRoom);
        float textY = y + kRowHeight * 0.72f;
        // The first pass places the name in the upper part of the row; textY then drops for the
        // value.
        for (vmq::Label* l : {name.get(), value.get()}) {
            l->setColor({61, 41, 29});
            l->setAnchorPoint({0, 0.5f});
            l->setPosition(origin.x + kGap + 5, textY);
            sheet_->addChild(l, 1);
            textY = y + kRowHeight * 0.28f;
        }
        // The buttons carry copies of the index and the value as drawn. That holds because each
        // accepted change rebuilds the sheet and its buttons with the new value.
        const int index = selected_;
        addButton(
            sheetButtons_,
            {origin.x + kGap + kSheetWidth - 2 * kRowHeight - 2, y, kRowHeight, kRowHeight}, "-",
            kToolFace,
            [this, index, p, v, r] {
                if (draft_.set(index, p, v - r.step)) edited();
            },
            sheet_);
        addButton(
            sheetButtons_, {origin.x + kGap + kSheetWidth - kRowHeight, y, kRowHeight, kRowHeight},
            "+", kToolFace,
            [this, index, p, v, r] {
                if (draft_.set(index, p, v + r.step)) edited();
            },
            sheet_);
        y -= kRowHeight + kGap;
    }
    // Two halves with a gap before, between and after them: (150 - 6) / 2 = 72.
    const float half = (kSheetWidth - 3 * kGap) / 2;
    const int index = selected_;
    const auto& props = entry.properties;
    // TURN appears only for kinds that list an angle; DEL keeps the right half either way.
    if (std::find(props.begin(), props.end(), Property::Angle) != props.end()) {
        addButton(
            sheetButtons_, {origin.x + 2 * kGap, y, half, kRowHeight}, "TURN", kToolFace,
            [this, index] {
                if (draft_.rotate(index, 15)) edited();
            },
            sheet_);
    }
    // The start and goal windows get no DEL, so the sheet cannot take them out of a level.
    if (entry.kind != ObjectKind::StartWindow && entry.kind != ObjectKind::GoalWindow) {
        addButton(
            sheetButtons_, {origin.x + 3 * kGap + half, y, half, kRowHeight}, "DEL", kDeleteFace,
            [this, index] {
                if (draft_.remove(index)) {
                    // Cleared before the redraw, or the sheet could open for whichever object has
                    // moved into this index.
                    selected_ = -1;
                    edited();
                }
            },
            sheet_);
    }
}

// Returns the first button under the point, or null. The pointer leads into the given list and is
// valid only until that list is rebuilt.
const EditorScene::Button* EditorScene::hit(const std::vector<Button>& buttons, vmq::Vec2 at) {
    for (const Button& b : buttons) {
        if (b.box.containsPoint(at)) return &b;
    }
    return nullptr;
}

// Leaves out the tool column and the palette bar only. The sheet and the board may lie over this
// area, so touchBegan() tests them first.
bool EditorScene::onMap(vmq::Vec2 s) const {
    const vmq::Size vs = vmq::Director::instance().visibleSize();
    const vmq::Vec2 o = vmq::Director::instance().visibleOrigin();
    return s.x < o.x + vs.width - kToolWidth - 2 * kGap && s.y > o.y + kPaletteHeight;
}

// The inverse of the map node's position and scale. With the node at (100, 46) and zoom 0.5, the
// screen point (200, 146) is the map point (200, 200).
vmq::Vec2 EditorScene::toMap(vmq::Vec2 s) const {
    const vmq::Vec2 p = world_->getPosition();
    return {(s.x - p.x) / zoom_, (s.y - p.y) / zoom_};
}

void EditorScene::zoomBy(float factor, vmq::Vec2 around) {
    const float next = std::clamp(zoom_ * factor, kMinZoom, kMaxZoom);
    // At a zoom limit nothing changes, so the map does not shift either.
    if (next == zoom_) return;
    // The map point under `around` stays under it.
    const vmq::Vec2 fixed = toMap(around);
    zoom_ = next;
    world_->setScale(zoom_);
    // Solves toMap() for the node's position, so that `fixed` falls on `around` at the new zoom.
    // keepMapInView() may still shift the map afterwards.
    world_->setPosition(around - fixed * zoom_);
    keepMapInView();
}

void EditorScene::keepMapInView() {
    // Some of the map always stays on screen, so a pan cannot lose it.
    const vmq::Size vs = vmq::Director::instance().visibleSize();
    const vmq::Vec2 o = vmq::Director::instance().visibleOrigin();
    const float w = draft_.shape().width() * zoom_;
    const float h = draft_.shape().height() * zoom_;
    const float keep = 80;
    vmq::Vec2 p = world_->getPosition();
    // The lower bound keeps the map's right edge 80 points inside the view, the upper one keeps
    // its left edge 80 points before the tool column. A map 400 wide on screen can go as far left
    // as -320 from the view's edge.
    p.x = std::clamp(p.x, o.x + keep - w, o.x + vs.width - kToolWidth - keep);
    p.y = std::clamp(p.y, o.y + kPaletteHeight + keep - h, o.y + vs.height - keep);
    world_->setPosition(p);
}

// The common end of a completed change to the draft. followProof() compares the draft's text, so
// the change must already be in the draft when this is called.
void EditorScene::edited() {
    unsaved_ = true;
    redraw();
    followProof();
}

// Takes an object's index, or -1 for no selection.
void EditorScene::select(int i) {
    selected_ = i;
    redraw();
}

// Claims each touch, even one that starts no gesture, so that its end also arrives and touches_
// holds exactly the fingers that are down.
bool EditorScene::touchBegan(const vmq::Touch& t) {
    const vmq::Vec2 at = t.getLocation();
    touches_[t.id()] = at;
    // A tile being dragged from the palette is not in this list, so a second finger does not turn
    // that drag into a pinch. A pressed button is in it, and the pinch cancels the press.
    if (touches_.size() == 2 && (gesture_ == Gesture::Pan || gesture_ == Gesture::MoveObject ||
                                 gesture_ == Gesture::Press)) {
        // A second finger on the map: a pinch from here on (a move so far is kept).
        if (gesture_ == Gesture::MoveObject) draft_.endMove();
        gesture_ = Gesture::Pinch;
        const vmq::Vec2 a = touches_.begin()->second, b = touches_.rbegin()->second;
        // At least 1, because the next distance is divided by this one.
        pinchDistance_ = std::max(1.0f, std::hypot(b.x - a.x, b.y - a.y));
        return true;
    }
    // Further fingers do not disturb a gesture under way; it follows the finger stored in
    // gestureTouch_.
    if (gesture_ != Gesture::None) return true;
    gestureTouch_ = t.id();
    // The sheet's board takes its touches, between its buttons too.
    if (hit(tools_, at) || hit(sheetButtons_, at) || sheetBox_.containsPoint(at) ||
        boardBox_.containsPoint(at)) {
        gesture_ = Gesture::Press;
        return true;
    }
    if (const Button* b = hit(palette_, at)) {
        // A tile acts as soon as the finger goes down, because the same touch may go on to drag
        // it. The arrows have a word and wait for the finger to lift.
        gesture_ = b->word.empty() ? Gesture::Palette : Gesture::Press;
        if (gesture_ == Gesture::Palette) b->act();  // arms the kind; a drop on the map places it
        return true;
    }
    if (!onMap(at)) return true;
    // The reach is meant in screen points, so it grows in map units as the map shrinks: at zoom
    // 0.5, 22 points are 44 units.
    const int i = draft_.objectAt(toMap(at), kReach / zoom_);
    if (i >= 0) {
        select(i);
        const levelplay::LevelObject& o = draft_.object(i);
        // The offset from the finger to the object's centre. Added back on each move, it keeps the
        // object from jumping under the finger.
        grab_ = vmq::Vec2{o.x, o.y} - toMap(at);
        // Matched by endMove(), either when the finger lifts or when a second finger starts a
        // pinch.
        draft_.beginMove(i);
        gesture_ = Gesture::MoveObject;
        return true;
    }
    // Empty map: whether this is a pan or a tap is settled when the finger lifts.
    gesture_ = Gesture::Pan;
    return true;
}

void EditorScene::touchMoved(const vmq::Touch& t) {
    const vmq::Vec2 at = t.getLocation();
    // The finger's last known place, from which the pan takes its step. An unknown finger counts
    // as not having moved.
    const vmq::Vec2 before = touches_.count(t.id()) ? touches_[t.id()] : at;
    touches_[t.id()] = at;
    if (gesture_ == Gesture::Pinch && touches_.size() >= 2) {
        const vmq::Vec2 a = touches_.begin()->second, b = touches_.rbegin()->second;
        const float d = std::max(1.0f, std::hypot(b.x - a.x, b.y - a.y));
        // The factor runs from the last event and not from the start of the pinch: distances of
        // 100, 110 and 121 zoom by 1.1 twice.
        zoomBy(d / pinchDistance_, (a + b) * 0.5f);
        pinchDistance_ = d;
        return;
    }
    if (t.id() != gestureTouch_) return;
    if (gesture_ == Gesture::MoveObject) {
        // Only the pictures follow the finger here; the unsaved mark and the proof are settled by
        // edited() when the finger lifts.
        if (draft_.moveTo(selected_, toMap(at) + grab_)) redraw();
    } else if (gesture_ == Gesture::Pan) {
        // Both points are in screen coordinates, as is the map node's position, so the step is not
        // divided by the zoom.
        world_->setPosition(world_->getPosition() + (at - before));
        keepMapInView();
    }
}

void EditorScene::touchEnded(const vmq::Touch& t) {
    const vmq::Vec2 at = t.getLocation();
    touches_.erase(t.id());
    if (gesture_ == Gesture::Pinch) {
        // The pinch lasts until the last finger is up, so the finger that remains neither pans the
        // map nor counts as a tap.
        if (touches_.empty()) gesture_ = Gesture::None;
        return;
    }
    if (t.id() != gestureTouch_) return;
    const Gesture g = gesture_;
    gesture_ = Gesture::None;
    const vmq::Vec2 start = t.startLocation();
    // Compares only the start and the end, so a finger that wandered off and came back still
    // counts as a tap.
    const bool tap = std::hypot(at.x - start.x, at.y - start.y) < kTapSlop;
    switch (g) {
        case Gesture::Press: {
            // A button acts when the finger lifts on it.
            const Button* down = hit(tools_, start);
            if (!down) down = hit(sheetButtons_, start);
            if (!down) down = hit(palette_, start);
            if (down && down->box.containsPoint(at)) {
                // Copied because the action may rebuild the list that holds it, as the sheet's and
                // palette's buttons do.
                const std::function<void()> act = down->act;
                act();
            } else if (!down && boardShowsShare_ && boardBox_.containsPoint(start) &&
                       boardBox_.containsPoint(at)) {
                // A tap on the shared code (or a refusal) puts the check's answer back.
                showBoard(proofFile_.empty() ? std::vector<std::string>{} : proofLines(proof_, 1));
            }
            break;
        }
        case Gesture::Palette:
            // A mere tap on a tile does nothing more here and leaves the kind armed for a tap on
            // the map.
            if (!tap && onMap(at) && armed_) {
                const int i = draft_.place(*armed_, toMap(at));
                // A drop disarms the kind, whereas placing by a tap leaves it armed, so several
                // can be placed in a row.
                armed_.reset();
                buildPalette();
                if (i >= 0) selected_ = i;
                edited();
            }
            break;
        case Gesture::MoveObject:
            draft_.endMove();
            edited();
            break;
        case Gesture::Pan:
            // A tap places the armed kind or, with none armed, clears the selection. A real pan
            // does neither.
            if (tap && armed_) {
                const int i = draft_.place(*armed_, toMap(at));
                if (i >= 0) {
                    selected_ = i;
                    edited();
                } else {
                    status_->setString(
                        fmt::format("a level holds no more: {}", infoOf(*armed_).name));
                }
            } else if (tap) {
                select(-1);
            }
            break;
        default:
            break;
    }
}

// Stores the draft on the shelf and keeps the name the shelf returns, so the next save names the
// same file. On failure both file_ and the unsaved mark stay as they were.
bool EditorScene::save() {
    const LevelShelf shelf(folder_);
    std::string error;
    const std::optional<std::string> name = shelf.save(draft_.file(), file_, error);
    if (!name) {
        vmq::logWarning("editor: {}", error);
        PlatformHandler::getInstance()->showToast(error);
        status_->setString("not saved");
        return false;
    }
    file_ = *name;
    unsaved_ = false;
    status_->setString(fmt::format("saved as {}", file_));
    return true;
}

void EditorScene::tryIt() {
    // A check does not wait below the level: it starts again on the player's CHECK.
    if (runner_.running()) {
        runner_.cancel();
        showBoard({});
    }
    // Saving comes first because the level is played under its file's name, which a new draft does
    // not have until then.
    if (!save()) return;
    std::string error;
    const std::optional<SharedLevel> level =
        checkSharedLevel(draft_.file(), "levels/" + file_, error);
    if (!level) {
        status_->setString("cannot play it");
        vmq::logWarning("editor: {}", error);
        return;
    }
    // The editor stays below the level: its back and its panels' home come back here.
    SceneNavigator::pushOwnLevel(level->own);
}

void EditorScene::leave() {
    // A failed save keeps the editor open. With nothing to undo no save is tried, so an untouched
    // new draft leaves no file behind.
    if (unsaved_ && draft_.canUndo() && !save()) return;  // nothing is lost by leaving
    runner_.cancel();
    TitleFlags::backToSelect = true;  // the level select lists the levels again
    // Comes last, since the scene that holds this layer may be released by it.
    vmq::Director::instance().popScene();
}

void EditorScene::check() {
    // The text as it is now. The answer arrives frames later and is matched against this copy, not
    // against whatever the draft has become.
    checkingFile_ = draft_.file();
    proof_ = {};
    proofFile_.clear();
    // With the outcome emptied, this takes the previous route off the map before the new search
    // begins.
    showProof();
    runner_.start(checkingFile_);
    vmq::logInfo("check: searching for a three-star route");
    // A progress of 0 draws the empty track at once, before the first step of the search.
    showBoard(proofLines(proof_, 0), 0);
    refreshShareFace();
}

// Compares the whole text as well as the verdict, so an edit ends the proof even before
// followProof() has run.
bool EditorScene::proven() const {
    return proof_.verdict == ProofVerdict::Proven && !proofFile_.empty() &&
           proofFile_ == draft_.file();
}

void EditorScene::takeProof(const std::string& levelFile, ProofOutcome outcome) {
    if (levelFile != draft_.file()) return;  // the level changed since: the answer is old
    // An answer for the current text ends the search, so later frames do not draw its progress
    // over the result.
    if (runner_.running()) runner_.cancel();
    proof_ = std::move(outcome);
    proofFile_ = levelFile;
    if (proof_.verdict == ProofVerdict::Proven) {
        // Only proven outcomes are recorded; followProof() finds them again by the level's text.
        recordProof(currentSaveStore(), proofFile_, proof_);
        std::string taps;
        for (const int f : proof_.tapFrames) taps += fmt::format(" {}", f);
        vmq::logInfo("check: proven, tap frames{}", taps);
    } else {
        const std::vector<std::string> lines = proofLines(proof_, 1);
        vmq::logInfo("check: {}{}", lines.front(), lines.size() > 1 ? ": " + lines.back() : "");
    }
    showProof();
}

// Brings the check in line with the draft's text: an answer for this very text stays, a stored
// proof is recalled, and otherwise the old answer is dropped. A search for another text is stopped
// first.
void EditorScene::followProof() {
    const std::string file = draft_.file();
    if (runner_.running() && checkingFile_ != file) {
        runner_.cancel();
        showBoard({});
    }
    if (!proofFile_.empty() && proofFile_ == file) return;
    // Remembered before the clearing, because only a former answer has a route and lines to take
    // away. Without one the board is left alone.
    const bool had = !proofFile_.empty();
    proof_ = {};
    proofFile_.clear();
    if (std::optional<ProofOutcome> kept = storedProof(currentSaveStore(), file)) {
        // Proven before, exactly as it is now (an undo may come back to it): the route itself
        // is not kept, so CHECK draws it again.
        proof_ = std::move(*kept);
        proofFile_ = file;
        showProof();
        // showProof() has just drawn these lines; they are drawn again with the hint added.
        std::vector<std::string> lines = proofLines(proof_, 1);
        lines.push_back("CHECK again to watch the route");
        showBoard(std::move(lines));
    } else if (had) {
        showProof();
    }
    refreshShareFace();
}

// Makes the map and the board match proof_ and proofFile_; an empty proofFile_ means there is no
// answer to show.
void EditorScene::showProof() {
    if (proofView_) proofView_->removeFromParent();
    proofView_ = nullptr;
    playback_ = 0;
    if (proofFile_.empty()) {
        // While a search runs the board shows its progress and must stay.
        if (!runner_.running()) showBoard({});
        refreshShareFace();
        return;
    }
    proofView_ = ProofView::create(proof_);
    // A child of world_, so the route pans and zooms with the map and lies above the objects.
    if (proofView_) world_->addChild(proofView_, 2);
    showBoard(proofLines(proof_, 1));
    refreshShareFace();
}

// Replaces the board's content. No lines leave it hidden, and a negative progress leaves out the
// bar.
void EditorScene::showBoard(std::vector<std::string> lines, float progress) {
    board_->removeAllChildren();
    // The empty box lets touches through to the map while no board is shown.
    boardBox_ = {};
    // Reset on each call, so share() has to set it after showing its lines.
    boardShowsShare_ = false;
    boardLines_ = std::move(lines);
    if (boardLines_.empty()) return;
    const vmq::Size vs = vmq::Director::instance().visibleSize();
    const vmq::Vec2 o = vmq::Director::instance().visibleOrigin();
    const float width = vs.width - kToolWidth - 4 * kGap;
    // The bar takes 0.6 of a row: two lines with a bar make 2.6 * 12 + 8 = 39.2 points.
    const float rows = static_cast<float>(boardLines_.size()) + (progress >= 0 ? 0.6f : 0);
    const float height = rows * kBoardLine + 8;
    boardBox_ = {o.x + kGap, o.y + kPaletteHeight + kGap, width, height};
    vmq::RefPtr<vmq::LayerColor> face = vmq::LayerColor::create(kBoardFace, width, height);
    face->setPosition(boardBox_.origin);
    board_->addChild(face);
    float y = boardBox_.maxY() - 4 - kBoardLine / 2;
    for (const std::string& text : boardLines_) {
        vmq::RefPtr<vmq::Label> l = editorWord(text, kSmallScale, width - 10);
        if (!l) continue;
        l->setAnchorPoint({0, 0.5f});
        l->setPosition(boardBox_.minX() + 5, y);
        board_->addChild(l, 1);
        y -= kBoardLine;
    }
    if (progress >= 0) {
        // The progress mark: a bar that fills as the search goes.
        const float room = width - 10;
        vmq::RefPtr<vmq::LayerColor> track = vmq::LayerColor::create({255, 245, 225, 90}, room, 4);
        track->setPosition(boardBox_.minX() + 5, boardBox_.minY() + 5);
        board_->addChild(track, 1);
        const float filled = std::clamp(progress, 0.0f, 1.0f) * room;
        // A fill narrower than one point is not drawn.
        if (filled >= 1) {
            vmq::RefPtr<vmq::LayerColor> bar = vmq::LayerColor::create(kProgress, filled, 4);
            bar->setPosition(boardBox_.minX() + 5, boardBox_.minY() + 5);
            board_->addChild(bar, 2);
        }
    }
}

void EditorScene::refreshShareFace() {
    for (Button& b : tools_) {
        // Found by its word, so renaming the button in buildChrome() means changing it here too.
        if (b.word != "SHARE" || !b.face) continue;
        const vmq::Color4B c = proven() ? kShareFace : kShareRefused;
        b.face->setColor({c.r, c.g, c.b});
    }
}

bool EditorScene::share() {
    const std::string file = draft_.file();
    if (!proven()) {
        const std::string why =
            shareRefusal(proofFile_ == file ? proof_ : ProofOutcome{}, runner_.running());
        vmq::logInfo("share: {}", why);
        // The reason on the board, above what the last check said.
        std::vector<std::string> lines{why};
        if (proofFile_ == file && proof_.verdict != ProofVerdict::Running) {
            for (std::string& l : proofLines(proof_, 1)) lines.push_back(std::move(l));
        }
        showBoard(std::move(lines));
        boardShowsShare_ = true;
        return false;
    }
    const SharedCode shared = shareLevel(file);
    std::vector<std::string> lines{shared.said};
    // The link is shown when there is one, else the bare code, broken up to fit the board.
    for (std::string& l : wrapped(shared.link.empty() ? shared.code : shared.link, kCodeLineLength))
        lines.push_back(std::move(l));
    showBoard(std::move(lines));
    boardShowsShare_ = true;
    status_->setString("");
    return true;
}

// One tick for each frame keeps the screen responsive during a search. The frame in which the
// search finishes takes its answer at once.
void EditorScene::stepCheck() {
    if (!runner_.running()) return;
    runner_.tick();
    if (runner_.finished()) {
        takeProof(checkingFile_, runner_.outcome());
    } else {
        showBoard(proofLines(proof_, runner_.progress()), runner_.progress());
    }
}

void EditorScene::everyFrame(float dt) {
    // Runs first because it may replace the route view that is stepped below.
    stepCheck();
    if (!proofView_) return;
    // The route plays back at the game's pace, one route frame per 1/60 s; a long frame
    // catches up by a few steps at most.
    constexpr float kStep = 1.0f / 60.0f;
    // A frame of 0.1 s would be six steps and is cut to four; a remainder shorter than one step is
    // carried into the next frame.
    playback_ = std::min(playback_ + dt, 4 * kStep);
    while (playback_ >= kStep) {
        proofView_->step();
        playback_ -= kStep;
    }
}

void EditorScene::cycleSize() {
    // Goes through chapters 1, 3 and 4 and back to 1; a level of another chapter also goes to 1.
    const int next = draft_.shape().chapter == 1 ? 3 : draft_.shape().chapter == 3 ? 4 : 1;
    if (draft_.reshape(next)) {
        edited();
        // The map's size may have changed, so its old position can lie outside the new limits.
        keepMapInView();
    }
}

}  // namespace leveledit
