#pragma once
// The player's own levels as the menus see them: what to list and what a tap does. The levels
// live in the editor folder, which sits above the menus: it hands its part over at start-up
// (leveledit::registerMyLevels), and until then the list is empty and every action does
// nothing.
//
//   for (const MyLevels::Item& item : MyLevels::list()) show(item.title, item.stars);
//   MyLevels::play(item.id);
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

class MyLevels {
  public:
    struct Item {
        std::string id;        ///< what play() and edit() take (the level's file name)
        int number = 0;        ///< the player's own numbering, from 1
        int chapter = 1;       ///< chapter 1 to 4 of its background
        int stars = 0;         ///< best stars, 0 to 3
        bool playable = true;  ///< false for a file that is no playable level
    };
    struct Hooks {
        std::function<std::vector<Item>()> list;
        /// Opens the level to play over the current screen; false when it cannot.
        std::function<bool(const std::string& id)> play;
        /// Opens a new level in the editor; false when it cannot.
        std::function<bool()> create;
        /// Opens the level in the editor; false when it cannot.
        std::function<bool(const std::string& id)> edit;
        /// Takes a level code from the clipboard, saves its level and plays it; when the
        /// clipboard holds none (or a bad one) opens the box to type or paste one into. False
        /// when neither can be done.
        std::function<bool()> paste;
    };
    /// Hands over the editor folder's part (once at start-up; again replaces it).
    static void set(Hooks hooks);

    [[nodiscard]] static std::vector<Item> list();
    static bool play(const std::string& id);
    static bool create();
    static bool edit(const std::string& id);
    static bool paste();
};
