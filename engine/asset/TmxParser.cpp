/*
 * Turns the XML text of a tiled map into a TmxMap in engine coordinates, or gives nothing when the
 * map cannot be used. load() fetches the text and hands it to parse(), which checks the root
 * element, fills in the map's size, then reads tilesets and finally layers, descending through
 * nested groups. The size has to come first, because tile layers default to it and object
 * positions are flipped against it. A fault logged as an error gives up the whole map; one logged
 * as a warning costs only a detail, such as one tileset's picture, and reading goes on.
 */
#include "engine/asset/TmxParser.h"

#include <fmt/format.h>
#include <tinyxml2.h>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/asset/DataPath.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/TmxTileDecoder.h"
#include "engine/base/DecimalChars.h"
#include "engine/base/Log.h"

namespace vmq {

namespace {

using tinyxml2::XMLElement;

// Carries the file name and reports faults with the element's line.
class Context {
  public:
    Context(std::string_view file, const TmxFileAccess& files) : file_(file), files_(files) {}

    [[nodiscard]] const std::string& file() const { return file_; }
    [[nodiscard]] const TmxFileAccess& files() const { return files_; }

    void error(const XMLElement* e, std::string_view what) const {
        logError("{}: line {}: <{}>: {}", file_, e ? e->GetLineNum() : 0, e ? e->Name() : "?",
                 what);
    }
    void warning(const XMLElement* e, std::string_view what) const {
        logWarning("{}: line {}: <{}>: {}", file_, e ? e->GetLineNum() : 0, e ? e->Name() : "?",
                   what);
    }

