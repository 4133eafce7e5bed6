#pragma once
// A push button with a normal, a pressed and a disabled picture. It clicks when a touch that
// began on it ends on it; while held it shows its pressed picture and grows by its zoom scale
// (the press feedback). Inside a page view or scroll view a touch that turns into a drag does
// not click, and the button lets the container see its touches.
//
//   auto b = vmq::Button::create("res/selectButton_lock.png");
//   b->addClickEventListener([](vmq::Button* pressed) { start(pressed->getName()); });
//   b->loadTextureNormal("res/selectButton_2_woman.png");   // a new look, same button
//
// Content size: the normal picture's size (until setContentSize); anchor (0.5, 0.5).

#include <functional>
#include <string>
#include <vector>

#include "engine/asset/SpriteFrame.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace vmq {

class ScrollContainer;

class Button : public Node {
  public:
    /// Where a picture name is looked up: an image file through the search paths, or a frame
    /// of the sprite-frame cache.
    enum class TextureResType { Local, Plist };
    using ClickCallback = std::function<void(Button*)>;

    /// A button showing `normal`; empty `pressed` / `disabled` reuse the normal picture.
    [[nodiscard]] static RefPtr<Button> create(const std::string& normal,
                                               const std::string& pressed = "",
                                               const std::string& disabled = "",
                                               TextureResType type = TextureResType::Local);

    /// Replaces the normal picture; the content size follows it. A missing picture logs one
    /// line and leaves the previous one.
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);

    /// Whether touches reach the button (default true). Turning it off ends a press.
    void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    /// A disabled button shows its disabled picture and ignores touches (default enabled).
    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    /// Growth while held, as a fraction of the size (default 0.1; 0 for none).
    void setZoomScale(float scale) { zoomScale_ = scale; }
    [[nodiscard]] float getZoomScale() const { return zoomScale_; }

    /// `fn` runs on every click, after those added before it.
    void addClickEventListener(ClickCallback fn) { clicks_.push_back(std::move(fn)); }
    /// True while a touch holds the button down over it.
    [[nodiscard]] bool isHighlighted() const { return highlighted_; }
    /// Called by a container that took the touch as a drag: the press ends without a click.
    void cancelPress();
    /// Whether `world` (design points) is on the button and inside every container's box.
    [[nodiscard]] bool hitTest(Vec2 world) const;

    void setContentSize(Size size) override;
    void onEnter() override;

  protected:
    Button() = default;
    bool init() override;

  private:
    [[nodiscard]] RefPtr<SpriteFrame> frameFor(const std::string& name, TextureResType type) const;
    [[nodiscard]] bool visibleInTree() const;
    [[nodiscard]] std::vector<const ScrollContainer*> containers() const;
    void showState();
    void click();

    RefPtr<Sprite> picture_;
    RefPtr<SpriteFrame> normal_, pressed_, disabled_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    std::vector<ClickCallback> clicks_;
    bool touchEnabled_ = true;
    bool enabled_ = true;
    float zoomScale_ = 0.1f;
    bool tracking_ = false;     // a touch began on the button and has not ended
    bool highlighted_ = false;  // ... and is over it now
};

}  // namespace vmq
