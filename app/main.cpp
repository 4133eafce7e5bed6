// vmqotl: the game executable. Parses the command line, opens the save, the sound device (or
// none when headless) and the host bridge, then hands the application loop to the game.

#include <fmt/format.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "app/AppOptions.h"
#include "app/GameAppDelegate.h"
#include "app/InputScript.h"
#include "app/PictureAhead.h"
#include "app/RunRecorder.h"
#include "app/SaveNotices.h"
#include "app/ScriptedRun.h"
#include "core/Music.h"
#include "core/SceneNavigator.h"
#include "editor/LevelCode.h"
#include "editor/LevelProof.h"
#include "editor/LevelShelf.h"
#include "editor/MyLevelsFlow.h"
#include "editor/ProofCommand.h"
#include "editor/SharedLevel.h"
#include "engine/asset/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/Application.h"
#include "engine/base/FileRead.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/store/KeyValueStore.h"
#include "level/GameFunc.h"
#include "overlays/QuitDialog.h"
#include "platform/JniUtil.h"

namespace fs = std::filesystem;

namespace {

/// The exit status of a run whose save changes could not all be written.
constexpr int kExitChangesLost = 3;

/// This program's own file; empty when the system does not say.
fs::path executableFile() {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = '\0';
    return fs::path(buf);
}

fs::path executableFolder() {
    const fs::path self = executableFile();
    return self.empty() ? fs::current_path() : self.parent_path();
}

/// The folder that holds res/: the option, else next to the binary, else the installed data
/// folder (the build's install layout names it relative to the binary's folder, normally
/// ../share/vmqotl), else the working folder.
std::optional<fs::path> findResourceRoot(const AppOptions& o) {
    if (o.resRoot) {
        if (fs::is_directory(*o.resRoot / "res")) return *o.resRoot;
        vmq::logError("--res-root {}: no res/ folder in it", o.resRoot->string());
        return std::nullopt;
    }
    const fs::path bin = executableFolder();
#ifdef VMQ_INSTALLED_DATA_FROM_BIN
    const fs::path installed = (bin / VMQ_INSTALLED_DATA_FROM_BIN).lexically_normal();
#else
    const fs::path installed = bin.parent_path() / "share" / "vmqotl";
#endif
    for (const fs::path& candidate : {bin, installed}) {
        if (fs::is_directory(candidate / "res")) return candidate;
    }
    if (fs::is_directory("res")) return fs::current_path();
    vmq::logError("no res/ folder next to {} or in its installed data folder; use --res-root",
                  bin.string());
    return std::nullopt;
}

void startHostBridge(const AppOptions& o) {
#ifdef __EMSCRIPTEN__
    // A page has no Java host; its player is asked before "Quit" leaves the page.
    JniUtil::useBrowserHost(
        [](std::function<void()> leave) { QuitDialog::toggle(std::move(leave)); });
    return;
#endif
    auto onExit = [] { vmq::Director::instance().end(); };
    if (o.javaClassPath && JniUtil::startEmbeddedJvm(*o.javaClassPath, onExit)) return;
    if (o.javaClassPath) vmq::logWarning("the Java host could not start; using the desktop host");
    // A player at a window is asked before the back key ends the game; a headless or scripted
    // run has nobody to ask and ends at once. So does a recorded run: the question is the
    // host's, not the game's, and its answer could not be replayed.
    std::function<void(std::function<void()>)> ask;
    if (!o.headless && !o.script && !o.record) {
        ask = [](std::function<void()> endGame) { QuitDialog::toggle(std::move(endGame)); };
    }
    JniUtil::useDesktopHost(o.dataDir.value_or(fs::path{}), onExit, std::move(ask));
}

void seedEverything(const AppOptions& o) {
    if (!o.seed) return;
    GameFunc::setRandomSeed(*o.seed);
    SceneNavigator::seedRandomLevels(*o.seed);
}

/// Prints the level code of `file`: 0, or 2 with the reason when the file is no playable level.
int printCodeOf(const fs::path& file) {
    // Checked for its type and size before it is read: a device or a huge file never fills
    // the memory.
    std::string why;
    const std::optional<std::string> bytes =
        vmq::readFileAtMost(file.string(), leveledit::kMaxCodeFileSize, &why);
    if (!bytes) {
        fmt::print(stderr, "--code-of {} (a level code holds at most {} bytes)\n", why,
                   leveledit::kMaxCodeFileSize);
        return 2;
    }
    const std::string& text = *bytes;
    std::string error;
    if (!leveledit::checkSharedLevel(text, file.string(), error)) {
        fmt::print(stderr, "--code-of {}\n", error);
        return 2;
    }
    fmt::print("{}\n", leveledit::encodeLevelCode(text));
    return 0;
}

/// `--prove`: the level file (or standard input) proved headless; see editor/ProofCommand.h.
int proveLevel(const AppOptions& o) {
    const std::optional<fs::path> root = findResourceRoot(o);
    if (!root) return 1;
    std::string text;
    std::string why;
    if (*o.prove == "-") {
        // At most a level code's worth of bytes: a runaway pipe never fills the memory.
        std::string chunk(4096, '\0');
        while (std::cin.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) ||
               std::cin.gcount() > 0) {
            text.append(chunk.data(), static_cast<size_t>(std::cin.gcount()));
            if (text.size() > leveledit::kMaxCodeFileSize) {
                fmt::print(stderr, "--prove: standard input holds more than {} bytes\n",
                           leveledit::kMaxCodeFileSize);
                return leveledit::kProofFailed;
            }
        }
    } else {
        const std::optional<std::string> bytes =
            vmq::readFileAtMost(*o.prove, leveledit::kMaxCodeFileSize, &why);
        if (!bytes) {
            fmt::print(stderr, "--prove {}\n", why);
            return leveledit::kProofFailed;
        }
        text = *bytes;
    }
    leveledit::ProofCommandOptions po;
    po.resourceRoot = root->string();
    po.sliceMs = o.proveSliceMs;
    return leveledit::runProofCommand(text, *o.prove == "-" ? "the level" : *o.prove, po);
}