  private:
    std::string file_;
    // Held by reference, so the TmxFileAccess must outlive the context. In load() it is a
    // temporary, which lasts until the parse() call it is passed to has returned.
    const TmxFileAccess& files_;
};

// An absent attribute and an empty one both give an empty view; code that must tell them apart
// asks Attribute() itself. The view points into the XML document, so whatever goes into the map is
// copied to a std::string.
std::string_view attr(const XMLElement* e, const char* name) {
    const char* v = e->Attribute(name);
    return v ? std::string_view(v) : std::string_view();
}

float floatAttr(const XMLElement* e, const char* name, float def = 0) {
    float v = def;
    // NaN and infinity count as unreadable here, since one such opacity or offset would spread by
    // multiplication and addition to everything nested below it.
    if (e->QueryFloatAttribute(name, &v) != tinyxml2::XML_SUCCESS || !std::isfinite(v)) return def;
    return v;
}

// Text that cannot be read as an integer silently gives the default, so this suits optional
// attributes; sizes the map cannot do without go through requiredPositive().
int intAttr(const XMLElement* e, const char* name, int def = 0) {
    int v = def;
    if (e->QueryIntAttribute(name, &v) != tinyxml2::XML_SUCCESS) return def;
    return v;
}

// A required positive integer attribute; logs and returns nothing when absent or wrong.
std::optional<int> requiredPositive(const Context& ctx, const XMLElement* e, const char* name) {
    int v = 0;
    if (!e->Attribute(name)) {
        ctx.error(e, fmt::format("missing attribute '{}'", name));
        return std::nullopt;
    }
    // Absence was handled above, so this message can quote what was written, for example '0' or
    // '-5'.
    if (e->QueryIntAttribute(name, &v) != tinyxml2::XML_SUCCESS || v <= 0) {
        ctx.error(e, fmt::format("attribute '{}' must be a positive integer, found '{}'", name,
                                 attr(e, name)));
        return std::nullopt;
    }
    return v;
}

void readProperties(const Context& ctx, const XMLElement* owner, TmxProperties& out) {
    const XMLElement* props = owner->FirstChildElement("properties");
    if (!props) return;
    for (const XMLElement* p = props->FirstChildElement("property"); p;
         p = p->NextSiblingElement("property")) {
        const char* name = p->Attribute("name");
        if (!name) {
            ctx.warning(p, "property without a name, skipped");
            continue;
        }
        const TmxValueType type = tmxValueTypeFromName(attr(p, "type"));
        std::string text;
        // The value attribute wins over the element's text. With neither, the property is still
        // stored, with empty text, so a lookup can find that it was declared.
        if (const char* v = p->Attribute("value")) {
            text = v;
        } else if (const char* t = p->GetText()) {
            text = t;  // multi-line strings are written as the element's text
        }
        out.set(name, TmxValue(type, std::move(text)));
    }
}

// Resolves a path written in a data file, logging a refusal.
std::optional<std::string> resolveInside(const Context& ctx, const XMLElement* e,
                                         std::string_view baseFolder, std::string_view written) {
    // A refusal is only a warning here and the empty result goes back to the caller, which then
    // carries on without that picture or external tileset.
    auto resolved = resolveDataPath(baseFolder, written);
    if (!resolved)
        ctx.warning(e, fmt::format("path '{}' is refused: it must be relative and stay inside the "
                                   "asset folders",
                                   written));
    return resolved;
}

// Fills the tileset's own attributes from a <tileset> element (embedded or the .tsx root).
// `folder` is where its picture path is relative to.
void readTilesetBody(const Context& ctx, const XMLElement* e, std::string_view folder,
                     TmxTileset& ts) {
    ts.name = std::string(attr(e, "name"));
    // Negative numbers become 0, which the code below treats as not given. It also keeps a spacing
    // of -32 from cancelling a tile width of 32 in the divisors further down.
    ts.tileWidth = std::max(0, intAttr(e, "tilewidth"));
    ts.tileHeight = std::max(0, intAttr(e, "tileheight"));
    ts.spacing = std::max(0, intAttr(e, "spacing"));
    ts.margin = std::max(0, intAttr(e, "margin"));
    ts.tileCount = std::max(0, intAttr(e, "tilecount"));
    ts.columns = std::max(0, intAttr(e, "columns"));
    if (ts.tileWidth == 0 || ts.tileHeight == 0)
        ctx.warning(e,
                    "tileset without a positive tilewidth and tileheight; its tiles are not drawn");
    // The file measures y downwards and the engine upwards, so an offset of y = 8 is stored as -8.
    if (const XMLElement* off = e->FirstChildElement("tileoffset"))
        ts.tileOffset = Vec2(floatAttr(off, "x"), -floatAttr(off, "y"));
    readProperties(ctx, e, ts.properties);

    const XMLElement* image = e->FirstChildElement("image");
    if (!image) return;  // an image-collection tileset: not drawn by our renderer
    ts.imageWidth = std::max(0, intAttr(image, "width"));
    ts.imageHeight = std::max(0, intAttr(image, "height"));
    const std::string_view source = attr(image, "source");
    if (source.empty()) {
        ctx.warning(image, "tileset picture without a source; its tiles are not drawn");
        return;
    }
    auto resolved = resolveInside(ctx, image, folder, source);
    if (!resolved) return;
    // The existence check is optional: a TmxFileAccess without an exists function skips it and the
    // path is taken as written.
    if (ctx.files().exists && !ctx.files().exists(*resolved)) {
        ctx.warning(
            image,
            fmt::format("tileset picture '{}' does not exist; its tiles are not drawn", *resolved));
        return;
    }
    // Set only once the path has been accepted; each earlier return leaves the image empty while
    // the tileset keeps its sizes and properties.
    ts.image = std::move(*resolved);
    // Derived only when the file gives no column count. There is no spacing after the last column,
    // so one spacing is added before dividing: width 136, margin 1, spacing 2 and tiles of 32 give
    // (136 - 2 + 2) / 34 = 4 columns.
    if (ts.columns == 0 && ts.tileWidth > 0 && ts.imageWidth > 0)
        ts.columns = (ts.imageWidth - 2 * ts.margin + ts.spacing) / (ts.tileWidth + ts.spacing);
    // The same sum for rows, using the columns just found: a height of 68 with the same margin,
    // spacing and tile size gives 2 rows, so 4 * 2 = 8 tiles.
    if (ts.tileCount == 0 && ts.columns > 0 && ts.tileHeight > 0 && ts.imageHeight > 0)
        ts.tileCount = ts.columns * ((ts.imageHeight - 2 * ts.margin + ts.spacing) /
                                     (ts.tileHeight + ts.spacing));
}

std::optional<TmxTileset> readTileset(const Context& ctx, const XMLElement* e) {
    TmxTileset ts;
    unsigned firstGid = 0;
    // The first gid is the one thing a tileset cannot do without, since tiles are matched to
    // tilesets by it. Flip flags share the same 32 bits, so a first gid reaching into them could
    // not be matched by a flag-free gid. Failure here rejects the map.
    if (e->QueryUnsignedAttribute("firstgid", &firstGid) != tinyxml2::XML_SUCCESS ||
        firstGid == 0 || (firstGid & kTmxFlagMask) != 0) {
        ctx.error(
            e, fmt::format("tileset needs a positive 'firstgid', found '{}'", attr(e, "firstgid")));
        return std::nullopt;
    }
    ts.firstGid = firstGid;
    const std::string_view source = attr(e, "source");
    if (source.empty()) {
        readTilesetBody(ctx, e, folderOf(ctx.file()), ts);
        return ts;
    }

    // External tileset: its picture is relative to the .tsx file.
    auto path = resolveInside(ctx, e, folderOf(ctx.file()), source);
    // From here on a fault returns the tileset with its firstGid but no picture. Keeping the entry
    // matters: TmxMap::tilesetFor() picks the highest firstGid not above the gid, so without it
    // these tiles would be tried against an earlier tileset.
    if (!path) return ts;
    ts.source = *path;
    std::optional<std::string> text;
    if (ctx.files().readFile) text = ctx.files().readFile(*path);
    if (!text) {
        ctx.warning(
            e, fmt::format("external tileset '{}' cannot be read; its tiles are not drawn", *path));
        return ts;
    }
    // The reader function is supplied by the caller and need not limit sizes itself, so the limit
    // is applied again before parsing.
    if (text->size() > TmxParser::kMaxFileBytes) {
        ctx.warning(e, fmt::format("external tileset '{}' is too large", *path));
        return ts;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS) {
        logWarning("{}: line {}: {}; its tiles are not drawn", *path, doc.ErrorLineNum(),
                   doc.ErrorStr());
        return ts;
    }
    const XMLElement* root = doc.RootElement();
    if (!root || std::string_view(root->Name()) != "tileset") {
        logWarning("{}: the root element is not <tileset>; its tiles are not drawn", *path);
        return ts;
    }
    // A second context, so that warnings name the .tsx file and its own lines. The picture path is
    // likewise resolved from the .tsx file's folder, while firstGid stays the one written in the
    // map.
    const Context tsxCtx(*path, ctx.files());
    readTilesetBody(tsxCtx, root, folderOf(*path), ts);
    return ts;
}

std::optional<std::vector<uint32_t>> readXmlTiles(const Context& ctx, const XMLElement* data,
                                                  size_t count) {
    std::vector<uint32_t> gids;
    gids.reserve(count);
    for (const XMLElement* t = data->FirstChildElement("tile"); t;
         t = t->NextSiblingElement("tile")) {
        // Tested before adding, so a file with too many tile elements is refused as soon as the
        // surplus one is met and the vector never outgrows its reservation.
        if (gids.size() == count) {
            ctx.error(data, fmt::format("more than the {} tiles the layer holds", count));
            return std::nullopt;
        }
        // A tile element without a gid leaves this at 0, the TMX value for an empty cell, and
        // still takes up its place in the layer.
        unsigned gid = 0;
        t->QueryUnsignedAttribute("gid", &gid);
        gids.push_back(gid);
    }
    if (gids.size() != count) {
        ctx.error(data, fmt::format("expected {} tiles, found {}", count, gids.size()));
        return std::nullopt;
    }
    return gids;
}

// What nested layers inherit from the groups around them: offsets add up, opacities multiply, and
// one hidden group hides everything inside. The default opacity and visibility leave a top-level
// layer's own values unchanged.
struct LayerFrame {
    Vec2 offset;
    float opacity = 1;
    bool visible = true;
};

bool readTileLayer(const Context& ctx, const XMLElement* e, const TmxMap& map,
                   const LayerFrame& frame, TmxTileLayer& layer) {
    layer.id = intAttr(e, "id");
    layer.name = std::string(attr(e, "name"));
    layer.width = intAttr(e, "width", map.width);
    layer.height = intAttr(e, "height", map.height);
    // Only the layer's own opacity is clamped; the inherited one is already a product of clamped
    // values. A layer at 0.5 in a group at 0.5 ends at 0.25.
    layer.opacity = frame.opacity * std::clamp(floatAttr(e, "opacity", 1), 0.0f, 1.0f);
    layer.visible = frame.visible && intAttr(e, "visible", 1) != 0;
    layer.offset = frame.offset + Vec2(floatAttr(e, "offsetx"), -floatAttr(e, "offsety"));
    readProperties(ctx, e, layer.properties);
    // The sign tests must come first: a negative size cast to size_t would become huge. The limit
    // also has to hold before the tiles are read, because the count sizes their buffer.
    if (layer.width <= 0 || layer.height <= 0 ||
        static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height) >
            TmxParser::kMaxLayerTiles) {
        ctx.error(e, fmt::format("layer size {} x {} is not usable", layer.width, layer.height));
        return false;
    }
    const size_t count = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
    const XMLElement* data = e->FirstChildElement("data");
    if (!data) {
        ctx.error(e, "tile layer without <data>");
        return false;
    }
    // Infinite maps split their tiles into chunk elements. The map's own "infinite" flag is tested
    // in parse(), but the data is checked too, because chunks would otherwise be read as a layer
    // with no tiles.
    if (data->FirstChildElement("chunk")) {
        ctx.error(data, "chunked (infinite) tile data is not supported");
        return false;
    }
    const std::string_view encoding = attr(data, "encoding");
    std::optional<std::vector<uint32_t>> gids;
    // No encoding means one XML element per tile. Otherwise the element's text goes to the
    // decoder, which receives the expected count and explains a failure through the string passed
    // to it.
    if (encoding.empty()) {
        gids = readXmlTiles(ctx, data, count);
    } else {
        std::string why;
        const char* text = data->GetText();
        gids = TmxTileDecoder::decode(text ? text : "", encoding, attr(data, "compression"), count,
                                      why);
        if (!gids) ctx.error(data, why);
    }
    if (!gids) return false;
    layer.gids = std::move(*gids);
    return true;
}

// Reads pairs such as "0,0 32,16", which become (0, 0) and (32, -16) because y is flipped. Reading
// stops at the first malformed pair and keeps the points before it, without a message.
std::vector<Vec2> readPoints(std::string_view text) {
    std::vector<Vec2> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        float px = 0, py = 0;
        auto r1 = vmq::decimalFromChars(text.data() + i, text.data() + text.size(), px);
        // The end of the text is tested before the comma, because the view need not be followed by
        // a readable character.
        if (r1.ec != std::errc() || r1.ptr == text.data() + text.size() || *r1.ptr != ',') break;
        auto r2 = vmq::decimalFromChars(r1.ptr + 1, text.data() + text.size(), py);
        if (r2.ec != std::errc()) break;
        // A pair that parses but is not finite is left out on its own, and reading goes on after
        // it.
        if (std::isfinite(px) && std::isfinite(py)) out.emplace_back(px, -py);
        i = static_cast<size_t>(r2.ptr - text.data());
    }
    return out;
}

