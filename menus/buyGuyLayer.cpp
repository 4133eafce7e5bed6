/*
 * Runs the character shop: shows which characters are owned, sells the others for roses and
 * switches between the owned ones. init loads the layout, finds its three buttons and shows the
 * saved choice. A press then goes through pressCharacter, which chooses an owned character or
 * tries to buy one. `owned` mirrors the saved digit string, read by loaddata and written by
 * savedata. Static flags of startScene carry changes between the screens, and one of them makes
 * checkOwnership read the save again.
 */
#include "menus/buyGuyLayer.h"

#include "core/CreateAndInit.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "core/UiSound.h"
#include "engine/action/MoveBy.h"
#include "engine/base/Log.h"
#include "engine/ui/CsbLoader.h"
#include "menus/startScene.h"
#include "stamina/RoseFeedback.h"

namespace sk = savedkey;

namespace {

constexpr const char* kOwnedButton = "image/shop/btn_cloth_choose.png";

}  // namespace

vmq::RefPtr<buyGuyLayer> buyGuyLayer::create() {
    return createAndInit<buyGuyLayer>();
}

// Returns false when the layout, the scroll view or one of the three buttons is missing, since the
// code after each check uses them without testing again.
bool buyGuyLayer::init() {
    if (!vmq::Layer::init()) return false;
    loaddata();
    savedata();

    root = vmq::CsbLoader::load(kLayout);
    if (!root) return false;
    addChild(root);
    scroll = dynamic_cast<vmq::ScrollView*>(root->findChildByNameRecursive("scollview"));
    if (!scroll) {
        vmq::logError("{}: no scroll view named 'scollview'", kLayout);
        return false;
    }
    scroll->setScrollBarOpacity(0);
    auto button = [&](const char* name) {
        auto* b = dynamic_cast<vmq::Button*>(root->findChildByNameRecursive(name));
        if (!b) vmq::logError("{}: no button named '{}' in 'scollview'", kLayout, name);
        return b;
    };
    zkBtn = button("zkBtn");
    bfxBtn = button("bfxBtn");
    szjBtn = button("szjBtn");
    if (!zkBtn || !bfxBtn || !szjBtn) return false;
    // Starts from the look for character 1: its button is hidden and the marker stands in its
    // place. The switch below changes this for characters 2 and 4.
    zkBtn->setVisible(false);

    marker = vmq::Sprite::create("image/shop/shop_cloth_choose.png");
    marker->setScale(0.45f);
    marker->setPosition(zkBtn->getPosition());
    scroll->addChild(marker);

    zkBtn->addClickEventListener([this](vmq::Button*) { pressCharacter(1); });
    bfxBtn->addClickEventListener([this](vmq::Button*) { pressCharacter(2); });
    szjBtn->addClickEventListener([this](vmq::Button*) { pressCharacter(4); });

    // Raised here so that the first scheduled checkOwnership does its work and does not return
    // early.
    startScene::refreshjuese = true;
    schedule([this](float) { checkOwnership(); }, 0, "refreshjuese");

    switch (currentSaveStore().getInteger(sk::kJueseIndex, sk::kJueseIndexDefault)) {
        case 1:
            zkBtn->setTouchEnabled(false);
            break;
        case 2:
            zkBtn->setVisible(true);
            marker->setPosition(bfxBtn->getPosition());
            bfxBtn->setVisible(false);
            bfxBtn->setTouchEnabled(false);
            break;
        case 4:
            zkBtn->setVisible(true);
            szjBtn->setVisible(false);
            szjBtn->setTouchEnabled(false);
            marker->setPosition(szjBtn->getPosition());
            break;
        default:
            break;  // shown as character 1, nothing made untouchable
    }
    return true;
}

// Stores the distance and slides down at once. It has to be called before moveUp, which goes back
// by the same distance.
void buyGuyLayer::initmoveLong(float distance) {
    moveLong = distance;
    moveDown();
}

void buyGuyLayer::moveDown() {
    runAction(vmq::MoveBy::create(kSlideTime, {0, -moveLong}));
}

void buyGuyLayer::moveUp() {
    runAction(vmq::MoveBy::create(kSlideTime, {0, moveLong}));
}

// Slots beyond the end of a short text stay 0, not owned, because the array is cleared first. The
// text "11" gives 1, 1 and then zeros.
void buyGuyLayer::loaddata() {
    const std::string text = currentSaveStore().getString(sk::kJuese, sk::kJueseDefault);
    owned.fill(0);
    for (std::size_t i = 0; i < owned.size() && i < text.size(); ++i) {
        owned[i] = static_cast<unsigned char>(text[i]) - '0';
    }
}

