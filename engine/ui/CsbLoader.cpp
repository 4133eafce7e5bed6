/*
 * Turns a layout file into a live scene tree. load() reads the file, has LayoutParser make a
 * document of it and passes that to build(), which adds the document's sprite sheets and then
 * walks its node descriptions from the root down. For each description makeNode() creates the node
 * with the settings peculiar to its kind, and buildTree() applies the shared properties and
 * attaches the children. A node that cannot be made is left out together with its subtree, while
 * its siblings are still built.
 */
#include "engine/ui/CsbLoader.h"

#include "engine/asset/FileUtils.h"
#include "engine/asset/LayoutParser.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

namespace vmq {

namespace {

Button::TextureResType resType(const LayoutImage& img) {
    return img.kind == LayoutImage::Kind::Frame ? Button::TextureResType::Plist
                                                : Button::TextureResType::Local;
}

// Null means either that no picture was asked for, which is silent, or that it was not found,
// which is logged; a missing sprite frame falls through to the same warning as a missing image
// file.
RefPtr<SpriteFrame> frameOf(const LayoutImage& img, const std::string& file) {
    if (img.empty()) return nullptr;
    if (img.kind == LayoutImage::Kind::Frame) {
        if (SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrame(img.name)) return f;
    } else if (RefPtr<Texture> t = Director::instance().textureCache().addImage(img.name)) {
        return SpriteFrame::create(t.get());
    }
    logWarning("{}: picture '{}' not found", file, img.name);
    return nullptr;
}

// Sets only what needs the concrete type; buildTree() does the rest through Node.
RefPtr<Node> makeNode(const LayoutNodeDesc& d, const std::string& file) {
    switch (d.type) {
        case LayoutNodeType::Node:
            return Node::create();
        case LayoutNodeType::Sprite: {
            if (d.image.empty()) return Sprite::create();
            if (d.image.kind == LayoutImage::Kind::Frame)
                return Sprite::createWithSpriteFrameName(d.image.name);
            return Sprite::create(d.image.name);
        }
        case LayoutNodeType::Button: {
            // create() takes one source type for all its pictures, so only the normal one goes
            // through it: a button may then mix an image file for normal with a sheet frame for
            // pressed.
            RefPtr<Button> b = Button::create(d.normal.name, "", "", resType(d.normal));
            if (!b) return nullptr;
            if (!d.pressed.empty()) b->loadTexturePressed(d.pressed.name, resType(d.pressed));
            if (!d.disabled.empty()) b->loadTextureDisabled(d.disabled.name, resType(d.disabled));
            b->setZoomScale(d.zoomScale);
            b->setEnabled(d.enabled);
            b->setTouchEnabled(d.touchEnabled.value_or(true));
            return b;
        }
        case LayoutNodeType::Panel: {
            RefPtr<Panel> p = Panel::create(d.size.value_or(Size{}));
            if (!p) return nullptr;
            if (d.backgroundColor) p->setBackgroundColor(*d.backgroundColor, d.backgroundOpacity);
            // The temporary frame reference lives until setBackgroundImage() returns; after a
            // failed lookup the call receives null.
            if (!d.backgroundImage.empty())
                p->setBackgroundImage(frameOf(d.backgroundImage, file).get());
            p->setClippingEnabled(d.clip);
            return p;
        }
        case LayoutNodeType::PageView: {
            RefPtr<PageView> pv = PageView::create(d.size.value_or(Size{}));
            if (!pv) return nullptr;
            pv->setTurnThreshold(d.turnThreshold);
            pv->setScrollTime(d.scrollTime);
            // An unset touch flag means off here, but on for buttons and scroll views.
            pv->setTouchEnabled(d.touchEnabled.value_or(false));
            return pv;
        }
        case LayoutNodeType::ScrollView: {
            RefPtr<ScrollView> sv = ScrollView::create(d.size.value_or(Size{}));
            if (!sv) return nullptr;
            switch (d.direction) {
                case LayoutScrollDirection::Vertical:
                    sv->setDirection(ScrollView::Direction::Vertical);
                    break;
                case LayoutScrollDirection::Horizontal:
                    sv->setDirection(ScrollView::Direction::Horizontal);
                    break;
                case LayoutScrollDirection::Both:
                    sv->setDirection(ScrollView::Direction::Both);
                    break;
            }
            sv->setInnerContainerSize(d.innerSize.value_or(*d.size));
            sv->setInertiaScrollEnabled(d.inertia);
            sv->setScrollBarOpacity(d.scrollBarOpacity);
            sv->setTouchEnabled(d.touchEnabled.value_or(true));
            return sv;
        }
        case LayoutNodeType::Text: {
            RefPtr<Label> l = Label::createWithBMFont(
                d.font, d.text, d.alignCenter ? TextHAlignment::Center : TextHAlignment::Left);
            if (l) return l;
            logWarning("{}: text '{}': font '{}' cannot be loaded; an empty node stands in", file,
                       d.name, d.font);
            // buildTree() still gives this node the text's name, tag, position and children.
            RefPtr<Node> n = Node::create();
            n->setAnchorPoint({0.5f, 0.5f});
            return n;
        }
    }
    return nullptr;
}

RefPtr<Node> buildTree(const LayoutNodeDesc& d, const std::string& file) {
    RefPtr<Node> n = makeNode(d, file);
    if (!n) return nullptr;
    n->setName(d.name);
    n->setTag(d.tag);
    if (d.anchor) n->setAnchorPoint(*d.anchor);
    // Panels, page views and scroll views were made at their size; others take it when given.
    if (d.size && d.type != LayoutNodeType::PageView && d.type != LayoutNodeType::ScrollView)
        n->setContentSize(*d.size);
    n->setPosition(d.position);
    n->setScale(d.scale.x, d.scale.y);
    n->setRotation(d.rotation);
    n->setOpacity(d.opacity);
    n->setColor(d.color);
    n->setVisible(d.visible);

    // The casts are unchecked: they rely on makeNode() returning exactly these classes for these
    // two types, so change both together.
    auto* pv = d.type == LayoutNodeType::PageView ? static_cast<PageView*>(n.get()) : nullptr;
    auto* sv = d.type == LayoutNodeType::ScrollView ? static_cast<ScrollView*>(n.get()) : nullptr;
    for (const LayoutNodeDesc& c : d.children) {
        RefPtr<Node> child = buildTree(c, file);
        if (!child) continue;
        if (pv) {
            // addPage() is given no z order, so it is set afterwards; the child's own buildTree()
            // call has already set its tag.
            pv->addPage(child.get());
            child->setLocalZOrder(c.z);
        } else if (sv) {
            sv->addChild(child.get(), c.z, c.tag);
        } else {
            n->addChild(child.get(), c.z, c.tag);
        }
    }
    return n;
}

}  // namespace

RefPtr<Node> CsbLoader::build(const LayoutDocument& doc) {
    // Sheets come first because nodes look up their frames by name while being created.
    for (const std::string& sheet : doc.spriteSheets)
        SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    RefPtr<Node> root = buildTree(doc.root, doc.file);
    // Other nodes get their z order as their parent takes them in; the root has no parent here.
    if (root) root->setLocalZOrder(doc.root.z);
    return root;
}

// Returns null when the file cannot be read or parsed, or the root node cannot be made; only the
// read failure is logged here.
RefPtr<Node> CsbLoader::load(const std::string& file) {
    const auto text = FileUtils::instance().readFile(file, LayoutParser::kMaxFileBytes);
    if (!text) {
        logError("{}: cannot be found or read", file);
        return nullptr;
    }
    const auto doc = LayoutParser::parse(*text, file);
    if (!doc) return nullptr;
    return build(*doc);
}

}  // namespace vmq
