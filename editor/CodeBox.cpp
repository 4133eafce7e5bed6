/*
 * Shows a modal box that collects a level code and opens its level. Typed text and the page's
 * prompt both enter through type(), which caps the length and redraws; submit() reduces the text
 * to a code and either closes the box or shows the error in it. The box hangs on the running scene
 * under a fixed name, by which a second opening finds it again.
 */
#include "editor/CodeBox.h"

#include <algorithm>

#include "editor/EditorWords.h"
#include "editor/MyLevelsFlow.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "platform/PageLink.h"

namespace leveledit {

namespace {

constexpr float kWordScale = 0.16f;
constexpr float kSmallScale = 0.12f;
constexpr float kWidth = 420;
constexpr float kHeight = 150;
constexpr float kButtonWidth = 100;
constexpr float kButtonHeight = 38;
/// Characters of the text shown on its line: its end, where the typing is.
constexpr std::size_t kShown = 52;

constexpr vmq::Color4B kDim{0, 0, 0, 150};
constexpr vmq::Color4B kFace{255, 245, 225, 245};
constexpr vmq::Color4B kLineFace{255, 255, 255, 255};
constexpr vmq::Color4B kOkFace{94, 178, 92, 255};
constexpr vmq::Color4B kToolFace{94, 140, 178, 255};
constexpr vmq::Color3B kInk{61, 41, 29};

}  // namespace

// The last marker wins, so two links pasted in a row give the second one's code. For example,
// "page#level=AB CD" becomes "ABCD", while a text without the marker is taken whole.
std::string CodeBox::codeIn(std::string_view text) {
    static constexpr std::string_view kMark = "#level=";
    if (const auto at = text.rfind(kMark); at != std::string_view::npos) {
        text = text.substr(at + kMark.size());
    }
    std::string code;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') code += c;
    }
    return code;
}

CodeBox* CodeBox::open(const std::filesystem::path& folder, const std::string& why) {
    vmq::Scene* scene = vmq::Director::instance().runningScene();
    if (!scene) return nullptr;
    // A box that is already open is returned as it stands, and the new folder and reason are not
    // used.
    if (CodeBox* already = of(scene)) return already;
    vmq::RefPtr<CodeBox> box = vmq::makeRef<CodeBox>(folder, why);
    if (!box->init()) return nullptr;
    box->setName(kName);
    scene->addChild(box, 1000);
    return box.get();
}

CodeBox* CodeBox::of(vmq::Node* scene) {
    return scene ? dynamic_cast<CodeBox*>(scene->getChildByName(kName)) : nullptr;
}

CodeBox::CodeBox(std::filesystem::path folder, std::string why)
    : folder_(std::move(folder)), message_(std::move(why)) {}

// The face is only a picture. Touches are tested against the stored box, so both must use the same
// coordinates of this layer.
void CodeBox::addButton(vmq::Rect box, const std::string& word, vmq::Color4B colour,
                        std::function<void()> act) {
    vmq::RefPtr<vmq::LayerColor> face =
        vmq::LayerColor::create(colour, box.size.width, box.size.height);
    face->setPosition(box.origin);
    if (vmq::RefPtr<vmq::Label> l = editorWord(word, kWordScale)) {
        l->setPosition(box.size.width / 2, box.size.height / 2);
        face->addChild(l);
    }
    addChild(face, 2);
    buttons_.push_back({box, std::move(act)});
}

