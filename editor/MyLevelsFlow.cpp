/*
 * Joins the MY LEVELS screen to the levels folder. registerMyLevels() fills the screen's hooks
 * with functions that build a LevelShelf when they need one, so they work from the disk as it is
 * at that moment. Playing goes through playFromShelf() or openCode(), which push the level on the
 * SceneNavigator; creating and editing push an editor scene. A hook that opens nothing returns
 * false.
 */
#include "editor/MyLevelsFlow.h"

#include "core/MyLevels.h"
#include "core/SaveStore.h"
#include "core/SceneNavigator.h"
#include "core/StarRecord.h"
#include "editor/CodeBox.h"
#include "editor/EditorScene.h"
#include "editor/LevelDraft.h"
#include "editor/LevelShelf.h"
#include "editor/SharedLevel.h"
#include "engine/backend/Clipboard.h"
#include "engine/base/Log.h"

namespace leveledit {

namespace {

std::vector<MyLevels::Item> listShelf(const LevelShelf& shelf) {
    std::vector<MyLevels::Item> items;
    int number = 0;
    for (const LevelShelf::Entry& e : shelf.list()) {
        MyLevels::Item item;
        item.id = e.file;
        // Counts places in the list, not file numbers: with only level-2 and level-5 on disk the
        // items are 1 and 2. The id stays the file name, which play and edit need to find the
        // file.
        item.number = ++number;
        item.playable = e.level != nullptr;
        // A file that is no playable level has a null `level`; it still gets its item and number,
        // marked not playable.
        if (e.level) {
            item.chapter = e.level->chapter;
            item.stars = storedOwnStars(currentSaveStore(), e.level->starsKey);
        } else {
            vmq::logWarning("{}", e.error);
        }
        items.push_back(std::move(item));
    }
    return items;
}

bool playFromShelf(const LevelShelf& shelf, const std::string& id) {
    std::string error;
    const std::optional<LevelShelf::Entry> e = shelf.load(id, error);
    if (!e || !e->level) {
        vmq::logWarning("my levels: {}", error);
        return false;
    }
    return SceneNavigator::pushOwnLevel(e->level);
}

}  // namespace

bool openCode(const std::filesystem::path& folder, const std::string& code, std::string& error) {
    const std::optional<SharedLevel> level = levelFromCode(code, error);
    if (!level) return false;
    const LevelShelf shelf(folder);
    // The same level already on the shelf is played from there, not saved twice.
    for (const LevelShelf::Entry& e : shelf.list()) {
        // The whole text is compared, so a level that differs by a single space counts as another
        // one and gets its own file.
        if (e.level && e.level->xml == level->own->xml) {
            return SceneNavigator::pushOwnLevel(e.level);
        }
    }
    const std::optional<std::string> file = shelf.save(level->own->xml, {}, error);
    if (!file) return false;
    return playFromShelf(shelf, *file);
}

void registerMyLevels(const std::filesystem::path& folder) {
    MyLevels::Hooks hooks;
    // The hooks outlive this call, so each holds its own copy of the path; a captured reference
    // would dangle.
    hooks.list = [folder] { return listShelf(LevelShelf(folder)); };
    hooks.play = [folder](const std::string& id) { return playFromShelf(LevelShelf(folder), id); };
    hooks.create = [folder] {
        vmq::RefPtr<vmq::Scene> scene = EditorScene::createScene(LevelDraft::empty(1), folder, {});
        if (!scene) return false;
        SceneNavigator::pushScreen(scene);
        return true;
    };
    hooks.edit = [folder](const std::string& id) {
        const LevelShelf shelf(folder);
        std::string error;
        const std::optional<LevelShelf::Entry> e = shelf.load(id, error);
        // The draft is built from the file's object list, which comes from checking the level's
        // text again.
        std::optional<SharedLevel> level =
            e && e->level ? checkSharedLevel(e->level->xml, e->level->name, error) : std::nullopt;
        std::optional<LevelDraft> draft =
            level ? LevelDraft::of(level->file.objects, level->own->chapter) : std::nullopt;
        // Catches a failure at any of the three steps, since each passes an empty optional to the
        // next. LevelDraft::of() is given no `error` to fill, so the text may be empty here.
        if (!draft) {
            vmq::logWarning("my levels: {} cannot be edited{}", id,
                            error.empty() ? "" : ": " + error);
            return false;
        }
        vmq::RefPtr<vmq::Scene> scene = EditorScene::createScene(std::move(*draft), folder, id);
        if (!scene) return false;
        SceneNavigator::pushScreen(scene);
        return true;
    };
    hooks.paste = [folder] {
        const std::string pasted = vmq::clipboard::text();
        std::string error;
        // openCode() saves where needed and plays, so success leaves nothing more to do. When it
        // fails, its `error` becomes the reason handed to the box.
        if (!pasted.empty() && openCode(folder, CodeBox::codeIn(pasted), error)) return true;
        // No code to be had from the clipboard: the player types or pastes one into the box.
        const std::string why = pasted.empty() ? std::string("the clipboard holds no level code")
                                               : "the clipboard's text: " + error;
        if (!pasted.empty()) vmq::logWarning("paste a level code: {}", error);
        // True here means that the box opened, not that a level did.
        return CodeBox::open(folder, why) != nullptr;
    };
    MyLevels::set(std::move(hooks));
}

}  // namespace leveledit