void buyGuyLayer::savedata() {
    std::string text;
    for (int v : owned) text.push_back(static_cast<char>('0' + v));
    // Raised, not replaced: a character bought in another running copy stays owned.
    currentSaveStore().raiseDigits(sk::kJuese, text, '1');
}

// The characters sold here are numbered 1, 2 and 4. Any other number gives null, which showOwned,
// choose and showAffordability test for.
vmq::Button* buyGuyLayer::buttonOf(int character) const {
    switch (character) {
        case 1:
            return zkBtn;
        case 2:
            return bfxBtn;
        case 4:
            return szjBtn;
        default:
            return nullptr;
    }
}

void buyGuyLayer::showOwned(int character) {
    vmq::Button* b = buttonOf(character);
    if (!b || character == 1) return;
    b->loadTextureNormal(kOwnedButton);
    // One name serves both the node and its picture: character 2 uses the node "shop_cloth_buy2"
    // and the file of that name with ".png" added.
    const std::string status = "shop_cloth_buy" + std::to_string(character);
    if (auto* s = dynamic_cast<vmq::Sprite*>(root->findChildByNameRecursive(status))) {
        s->setTexture("image/shop/" + status + ".png");
    }
}

// Scheduled with interval 0, so it runs every frame and normally ends at the flag. Setting
// `refreshjuese` anywhere makes the next run reload the save and update the buttons.
void buyGuyLayer::checkOwnership() {
    if (!startScene::refreshjuese) return;
    loaddata();
    startScene::refreshjuese = false;
    if (isOwned(2)) showOwned(2);
    if (isOwned(4)) showOwned(4);
    showAffordability();
}

void buyGuyLayer::showAffordability() {
    const bool canPay = currentSaveStore().getInteger(sk::kMeigui, 0) >= kPrice;
    for (int character : {2, 4}) {
        if (vmq::Button* b = buttonOf(character)) {
            // An owned character counts as affordable however few roses are left, as choosing it
            // costs nothing.
            rosefeedback::showAffordable(b, isOwned(character) || canPay);
        }
    }
}

// Keeps exactly one of the three buttons hidden, with the marker in its place. The other two
// become visible and touchable again, which undoes the previous choice.
void buyGuyLayer::choose(int character) {
    vmq::Button* chosen = buttonOf(character);
    if (!chosen) return;
    chosen->setVisible(false);
    chosen->setTouchEnabled(false);
    marker->setPosition(chosen->getPosition());
    for (vmq::Button* other : {zkBtn, bfxBtn, szjBtn}) {
        if (other == chosen) continue;
        other->setVisible(true);
        other->setTouchEnabled(true);
    }
    currentSaveStore().setInteger(sk::kJueseIndex, character);
    startScene::changeJuese = true;
}

bool buyGuyLayer::buy(int character) {
    SaveStore& store = currentSaveStore();
    const int roses = store.getInteger(sk::kMeigui, 0);
    // Holding exactly the price is enough and leaves 0 roses.
    if (roses < kPrice) {
        vmq::logInfo("character {} costs {} roses; {} held, nothing bought", character, kPrice,
                     roses);
        return false;
    }
    // Passes the change rather than a new total worked out from `roses`, so the count read above
    // is not written back.
    store.addInteger(sk::kMeigui, -kPrice);
    boughtSinceCheck = true;
    startScene::refreshMG = true;
    // Must be set before savedata, which builds the saved text from `owned`.
    owned[slotOf(character)] = 1;
    savedata();
    showOwned(character);
    // Comes after the payment, as the roses left may no longer pay for the other character.
    showAffordability();
    rosefeedback::bought(buttonOf(character));
    return true;
}

// Reports a purchase once: the flag is cleared by reading, so a second call returns false until
// something else is bought.
bool buyGuyLayer::takeBought() {
    const bool bought = boughtSinceCheck;
    boughtSinceCheck = false;
    return bought;
}

// Buying does not choose: the first press on a character not yet owned pays for it, and a second
// press puts it on. Character 1 needs no purchase.
void buyGuyLayer::pressCharacter(int character) {
    if (character == 1 || isOwned(character)) {
        uisound::play(UiSound::Button);
        choose(character);
        return;
    }
    if (buy(character)) return;
    // Too few roses: the button shakes red and the shop's rose count flashes, with a dull
    // sound, so the press is not met with silence.
    rosefeedback::tooFewRoses(buttonOf(character), rosefeedback::counterIn(getParent()));
}