/// Where the run starts, in words and as the options that start it the same way.
RunRecorder::Header recordHeader(const AppOptions& o) {
    RunRecorder::Header h;
    h.seed = o.seed.value_or(0);
    if (o.playCode) {
        h.startedOn = "a level code";
        h.startOptions = fmt::format("--play-code {}", *o.playCode);
        return h;
    }
    if (!o.level) {
        h.startedOn = "the title screen";
        return h;
    }
    h.startedOn = fmt::format("level {} ({})", *o.level, o.extreme ? "extreme" : "normal");
    h.startOptions = fmt::format("--level {}{}", *o.level, o.extreme ? " --extreme" : "");
    return h;
}

int runGame(int argc, char** argv) {
    CLI::App cli{"vmqotl", "vmqotl"};
    AppOptions options;
    addAppOptions(cli, options);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    if (options.extreme && !options.level) {
        fmt::print(stderr, "--extreme needs --level N\n");
        return 2;
    }
    if (options.codeOf) return printCodeOf(*options.codeOf);
    if (options.prove) return proveLevel(options);
    // A code is checked before anything opens, so a bad one changes nothing saved.
    std::shared_ptr<const levelplay::OwnLevel> ownLevel;
    if (options.playCode) {
        std::string error;
        auto level = leveledit::levelFromCode(*options.playCode, error);
        if (level) {
            ownLevel = level->own;
        } else {
#ifdef __EMSCRIPTEN__
            // A page opened from a link cannot be given another command line: it names the
            // bad code and opens on the title.
            vmq::logWarning("the level link's code: {}; opening the title", error);
#else
            fmt::print(stderr, "--play-code: {}\n", error);
            return 2;
#endif
        }
    }

    std::optional<InputScript> script;
    if (options.script) {
        std::string error;
        script = InputScript::load(*options.script, error);
        if (!script) {
            fmt::print(stderr, "{}\n", error);
            return 2;
        }
    }

    // A recorded run must be replayable, so it always has a seed it can name.
    if (options.record && !options.seed) options.seed = static_cast<long>(std::time(nullptr));
    RunRecorder recorder;
    if (options.record) {
        std::string error;
        if (!recorder.open(*options.record, recordHeader(options), error)) {
            fmt::print(stderr, "{}\n", error);
            return 2;
        }
    }

    const std::optional<fs::path> root = findResourceRoot(options);
    if (!root) return 1;
    vmq::FileUtils::instance().setResourceRoot(root->string());
#ifndef __EMSCRIPTEN__
    // The editor's check proves a level in a helper process: this program, headless.
    if (const fs::path self = executableFile(); !self.empty())
        leveledit::ProofRunner::setHelperCommand(
            {self.string(), "--res-root", root->string(), "--prove", "-"});
#endif

    vmq::KeyValueStore::setDataFolderName("quorventa", "vmqotl");
    const fs::path storeFile = vmq::KeyValueStore::defaultPath(options.dataDir);
    vmq::KeyValueStore::instance().open(storeFile);
    leveledit::registerMyLevels(leveledit::LevelShelf::besideSave(storeFile));
    vmq::AudioEngine& audio = vmq::AudioEngine::instance();
    audio.setPathResolver([](const std::string& path) {
        const std::string full = vmq::FileUtils::instance().fullPathFor(path);
        return full.empty() ? path : full;
    });
    audio.setMusicGain(Music::kMusicGain);
    // A window opens the sound device after its first frame (GameAppDelegate); headless runs
    // are silent from the start.
    if (options.headless) audio.startDevice(true);
    startHostBridge(options);
    showSaveNoticesToThePlayer();
    seedEverything(options);

    vmq::ApplicationConfig config;
    config.headless = options.headless;
    // Without --window the window opens as large as the screen allows in whole multiples of
    // the design size; it can be resized and goes fullscreen on F11.
    // Headless, --window is the frame's pixel size (and its screenshot's), so a headless
    // picture can be compared with a window's pixel for pixel.
    if (options.window) {
        config.windowWidth = options.window->width;
        config.windowHeight = options.window->height;
        config.headlessWidth = options.window->width;
        config.headlessHeight = options.window->height;
    }
    // A scripted run steps exact 1/60 s frames in a window too, so it plays out as it does
    // headless (the same taps land in the same frames).
    const bool fixedFrames = options.headless || options.script.has_value();
    if (fixedFrames) config.fixedFrameTime = 1.0 / 60.0;
    if (options.displayRate) config.headlessDisplayRate = *options.displayRate;
    if (options.runFor) config.runForSeconds = *options.runFor;
    if (options.screenshot) config.screenshotPath = options.screenshot->string();
    vmq::Application app(config);

    // A headless run nobody watches ends by itself when it has no --run-for.
    const bool autoStop = options.headless && !options.runFor;
    std::optional<ScriptedRun> run;
    // A recorded run follows the level too, so it ends with the result its replay must reach.
    if (script || autoStop || options.record) {
        run.emplace(script ? std::move(*script) : InputScript{}, autoStop);
    }
    if (options.record) {
        vmq::Director::instance().setInputObserver(
            [&recorder](const vmq::Director::InputEvent& in) { recorder.observe(in); });
    }
    if (run) {
        app.setFrameHook([&](std::uint64_t step, double) {
            // Steps are exactly 1/60 s at every display rate: count them rather than sum
            // them. A recorded event carries the same time a script's event is due at.
            const double now = double(step) / 60.0;
            recorder.setTime(now);
            run->beforeFrame(now);
        });
    }

    // Headless runs decode every picture where it is used, so they repeat bit for bit.
    GameAppDelegate game(LaunchPlan{.level = options.level.value_or(0),
                                    .extreme = options.extreme,
                                    .decodeAhead = !options.headless,
                                    .soundAfterFirstFrame = !options.headless,
                                    .finerPictures = !options.headless});
    if (ownLevel) game.openOwnLevelFirst(ownLevel);
    const int code = app.run(game);
    PictureAhead::stop();

    if (run && (options.script || options.record)) fmt::print("{}\n", run->resultLine());
    std::fflush(stdout);
    // Whatever waited (another program's lock, a failing disk) is written now, or named in the
    // log as lost, and the exit status says so.
    const bool kept = vmq::KeyValueStore::instance().close();
    audio.shutdown();
    if (code == 0 && !kept) return kExitChangesLost;
    return code;
}
}  // namespace

int main(int argc, char** argv) {
    // Nothing may leave the game unexplained: whatever escapes is named on stderr, the save
    // still pending is written, and the exit code says the run failed.
    try {
        return runGame(argc, argv);
    } catch (const std::exception& e) {
        fmt::print(stderr, "vmqotl: stopped by an unexpected error: {}\n", e.what());
    } catch (...) {
        fmt::print(stderr, "vmqotl: stopped by an unexpected error of unknown kind\n");
    }
    try {
        vmq::KeyValueStore::instance().close();
    } catch (...) {
        // The message above already says the run failed; a failing close adds nothing.
    }
    return 1;
}
