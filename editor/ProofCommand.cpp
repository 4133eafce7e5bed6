#include "editor/ProofCommand.h"

#include <fmt/format.h>

#include <time.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "editor/SharedLevel.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/testing/HeadlessApp.h"
#include "proof/LevelProver.h"
#include "proof/ProofReport.h"

namespace leveledit {

namespace {

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void put(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

/// The report of a proof that could not start.
int failed(const std::string& message) {
    proof::ProofFindings f;
    f.verdict = proof::Verdict::Failed;
    f.message = message;
    put(proof::findingsText(f));
    return kProofFailed;
}

}  // namespace

int runProofCommand(std::string_view text, std::string_view name,
                    const ProofCommandOptions& options) {
    std::string error;
    std::optional<SharedLevel> level = checkSharedLevel(text, name, error);
    if (!level) return failed(error);
    // The proof plays the level as its own headless game: no window, no sound, nothing saved.
    vmq::setLogLevel(vmq::LogLevel::Error);
    vmq::testing::HeadlessApp app({.resourceRoot = options.resourceRoot});
    // Silent rather than recording: a record of every try's sounds would only grow.
    vmq::AudioEngine::instance().setBackend(nullptr);
    auto own = std::make_shared<levelplay::OwnLevel>(*level->own);
    own->starsKey.clear();
    proof::ProofLimits limits;
    limits.chanceTries = options.chanceTries;
    proof::LevelProver prover(own, limits);

    using namespace std::chrono;
    if (options.sliceMs > 0) {
        const auto slice =
            duration_cast<proof::Clock::duration>(duration<double, std::milli>(options.sliceMs));
        const auto frame = duration_cast<proof::Clock::duration>(duration<double>(1.0 / 60));
        long slices = 0;
        double longest = 0;
        double longestCpu = 0;
        bool done = false;
        while (!done) {
            const auto begin = proof::Clock::now();
            const double cpuBegin = threadCpuMs();
            done = prover.advance(begin + slice);
            const auto took = proof::Clock::now() - begin;
            longest = std::max(longest, duration<double, std::milli>(took).count());
            longestCpu = std::max(longestCpu, threadCpuMs() - cpuBegin);
            ++slices;
            if (slices % 60 == 0) put(proof::progressLine(prover.progress()));
            // The rest of the frame belongs to the game.
            if (!done && took < frame) std::this_thread::sleep_for(frame - took);
        }
        // The wall time of a slice includes whatever else the machine ran meanwhile; its
        // thread's processor time is the slice's own work.
        put(fmt::format("slices {} longest {:.2f} ms (processor {:.2f} ms)\n", slices, longest,
                        longestCpu));
    } else {
        while (!prover.advance(proof::Clock::now() + milliseconds(100)))
            put(proof::progressLine(prover.progress()));
    }
    put(proof::findingsText(prover.findings()));
    switch (prover.findings().verdict) {
        case proof::Verdict::Proven:
            return kProofProven;
        case proof::Verdict::NoRoute:
            return kProofNoRoute;
        default:
            return kProofFailed;
    }
}

}  // namespace leveledit