bool CodeBox::init() {
    if (!vmq::Layer::init()) return false;
    const vmq::Size vs = vmq::Director::instance().visibleSize();
    const vmq::Vec2 o = vmq::Director::instance().visibleOrigin();
    addChild(vmq::LayerColor::create(kDim, vs.width, vs.height));
    // The dimmer was added just now, so it is the last child.
    getChildren().back()->setPosition(o);
    const vmq::Vec2 corner = o + vmq::Vec2{(vs.width - kWidth) / 2, (vs.height - kHeight) / 2};
    vmq::RefPtr<vmq::LayerColor> board = vmq::LayerColor::create(kFace, kWidth, kHeight);
    board->setPosition(corner);
    addChild(board, 1);

    vmq::RefPtr<vmq::Label> title = editorWord("type or paste a level code or link", kWordScale);
    title->setColor(kInk);
    title->setPosition(corner.x + kWidth / 2, corner.y + kHeight - 16);
    addChild(title, 2);

    // Kept as a member because the touch handler tests it and refresh() fits the text to its
    // width.
    lineBox_ = {corner.x + 10, corner.y + kHeight - 66, kWidth - 20, 36};
    vmq::RefPtr<vmq::LayerColor> line =
        vmq::LayerColor::create(kLineFace, lineBox_.size.width, lineBox_.size.height);
    line->setPosition(lineBox_.origin);
    addChild(line, 2);
    line_ = editorWord("", kSmallScale);
    line_->setColor(kInk);
    line_->setAnchorPoint({0, 0.5f});
    line_->setPosition(lineBox_.minX() + 6, lineBox_.midY());
    addChild(line_, 3);

    said_ = editorWord("", kSmallScale);
    said_->setColor({170, 50, 50});
    said_->setPosition(corner.x + kWidth / 2, lineBox_.minY() - 12);
    addChild(said_, 2);

    const float y = corner.y + 10;
    // Four equal gaps around three buttons: (420 - 300) / 4 = 30 points each.
    const float gap = (kWidth - 3 * kButtonWidth) / 4;
    addButton({corner.x + gap, y, kButtonWidth, kButtonHeight}, "CANCEL", kToolFace,
              [this] { close(); });
    addButton({corner.x + 2 * gap + kButtonWidth, y, kButtonWidth, kButtonHeight}, "CLEAR",
              kToolFace, [this] {
                  text_.clear();
                  refresh();
              });
    addButton({corner.x + 3 * gap + 2 * kButtonWidth, y, kButtonWidth, kButtonHeight}, "OK",
              kOkFace, [this] { submit(); });

    touches_ = vmq::EventListenerTouchOneByOne::create();
    touches_->setSwallowTouches(true);  // the screen below waits while the box is open
    // Claiming each touch is what makes the swallowing work; a refused touch would go on to the
    // screen below.
    touches_->onTouchBegan = [](const vmq::Touch&) { return true; };
    touches_->onTouchEnded = [this](const vmq::Touch& t) {
        const vmq::Vec2 at = t.getLocation(), start = t.startLocation();
        for (const Button& b : buttons_) {
            // The finger must go down and lift on the same button, so sliding off it cancels the
            // press.
            if (b.box.containsPoint(start) && b.box.containsPoint(at)) {
                // Copied first: CANCEL and OK can remove the box, and with it the list that holds
                // the running function.
                const std::function<void()> act = b.act;
                act();
                return;
            }
        }
        if (lineBox_.containsPoint(at)) {
            // In the browser the page asks (a phone's keyboard and paste work there).
            if (const std::optional<std::string> asked =
                    pagelink::askText("Paste the level code or link")) {
                type(*asked);
            }
        }
    };
    addTouchListener(touches_);
    keys_ = vmq::EventListenerKeyboard::create();
    keys_->onText = [this](const std::string& more) { type(more); };
    keys_->onKeyPressed = [this](vmq::KeyCode key) {
        if (key == vmq::KeyCode::Backspace && !text_.empty()) {
            text_.pop_back();
            refresh();
        }
        if (key == vmq::KeyCode::Enter) submit();
    };
    addKeyListener(keys_);
    refresh();
    return true;
}

void CodeBox::type(const std::string& more) {
    // Adds only what still fits and drops the rest. The inner min keeps the unsigned subtraction
    // from wrapping; at the limit the room is 0 and nothing is added.
    text_ += more.substr(0, kMaxText - std::min(kMaxText, text_.size()));
    refresh();
}

// Must follow each change of text_ or message_, since the labels hold their own strings. The words
// are fitted after they are set because the fit depends on their length.
void CodeBox::refresh() {
    const std::string shown =
        text_.size() > kShown ? "..." + text_.substr(text_.size() - kShown) : text_;
    // The bar at the end stands for the typing position.
    line_->setString(shown + "|");
    fitWord(*line_, kSmallScale, lineBox_.size.width - 12);
    said_->setString(message_);
    fitWord(*said_, kSmallScale, kWidth - 20);
}

// On failure the typed text stays as it was, so it can be corrected and submitted again.
bool CodeBox::submit() {
    const std::string code = codeIn(text_);
    if (code.empty()) {
        message_ = "no code yet: type or paste one";
        refresh();
        return false;
    }
    std::string error;
    // Keeps this box alive while the level opens over the scene.
    const vmq::RefPtr<CodeBox> self(this);
    if (!openCode(folder_, code, error)) {
        vmq::logWarning("the code box's code: {}", error);
        message_ = error;
        refresh();
        return false;
    }
    close();
    return true;
}

void CodeBox::close() {
    // The parent may hold the last reference, so nothing may use the box's members after this
    // unless the caller keeps a reference, as submit() does.
    removeFromParent();
}

}  // namespace leveledit
