/*
 * Checks that a recorded run can be replayed: events are fed to a RunRecorder, and the file it
 * writes is loaded again through InputScript and compared event by event. The recorder stamps each
 * event with the time last given to setTime, so that call has to come before observe. The header
 * lines and a failed open are checked too.
 */
#include "app/RunRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/InputScript.h"
#include "tests/engine/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

class RunRecorderTest : public ::testing::Test {
  protected:
    // Declared before `file`, whose initializer asks it for a path.
    const coretest::ScratchDir scratch;
    const fs::path file = scratch.file("record.txt");

    static vmq::Director::InputEvent touch(vmq::TouchPhase phase, float x, float y) {
        vmq::Director::InputEvent in;
        in.phase = phase;
        in.location = {x, y};
        return in;
    }
    static vmq::Director::InputEvent key(vmq::KeyCode code, bool pressed) {
        vmq::Director::InputEvent in;
        in.isKey = true;
        in.key = code;
        in.pressed = pressed;
        return in;
    }
    std::string text() const {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// What the recorder writes is a script the reader takes back with the very same times and
// points, so a replay dispatches each event in the frame it was first acted on.
TEST_F(RunRecorderTest, ARecordingReadsBackAsTheSameEvents) {
    struct Tap {
        double at;
        float x, y;
    };
    // Times and points that expose lost digits or odd formats: zero, fractions with no exact
    // binary form, a negative coordinate, very small and large values, and a time of a whole day.
    const Tap taps[] = {{0, 270, 150},          {1.0 / 60, 0.1f, 303.9f},
                        {293 / 60.0, 10.3f, 7}, {4.883333333333334, -5.25f, 539.99f},
                        {3599.99, 1e-3f, 1e4f}, {86400, 0, 0}};
    std::string error;
    RunRecorder rec;
    ASSERT_TRUE(rec.open(file, {"level 12 (extreme)", -77, "--level 12 --extreme"}, error))
        << error;
    double back = 0;
    for (const Tap& t : taps) {
        rec.setTime(t.at);
        rec.observe(touch(vmq::TouchPhase::Began, t.x, t.y));
        // Only the going-down of a touch and the release of the back key are script events.
        rec.observe(touch(vmq::TouchPhase::Moved, t.x + 1, t.y));
        rec.observe(touch(vmq::TouchPhase::Ended, t.x + 2, t.y));
        // Near misses: Back going down and Enter coming up must both be ignored, as only the
        // release of Back counts.
        rec.observe(key(vmq::KeyCode::Back, true));
        rec.observe(key(vmq::KeyCode::Enter, false));
        back = t.at;
    }
    rec.observe(key(vmq::KeyCode::Back, false));
    // Six taps and one Back; anything more means an ignored event was written.
    EXPECT_EQ(rec.eventsWritten(), 7);

    const auto script = InputScript::load(file, error);
    ASSERT_TRUE(script) << error << "\n" << text();
    ASSERT_EQ(script->events().size(), 7u);
    for (std::size_t i = 0; i < std::size(taps); ++i) {
        const ScriptEvent& e = script->events()[i];
        EXPECT_EQ(e.kind, ScriptEvent::Kind::Tap);
        // Compared exactly, since a time off in its last digit could fall into a neighbouring
        // frame on replay.
        EXPECT_EQ(e.at, taps[i].at) << i;
        EXPECT_EQ(e.x, taps[i].x) << i;
        EXPECT_EQ(e.y, taps[i].y) << i;
    }
    EXPECT_EQ(script->events().back().kind, ScriptEvent::Kind::Back);
    // No setTime came after the last tap, so Back carries that tap's time, 86400.
    EXPECT_EQ(script->events().back().at, back);

    const std::string all = text();
    EXPECT_NE(all.find("# vmqotl "), std::string::npos) << all;
    EXPECT_NE(all.find("# started on: level 12 (extreme)\n"), std::string::npos) << all;
    EXPECT_NE(all.find("# seed: -77\n"), std::string::npos) << all;
    // The header repeats the launch arguments with the seed added, as both are needed to get the
    // same level again.
    EXPECT_NE(all.find("--level 12 --extreme --seed -77 --script"), std::string::npos) << all;
}

TEST_F(RunRecorderTest, AFileThatCannotBeWrittenIsNamed) {
    std::string error;
    RunRecorder rec;
    // The folder does not exist, so opening fails and the error must name the option and the path.
    EXPECT_FALSE(rec.open("/nonexistent/folder/run.txt", {"the title screen", 1, ""}, error));
    EXPECT_NE(error.find("--record /nonexistent/folder/run.txt"), std::string::npos) << error;
    rec.observe(touch(vmq::TouchPhase::Began, 1, 1));  // nothing open: nothing happens
    EXPECT_EQ(rec.eventsWritten(), 0);
}

}  // namespace
