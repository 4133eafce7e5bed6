/*
 * Builds the page once and then redraws its list of levels on demand. build places the title, the
 * action buttons, the arrows and the range label, and ends with refresh, which drops the old level
 * buttons and decorations and makes new ones for the current shelf page. The arrows only change
 * the page number and call refresh, which brings it into range. Each level button carries its
 * level's id as its name, and both the tap listener and the per-frame hold timer read the id from
 * there. The two share `heldFor_`, so a hold that opened the editor does not also play the level.
 */
#include "menus/MyLevelsPage.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "core/MyLevels.h"
#include "core/PressGate.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kTitle = "MY LEVELS";
constexpr const char* kFont = "fonts/dialog.fnt";
// Picture of a level that is not playable yet.
constexpr const char* kEmptyButton = "res/selectButton_lock.png";
/// The new and paste buttons: an open button's picture with a word on it.
constexpr const char* kActionButton = "res/selectButton_2_girl.png";
constexpr const char* kTitleBanner = "res/db_1_1.png";
constexpr float kBannerScale = 0.26f;
constexpr float kTitleScale = 0.17f;
constexpr float kWordScale = 0.22f;
constexpr float kDigitScale = 0.4f;
constexpr float kStarScale = 0.3f;
// Distance between the centres of neighbouring digits in a level's number.
constexpr float kDigitStep = 9;
/// The arrows to older and newer levels: smaller than a level button.
constexpr float kArrowScale = 0.55f;
constexpr float kRangeScale = 0.12f;
// Gap between the banner's lower edge and the range label.
constexpr float kRangeDrop = 4;

// The clamp keeps the table index valid: chapter 0 gets the first picture and chapter 9 the
// fourth.
const char* chapterPicture(int chapter) {
    static constexpr const char* kPictures[] = {
        "res/selectButton_2_woman.png", "res/selectButton_2_girl.png",
        "res/selectButton_2_elder.png", "res/selectButton_2_gay.png"};
    return kPictures[std::clamp(chapter, 1, 4) - 1];
}

}  // namespace

// The size and the button scale must be set before build, which reads both to place and scale its
// children.
vmq::RefPtr<MyLevelsPage> MyLevelsPage::create(vmq::Size size,
                                               const std::array<vmq::Vec2, kSlots>& slots,
                                               float buttonScale) {
    vmq::RefPtr<MyLevelsPage> page = vmq::makeRef<MyLevelsPage>();
    page->setContentSize(size);
    page->setName("MyLevels");
    page->buttonScale_ = buttonScale;
    page->build(slots);
    return page;
}

void MyLevelsPage::build(const std::array<vmq::Vec2, kSlots>& slots) {
    slots_ = slots;
    // The title on the settings' header banner, below its highlight.
    const vmq::Vec2 top{getContentSize().width / 2, getContentSize().height - 13};
    vmq::RefPtr<vmq::Sprite> banner = vmq::Sprite::create(kTitleBanner);
    banner->setScale(kBannerScale);
    banner->setPosition(top);
    addChild(banner);
    vmq::RefPtr<vmq::Label> title =
        vmq::Label::createWithBMFont(kFont, kTitle, vmq::TextHAlignment::Center);
    title->setScale(kTitleScale);
    title->setPosition(top.x, top.y - banner->getContentSize().height * kBannerScale * 0.08f);
    addChild(title, 1);

    // Makes a button that runs `act` when pressed, with the word as its child. `act` is copied
    // into the listener, which is called long after build has returned.
    const auto actionButton = [this](const char* word, vmq::Vec2 at, auto act, float scale = 1) {
        vmq::RefPtr<vmq::Button> b = vmq::Button::create(kActionButton);
        b->setScale(buttonScale_ * scale);
        b->setPosition(at);
        b->addClickEventListener([this, act](vmq::Button*) {
            if (PressGate::accepts(this)) act();
        });
        addChild(b);
        vmq::RefPtr<vmq::Label> label =
            vmq::Label::createWithBMFont(kFont, word, vmq::TextHAlignment::Center);
        // The button's open face is narrower than the button by its rim.
        const float room = b->getContentSize().width * b->getScale() * 0.7f;
        // Shrinks a word that would not fit. With 70 points of room, a word 400 wide would take 88
        // at 0.22, so its scale becomes 70 / 400 = 0.175. The check for a width above 0 guards the
        // division.
        const float natural = label->getContentSize().width;
        label->setScale(natural * kWordScale > room && natural > 0 ? room / natural : kWordScale);
        // On the button, so it shows and hides with it.
        label->setScale(label->getScale() / b->getScale());
        // Position in the button's own unscaled coordinates, since the label is its child.
        label->setPosition(b->getContentSize().width / 2, b->getContentSize().height / 2);
        b->addChild(label, 1);
        return b;
    };
    schedule([this](float dt) { watchHolds(dt); }, "holds");
    // The two slots after the ten level slots, index 10 and 11.
    newButton_ = actionButton("NEW", slots[kLevelSlots], [] { MyLevels::create(); });
    pasteButton_ = actionButton("PASTE", slots[kLevelSlots + 1], [] { MyLevels::paste(); });
    // The arrows sit either side of the title, over the gaps between the grid's columns, so
    // they cover no level button.
    const float olderX = (slots[1].x + slots[2].x) / 2;
    // Mirrors the older arrow about the title: with the title at x = 200 and one arrow at 120, the
    // other stands at 280.
    const float newerX = 2 * top.x - olderX;
    // Older levels lie on higher page numbers, so this arrow adds 1 and the other takes 1 away.
    olderButton_ = actionButton(
        "<", {olderX, top.y}, [this] { showShelfPage(shelfPage_ + 1); }, kArrowScale);
    newerButton_ = actionButton(
        ">", {newerX, top.y}, [this] { showShelfPage(shelfPage_ - 1); }, kArrowScale);
    rangeLabel_ = vmq::Label::createWithBMFont(kFont, "", vmq::TextHAlignment::Center);
    rangeLabel_->setScale(kRangeScale);
    rangeLabel_->setPosition(
        top.x, top.y - banner->getContentSize().height * kBannerScale * 0.5f - kRangeDrop);
    addChild(rangeLabel_, 1);
    // Must come last, because refresh sets the arrows and the range label made above.
    refresh();
}

