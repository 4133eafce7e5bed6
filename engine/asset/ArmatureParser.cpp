/*
 * Turns the JSON text of an animation file into armature data, checking structure, ranges and
 * cross-references on the way. Parsing descends from the file to armatures, then bones with their
 * displays, then animations with their tracks and keys, and each level passes down a path that
 * names the spot in error messages. A broken rule throws a JsonFault that unwinds to the entry
 * point, which logs it and returns nothing, so callers get a whole file or none. Refused picture
 * and sheet paths are milder: they are logged and parsing goes on.
 */
#include "engine/asset/ArmatureParser.h"

#include <fmt/format.h>

#include "engine/asset/DataPath.h"
#include "engine/asset/JsonReader.h"
#include "engine/base/Log.h"

namespace vmq {

namespace {

using Json = JsonReader::Json;
using R = JsonReader;

// Context handed down the descent: the file name is for messages, the folder is what paths written
// in the file are resolved against.
struct Walk {
    std::string file;
    std::string folder;
};

// Gives an empty string for a refused path instead of throwing. The two callers differ: a display
// is kept with an empty name, so the indices of the displays after it do not shift, while a sprite
// sheet is dropped.
std::string resolved(const Walk& w, std::string_view where, const std::string& written) {
    auto p = resolveDataPath(w.folder, written);
    if (!p) {
        logWarning(
            "{}: {}: path '{}' is refused: it must be relative and stay inside the asset "
            "folders",
            w.file, where, written);
        return {};
    }
    return *p;
}

// Names must not be empty because parents, tracks and duplicates are all matched by name.
std::string requiredName(const Json& obj, std::string_view where) {
    std::string n = R::string(obj, "name", where);
    if (n.empty())
        throw JsonFault(R::path(where, "name"), "missing (a non-empty name is required)");
    return n;
}

ArmatureDisplay readDisplay(const Walk& w, const Json& v, const std::string& where) {
    R::requireObject(v, where);
    const Json* file = R::member(v, "file");
    const Json* frame = R::member(v, "frame");
    // True when both members are present or both are absent; either way the kind of display would
    // be undecided.
    if ((file != nullptr) == (frame != nullptr))
        throw JsonFault(where, R"(expected exactly one of "file" and "frame")");
    ArmatureDisplay d;
    if (file) {
        d.kind = ArmatureDisplay::Kind::File;
        d.name = resolved(w, R::path(where, "file"), R::string(v, "file", where));
    } else {
        d.kind = ArmatureDisplay::Kind::Frame;
        d.name = R::string(v, "frame", where);
        if (d.name.empty()) throw JsonFault(R::path(where, "frame"), "expected a frame name");
    }
    d.anchor = R::pair(v, "anchor", where, {0.5f, 0.5f});
    d.offset = R::pair(v, "offset", where, {});
    return d;
}

// `arm` holds only the bones read so far, and this one is appended after the return. Both lookups
// below therefore search earlier bones only.
ArmatureBone readBone(const Walk& w, const Json& v, const std::string& where,
                      const ArmatureData& arm) {
    R::requireObject(v, where);
    ArmatureBone b;
    b.name = requiredName(v, where);
    if (arm.boneIndex(b.name) >= 0)
        throw JsonFault(R::path(where, "name"), fmt::format("bone '{}' is listed twice", b.name));
    const std::string parent = R::string(v, "parent", where);
    if (!parent.empty()) {
        // Finding only earlier bones keeps each parent index lower than its child's, which rules
        // out cycles and a bone being its own parent. With "hip" listed first and "arm" second,
        // "arm" may name "hip" and gets parent 0; in the other order the file is rejected.
        b.parent = arm.boneIndex(parent);
        if (b.parent < 0)
            throw JsonFault(
                R::path(where, "parent"),
                fmt::format("parent '{}' is not a bone listed before this one", parent));
    }
    b.setup.position = R::pair(v, "position", where, {});
    b.setup.rotation = R::number(v, "rotation", where, 0);
    b.setup.scale = R::scale(v, "scale", where, {1, 1});
    b.setup.opacity = static_cast<float>(R::integer(v, "opacity", where, 255, 0, 255));
    b.z = R::integer(v, "z", where, 0, -1000000, 1000000);
    const Json& displays = R::array(v, "displays", where);
    const std::string dpath = R::path(where, "displays");
    if (displays.size() > 1024) throw JsonFault(dpath, "more than 1024 displays");
    for (size_t i = 0; i < displays.size(); ++i)
        b.displays.push_back(readDisplay(w, displays[i], R::path(dpath, i)));
    const int count = static_cast<int>(b.displays.size());
    // The range follows the number of displays: with 3 the index may be -1 to 2 and defaults to 0;
    // with none, both the default and the only allowed value are -1, nothing shown.
    b.setup.display = R::integer(v, "display", where, count > 0 ? 0 : -1, -1, count - 1);
    return b;
}

// `duration` and `displayCount` come from the animation and the bone the key belongs to, and bound
// its frame and display index.
ArmatureKey readKey(const Json& v, const std::string& where, int duration, int displayCount) {
    R::requireObject(v, where);
    ArmatureKey k;
    if (!R::member(v, "frame")) throw JsonFault(R::path(where, "frame"), "missing (required)");
    // The upper bound is inclusive: an animation of 30 frames may have keys at 0 and at 30.
    k.frame = R::integer(v, "frame", where, 0, 0, duration);
    k.position = R::pair(v, "position", where, {});
    k.rotation = R::number(v, "rotation", where, 0);
    k.scale = R::scale(v, "scale", where, {1, 1});
    k.opacity = static_cast<float>(R::integer(v, "opacity", where, 255, 0, 255));
    // Left unset when absent, which means the set-up display; this differs from an explicit -1,
    // which hides the bone.
    if (R::member(v, "display"))
        k.display = R::integer(v, "display", where, -1, -1, displayCount - 1);
    return k;
}

// Needs the complete bone list in `arm`, because tracks refer to bones by name and key displays
// are checked against the bone's own count.
ArmatureAnimation readAnimation(const Json& v, const std::string& where, const ArmatureData& arm) {
    R::requireObject(v, where);
    ArmatureAnimation a;
    a.name = requiredName(v, where);
    if (arm.animationIndex(a.name) >= 0)
        throw JsonFault(R::path(where, "name"),
                        fmt::format("animation '{}' is listed twice", a.name));
    a.frameRate = R::number(v, "frameRate", where, 60);
    // Written as a negated comparison so that NaN is rejected too. A rate above zero also keeps
    // the division in durationSeconds() valid.
    if (!(a.frameRate > 0) || a.frameRate > 10000)
        throw JsonFault(R::path(where, "frameRate"), "expected frames per second above 0");
    if (!R::member(v, "duration"))
        throw JsonFault(R::path(where, "duration"), "missing (required)");
    a.duration = R::integer(v, "duration", where, 1, 1, ArmatureParser::kMaxDuration);
    a.loop = R::boolean(v, "loop", where, false);
    const Json* tracks = R::member(v, "tracks");
    // An animation without tracks is accepted; it still has a duration and a loop flag.
    if (!tracks) return a;
    const std::string tpath = R::path(where, "tracks");
    if (!tracks->is_object())
        throw JsonFault(tpath, "expected an object of bone name -> key frames");
    // Object keys are unique once parsed and bone names are unique in the armature, so a bone gets
    // at most one track per animation.
    for (const auto& [boneName, keys] : tracks->items()) {
        const std::string at = R::path(tpath, boneName);
        const int bone = arm.boneIndex(boneName);
        if (bone < 0) throw JsonFault(at, fmt::format("no bone named '{}'", boneName));
        if (!keys.is_array() || keys.empty())
            throw JsonFault(at, "expected a non-empty array of key frames");
        if (keys.size() > ArmatureParser::kMaxKeys)
            throw JsonFault(at, fmt::format("more than {} key frames", ArmatureParser::kMaxKeys));
        ArmatureTrack t;
        t.bone = bone;
        const int displays = static_cast<int>(arm.bones[static_cast<size_t>(bone)].displays.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string kpath = R::path(at, i);
            ArmatureKey k = readKey(keys[i], kpath, a.duration, displays);
            // Enforces strictly increasing frames: keys at 0, 10, 10 fail at the third, as do 0,
            // 10, 5. Two neighbouring keys thus always lie at least one frame apart.
            if (!t.keys.empty() && k.frame <= t.keys.back().frame)
                throw JsonFault(R::path(kpath, "frame"),
                                fmt::format("frame {} does not come after frame {}", k.frame,
                                            t.keys.back().frame));
            t.keys.push_back(k);
        }
        a.tracks.push_back(std::move(t));
    }
    return a;
}

// Bones are read before animations, since the tracks are resolved against them.
ArmatureData readArmature(const Walk& w, const Json& v, const std::string& where) {
    R::requireObject(v, where);
    ArmatureData arm;
    arm.name = requiredName(v, where);
    const Json& bones = R::requireMember(v, "bones", where);
    const std::string bpath = R::path(where, "bones");
    if (!bones.is_array() || bones.empty())
        throw JsonFault(bpath, "expected a non-empty array of bones");
    if (bones.size() > ArmatureParser::kMaxBones)
        throw JsonFault(bpath, fmt::format("more than {} bones", ArmatureParser::kMaxBones));
    // Each bone is built completely before it is appended, so the reader sees a stable list of its
    // predecessors.
    for (size_t i = 0; i < bones.size(); ++i)
        arm.bones.push_back(readBone(w, bones[i], R::path(bpath, i), arm));
    const Json& anims = R::array(v, "animations", where);
    const std::string apath = R::path(where, "animations");
    if (anims.size() > ArmatureParser::kMaxAnimations)
        throw JsonFault(apath,
                        fmt::format("more than {} animations", ArmatureParser::kMaxAnimations));
    for (size_t i = 0; i < anims.size(); ++i)
        arm.animations.push_back(readAnimation(anims[i], R::path(apath, i), arm));
    return arm;
}

}  // namespace

// Fills a local result and returns it only at the end, so a fault in the last armature also
// discards those already read.
std::optional<ArmatureFile> ArmatureParser::parse(std::string_view text, std::string_view file) {
    // ArmatureCache already reads files with this same limit; the check here covers text handed in
    // directly.
    if (text.size() > kMaxFileBytes) {
        logError("{}: {} bytes is larger than an animation file may be", file, text.size());
        return std::nullopt;
    }
    const Walk w{std::string(file), folderOf(file)};
    try {
        const Json doc = R::parseDocument(text);
        R::requireFormat(doc, "vmq-armature", 1);
        ArmatureFile out;
        out.file = std::string(file);
        const Json& sheets = R::array(doc, "spriteSheets", "/");
        if (sheets.size() > 64) throw JsonFault("/spriteSheets", "more than 64 sheets");
        for (size_t i = 0; i < sheets.size(); ++i) {
            const std::string at = R::path("/spriteSheets", i);
            if (!sheets[i].is_string()) throw JsonFault(at, "expected a .plist path");
            std::string p = resolved(w, at, sheets[i].get<std::string>());
            // One refused sheet does not fail the file; the remaining sheets are still listed.
            if (!p.empty()) out.spriteSheets.push_back(std::move(p));
        }
        const Json& arms = R::requireMember(doc, "armatures", "/");
        if (!arms.is_array() || arms.empty())
            throw JsonFault("/armatures", "expected a non-empty array of armatures");
        if (arms.size() > kMaxArmatures) throw JsonFault("/armatures", "too many armatures");
        for (size_t i = 0; i < arms.size(); ++i) {
            const std::string at = R::path("/armatures", i);
            ArmatureData a = readArmature(w, arms[i], at);
            // A repeated name inside one file is an error, whereas ArmatureCache lets a later file
            // replace an armature of the same name with a warning.
            for (const ArmatureData& other : out.armatures)
                if (other.name == a.name)
                    throw JsonFault(R::path(at, "name"),
                                    fmt::format("armature '{}' is listed twice", a.name));
            out.armatures.push_back(std::move(a));
        }
        return out;
    } catch (const JsonFault& f) {
        logError("{}: {}: {}", file, f.path, f.what());
    } catch (const nlohmann::json::exception& e) {
        // Errors raised by the JSON library itself carry no document path of this parser, so only
        // the file and the library's message are logged.
        logError("{}: {}", file, e.what());
    }
    // Reached from both handlers, after the error has been logged.
    return std::nullopt;
}

}  // namespace vmq
