#pragma once
// The level editor: the map of a level being made, with a palette of every object kind along
// the bottom, a column of actions on the right and a properties sheet on the left for the
// object chosen.
//
//   - Place: tap a kind in the palette, then tap the map (or drag the kind onto the map).
//   - Choose an object by a tap (or a long press); drag it to move it; TURN turns fixed rings
//     and roses by 15°; DEL removes it. Its sheet's − and + change each property the level
//     files carry, within the ranges the game plays.
//   - Pairs (black hole and its exit point, trap or bat and its zone) are linked by a line.
//   - Drag the empty map to pan; pinch or the wheel zooms (ZOOM+ / ZOOM− too).
//   - UNDO and REDO step through every edit. SIZE cycles the map's size (the chapters'
//     backgrounds). TRY saves the level and plays it; the editor is below it, as it was.
//     SAVE keeps the level in the player's levels folder; BACK saves and leaves.
//
// Every target is at least 36 design points across, big enough for a finger.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/LevelDraft.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace leveledit {

class EditorScene : public vmq::Layer {
  public:
    /// Name of the layer in its scene.
    static constexpr const char* kName = "editor";

    /// A scene editing `draft`, saved to the levels folder `folder` as `file` (empty: a new
    /// file on the first save).
    [[nodiscard]] static vmq::RefPtr<vmq::Scene> createScene(LevelDraft draft,
                                                             std::filesystem::path folder,
                                                             std::string file);
    /// The editor layer of `scene`, or null.
    [[nodiscard]] static EditorScene* of(vmq::Scene* scene);

    EditorScene(LevelDraft draft, std::filesystem::path folder, std::string file);
    bool init() override;

    [[nodiscard]] const LevelDraft& draft() const { return draft_; }
    /// The object chosen, -1 for none.
    [[nodiscard]] int selected() const { return selected_; }
    /// The level's file in the levels folder ("" before the first save).
    [[nodiscard]] const std::string& file() const { return file_; }
    /// Map points per design point on screen.
    [[nodiscard]] float zoom() const { return zoom_; }

    /// Writes the level to the levels folder; false (and a message to the player) when it
    /// cannot.
    bool save();

  private:
    struct Button {
        vmq::Rect box;
        std::string word;
        std::function<void()> act;
        vmq::RefPtr<vmq::Node> face;
    };
    enum class Gesture { None, Press, MoveObject, Pan, Palette, Pinch };

    void buildChrome();
    void buildPalette();
    void redraw();
    void refreshSheet();
    void addButton(std::vector<Button>& into, vmq::Rect box, const std::string& word,
                   vmq::Color4B colour, std::function<void()> act, vmq::Node* parent);
    [[nodiscard]] static const Button* hit(const std::vector<Button>& buttons, vmq::Vec2 at);
    [[nodiscard]] bool onMap(vmq::Vec2 screen) const;
    [[nodiscard]] vmq::Vec2 toMap(vmq::Vec2 screen) const;
    void zoomBy(float factor, vmq::Vec2 aroundScreen);
    void keepMapInView();
    void edited();
    void select(int i);

    bool touchBegan(const vmq::Touch& t);
    void touchMoved(const vmq::Touch& t);
    void touchEnded(const vmq::Touch& t);

    void tryIt();
    void leave();
    void cycleSize();

    LevelDraft draft_;
    std::filesystem::path folder_;
    std::string file_;
    bool unsaved_ = true;
    int selected_ = -1;
    std::optional<levelplay::ObjectKind> armed_;
    int paletteFirst_ = 0;
    float zoom_ = 0.5f;

    vmq::RefPtr<vmq::Node> world_;    ///< the map: background and objects, panned and zoomed
    vmq::RefPtr<vmq::Node> objects_;  ///< rebuilt from the draft after each edit
    vmq::RefPtr<vmq::Node> paletteRow_;
    vmq::RefPtr<vmq::Node> sheet_;
    vmq::RefPtr<vmq::Label> status_;
    std::vector<Button> tools_;
    std::vector<Button> palette_;
    std::vector<Button> sheetButtons_;
    vmq::Rect sheetBox_;  ///< the sheet's board on screen (empty when none shows)

    std::map<int, vmq::Vec2> touches_;  ///< where each finger is now
    Gesture gesture_ = Gesture::None;
    int gestureTouch_ = -1;
    vmq::Vec2 grab_;  ///< map offset of the finger from the moved object's centre
    float pinchDistance_ = 0;
    vmq::RefPtr<vmq::EventListenerTouchOneByOne> touchListener_;
    vmq::RefPtr<vmq::EventListenerKeyboard> keys_;
};

}  // namespace leveledit
