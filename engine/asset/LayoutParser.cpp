/*
 * Builds a LayoutDocument from the JSON text of a layout. parse() checks the file size and the
 * format header, collects the sprite sheet names, then has readNode walk the node tree from the
 * root, filling each description in place. One Walk goes through the recursion to carry the file
 * name for warnings and the running node count. Faults are thrown as JsonFault from any depth and
 * caught in parse(), which logs one line and drops the whole document; a refused asset path only
 * costs that name.
 */
#include "engine/asset/LayoutParser.h"

#include <fmt/format.h>

#include "engine/asset/DataPath.h"
#include "engine/asset/JsonReader.h"
#include "engine/base/Log.h"

namespace vmq {

namespace {

using Json = JsonReader::Json;
using R = JsonReader;

// Shared by the whole recursion of one parse, so nodes counts the entire tree and not one branch.
struct Walk {
    std::string file;
    size_t nodes = 0;
};

// Several written names share a type: "ImageView" is read as a Sprite and "Layout" as a Panel. The
// match is case-sensitive.
std::optional<LayoutNodeType> typeFromName(std::string_view t) {
    if (t == "Node") return LayoutNodeType::Node;
    if (t == "Sprite" || t == "ImageView") return LayoutNodeType::Sprite;
    if (t == "Button") return LayoutNodeType::Button;
    if (t == "Panel" || t == "Layout") return LayoutNodeType::Panel;
    if (t == "PageView") return LayoutNodeType::PageView;
    if (t == "ScrollView") return LayoutNodeType::ScrollView;
    if (t == "Text") return LayoutNodeType::Text;
    return std::nullopt;
}

// A name for the search paths; a refused one is dropped with a warning.
std::string checkedName(const Walk& w, std::string_view where, const std::string& written) {
    auto resolved = resolveDataPath("", written);
    if (!resolved) {
        logWarning(
            "{}: {}: path '{}' is refused: it must be relative and stay inside the asset "
            "folders",
            w.file, where, written);
        // The empty string is the signal for a refused path, and callers must test for it before
        // using the name.
        return {};
    }
    return *resolved;
}

// Reads a picture member that names either a file or a sprite frame. When required is set, an
// absent member is a fault, but a file path refused by checkedName still gives an empty picture,
// so a Sprite can load with Kind::None.
LayoutImage image(const Walk& w, const Json& obj, std::string_view key, std::string_view where,
                  bool required) {
    const Json* m = R::member(obj, key);
    const std::string at = R::path(where, key);
    if (!m) {
        if (required) throw JsonFault(at, "missing (required picture)");
        return {};
    }
    if (!m->is_object()) throw JsonFault(at, R"(expected {"file": ...} or {"frame": ...})");
    const Json* file = R::member(*m, "file");
    const Json* frame = R::member(*m, "frame");
    // True when both are present or both are missing, so {} and an object with both keys are
    // refused alike.
    if ((file != nullptr) == (frame != nullptr))
        throw JsonFault(at, R"(expected exactly one of "file" and "frame")");
    LayoutImage img;
    if (file) {
        img.kind = LayoutImage::Kind::File;
        img.name = checkedName(w, at, R::string(*m, "file", at));
        // Keeps kind and name in step, so empty(), which looks at kind alone, also holds for a
        // dropped path.
        if (img.name.empty()) img.kind = LayoutImage::Kind::None;
    } else {
        img.kind = LayoutImage::Kind::Frame;
        img.name = R::string(*m, "frame", at);
        // A frame name is not a path, so it skips checkedName; an empty one is a fault and not a
        // dropped picture.
        if (img.name.empty()) throw JsonFault(R::path(at, "frame"), "expected a frame name");
    }
    return img;
}

// Zero is a valid side; a single negative one refuses the whole size.
Size sizeOf(Vec2 v, std::string_view where) {
    if (v.x < 0 || v.y < 0) throw JsonFault(std::string(where), "expected a size of [w, h] >= 0");
    return {v.x, v.y};
}

std::optional<Size> optionalSize(const Json& obj, std::string_view key, std::string_view where) {
    // Presence is tested first because pair() would return its default for an absent key, and 0 x
    // 0 could not be told from "not given".
    if (!R::member(obj, key)) return std::nullopt;
    return sizeOf(R::pair(obj, key, where, {}), R::path(where, key));
}

// Reads one node and then its children, depth first. The members common to all types come first,
// since the checks in the switch rely on n.size being read already. n must be a fresh description:
// members that belong to other types are left at their defaults.
void readNode(Walk& w, const Json& v, const std::string& where, int depth, LayoutNodeDesc& n) {
    // The root is depth 0, so a node at depth 64 is accepted and its child is refused. This bounds
    // the recursion.
    if (depth > LayoutParser::kMaxDepth)
        throw JsonFault(where, fmt::format("nodes nested deeper than {}", LayoutParser::kMaxDepth));
    // Counted before the node is read, so the 10000th node passes and the next one ends the parse.
    if (++w.nodes > LayoutParser::kMaxNodes)
        throw JsonFault(where, fmt::format("more than {} nodes", LayoutParser::kMaxNodes));
    R::requireObject(v, where);

    const Json& typeJson = R::requireMember(v, "type", where);
    if (!typeJson.is_string()) throw JsonFault(R::path(where, "type"), "expected a string");
    const auto type = typeFromName(typeJson.get<std::string>());
    if (!type)
        throw JsonFault(R::path(where, "type"),
                        fmt::format("unknown node type '{}'", typeJson.get<std::string>()));
    n.type = *type;
    n.name = R::string(v, "name", where);
    n.tag = R::integer(v, "tag", where, -1, INT32_MIN, INT32_MAX);
    n.position = R::pair(v, "position", where, {});
    // Left unset when absent, so that the reader of the description can tell "use the type's
    // default" from a written value. The default passed to pair() is never used.
    if (R::member(v, "anchor")) n.anchor = R::pair(v, "anchor", where, {});
    n.size = optionalSize(v, "size", where);
    n.scale = R::scale(v, "scale", where, {1, 1});
    n.rotation = R::number(v, "rotation", where, 0);
    n.opacity = static_cast<uint8_t>(R::integer(v, "opacity", where, 255, 0, 255));
    n.color = R::color(v, "color", where, Color3B{});
    n.visible = R::boolean(v, "visible", where, true);
    n.z = R::integer(v, "z", where, 0, -1000000, 1000000);
    // As with the anchor, only a written value is stored; the true given here as default never
    // takes effect.
    if (R::member(v, "touchEnabled")) n.touchEnabled = R::boolean(v, "touchEnabled", where, true);

    switch (n.type) {
        case LayoutNodeType::Sprite:
            n.image = image(w, v, "image", where, true);
            break;
        case LayoutNodeType::Button:
            n.normal = image(w, v, "normal", where, true);
            n.pressed = image(w, v, "pressed", where, false);
            n.disabled = image(w, v, "disabled", where, false);
            n.enabled = R::boolean(v, "enabled", where, true);
            n.zoomScale = R::number(v, "zoomScale", where, 0.1f);
            // Both ends of the range are allowed. JsonReader only bounds the magnitude of a
            // number, so narrower limits like this one are checked by hand.
            if (n.zoomScale < -0.9f || n.zoomScale > 10)
                throw JsonFault(R::path(where, "zoomScale"), "expected a number from -0.9 to 10");
            break;
        case LayoutNodeType::Panel:
            if (!n.size) throw JsonFault(R::path(where, "size"), "missing (required for a Panel)");
            // All background members are optional, and without the object the panel keeps no
            // colour, no picture and opacity 255.
            if (const Json* bg = R::member(v, "background")) {
                const std::string at = R::path(where, "background");
                R::requireObject(*bg, at);
                if (R::member(*bg, "color")) n.backgroundColor = R::color(*bg, "color", at, {});
                // The range check in integer() is what makes the narrowing to uint8_t lossless.
                n.backgroundOpacity =
                    static_cast<uint8_t>(R::integer(*bg, "opacity", at, 255, 0, 255));
                n.backgroundImage = image(w, *bg, "image", at, false);
            }
            n.clip = R::boolean(v, "clip", where, false);
            break;
        case LayoutNodeType::PageView:
            if (!n.size)
                throw JsonFault(R::path(where, "size"), "missing (required for a PageView)");
            n.turnThreshold = R::number(v, "turnThreshold", where, 0.25f);
            if (n.turnThreshold < 0 || n.turnThreshold > 1)
                throw JsonFault(R::path(where, "turnThreshold"), "expected a number from 0 to 1");
            n.scrollTime = R::number(v, "scrollTime", where, 0.3f);
            if (n.scrollTime < 0 || n.scrollTime > 60)
                throw JsonFault(R::path(where, "scrollTime"), "expected seconds from 0 to 60");
            break;
        case LayoutNodeType::ScrollView: {
            if (!n.size)
                throw JsonFault(R::path(where, "size"), "missing (required for a ScrollView)");
            // May stay unset, unlike size, which this type requires.
            n.innerSize = optionalSize(v, "innerSize", where);
            const std::string dir = R::string(v, "direction", where, "vertical");
            if (dir == "vertical") {
                n.direction = LayoutScrollDirection::Vertical;
            } else if (dir == "horizontal") {
                n.direction = LayoutScrollDirection::Horizontal;
            } else if (dir == "both") {
                n.direction = LayoutScrollDirection::Both;
            } else {
                throw JsonFault(R::path(where, "direction"),
                                R"(expected "vertical", "horizontal" or "both")");
            }
            n.inertia = R::boolean(v, "inertia", where, true);
            n.scrollBarOpacity =
                static_cast<uint8_t>(R::integer(v, "scrollBarOpacity", where, 100, 0, 255));
            break;
        }
        case LayoutNodeType::Text: {
            const Json& font = R::requireMember(v, "font", where);
            if (!font.is_string() || font.get<std::string>().empty())
                throw JsonFault(R::path(where, "font"), "expected a .fnt name");
            // A refused font path leaves n.font empty and the layout still loads, while a missing
            // or empty font above is a fault.
            n.font = checkedName(w, R::path(where, "font"), font.get<std::string>());
            n.text = R::string(v, "text", where);
            const std::string align = R::string(v, "align", where, "center");
            if (align != "center" && align != "left")
                throw JsonFault(R::path(where, "align"), R"(expected "left" or "center")");
            // Only "center" and "left" get this far, so false means left.
            n.alignCenter = align == "center";
            break;
        }
        case LayoutNodeType::Node:
            break;
    }

    const Json& children = R::array(v, "children", where);
    const std::string childrenPath = R::path(where, "children");
    // Sized once before the loop, so the reference each recursive call receives into this vector
    // stays valid while the children are filled.
    n.children.resize(children.size());
    // The index goes into the path, so the third child of the root is reported as
    // "/root/children/2".
    for (size_t i = 0; i < children.size(); ++i)
        readNode(w, children[i], R::path(childrenPath, i), depth + 1, n.children[i]);
}

}  // namespace

std::optional<LayoutDocument> LayoutParser::parse(std::string_view text, std::string_view file) {
    // Checked before any parsing; a text of exactly kMaxFileBytes is still accepted.
    if (text.size() > kMaxFileBytes) {
        logError("{}: {} bytes is larger than a layout may be", file, text.size());
        return std::nullopt;
    }
    Walk w{std::string(file)};
    try {
        const Json doc = R::parseDocument(text);
        // Comes before the other reads because it also proves that doc is an object, which member
        // lookups need.
        R::requireFormat(doc, "vmq-csb", 1);

        LayoutDocument out;
        out.file = std::string(file);
        const Json& sheets = R::array(doc, "spriteSheets", "/");
        if (sheets.size() > kMaxSheets)
            throw JsonFault("/spriteSheets", fmt::format("more than {} sheets", kMaxSheets));
        for (size_t i = 0; i < sheets.size(); ++i) {
            const std::string at = R::path("/spriteSheets", i);
            if (!sheets[i].is_string()) throw JsonFault(at, "expected a .plist name");
            std::string name = checkedName(w, at, sheets[i].get<std::string>());
            // A refused sheet is skipped, so indexes in spriteSheets may not match those in the
            // file.
            if (!name.empty()) out.spriteSheets.push_back(std::move(name));
        }
        // The tree is filled directly inside out; if a fault is thrown, out is destroyed with what
        // it holds, and no partial layout is returned.
        readNode(w, R::requireMember(doc, "root", "/"), "/root", 0, out.root);
        return out;
    } catch (const JsonFault& f) {
        logError("{}: {}: {}", file, f.path, f.what());
    } catch (const nlohmann::json::exception& e) {
        logError("{}: {}", file, e.what());
    }
    return std::nullopt;
}

}  // namespace vmq
