/*
 * Loads layouts through CsbLoader inside a HeadlessApp and checks the node tree that comes out:
 * lookups by name, node kinds, common properties, and what is logged when something cannot be
 * loaded. Several cases read the fixture pages.csb, one builds a tree from inline JSON through
 * LayoutParser, and two go through the game's own layouts. Each test creates its app before
 * loading and keeps the returned root in a local, because the node pointers it looks up belong to
 * that tree.
 */
#include "engine/ui/CsbLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/asset/LayoutParser.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/FixtureFiles.h"

namespace {

using vmq::Button;
using vmq::PageView;
using vmq::ScrollView;

const std::string kPages = std::string(vmqtest::kFixtures) + "pages.csb";

TEST(CsbLoader, FindsNamedNodesThroughNestedContainers) {
    vmq::testing::HeadlessApp app;
    const auto root = vmq::CsbLoader::load(kPages);
    ASSERT_TRUE(root);
    // The cast checks two things at once: an absent name and a node of another class both end as
    // null.
    auto* pv = dynamic_cast<PageView*>(root->findChildByNameRecursive("PV"));
    ASSERT_NE(pv, nullptr);
    EXPECT_EQ(pv->getPages().size(), 3u);
    // Pages are counted from 0 and their names from 1, so Panel_2 is page 1.
    EXPECT_EQ(pv->getChildByName("Panel_2"), pv->getPage(1));
    // Through a page and a plain node.
    auto* sb2 = dynamic_cast<Button*>(pv->getPage(1)->findChildByNameRecursive("sb2"));
    ASSERT_NE(sb2, nullptr);
    EXPECT_EQ(sb2->getParent()->getName(), "deep");
    EXPECT_EQ(root->findChildByNameRecursive("sb2"), sb2);
    // Scroll view children live in its inner container.
    auto* sv = dynamic_cast<ScrollView*>(root->findChildByNameRecursive("scroll"));
    ASSERT_NE(sv, nullptr);
    vmq::Node* far = root->findChildByNameRecursive("far");
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->getParent(), sv->getInnerContainer());
    // far's parent is the inner container, yet the scroll view finds it by name: its own lookup
    // has to reach into that container.
    EXPECT_EQ(sv->getChildByName("far"), far);
    EXPECT_EQ(sv->getInnerContainerSize(), (vmq::Size{600, 40}));
    EXPECT_EQ(sv->getScrollBarOpacity(), 0);
}

TEST(CsbLoader, AppliesTheCommonNodeKeys) {
    vmq::testing::HeadlessApp app;
    // The capture has to exist before the load, or the message about the missing frame would be
    // lost.
    const vmq::testing::LogCapture log;
    const auto root = vmq::CsbLoader::load(kPages);
    ASSERT_TRUE(root);
    vmq::Node* dot = root->getChildByName("dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->getPosition(), vmq::Vec2(270, 290));
    EXPECT_EQ(dot->getAnchorPoint(), vmq::Vec2(0, 1));
    // The two scales differ, so a loader that mixed up x and y would fail here.
    EXPECT_FLOAT_EQ(dot->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(dot->getScaleY(), 2);
    EXPECT_FLOAT_EQ(dot->getRotation(), 30);
    EXPECT_EQ(dot->getOpacity(), 128);
    EXPECT_FALSE(dot->isVisible());
    EXPECT_EQ(dot->getLocalZOrder(), -1);
    EXPECT_EQ(dot->getTag(), 12);
    EXPECT_EQ(dot->getContentSize(), (vmq::Size{20, 10}));  // the picture's size
    auto* sb1 = dynamic_cast<Button*>(root->findChildByNameRecursive("sb1"));
    ASSERT_NE(sb1, nullptr);
    EXPECT_EQ(sb1->getContentSize(), (vmq::Size{40, 30}));
    EXPECT_EQ(sb1->getAnchorPoint(), vmq::Vec2(0.5f, 0.5f));
    // A missing frame leaves an empty sprite and a message; the layout still loads.
    ASSERT_NE(root->getChildByName("missing"), nullptr);
    EXPECT_TRUE(log.contains("no_such_frame.png")) << log.all();
}

TEST(CsbLoader, TextNodesAreBitmapFontLabels) {
    vmq::testing::HeadlessApp app;
    // The layout names the font without the res/ folder, while this check of the repository needs
    // it. The test is skipped when the font is absent.
    if (!vmqtest::repoFileExists("res/num/numRed.fnt")) GTEST_SKIP();
    const auto doc = vmq::LayoutParser::parse(R"({"format":"vmq-csb","version":1,"root":{
        "type":"Node","children":[{"type":"Text","name":"price","font":"num/numRed.fnt",
        "text":"1000","align":"left"},{"type":"Text","name":"nofont","font":"num/none.fnt"}]}})",
                                              "inline.csb");
    ASSERT_TRUE(doc);
    const auto root = vmq::CsbLoader::build(*doc);
    ASSERT_TRUE(root);
    auto* label = dynamic_cast<vmq::Label*>(root->getChildByName("price"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "1000");
    EXPECT_EQ(label->getAlignment(), vmq::TextHAlignment::Left);
    // A missing font leaves a named stand-in, so lookups still find it.
    EXPECT_NE(root->getChildByName("nofont"), nullptr);
}

