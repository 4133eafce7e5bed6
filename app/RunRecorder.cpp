/*
 * Writes a run to a text file as it is played. open() must succeed before observe() records
 * anything, and setTime() has to run before a frame's input, because each event is stamped with
 * the last time set. All lines go through write(), whose first failure stops later writing.
 */
#include "app/RunRecorder.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

#ifndef VMQ_VERSION
#define VMQ_VERSION "unknown"
#endif

RunRecorder::~RunRecorder() {
    if (out_) std::fclose(out_);
}

bool RunRecorder::open(const std::filesystem::path& file, const Header& header,
                       std::string& error) {
    if (out_) std::fclose(out_);
    file_ = file;
    out_ = std::fopen(file.c_str(), "w");
    if (!out_) {
        error =
            fmt::format("--record {}: cannot write it: {}", file.string(), std::strerror(errno));
        return false;
    }
    // The trailing space belongs to the options, so empty ones leave no double space before
    // --seed.
    const std::string options = header.startOptions.empty() ? "" : header.startOptions + " ";
    write(fmt::format("# vmqotl {} recorded run", VMQ_VERSION));
    write(fmt::format("# started on: {}", header.startedOn));
    write(fmt::format("# seed: {}", header.seed));
    write(fmt::format("# replay: vmqotl --headless {}--seed {} --script {}", options, header.seed,
                      file.filename().string()));
    // write() returns nothing, so one check of the flag covers all four header lines.
    if (failed_) {
        error = fmt::format("--record {}: cannot write it", file.string());
        return false;
    }
    return true;
}

std::string RunRecorder::tapLine(double seconds, float x, float y) {
    return fmt::format("{} tap {} {}", seconds, x, y);
}

std::string RunRecorder::backLine(double seconds) {
    return fmt::format("{} key back", seconds);
}

void RunRecorder::observe(const vmq::Director::InputEvent& in) {
    if (!out_) return;
    // Only the start of a touch counts, so a drag becomes a single tap where it began.
    if (!in.isKey && in.phase == vmq::TouchPhase::Began) {
        write(tapLine(now_, in.location.x, in.location.y));
        ++events_;
    } else if (in.isKey && in.key == vmq::KeyCode::Back && !in.pressed) {
        write(backLine(now_));
        ++events_;
    }
}

void RunRecorder::write(const std::string& line) {
    if (failed_) return;
    // Buffered text may fail only when flushed, so the flush result is checked too.
    if (std::fputs(line.c_str(), out_) < 0 || std::fputc('\n', out_) == EOF ||
        std::fflush(out_) != 0) {
        // Set before logging, so the error is reported once and not for every later event.
        failed_ = true;
        vmq::logError("--record {}: writing failed ({}); the rest of the run is not recorded",
                      file_.string(), std::strerror(errno));
    }
}
