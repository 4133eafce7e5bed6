/*
 * Maps a character index to its picture names, held in static records, so the returned pointers
 * stay valid for the whole run and callers must not free them; the standing-picture lookup goes
 * through the same table.
 */
#include "level/CharacterImages.h"

namespace levelplay {

const CharacterImages* characterImages(int index) {
    static const CharacterImages zk{"image/outtowindow/stand_zk.png",
                                    "res/image/outtowindow/start_zk.plist", "start_zk{}.png",
                                    "image/outtowindow/jump_zk.png"};
    static const CharacterImages bfx{"image/outtowindow/stand_bfx.png",
                                     "res/image/outtowindow/start_bfx.plist", "start_bfx{}.png",
                                     "image/outtowindow/jump_bfx.png"};
    static const CharacterImages szj{"image/outtowindow/stand_szj.png",
                                     "res/image/outtowindow/start_szj.plist", "start_szj{}.png",
                                     "image/outtowindow/jump_szj.png"};
    switch (index) {
        case 1:
            return &zk;
        case 2:
            return &bfx;
        // The indexes have a gap: 3 gets null, just like 0 or 5.
        case 4:
            return &szj;
        default:
            return nullptr;
    }
}

const char* standingImage(int index) {
    const CharacterImages* images = characterImages(index);
    // An unknown index passes on as null here instead of being dereferenced.
    return images ? images->standing : nullptr;
}

}  // namespace levelplay