// An object's numeric attribute: 0 when absent; also 0 when it is not a finite number, which
// the object remembers (with the text) so its reader can judge it.
float objectNumber(const XMLElement* e, const char* name, TmxObject& o) {
    if (!e->Attribute(name)) return 0;
    float v = 0;
    if (e->QueryFloatAttribute(name, &v) == tinyxml2::XML_SUCCESS && std::isfinite(v)) return v;
    // TmxObject::value() looks in this list before the numeric fields, so the name stored must be
    // the attribute's own name.
    o.unreadNumbers.emplace_back(name, attr(e, name));
    return 0;
}

TmxObject readObject(const Context& ctx, const XMLElement* e, float mapPixelHeight,
                     const LayerFrame& frame) {
    TmxObject o;
    o.id = intAttr(e, "id");
    o.name = std::string(attr(e, "name"));
    o.type = std::string(attr(e, "type"));
    // The class attribute is consulted only when type is absent or empty, so a file carrying both
    // keeps its type.
    if (o.type.empty()) o.type = std::string(attr(e, "class"));
    const float rawX = objectNumber(e, "x", o);
    const float rawY = objectNumber(e, "y", o);
    o.width = objectNumber(e, "width", o);
    o.height = objectNumber(e, "height", o);
    o.rotation = objectNumber(e, "rotation", o);
    o.visible = intAttr(e, "visible", 1) != 0;
    unsigned gid = 0;
    if (e->QueryUnsignedAttribute("gid", &gid) == tinyxml2::XML_SUCCESS) o.gid = gid;
    if (e->Attribute("template"))
        ctx.warning(e,
                    fmt::format("object {} uses template '{}', which is not read: only the values "
                                "written in the map count",
                                o.id, attr(e, "template")));

    // The shape comes from a marker child element, and the first match wins. The gid is tested
    // last, so an object with both a marker and a gid takes the marker's shape; with neither it
    // stays a rectangle.
    if (e->FirstChildElement("point")) {
        o.shape = TmxShape::Point;
    } else if (e->FirstChildElement("ellipse")) {
        o.shape = TmxShape::Ellipse;
    } else if (const XMLElement* poly = e->FirstChildElement("polygon")) {
        o.shape = TmxShape::Polygon;
        o.points = readPoints(attr(poly, "points"));
    } else if (const XMLElement* line = e->FirstChildElement("polyline")) {
        o.shape = TmxShape::Polyline;
        o.points = readPoints(attr(line, "points"));
    } else if (e->FirstChildElement("text")) {
        o.shape = TmxShape::Text;
    } else if (o.gid != 0) {
        o.shape = TmxShape::Tile;
    }

    // Tiled measures y down from the map's top. A point, a polygon's origin and a tile
    // object's bottom-left corner are single points; a box is reported by its bottom-left.
    o.x = rawX + frame.offset.x;
    // In a map 320 pixels high, a point at y = 64 lands at 320 - 64 = 256. A box with the same y
    // and a height of 32 lands at 320 - 64 - 32 = 224, its bottom edge. The frame's offset is
    // added in both cases, since its y was already flipped when it was read.
    switch (o.shape) {
        case TmxShape::Point:
        case TmxShape::Polygon:
        case TmxShape::Polyline:
        case TmxShape::Tile:
            o.y = mapPixelHeight - rawY + frame.offset.y;
            break;
        default:
            o.y = mapPixelHeight - rawY - o.height + frame.offset.y;
            break;
    }
    readProperties(ctx, e, o.properties);
    return o;
}

