/*
 * Translates SDL events into touches, keys and text on an InputSink. handle() is the hub: it
 * switches on the event type, converts pointer positions through WindowMapping::toDesign and
 * returns whether the event was taken, left alone or asks for a fullscreen switch. Mouse and
 * finger each have a Held record, which begin() sets and press() consults, so moves and ends reach
 * the sink only for a touch that was accepted. Window keys awaiting release and the open pad are
 * also remembered between events.
 */
#include "engine/backend/SdlInput.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace vmq {
namespace {

// Keys without a mapping become Unknown, and handle() still passes those presses and releases to
// the sink.
KeyCode mapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_MENU:
            return KeyCode::Menu;
        case SDLK_RETURN:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        default:
            return KeyCode::Unknown;
    }
}

/// F11, and Enter with either Alt held: the window's fullscreen switch.
bool isFullscreenKey(const SDL_Keysym& key) {
    return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT) != 0);
}

KeyCode mapButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Enter;  // the south face button
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::Back;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::PageUp;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::PageDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::Right;
        default:
            return KeyCode::Unknown;
    }
}

}  // namespace

void DirectorInputSink::touch(TouchPhase phase, int id, Vec2 design) {
    Director::instance().queueTouch(phase, id, design);
}

void DirectorInputSink::key(KeyCode key, bool pressed) {
    Director::instance().queueKey(key, pressed);
}

void DirectorInputSink::text(const std::string& utf8) {
    Director::instance().queueText(utf8);
}

Vec2 WindowMapping::toDesign(float x, float y) const {
    // Window points are first scaled to output pixels, since the two differ on high-density
    // displays: with an 800-point window and a 1600-pixel drawable, sx is 2 and x = 100 becomes
    // pixel 200. The lower bound of 1 avoids dividing by a zero window size.
    const float sx = viewport.pixelWidth / float(std::max(1, windowWidth));
    const float sy = viewport.pixelHeight / float(std::max(1, windowHeight));
    return viewport.toDesign({x * sx, y * sy});
}

SdlInput::~SdlInput() {
    closeController();
}

void SdlInput::openFirstController() {
    // A pad already open is kept, so calling this for each added device is harmless.
    if (pad_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        pad_ = SDL_GameControllerOpen(i);
        if (!pad_) {
            logWarning("game controller {} cannot be opened: {}", i, SDL_GetError());
            continue;
        }
        // The loop's i is a device index, which shifts as devices come and go. Button and removal
        // events carry the instance id, so that is what gets stored for comparison.
        padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
        const char* name = SDL_GameControllerName(pad_);
        logInfo("game controller '{}' in use", name ? name : "?");
        return;
    }
}

std::optional<SDL_JoystickID> SdlInput::controller() const {
    if (!pad_) return std::nullopt;
    return padId_;
}

// Resets pad_ and padId_ together; with pad_ null, openFirstController() can open another and a
// second close does nothing.
void SdlInput::closeController() {
    if (!pad_) return;
    SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    padId_ = -1;
}

// Leaves held.down as it is, so a caller ending a touch must clear the flag itself, after this
// call.
void SdlInput::press(const Held& held, TouchPhase phase, int id, Vec2 at) {
    if (held.down) sink_.touch(phase, id, at);
}

// Returns true only if the touch was accepted. A press while one is held, or outside the design
// area, changes nothing.
bool SdlInput::begin(Held& held, int id, Vec2 at, const WindowMapping& map) {
    if (held.down || !map.viewport.inDesignArea(at)) return false;
    held.down = true;
    sink_.touch(TouchPhase::Began, id, at);
    return true;
}

bool SdlInput::forgetWindowKey(SDL_Keycode key) {
    const auto held = std::find(windowKeysDown_.begin(), windowKeysDown_.end(), key);
    if (held == windowKeysDown_.end()) return false;
    windowKeysDown_.erase(held);
    return true;
}

