#pragma once
// The level editor: the map of a level being made, with a palette of every object kind along
// the bottom, a column of actions on the right and a properties sheet on the left for the
// object chosen.
//
//   - Place: tap a kind in the palette, then tap the map (or drag the kind onto the map).
//   - Choose an object by a tap (or a long press); drag it to move it. Its sheet's − and +
//     change each property the level files carry, within the ranges the game plays; the
//     sheet's TURN turns fixed rings and roses by 15° and its DEL removes the object.
//   - Pairs (black hole and its exit point, trap or bat and its zone) are linked by a line.
//   - Drag the empty map to pan; pinch or the wheel zooms (ZOOM+ / ZOOM− too).
//   - UNDO and REDO step through every edit. SIZE cycles the map's size (the chapters'
//     backgrounds). TRY saves the level and plays it; the editor is below it, as it was.
//     SAVE keeps the level in the player's levels folder; BACK saves and leaves.
//   - CHECK searches for a three-star route (a few milliseconds each frame, beside the
//     editing) and answers on the board above the palette: a proven level's route is drawn
//     on the map with its taps and flown along by a marker; "no route found" marks where the
//     search got furthest. SHARE sends a proven level's code (the desktop's clipboard) or link
//     (the browser's share sheet); it refuses, saying why, any level not proven as it is now.
//     A proof belongs to the exact file: any edit drops it (an undo back to the proven file
//     brings it back), and it stays in the save for the next visit.
//
// Every target is at least 36 design points across, big enough for a finger.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/LevelDraft.h"
#include "editor/LevelProof.h"
#include "editor/ProofView.h"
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

    /// Starts checking the level as it is now (CHECK).
    void check();
    /// True while a check runs.
    [[nodiscard]] bool checking() const { return runner_.running(); }
    /// Lets a running check move on (once a frame; a script waiting for the answer calls it
    /// more often), taking its answer when it comes.
    void stepCheck();
    /// True when the level as it is now is proven: SHARE sends it.
    [[nodiscard]] bool proven() const;
    /// The answer for the level as it is now (verdict Running: none yet).
    [[nodiscard]] const ProofOutcome& proof() const { return proof_; }
    /// Takes `outcome` as the answer of checking the level file `levelFile`: the check's
    /// answers come here. An answer for a file other than the one being edited is dropped.
    void takeProof(const std::string& levelFile, ProofOutcome outcome);
    /// Shares the level when it is proven (SHARE); else tells the player why not. True when
    /// it was shared.
    bool share();
    /// The answer drawn on the map, or null.
    [[nodiscard]] ProofView* proofView() const { return proofView_.get(); }
    /// What the board above the palette says now (empty when it is hidden).
    [[nodiscard]] const std::vector<std::string>& boardLines() const { return boardLines_; }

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

    /// Every frame: lets the check move on and plays the route back.
    void everyFrame(float dt);
    /// Drops an answer (and stops a check) that belongs to another file than the draft's now;
    /// takes up a kept proof of the draft's file.
    void followProof();
    /// Draws `outcome` on the map and on the board (or nothing for an empty answer).
    void showProof();
    void showBoard(std::vector<std::string> lines, float progress = -1);
    void refreshShareFace();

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

    ProofRunner runner_;
    std::string checkingFile_;  ///< the file the running check is on
    ProofOutcome proof_;        ///< the answer for `proofFile_`
    std::string proofFile_;     ///< the file `proof_` answers ("" for none)
    vmq::RefPtr<ProofView> proofView_;
    float playback_ = 0;  ///< seconds of play back not yet stepped
    vmq::RefPtr<vmq::Node> board_;
    vmq::Rect boardBox_;  ///< the board on screen (empty when hidden)
    std::vector<std::string> boardLines_;
    bool boardShowsShare_ = false;
};

}  // namespace leveledit
