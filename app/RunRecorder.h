#pragma once
// Records a run as an input script (the --script format, docs/formats.md): every tap and back
// key at the game time it was acted on, after a header of comments that names the game
// version, where the run started and the seed. Replayed with --script and the same --seed
// (and start options) it reaches the same "result:" line.
//
//   RunRecorder rec;
//   if (!rec.open(path, RunRecorder::Header{"level 3 (normal)", seed, "--level 3"}, error)) ...
//   director.setInputObserver([&](const auto& in) { rec.observe(in); });
//   app.setFrameHook([&](uint64_t, double t) { rec.setTime(t); ... });
//
// Each line is written and flushed as it happens, so a run that ends badly is still on disk.

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/director/Director.h"

class RunRecorder {
  public:
    struct Header {
        std::string startedOn;     ///< "level 3 (normal)", "the title screen", ...
        long seed = 0;             ///< the seed every random generator was given
        std::string startOptions;  ///< options that start the same way ("--level 3"), or ""
    };

    RunRecorder() = default;
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    /// Creates (or truncates) `file` and writes the header; false with `error` naming the
    /// file when it cannot be written.
    bool open(const std::filesystem::path& file, const Header& header, std::string& error);

    /// The game time of the frame about to run (the same clock a script's times are on).
    void setTime(double seconds) { now_ = seconds; }

    /// Writes a tap for a touch that goes down and a back key for a back key released; every
    /// other input is not part of a script.
    void observe(const vmq::Director::InputEvent& in);

    /// Lines written after the header.
    [[nodiscard]] int eventsWritten() const { return events_; }

    /// The script line of an event at `seconds` (times and points in the shortest form that
    /// reads back as the same number).
    [[nodiscard]] static std::string tapLine(double seconds, float x, float y);
    [[nodiscard]] static std::string backLine(double seconds);

  private:
    void write(const std::string& line);

    std::FILE* out_ = nullptr;
    std::filesystem::path file_;
    double now_ = 0;
    int events_ = 0;
    bool failed_ = false;
};
