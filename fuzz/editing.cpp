// Fuzzes the level editor's edits: any run of places, moves, turns, property changes, deletes,
// undos and redos must leave a draft whose file the game reads back whole (every object kept,
// one start and one goal window), and undoing every step must give back the empty level's
// file exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/LevelDraft.h"
#include "editor/SharedLevel.h"
#include "engine/base/Log.h"
#include "fuzz/driver/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        vmq::setLogSink([](vmq::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    if (size < 1) return 0;
    leveledit::LevelDraft draft = leveledit::LevelDraft::empty(1 + data[0] % 4);
    const std::string empty = draft.file();
    std::size_t at = 1;
    const auto next = [&]() -> int { return at < size ? data[at++] : 0; };
    int steps = 0;
    while (at < size && steps < 400) {
        ++steps;
        const int op = next() % 8;
        const int count = static_cast<int>(draft.objects().size());
        const int i = count > 0 ? next() % (count + 1) : -1;  // sometimes one past the end
        switch (op) {
            case 0:
                draft.place(levelplay::kindOf(next() % 32),
                            {static_cast<float>(next() * 7 - 100), static_cast<float>(next() * 3)});
                break;
            case 1:
                draft.remove(i);
                break;
            case 2:
                draft.rotate(i, (next() - 128) * 5);
                break;
            case 3:
                draft.set(i, static_cast<leveledit::Property>(next() % 10),
                          static_cast<float>(next() * 9 - 900) / 7);
                break;
            case 4: {
                draft.beginMove(i);
                const int moves = next() % 5;
                for (int k = 0; k < moves; ++k) {
                    draft.moveTo(i,
                                 {static_cast<float>(next() * 8), static_cast<float>(next() * 3)});
                }
                if (next() % 4) draft.endMove();
                break;
            }
            case 5:
                draft.undo();
                break;
            case 6:
                draft.redo();
                break;
            default:
                draft.moveTo(i, {static_cast<float>(next() * 5), static_cast<float>(next() * 2)});
                break;
        }
    }
    draft.endMove();
    std::string error;
    const auto level = leveledit::checkSharedLevel(draft.file(), "draft", error);
    if (!level || level->file.objects.size() != draft.objects().size()) std::abort();
    while (draft.undo()) {
    }
    // The oldest steps are forgotten past the undo depth; short runs keep them all.
    if (steps < 200 && draft.file() != empty) std::abort();
    return 0;
}