// Any number may be passed: refresh clamps it, so -1 shows page 0.
void MyLevelsPage::showShelfPage(int page) {
    shelfPage_ = page;
    refresh();
}

void MyLevelsPage::refresh() {
    // Detach the nodes from the page before the lists are cleared, as the lists are what names
    // them.
    for (const auto& b : levelButtons_) b->removeFromParent();
    for (const auto& d : decorations_) d->removeFromParent();
    levelButtons_.clear();
    decorations_.clear();

    std::vector<MyLevels::Item> items = MyLevels::list();
    // Page 0 holds the newest ten, each page after it the ten before.
    const int total = static_cast<int>(items.size());
    // Rounds up: 34 levels give (34 + 9) / 10 = 4 pages. An empty list still counts as one page,
    // which keeps the clamp below valid.
    const int pages = std::max(1, (total + kLevelSlots - 1) / kLevelSlots);
    // Also covers a list that has become shorter since the page was chosen.
    shelfPage_ = std::clamp(shelfPage_, 0, pages - 1);
    // Counts back from the end of the list, where the newest levels are. With 34 levels, page 1
    // has end 24 and begin 14, labelled "15-24 of 34"; page 3 has end 4 and begin 0, as -6 is
    // raised to 0.
    const int end = total - shelfPage_ * kLevelSlots;
    const int begin = std::max(0, end - kLevelSlots);
    items = std::vector<MyLevels::Item>(items.begin() + begin, items.begin() + end);
    olderButton_->setVisible(shelfPage_ < pages - 1);
    olderButton_->setEnabled(shelfPage_ < pages - 1);
    newerButton_->setVisible(shelfPage_ > 0);
    newerButton_->setEnabled(shelfPage_ > 0);
    rangeLabel_->setString(pages > 1 ? fmt::format("{}-{} of {}", begin + 1, end, total) : "");
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MyLevels::Item& item = items[i];
        vmq::RefPtr<vmq::Button> b =
            vmq::Button::create(item.playable ? chapterPicture(item.chapter) : kEmptyButton);
        b->setScale(buttonScale_);
        b->setPosition(slots_[i]);
        // The id travels as the button's name; the tap listener and watchHolds read it back from
        // there.
        b->setName(item.id);
        // A level that is not playable gets no tap listener, but it still joins `levelButtons_`,
        // which watchHolds goes through.
        if (item.playable) {
            b->addClickEventListener([this](vmq::Button* pressed) {
                if (heldFor_ == pressed->getName()) {
                    heldFor_.clear();  // the hold opened the editor; the release plays nothing
                    return;
                }
                if (PressGate::accepts(this)) MyLevels::play(pressed->getName());
            });
        }
        addChild(b);
        levelButtons_.push_back(b);

        const vmq::Rect box = b->getBoundingBox();
        const std::string digits = std::to_string(item.number);
        // Centres the number on the button: three digits around x = 100 start at 100 - 9 * 2 / 2 =
        // 91 and stand at 91, 100 and 109.
        const float first = box.midX() - kDigitStep * static_cast<float>(digits.size() - 1) / 2;
        for (std::size_t k = 0; k < digits.size(); ++k) {
            vmq::RefPtr<vmq::Sprite> s =
                vmq::Sprite::createWithSpriteFrameName(fmt::format("gk0{}.png", digits[k] - '0'));
            // A frame that is not found leaves out this digit only; the others keep their places.
            if (!s) continue;
            s->setScale(kDigitScale);
            s->setPosition(first + kDigitStep * static_cast<float>(k),
                           box.minY() + s->getContentSize().height * 0.43f);
            addChild(s, 1);
            decorations_.push_back(s);
        }
        if (!item.playable) continue;
        const vmq::Size size = b->getContentSize();
        for (int k = 1; k <= 3; ++k) {
            // Share of the width at which star k stands. The first star moves slightly when the
            // level has exactly 2 stars.
            const float f = k == 1 ? (item.stars == 2 ? 0.26f : 0.25f) : k == 2 ? 0.45f : 0.65f;
            vmq::RefPtr<vmq::Sprite> star = vmq::Sprite::createWithSpriteFrameName(
                k <= item.stars ? "xg_star.png" : "xg_star_bai.png");
            if (!star) continue;
            star->setScale(kStarScale);
            star->setPosition(box.minX() + size.width * 0.4f * f, box.minY() + size.height * 0.12f);
            addChild(star, 1);
            decorations_.push_back(star);
        }
    }
}

// Time adds up only while a level button is highlighted and starts again from 0 once none is.
void MyLevelsPage::watchHolds(float dt) {
    const vmq::Button* down = nullptr;
    for (const auto& b : levelButtons_) {
        if (b->isHighlighted()) down = b.get();
    }
    if (!down) {
        held_ = 0;
        return;
    }
    const float before = held_;
    held_ += dt;
    // True only in the frame that crosses the limit, so a long hold opens the editor once: 0.59 to
    // 0.61 s fires, 0.61 to 0.63 s does not.
    if (before < kHoldToEdit && held_ >= kHoldToEdit) {
        // Set so that the tap listener recognises the release of this same button and plays
        // nothing.
        heldFor_ = down->getName();
        MyLevels::edit(heldFor_);
    }
}
