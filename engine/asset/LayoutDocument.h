#pragma once
// A .csb UI layout as data: the sheets to preload and the tree of node descriptions. Built by
// LayoutParser, turned into nodes and widgets by CsbLoader (engine/ui). The file format is
// defined in docs/formats.md.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace vmq {

enum class LayoutNodeType { Node, Sprite, Button, Panel, PageView, ScrollView, Text };

/// A picture named by a layout: a file through the search paths, or a sprite-frame name.
struct LayoutImage {
    enum class Kind { None, File, Frame };
    Kind kind = Kind::None;
    std::string name;
    [[nodiscard]] bool empty() const { return kind == Kind::None; }
};

enum class LayoutScrollDirection { Vertical, Horizontal, Both };

struct LayoutNodeDesc {
    LayoutNodeType type = LayoutNodeType::Node;
    std::string name;
    int tag = -1;
    Vec2 position;
    std::optional<Vec2> anchor;  ///< absent: the type's default
    std::optional<Size> size;    ///< absent: the picture's or text's size
    Vec2 scale{1, 1};
    float rotation = 0;  ///< degrees clockwise
    uint8_t opacity = 255;
    Color3B color;
    bool visible = true;
    int z = 0;
    std::optional<bool> touchEnabled;  ///< absent: the type's default

    LayoutImage image;                      ///< Sprite
    LayoutImage normal, pressed, disabled;  ///< Button
    bool enabled = true;                    ///< Button
    float zoomScale = 0.1f;                 ///< Button: growth while held

    std::optional<Color3B> backgroundColor;  ///< Panel
    uint8_t backgroundOpacity = 255;         ///< Panel
    LayoutImage backgroundImage;             ///< Panel
    bool clip = false;                       ///< Panel

    float turnThreshold = 0.25f;  ///< PageView: fraction of a page width
    float scrollTime = 0.3f;      ///< PageView: seconds

    std::optional<Size> innerSize;  ///< ScrollView: absent = its size
    LayoutScrollDirection direction = LayoutScrollDirection::Vertical;
    bool inertia = true;
    uint8_t scrollBarOpacity = 100;

    std::string font;  ///< Text: .fnt name
    std::string text;
    bool alignCenter = true;

    std::vector<LayoutNodeDesc> children;
};

struct LayoutDocument {
    std::string file;                       ///< for messages
    std::vector<std::string> spriteSheets;  ///< search-path names, checked
    LayoutNodeDesc root;
};

}  // namespace vmq
