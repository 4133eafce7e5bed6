// Both UI layouts parse with the engine's layout reader and hold every node the screens look up,
// where the screens look for it.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/asset/LayoutParser.h"
#include "tests/assets/AssetManifest.h"

namespace {

using vmq::LayoutNodeDesc;
using vmq::LayoutNodeType;

// Walks the tree depth first and maps each named node to itself and its direct parent (null for
// the root). Unnamed nodes get no entry, but their children are still visited and keep them as
// parent. emplace keeps the first node when a name repeats. The map holds pointers into the
// document, so the document must outlive it.
void index(const LayoutNodeDesc& n, const LayoutNodeDesc* parent,
           std::map<std::string, std::pair<const LayoutNodeDesc*, const LayoutNodeDesc*>>& out) {
    if (!n.name.empty()) out.emplace(n.name, std::make_pair(&n, parent));
    for (const auto& c : n.children) index(c, &n, out);
}

std::optional<vmq::LayoutDocument> loadLayout(const std::string& path) {
    return vmq::LayoutParser::parse(vmqtest::readRepoFile(path), path);
}

TEST(Layouts, HoldEveryNamedNode) {
    ASSERT_FALSE(vmqtest::manifest().layouts.empty());
    for (const auto& l : vmqtest::manifest().layouts) {
        const auto doc = loadLayout(l.path);
        ASSERT_TRUE(doc) << l.path << " does not parse";
        std::map<std::string, std::pair<const LayoutNodeDesc*, const LayoutNodeDesc*>> nodes;
        index(doc->root, nullptr, nodes);
        for (const auto& name : l.namedNodes) {
            EXPECT_TRUE(nodes.count(name)) << l.path << ": no node named " << name;
        }
    }
}

TEST(Layouts, LevelSelectPagesHoldTheirChaptersLevels) {
    const auto doc = loadLayout("res/MainScene.csb");
    ASSERT_TRUE(doc);
    std::map<std::string, std::pair<const LayoutNodeDesc*, const LayoutNodeDesc*>> nodes;
    index(doc->root, nullptr, nodes);
    // Checked before every use of operator[], which would insert a pair of null pointers for an
    // unknown name and crash on the dereference.
    ASSERT_TRUE(nodes.count("PV"));
    EXPECT_EQ(nodes["PV"].first->type, LayoutNodeType::PageView);
    for (int c = 1; c <= 4; ++c) {
        const std::string page = "Panel_" + std::to_string(c);
        ASSERT_TRUE(nodes.count(page));
        // Compares node addresses, so the panel must be a direct child of PV; one nested a level
        // deeper fails.
        EXPECT_EQ(nodes[page].second, nodes["PV"].first) << page << " is not a page of PV";
        // Twelve levels to a page, numbered on across pages: page 1 holds sb1 to sb12, page 4
        // holds sb37 to sb48.
        for (int n = 12 * c - 11; n <= 12 * c; ++n) {
            const std::string b = "sb" + std::to_string(n);
            ASSERT_TRUE(nodes.count(b));
            EXPECT_EQ(nodes[b].first->type, LayoutNodeType::Button) << b;
            EXPECT_EQ(nodes[b].second, nodes[page].first) << b << " is not on " << page;
        }
    }
    for (int i = 1; i <= 4; ++i) {
        const std::string dot = "point" + std::to_string(i);
        ASSERT_TRUE(nodes.count(dot));
        EXPECT_EQ(nodes[dot].first->type, LayoutNodeType::Sprite) << dot;
        // index() took the root by reference, so its address is the one recorded as parent. A dot
        // placed inside PV or one of its pages fails here.
        EXPECT_EQ(nodes[dot].second, &doc->root) << dot << " must be a child of the root";
    }
}

TEST(Layouts, ShopTabScrollsItsButtonsAndStatusSprites) {
    const auto doc = loadLayout("res/buyGuysLayer.csb");
    ASSERT_TRUE(doc);
    std::map<std::string, std::pair<const LayoutNodeDesc*, const LayoutNodeDesc*>> nodes;
    index(doc->root, nullptr, nodes);
    ASSERT_TRUE(nodes.count("scollview"));
    const LayoutNodeDesc* view = nodes["scollview"].first;
    EXPECT_EQ(view->type, LayoutNodeType::ScrollView);
    const std::pair<const char*, LayoutNodeType> inside[] = {
        {"zkBtn", LayoutNodeType::Button},
        {"bfxBtn", LayoutNodeType::Button},
        {"szjBtn", LayoutNodeType::Button},
        {"shop_cloth_buy2", LayoutNodeType::Sprite},
        {"shop_cloth_buy4", LayoutNodeType::Sprite}};
    for (const auto& [name, type] : inside) {
        ASSERT_TRUE(nodes.count(name)) << name;
        EXPECT_EQ(nodes[name].first->type, type) << name;
        // Only direct children of the scroll view pass; a button wrapped in a further panel would
        // not.
        EXPECT_EQ(nodes[name].second, view) << name << " is not inside the scroll view";
    }
}

// Every picture a layout names is a file of the checkout (frames would need a sheet, and the
// layouts use none).
TEST(Layouts, PicturesTheyNameExist) {
    for (const auto& l : vmqtest::manifest().layouts) {
        const auto doc = loadLayout(l.path);
        ASSERT_TRUE(doc) << l.path;
        // Visits every node, named or not, with an explicit stack instead of index(), which leaves
        // unnamed nodes out. The pointers stay valid because the document is not changed during
        // the walk.
        std::vector<const LayoutNodeDesc*> stack{&doc->root};
        while (!stack.empty()) {
            const LayoutNodeDesc* n = stack.back();
            stack.pop_back();
            // All four picture slots are checked whatever the node's type; a slot whose kind is
            // not File is skipped.
            for (const vmq::LayoutImage* img : {&n->image, &n->normal, &n->pressed, &n->disabled}) {
                if (img->kind != vmq::LayoutImage::Kind::File) continue;
                // The name is taken from the repository root as it stands, with no "res/" put in
                // front.
                EXPECT_TRUE(std::filesystem::exists(vmqtest::repoPath(img->name)))
                    << l.path << ": node " << n->name << " names the missing " << img->name;
            }
            for (const auto& c : n->children) stack.push_back(&c);
        }
    }
}

}  // namespace
