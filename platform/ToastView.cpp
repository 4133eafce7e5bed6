/*
 * Keeps one queue of texts for the whole process and lets a single scheduled tick show them in
 * turn. show() appends a text and starts the tick if it is not running; the tick retires the
 * current text when its time is up, takes the next, and builds its board in the running scene,
 * unscheduling itself when nothing is left. The remaining time belongs to the text, not to the
 * board, so a change of scene rebuilds the board without restarting the clock.
 */
#include "platform/ToastView.h"

#include <algorithm>
#include <deque>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr const char* kName = "toastView";
constexpr const char* kTick = "toastView.tick";

// The quit question's colours: a dark brown frame around a cream face.
constexpr vmq::Color4B kFrame{61, 41, 29, 235};
constexpr vmq::Color4B kFace{255, 245, 225, 235};
constexpr float kBorder = 3;
constexpr float kPadding = 10;
constexpr float kHeight = 24;
constexpr float kBottomGap = 6;

struct Queue {
    std::deque<std::string> waiting;
    std::string current;
    float left = 0;          // seconds the current toast still shows
    bool announced = false;  // the current toast's log line is written
    vmq::RefPtr<ToastView> view;
    // Used only to compare addresses with the running scene, never dereferenced.
    vmq::Scene* scene = nullptr;  // where the view was added (not owned)
};

Queue& queue() {
    static Queue q;
    return q;
}

// Resetting scene matters as much as removing the view: the next tick then sees a scene that
// differs from it and builds a new board.
void takeDown(Queue& q) {
    if (q.view) q.view->removeFromParent();
    q.view = nullptr;
    q.scene = nullptr;
}

void tick(float dt) {
    Queue& q = queue();
    vmq::Director& director = vmq::Director::instance();
    // Time is taken off before a new text is picked up, so the frame that picks one up does not
    // shorten its stay.
    if (!q.current.empty()) q.left -= dt;
    if (!q.current.empty() && q.left <= 0) {
        q.current.clear();
        takeDown(q);
    }
    if (q.current.empty()) {
        if (q.waiting.empty()) {
            director.scheduler().unschedule(kTick, nullptr);
            return;
        }
        q.current = q.waiting.front();
        q.waiting.pop_front();
        q.left = ToastView::kSeconds;
        q.announced = false;
    }
    vmq::Scene* scene = director.runningScene();
    // With no running scene the text stays current and its time still runs down.
    if (!scene || scene == q.scene) return;
    // A new scene runs (or the first one came): the toast moves over to it.
    takeDown(q);
    auto view = vmq::makeRef<ToastView>();
    if (!view->initWithText(q.current)) return;
    view->setName(kName);
    scene->addChild(view, ToastView::kZ);
    q.view = view;
    q.scene = scene;
    if (!q.announced) vmq::logInfo("notice on screen: {}", q.current);
    q.announced = true;
}

float scaleToFit(vmq::Label& label, float width) {
    const float natural = label.getContentSize().width;
    const float scale = ToastView::kTextScale;
    // A label 2000 wide would take 400 at scale 0.2; if only 300 is allowed, the scale becomes 300
    // / 2000 = 0.15.
    return natural * scale > width && natural > 0 ? width / natural : scale;
}

}  // namespace

void ToastView::show(const std::string& text) {
    if (text.empty()) return;
    Queue& q = queue();
    // Only the current and waiting texts count as duplicates; a text whose time is over can be
    // queued again.
    if (text == q.current ||
        std::find(q.waiting.begin(), q.waiting.end(), text) != q.waiting.end()) {
        return;
    }
    q.waiting.push_back(text);
    vmq::Scheduler& scheduler = vmq::Director::instance().scheduler();
    if (!scheduler.isScheduled(kTick, nullptr)) {
        scheduler.schedule([](float dt) { tick(dt); }, nullptr, 0, vmq::Scheduler::kRepeatForever,
                           0, kTick);
    }
}

ToastView* ToastView::showing() {
    return queue().view.get();
}

void ToastView::clear() {
    Queue& q = queue();
    q.waiting.clear();
    q.current.clear();
    takeDown(q);
    vmq::Director::instance().scheduler().unschedule(kTick, nullptr);
}

bool ToastView::initWithText(const std::string& text) {
    vmq::Director& director = vmq::Director::instance();
    const vmq::Size visible = director.visibleSize();
    const vmq::Vec2 origin = director.visibleOrigin();
    label = vmq::Label::createWithBMFont(kFont, text, vmq::TextHAlignment::Center);
    if (!label) return false;
    // The extra 20 leaves at least 10 free on either side of the centred board: 480 visible allows
    // 434 of text and a board of 460.
    const float widest = visible.width - 2 * (kPadding + kBorder) - 20;
    label->setScale(scaleToFit(*label, widest));
    const float width =
        label->getContentSize().width * label->getScale() + 2 * (kPadding + kBorder);
    if (!initWithColor(kFrame, width, kHeight)) return false;
    auto face = vmq::LayerColor::create(kFace, width - 2 * kBorder, kHeight - 2 * kBorder);
    face->setPosition(kBorder, kBorder);
    addChild(face);
    label->setPosition(width / 2, kHeight / 2);
    addChild(label);
    setPosition(origin.x + (visible.width - width) / 2, origin.y + kBottomGap);
    return true;
}
