#pragma once
// Keys the game reacts to. On the desktop the back key is Escape.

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
};

}  // namespace vmq