TEST(CsbLoader, MissingOrBrokenFileGivesNothingAndSaysWhy) {
    vmq::testing::HeadlessApp app;
    const vmq::testing::LogCapture log;
    EXPECT_FALSE(vmq::CsbLoader::load("no/such.csb"));
    EXPECT_TRUE(log.contains("no/such.csb: cannot be found or read")) << log.all();
    // This file is there but is not JSON, so it gets past reading and fails in parsing. The two
    // messages must differ, since they tell a wrong path from wrong contents.
    EXPECT_FALSE(vmq::CsbLoader::load(std::string(vmqtest::kFixtures) + "level.tmx"));
    EXPECT_TRUE(log.contains("level.tmx: /: not valid JSON")) << log.all();
}

// The game's own layouts hold every node the screens look up, with the right kinds.
TEST(CsbLoader, GameLayoutsHoldTheNamedNodes) {
    vmq::testing::HeadlessApp app;
    // The project's own copy of the asset manifest (checked against the shared list elsewhere).
    const auto manifest = vmqtest::readRepoFile("tools/assetgen/manifest.json");
    // The manifest itself is required; without it there would be no list of names to check.
    ASSERT_TRUE(manifest) << "tools/assetgen/manifest.json is missing";
    const auto j = nlohmann::json::parse(*manifest);
    for (const auto& layout : j.at("layouts")) {
        const std::string path = layout.at("path");
        // A layout that is absent from the repository is passed over, not failed.
        if (!vmqtest::repoFileExists(path)) continue;
        const auto root = vmq::CsbLoader::load(path);
        // Stops at the first layout that does not load, while a missing name below is reported and
        // the rest are still checked.
        ASSERT_TRUE(root) << path;
        for (const auto& name : layout.at("named_nodes"))
            EXPECT_NE(root->findChildByNameRecursive(name), nullptr) << path << ": " << name;
    }
}

TEST(CsbLoader, LevelSelectPagesHoldTheirTwelveButtons) {
    vmq::testing::HeadlessApp app;
    if (!vmqtest::repoFileExists("res/MainScene.csb")) GTEST_SKIP();
    const auto root = vmq::CsbLoader::load("MainScene.csb");
    ASSERT_TRUE(root);
    auto* pv = dynamic_cast<PageView*>(root->findChildByNameRecursive("PV"));
    ASSERT_NE(pv, nullptr);
    ASSERT_EQ(pv->getPages().size(), 4u);
    for (int c = 1; c <= 4; ++c) {
        vmq::Node* page = pv->getPage(c - 1);
        EXPECT_EQ(page->getName(), "Panel_" + std::to_string(c));
        // Button numbers run on across the pages: page c holds 12c - 11 to 12c, so page 2 holds
        // sb13 to sb24. The search starts at the page and not at the root, so a button on the
        // wrong page fails.
        for (int n = 12 * c - 11; n <= 12 * c; ++n)
            EXPECT_NE(
                dynamic_cast<Button*>(page->findChildByNameRecursive("sb" + std::to_string(n))),
                nullptr)
                << "sb" << n;
    }
}

}  // namespace