SdlInput::Handled SdlInput::handle(const SDL_Event& e, const WindowMapping& map) {
    switch (e.type) {
        case SDL_KEYDOWN: {
            // A held key gives the sink a single press, whatever its repeat rate.
            if (e.key.repeat) return Handled::Input;
            const SDL_Keycode sym = e.key.keysym.sym;
            // Pressed again: a release the window was owed never came (the focus went away).
            forgetWindowKey(sym);
            if (isFullscreenKey(e.key.keysym)) {
                windowKeysDown_.push_back(sym);
                return Handled::ToggleFullscreen;
            }
            sink_.key(mapKey(sym), true);
            return Handled::Input;
        }
        case SDL_TEXTINPUT: {
            // Characters only: a line break or another control (an Alt+Enter can send one) is
            // a key's business, not text.
            std::string typed;
            for (const char* c = e.text.text; *c; ++c) {
                // The cast matters where char is signed: bytes of multi-byte UTF-8 characters are
                // 0x80 or above and would compare as negative. "é" (C3 A9) passes whole, while a
                // carriage return (0D) is dropped.
                const auto byte = static_cast<unsigned char>(*c);
                if (byte >= 0x20 && byte != 0x7f) typed += *c;
            }
            if (typed.empty()) return Handled::No;
            sink_.text(typed);
            return Handled::Input;
        }
        case SDL_KEYUP:
            // The match is on the key alone, not its modifiers, so letting go of Alt first makes
            // no difference.
            if (!forgetWindowKey(e.key.keysym.sym)) sink_.key(mapKey(e.key.keysym.sym), false);
            return Handled::Input;

        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return Handled::Input;
            const Vec2 at = map.toDesign(float(e.button.x), float(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                begin(mouse_, kMouseTouchId, at, map);
            } else {
                // Ended goes out before the flag is cleared, or press() would swallow it. The
                // position is not checked against the design area, so a drag released in a bar
                // still ends.
                press(mouse_, TouchPhase::Ended, kMouseTouchId, at);
                mouse_.down = false;
            }
            return Handled::Input;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return Handled::Input;
            // Up and left go back a page, down and right forward; a "flipped" wheel (natural
            // scrolling) reports its notches the other way round.
            const int sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            // SDL counts up and right as positive: y = 1 gives -1 (PageUp), y = -3 gives 3, still
            // one PageDown. Equal x and y cancel out to 0.
            const int forward = sign * (e.wheel.x - e.wheel.y);
            if (forward == 0) return Handled::Input;
            const KeyCode k = forward > 0 ? KeyCode::PageDown : KeyCode::PageUp;
            // A wheel has no release of its own, so press and release are sent as a pair.
            sink_.key(k, true);
            sink_.key(k, false);
            return Handled::Input;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return Handled::Input;
            press(mouse_, TouchPhase::Moved, kMouseTouchId,
                  map.toDesign(float(e.motion.x), float(e.motion.y)));
            return Handled::Input;

        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const Vec2 at = map.toDesign(e.tfinger.x * float(map.windowWidth),
                                         e.tfinger.y * float(map.windowHeight));
            if (e.type == SDL_FINGERDOWN) {
                // The id is stored only on acceptance, so a refused second finger cannot take over
                // the touch in progress.
                if (begin(finger_, kFingerTouchId, at, map)) finger_.finger = e.tfinger.fingerId;
                return Handled::Input;
            }
            // The finger id stays behind after a lift, hence the test of down as well.
            if (!finger_.down || e.tfinger.fingerId != finger_.finger) return Handled::Input;
            if (e.type == SDL_FINGERMOTION) {
                press(finger_, TouchPhase::Moved, kFingerTouchId, at);
            } else {
                press(finger_, TouchPhase::Ended, kFingerTouchId, at);
                finger_.down = false;
            }
            return Handled::Input;
        }

        case SDL_CONTROLLERDEVICEADDED:
            openFirstController();
            return Handled::Input;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ && e.cdevice.which == padId_) {
                logInfo("game controller removed");
                closeController();
                // Must follow the close, because openFirstController() returns at once while pad_
                // is set.
                openFirstController();
            }
            return Handled::Input;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (!pad_ || e.cbutton.which != padId_) return Handled::Input;
            const KeyCode k = mapButton(e.cbutton.button);
            // Unlike unmapped keyboard keys, unmapped buttons are dropped here.
            if (k != KeyCode::Unknown) sink_.key(k, e.type == SDL_CONTROLLERBUTTONDOWN);
            return Handled::Input;
        }
        default:
            return Handled::No;
    }
}

}  // namespace vmq
