#pragma once
// Keys the game reacts to. On the desktop the back key is Escape. A notch of the mouse wheel
// arrives as a press and release of PageUp (up or left) or PageDown (down or right), as do a
// game controller's left and right shoulder buttons; its d-pad's sides are Left and Right.

namespace vmq {

enum class KeyCode {
    Unknown,
    Back,  // Escape on the desktop, the back button on phones
    Menu,
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
    PageUp,
    PageDown,
    Backspace,  // takes back the last typed character
};

}  // namespace vmq
