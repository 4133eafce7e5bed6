/*
 * Tables of picture names for each screen, and of the screens that can follow it. of() picks a
 * screen's list and fills in the parts that vary: the chapter's background, its target and the
 * suffix of the character worn. reachableFrom() pairs each next screen with the stage its pictures
 * depend on, and wantedFrom() joins both into one list. The character and the newest open level
 * come from the save at the time of the call, so a result goes stale when either changes.
 */
#include "app/ScreenPictures.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "menus/LevelProgress.h"
#include "overlays/ChapterArt.h"

namespace ScreenPictures {
namespace {

using Files = std::vector<std::string>;

// The character the player wears, as its pictures are suffixed (shop cards 1, 2, 4).
std::string characterSuffix() {
    const int index =
        int(currentSaveStore().getInteger(savedkey::kJueseIndex, savedkey::kJueseIndexDefault));
    // Index 1 and any value without a case of its own, 3 included, fall back to zk, so a usable
    // suffix always comes out.
    switch (index) {
        case 2:
            return "bfx";
        case 4:
            return "szj";
        default:
            return "zk";
    }
}

// Built with the level scene, before its start board shows.
Files levelBuild(int stage) {
    const std::string c = characterSuffix();
    const int chapter = chapterart::chapterOf(stage);
    // The background's number is one less than the chapter's: chapter 1 takes bg/playingBG_0.png.
    return {fmt::format("bg/playingBG_{}.png", chapter - 1),
            "image/KSMB/QZRT_XM_KSMB.png",
            "image/JSBM/QZRT_XM_JSMB.png",
            "image/Pause/btnPause.png",
            "image/stage/picGetRose.png",
            "image/swindow.png",
            "image/window.png",
            "image/normal.png",
            "image/rose.png",
            fmt::format("image/outtowindow/stand_{}.png", c),
            fmt::format("image/outtowindow/start_{}.png", c),
            "QZRT_XM_HUD.png",
            "num/numBlack.png"};
}

// Decoded during play: the jump, a picked rose, the target's end and the success burst.
Files levelPlay(int stage) {
    // The jump follows the character and the end picture follows the chapter's target, so two
    // levels of one chapter give the same list for the same character.
    return {fmt::format("image/outtowindow/jump_{}.png", characterSuffix()),
            "exportjson/rose/meiguigx0.png",
            fmt::format("image/target/end_{}.png",
                        chapterart::targetName(chapterart::chapterOf(stage))),
            "exportjson/success/zorvik_gg0.png", "tip.png"};
}

// The highest open level: the one the level select most likely starts.
int newestOpenLevel() {
    const LevelDigits open = readLevelDigits(currentSaveStore().getString(savedkey::kUnlock, ""));
    // Level n's digit sits at index n - 1, and only the value 1 counts as open. The scan stops at
    // the first hit from the top, so a gap below is ignored: with levels 1 to 5 and 9 open it
    // gives 9. Level 1 needs no look at its digit.
    for (int level = 48; level > 1; --level)
        if (open[size_t(level - 1)] == 1) return level;
    return 1;
}

Files concat(Files a, const Files& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

std::vector<std::string> of(Screen screen, int stage) {
    // Screens outside a level come with stage 0, which is no level; max() turns it into 1 so that
    // chapterOf() gets a real level even where the target's name goes unused.
    const std::string target = chapterart::targetName(chapterart::chapterOf(std::max(stage, 1)));
    switch (screen) {
        case Screen::None:
            return {};
        case Screen::Title:
            return {"image/start/bg_main.png",    "image/start/gif.png",
                    "image/start/btnMode1.png",   "image/start/btnMode2Lock.png",
                    "image/start/btnMode2.png",   "image/start/btn_gongao.png",
                    "image/start/redDot.png",     "image/start/btn_faxian.png",
                    "image/start/btn_config.png", "image/start/btn_cloth.png"};
        case Screen::Settings:
            return {"image/config/QZRT_XM_SZMB.png", "image/stage/QZRT_XM_GG.png", "db_1.png",
                    "db_1_1.png", "image/config/about.png"};
        case Screen::Shop:
            return {"image/shop/QZRT_XM_SCMB.png",
                    "image/stage/QZRT_XM_XGJM.png",
                    "image/shop/sc_db.png",
                    "image/shop/btn_shop_cloth_pressed.png",
                    "image/shop/txtIHave.png",
                    "num/numRed.png",
                    "image/shop/card_zk.png",
                    "image/shop/card_bfx.png",
                    "image/shop/card_szj.png",
                    "image/shop/btn_cloth_choose.png",
                    "image/shop/btn_cloth_buy.png",
                    "image/shop/shop_cloth_price.png",
                    "image/shop/shop_cloth_choose.png"};
        // The screen value does not tell the two notices apart, so both panels are listed.
        case Screen::Notice:
            return {"image/jiesuo/unlock_panel1.png", "image/jiesuo/unlock_panel2.png"};
        case Screen::LevelSelect:
            return {"QZRT_XM_HUD.png", "image/stage/heart.png", "bg/playingBG_0.png",
                    "selectButton_lock.png", "select_circle_1.png", "select_circle_2.png",
                    "selectButton_2_woman.png",
                    // The player's levels' page: its title and its new and paste buttons.
                    "db_1_1.png", "fonts/dialog.png", "selectButton_2_girl.png",
                    "image/stage/btnRoseCount.png", "image/stage/btnHeartCount.png",
                    "image/stage/btnBack.png", "num/numBlack.png"};
        case Screen::Refill:
            return {"image/BCTL/power_panel.png", "image/BCTL/btn_power_buy1.png",
                    "image/BCTL/btn_power_buy2.png"};
        // These three share one list, so moving between the start board, the level and its tip
        // asks for no new picture.
        case Screen::LevelStart:
        case Screen::Level:
        case Screen::Tip:
            return concat(levelBuild(stage), levelPlay(stage));
        case Screen::Pause:
            return {"image/Pause/QZRT_XM_ZTMB.png", "image/stage/QZRT_XM_GG.png"};
        case Screen::Win:
            return {"jsgk_db.png", "image/JSBM/jsmb_title.png",
                    fmt::format("image/JSBM/win_{}.png", target)};
        case Screen::ChapterBoard:
            return {"jsgk_db.png", "image/JSBM/jsmb_title2.png"};
        case Screen::Lose:
            return {"jsgk_db.png", "image/over/fail_title.png",
                    fmt::format("image/over/die_{}.png", target),
                    fmt::format("image/over/fail_{}.png", target)};
    }
    // Reached only by a value outside the enum. With no default case above, a compiler can warn
    // when a new Screen has no list.
    return {};
}

std::vector<ShownScreen> reachableFrom(const ShownScreen& shown) {
    const int stage = shown.stage;
    switch (shown.screen) {
        case Screen::None:
            return {{Screen::Title, 0}};
        case Screen::Title:
            return {{Screen::Settings, 0},
                    {Screen::Shop, 0},
                    {Screen::Notice, 0},
                    {Screen::LevelSelect, 0}};
        case Screen::Settings:
        case Screen::Shop:
            return {{Screen::Title, 0}};
        case Screen::Notice:
            return {{Screen::Title, 0}, {Screen::LevelSelect, 0}};
        case Screen::LevelSelect:
            // The level select has no stage of its own, so the level's pictures rest on a guess;
            // another choice changes the list once that level is shown.
            return {{Screen::Level, newestOpenLevel()},
                    {Screen::Notice, 0},
                    {Screen::Refill, 0},
                    {Screen::Title, 0}};
        case Screen::Refill:
            return {{Screen::LevelSelect, 0}};
        case Screen::LevelStart:
        case Screen::Level:
        case Screen::Tip:
            return {{Screen::Win, stage}, {Screen::Lose, stage}, {Screen::Pause, stage}};
        case Screen::Pause:
            return {{Screen::Level, stage}, {Screen::Refill, 0}, {Screen::LevelSelect, 0}};
        case Screen::Win:
            // The next level, and its chapter's pictures when it opens a new chapter.
            return {{Screen::Level, std::min(stage + 1, 48)},
                    {Screen::ChapterBoard, stage},
                    {Screen::LevelSelect, 0}};
        case Screen::ChapterBoard:
            return {{Screen::Level, std::min(stage + 1, 48)}};
        case Screen::Lose:
            return {{Screen::Level, stage}, {Screen::Refill, 0}, {Screen::LevelSelect, 0}};
    }
    return {};
}

std::vector<std::string> wantedFrom(const ShownScreen& shown) {
    std::vector<std::string> files = of(shown.screen, shown.stage);
    for (const ShownScreen& next : reachableFrom(shown)) {
        for (std::string& f : of(next.screen, next.stage)) {
            // A picture shared by several screens keeps its first place, so the shown screen's own
            // files stay in front. From the title, 10 own files and lists of 5, 13, 2 and 14 give
            // 43, as db_1_1.png comes with both Settings and LevelSelect.
            if (std::find(files.begin(), files.end(), f) == files.end())
                files.push_back(std::move(f));
        }
    }
    return files;
}

}  // namespace ScreenPictures