// A group has no offset field, so its offset, together with that of the groups around it, is built
// into the objects' positions. Visibility and opacity are combined on the group instead; each
// object keeps just its own visible flag.
TmxObjectGroup readObjectGroup(const Context& ctx, const XMLElement* e, float mapPixelHeight,
                               const LayerFrame& parent) {
    TmxObjectGroup g;
    g.id = intAttr(e, "id");
    g.name = std::string(attr(e, "name"));
    g.visible = parent.visible && intAttr(e, "visible", 1) != 0;
    g.opacity = parent.opacity * std::clamp(floatAttr(e, "opacity", 1), 0.0f, 1.0f);
    LayerFrame frame = parent;
    frame.offset = parent.offset + Vec2(floatAttr(e, "offsetx"), -floatAttr(e, "offsety"));
    readProperties(ctx, e, g.properties);
    for (const XMLElement* o = e->FirstChildElement("object"); o;
         o = o->NextSiblingElement("object"))
        g.objects.push_back(readObject(ctx, o, mapPixelHeight, frame));
    return g;
}

// Reads the layers under `parent` (the map or a group layer) in drawing order.
bool readLayers(const Context& ctx, const XMLElement* parent, TmxMap& map, const LayerFrame& frame,
                int depth) {
    // The map itself is depth 0 and each nested group adds one, so 32 levels of groups are
    // accepted. The limit bounds the recursion on a deeply nested file.
    if (depth > 32) {
        ctx.error(parent, "group layers nested too deeply");
        return false;
    }
    // All children are walked in one pass rather than by element name, because file order is
    // drawing order. Groups are flattened on the spot, so their layers land between the neighbours
    // before and after them.
    for (const XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string_view name = e->Name();
        if (map.layers.size() + map.objectGroups.size() > TmxParser::kMaxLayers) {
            ctx.error(e, "too many layers");
            return false;
        }
        if (name == "layer") {
            TmxTileLayer layer;
            if (!readTileLayer(ctx, e, map, frame, layer)) return false;
            map.layers.push_back(std::move(layer));
        } else if (name == "objectgroup") {
            map.objectGroups.push_back(readObjectGroup(ctx, e, map.pixelHeight(), frame));
        } else if (name == "group") {
            // The group leaves no entry of its own in the map; its offset, opacity and visibility
            // survive only through this frame, already merged with the outer one. Its name and
            // properties are not kept.
            LayerFrame inner;
            inner.offset = frame.offset + Vec2(floatAttr(e, "offsetx"), -floatAttr(e, "offsety"));
            inner.opacity = frame.opacity * std::clamp(floatAttr(e, "opacity", 1), 0.0f, 1.0f);
            inner.visible = frame.visible && intAttr(e, "visible", 1) != 0;
            if (!readLayers(ctx, e, map, inner, depth + 1)) return false;
        } else if (name == "imagelayer") {
            ctx.warning(e, "image layers are not drawn");
        }
    }
    return true;
}

}  // namespace

