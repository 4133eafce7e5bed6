// Fuzzes the .ExportJson reader and the posing of whatever it accepts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/asset/ArmatureParser.h"
#include "engine/asset/ArmaturePose.h"
#include "engine/base/Log.h"
#include "fuzz/driver/FuzzTarget.h"

// Parses the input as armature text and, if it is accepted, poses each armature, first with no
// animation and then with each of its animations at several times. A frame outside the animation,
// or a display index the bone does not have, traps, which the fuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        vmq::setLogSink([](vmq::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto file = vmq::ArmatureParser::parse(text, "exportjson/fuzz/fuzz.ExportJson");
    if (!file) return 0;
    for (const auto& arm : file->armatures) {
        (void)vmq::ArmaturePose::worldTransforms(arm, vmq::ArmaturePose::at(arm, nullptr, 0));
        for (const auto& anim : arm.animations) {
            for (const float t : {0.0f, 0.37f, 1.0f, 12.5f, 1e6f}) {
                const float frame = vmq::ArmaturePose::frameAt(anim, t);
                // Written as a negated range test so that a NaN frame, which fails both
                // comparisons, traps as well.
                if (!(frame >= 0 && frame <= static_cast<float>(anim.duration))) __builtin_trap();
                const auto pose = vmq::ArmaturePose::at(arm, &anim, frame);
                for (size_t i = 0; i < pose.size(); ++i) {
                    const int d = pose[i].display;
                    // The cast keeps the comparison signed: -1 is allowed, but compared with a
                    // size_t it would turn into a huge number and trap.
                    if (d < -1 || d >= static_cast<int>(arm.bones[i].displays.size()))
                        __builtin_trap();
                }
                (void)vmq::ArmaturePose::worldTransforms(arm, pose);
            }
        }
    }
    return 0;
}
