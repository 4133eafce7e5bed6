// The test kit's guards put back what they changed for the whole process, even when an
// assertion stops the test inside their scope; that is what they are for.

#include <SDL.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ScopedEnv.h"
#include "engine/testing/ScopedHint.h"

namespace {

// Two variables cover both ways back: kSet has a value before the guard and must regain it, while
// kUnset has none and must vanish again rather than be left empty.
constexpr const char* kSet = "VMQ_GUARDS_TEST_SET";
constexpr const char* kUnset = "VMQ_GUARDS_TEST_UNSET";
constexpr const char* kHint = SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS;

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "(unset)";
}

// A failed ASSERT returns from this function, so the four guards are destroyed on that early exit.
// It is a free function without arguments because EXPECT_FATAL_FAILURE cannot use the calling
// test's locals.
void stopInsideTheGuards() {
    const vmq::testing::ScopedEnv set(kSet, "during");
    const vmq::testing::ScopedEnv unset(kUnset, "during");
    const vmq::testing::ScopedHint hint(kHint, "1");
    const vmq::testing::LogCapture log;
    ASSERT_TRUE(false) << "stopped inside";
}

}  // namespace

TEST(Guards, PutBackTheEnvironmentTheHintAndTheLogWhenAnAssertionStopsTheTest) {
    ::setenv(kSet, "before", 1);
    ::unsetenv(kUnset);
    SDL_ResetHint(kHint);
    const char* hintBefore = SDL_GetHint(kHint);
    // Copied into a string because the pointer from SDL_GetHint may not outlive a change of the
    // hint.
    const std::string hintWas = hintBefore ? hintBefore : "(unset)";
    const vmq::testing::LogCapture outer;

    EXPECT_FATAL_FAILURE(stopInsideTheGuards(), "stopped inside");

    EXPECT_EQ(env(kSet), "before");
    EXPECT_EQ(env(kUnset), "(unset)");
    const char* hintAfter = SDL_GetHint(kHint);
    EXPECT_EQ(hintAfter ? hintAfter : "(unset)", hintWas);
    vmq::logWarning("after the guards");
    // The warning reaches `outer` only if the inner LogCapture restored the sink it found.
    EXPECT_TRUE(outer.contains("after the guards")) << "the inner capture gave the sink back";
    ::unsetenv(kSet);
}

TEST(Guards, AnEnvironmentDefaultLeavesAVariableTheCallerSet) {
    // The last row shows that a variable set to an empty string counts as set, so "dummy" does not
    // replace it.
    const struct {
        const char* before;  // nullptr: unset
        std::string during;
    } cases[] = {{nullptr, "dummy"}, {"disk", "disk"}, {"", ""}};
    for (const auto& c : cases) {
        const vmq::testing::ScopedEnv caller(kSet, c.before);
        {
            const auto driver = vmq::testing::ScopedEnv::unlessSet(kSet, "dummy");
            EXPECT_EQ(env(kSet), c.during) << (c.before ? c.before : "(unset)");
        }
        EXPECT_EQ(env(kSet), c.before ? c.before : "(unset)");
    }
}