// Works on text alone and reaches other files only through `files`, so a map can be read without
// the search paths. `file` is used in messages and as the base folder for relative paths, so it
// should be the map's real path.
std::optional<TmxMap> TmxParser::parse(std::string_view xml, std::string_view file,
                                       const TmxFileAccess& files) {
    const Context ctx(file, files);
    if (xml.size() > kMaxFileBytes) {
        logError("{}: {} bytes is larger than a map may be", file, xml.size());
        return std::nullopt;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        logError("{}: line {}: {}", file, doc.ErrorLineNum(), doc.ErrorStr());
        return std::nullopt;
    }
    const XMLElement* root = doc.RootElement();
    if (!root || std::string_view(root->Name()) != "map") {
        logError("{}: the root element is not <map>", file);
        return std::nullopt;
    }
    const std::string_view orientation = attr(root, "orientation");
    // The attribute is required: a map without it is refused just like an isometric one.
    if (orientation != "orthogonal") {
        ctx.error(root,
                  fmt::format("orientation '{}' is not supported (only orthogonal)", orientation));
        return std::nullopt;
    }
    if (intAttr(root, "infinite") != 0) {
        ctx.error(root, "infinite maps are not supported");
        return std::nullopt;
    }
    TmxMap map;
    map.file = std::string(file);
    // All four are read before any is tested, so one run logs every missing or wrong size.
    const auto w = requiredPositive(ctx, root, "width");
    const auto h = requiredPositive(ctx, root, "height");
    const auto tw = requiredPositive(ctx, root, "tilewidth");
    const auto th = requiredPositive(ctx, root, "tileheight");
    if (!w || !h || !tw || !th) return std::nullopt;
    // Bounds the grid and the tile size before anything is computed from them, such as the pixel
    // height used to flip objects.
    if (static_cast<size_t>(*w) * static_cast<size_t>(*h) > kMaxLayerTiles || *tw > 65536 ||
        *th > 65536) {
        ctx.error(root,
                  fmt::format("map size {} x {} tiles of {} x {} is not usable", *w, *h, *tw, *th));
        return std::nullopt;
    }
    map.width = *w;
    map.height = *h;
    map.tileWidth = *tw;
    map.tileHeight = *th;
    readProperties(ctx, root, map.properties);

    for (const XMLElement* e = root->FirstChildElement("tileset"); e;
         e = e->NextSiblingElement("tileset")) {
        if (map.tilesets.size() >= kMaxLayers) {
            ctx.error(e, "too many tilesets");
            return std::nullopt;
        }
        auto ts = readTileset(ctx, e);
        // Only an unusable first gid ends up here; a tileset that merely lost its picture is still
        // returned and added.
        if (!ts) return std::nullopt;
        map.tilesets.push_back(std::move(*ts));
    }
    // Must follow the size assignments above, since layers read width, height and pixelHeight()
    // from the map while it is being filled. A false result discards everything read so far.
    if (!readLayers(ctx, root, map, LayerFrame{}, 0)) return std::nullopt;
    return map;
}

// Both functions go through the FileUtils singleton at the time of each call, not when this object
// is made, and reads carry the same size limit as the map itself.
TmxFileAccess TmxParser::searchPathAccess() {
    return {[](const std::string& p) { return FileUtils::instance().readFile(p, kMaxFileBytes); },
            [](const std::string& p) { return FileUtils::instance().isFileExist(p); }};
}

// The name as asked is passed on to parse(), so paths inside the map are resolved from that name's
// folder and then looked up through the search paths again.
std::optional<TmxMap> TmxParser::load(const std::string& file) {
    const auto xml = FileUtils::instance().readFile(file, kMaxFileBytes);
    if (!xml) {
        logError("{}: cannot be found or read", file);
        return std::nullopt;
    }
    return parse(*xml, file, searchPathAccess());
}

}  // namespace vmq
