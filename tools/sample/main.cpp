// vmq_sample: the engine on its own, in a window or headless.
//
//   vmq_sample                              # a window; click the buttons, Escape ends
//   vmq_sample --headless --run-for 2 --screenshot /tmp/sample.png

#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>

#include "SampleScene.h"
#include "engine/asset/FileUtils.h"
#include "engine/backend/Application.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {

class SampleDelegate : public vmq::AppDelegate {
  public:
    // The design resolution is set before the scene is created, since SampleScene lays itself out
    // from the Director's visible size during init. A null scene is reported as a failed launch.
    bool applicationDidFinishLaunching() override {
        auto& d = vmq::Director::instance();
        d.setDesignResolution(540, 304, vmq::ResolutionPolicy::ShowAll);
        auto scene = SampleScene::create();
        if (!scene) return false;
        d.runWithScene(scene);
        return true;
    }
};

int runSample(int argc, char** argv) {
    CLI::App cli{"vmqotl engine sample"};
    vmq::ApplicationConfig cfg;
    cfg.title = "vmqotl engine sample";
    std::string resRoot;
    cli.add_flag("--headless", cfg.headless, "no window, fixed 1/60 s frames");
    cli.add_option("--run-for", cfg.runForSeconds, "stop after this many seconds");
    cli.add_option("--screenshot", cfg.screenshotPath, "write the last frame as PNG");
    cli.add_option("--res-root", resRoot, "folder holding res/");
    CLI11_PARSE(cli, argc, argv);

    if (resRoot.empty()) {
        std::error_code ec;
        resRoot = std::filesystem::is_directory("res", ec) ? "." : VMQ_SOURCE_DIR;
    }
    auto& files = vmq::FileUtils::instance();
    files.setResourceRoot(resRoot);
    files.addSearchPath("res");
    if (cfg.headless && cfg.runForSeconds <= 0) cfg.runForSeconds = 2;

    SampleDelegate delegate;
    vmq::Application app(cfg);
    const int code = app.run(delegate);
    vmq::Director::instance().reset();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // An error that escapes is named on stderr and the run fails, instead of an abort.
    try {
        return runSample(argc, argv);
    } catch (const std::exception& e) {
        fmt::print(stderr, "sample: stopped by an unexpected error: {}\n", e.what());
    } catch (...) {
        fmt::print(stderr, "sample: stopped by an unexpected error of unknown kind\n");
    }
    return 1;
}
