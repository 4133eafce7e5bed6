/*
 * Builds small node trees in a headless app and checks their geometry, draw order, lookup, and
 * what leaving the tree does to timers and actions. The geometry tests compare boxes and converted
 * points within a small tolerance. Draw order is read by visiting the tree with a renderer that
 * notes colours instead of drawing. The timer tests first run a scene, then step the app's clock
 * by hand, so the number of callbacks is exact.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include "engine/action/RotateBy.h"
#include "engine/asset/FileUtils.h"
#include "engine/backend/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/ScratchDir.h"

namespace {

using vmq::Rect;
using vmq::Vec2;

// Wide enough for float rounding in the rotations and for expected values typed to four decimals,
// such as 21.2132.
constexpr float kEps = 1e-3f;

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, kEps);
    EXPECT_NEAR(r.origin.y, y, kEps);
    EXPECT_NEAR(r.size.width, w, kEps);
    EXPECT_NEAR(r.size.height, h, kEps);
}

// gtest constructs the fixture anew for each test, so every test starts with its own app, built
// before the first node is made.
class NodeTest : public ::testing::Test {
  protected:
    vmq::testing::HeadlessApp app;
};

struct BoxCase {
    // Becomes part of the gtest name, so it must be unique among the cases and hold letters,
    // digits or underscores.
    const char* name;
    float rotation, sx, sy;
    Vec2 anchor;
    Rect expected;
};

class BoundingBoxTest : public NodeTest, public ::testing::WithParamInterface<BoxCase> {};

// Size, anchor, position and scale stay fixed while the case varies, and the box is measured in
// the parent's space. The 40 × 20 content always has its anchor at (100, 50).
TEST_P(BoundingBoxTest, IsTheAxisAlignedBoxOfTheTransformedContent) {
    const BoxCase& c = GetParam();
    auto n = vmq::Node::create();
    n->setContentSize({40, 20});
    n->setAnchorPoint(c.anchor);
    n->setPosition(100, 50);
    n->setRotation(c.rotation);
    n->setScale(c.sx, c.sy);
    expectRect(n->getBoundingBox(), c.expected.origin.x, c.expected.origin.y, c.expected.size.width,
               c.expected.size.height);
}

// Quarter turn about the corner: the 40 wide edge swings to point down and the 20 high edge to
// point right, so the box spans x 100 to 120 and y 10 to 50. Eighth turn about the centre: half
// the box is (20 + 10) × 0.7071 = 21.2132 each way. A negative scale must still give a positive
// width: mirrored about its left edge, the content covers x 60 to 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBoxTest,
    ::testing::Values(BoxCase{"plain", 0, 1, 1, {0, 0}, {100, 50, 40, 20}},
                      BoxCase{"centred", 0, 1, 1, {0.5f, 0.5f}, {80, 40, 40, 20}},
                      BoxCase{"quarterTurn", 90, 1, 1, {0.5f, 0.5f}, {90, 30, 20, 40}},
                      BoxCase{"quarterTurnCornerAnchor", 90, 1, 1, {0, 0}, {100, 10, 20, 40}},
                      BoxCase{"mirroredX", 0, -1, 1, {0, 0}, {60, 50, 40, 20}},
                      BoxCase{"mirroredScaled", 0, -0.5f, 2, {0.5f, 0.5f}, {90, 30, 20, 40}},
                      BoxCase{"eighthTurn",
                              45,
                              1,
                              1,
                              {0.5f, 0.5f},
                              {100 - 21.2132f, 50 - 21.2132f, 42.4264f, 42.4264f}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(NodeTest, RotationIsClockwise) {
    auto n = vmq::Node::create();
    n->setRotation(90);
    const Vec2 p = n->convertToWorldSpace({0, 10});  // straight up turns to the right
    EXPECT_NEAR(p.x, 10, kEps);
    EXPECT_NEAR(p.y, 0, kEps);
}

TEST_F(NodeTest, WorldAndNodeSpaceAreInverse) {
    auto parent = vmq::Node::create();
    parent->setPosition(30, 40);
    parent->setScale(2);
    parent->setRotation(30);
    auto child = vmq::Sprite::create();
    child->setContentSize({10, 10});
    child->setPosition(5, 7);
    child->setRotation(-70);
    // Mirrored and unevenly scaled under a turned parent, so the way back has to invert the whole
    // chain; undoing just a turn and one common scale would miss (3, 4).
    child->setScale(-1, 0.5f);
    parent->addChild(child);
    const Vec2 world = child->convertToWorldSpace({3, 4});
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 3, kEps);
    EXPECT_NEAR(back.y, 4, kEps);
    // The anchor of a centred child lands at its position in the parent.
    const Vec2 anchorWorld = child->convertToWorldSpaceAR({0, 0});
    const Vec2 expected = parent->convertToWorldSpace({5, 7});
    EXPECT_NEAR(anchorWorld.x, expected.x, kEps);
    EXPECT_NEAR(anchorWorld.y, expected.y, kEps);
}

TEST_F(NodeTest, LayersKeepTheirPositionAtTheBottomLeftCorner) {
    auto layer = vmq::Layer::create();
    layer->setPosition(10, 20);
    expectRect(layer->getBoundingBox(), 10, 20, 540, 304);
    // The centre stays at (10 + 270, 20 + 152) = (280, 172). Half of 540 × 304 is 270 × 152, so
    // the corner moves in by 135 and 76.
    layer->setScale(0.5f);  // scales about the centre
    expectRect(layer->getBoundingBox(), 10 + 135, 20 + 76, 270, 152);
}

// Records the order nodes draw in, by name.
class OrderRecorder : public vmq::Renderer {
  public:
    void beginFrame(vmq::Color4B) override {}
    // Each sprite carries its id in the red channel, which makes the list of reds the draw order.
    void drawQuad(const vmq::QuadDraw& q) override { colours.push_back(q.color.r); }
    void endFrame() override {}
    std::vector<int> colours;
};

TEST_F(NodeTest, ChildrenDrawByZOrderThenInsertion) {
    coretest::ScratchDir dir;
    dir.png("p.png", 2, 2);
    // Set before any sprite is made, because "p.png" is looked up by its bare name.
    vmq::FileUtils::instance().setResourceRoot(dir.path());
    auto root = vmq::Node::create();
    auto make = [&](uint8_t id, int z) {
        auto s = vmq::Sprite::create("p.png");
        s->setColor({id, 0, 0});
        root->addChild(s, z);
        return s;
    };
    // Sorted by z this gives 2 and 5 at -1, then 1 and 3 at 0, then 4 at 5; within one z the
    // earlier added comes first.
    make(1, 0);
    make(2, -1);
    auto third = make(3, 0);
    make(4, 5);
    make(5, -1);
    OrderRecorder rec;
    root->visit(rec, vmq::AffineTransform::identity());
    EXPECT_EQ(rec.colours, (std::vector<int>{2, 5, 1, 3, 4}));
    // Sprite 3 is already the last at z 0, so moving it behind its equals changes nothing visible.
    third->setLocalZOrder(0);  // re-setting z moves it behind its equals
    rec.colours.clear();
    root->visit(rec, vmq::AffineTransform::identity());
    EXPECT_EQ(rec.colours, (std::vector<int>{2, 5, 1, 3, 4}));
    // Here the move shows: 1 goes behind 3, although its z is the same number as before.
    root->getChildren()[2]->setLocalZOrder(0);  // the sprite "1" after sorting is at index 2
    rec.colours.clear();
    root->visit(rec, vmq::AffineTransform::identity());
    EXPECT_EQ(rec.colours, (std::vector<int>{2, 5, 3, 1, 4}));
}

TEST_F(NodeTest, LookupByTagAndName) {
    auto root = vmq::Node::create();
    auto a = vmq::Node::create();
    auto b = vmq::Node::create();
    auto deep = vmq::Node::create();
    root->addChild(a, 0, 7);
    root->addChild(b, 0, "bee");
    b->addChild(deep, 0, "deep");
    EXPECT_EQ(root->getChildByTag(7), a.get());
    EXPECT_EQ(root->getChildByName("bee"), b.get());
    // "deep" is a grandchild, and the plain lookup stops at direct children; the recursive one
    // goes down through "bee".
    EXPECT_EQ(root->getChildByName("deep"), nullptr);
    EXPECT_EQ(root->findChildByNameRecursive("deep"), deep.get());
    EXPECT_EQ(root->getChildByTag(8), nullptr);
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndSchedules) {
    auto scene = vmq::Scene::create();
    auto n = vmq::Node::create();
    scene->addChild(n);
    app.run(scene);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, 0.1f, "tick");
    n->scheduleUpdate();
    // Lasts 5 seconds, far longer than the half second that follows, so it is still running when
    // the node is removed and the count of 0 comes from the cleanup.
    n->runAction(vmq::RotateBy::create(5, 90));
    app.advance(0.5);
    EXPECT_EQ(calls, 5);
    n->removeFromParent();
    EXPECT_FALSE(n->isRunning());
    EXPECT_FALSE(n->isScheduled("tick"));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    // The same half second gave five calls before; now the count must stay at 5.
    app.advance(0.5);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(n->getParent(), nullptr);
}

TEST_F(NodeTest, RemovalWithoutCleanupOnlyPausesUntilReadded) {
    auto scene = vmq::Scene::create();
    auto n = vmq::Node::create();
    scene->addChild(n);
    app.run(scene);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, 0.1f, "tick");
    app.advance(0.2);
    // Passing false keeps the timer but holds it while the node is out of the scene: 2 calls in
    // 0.2 s, none in the 0.5 s away, 2 more after the return. The time away is not caught up.
    n->removeFromParent(false);
    app.advance(0.5);
    EXPECT_EQ(calls, 2);
    scene->addChild(n);
    app.advance(0.2);
    EXPECT_EQ(calls, 4);
}

TEST_F(NodeTest, AChildAlreadyParentedIsNotAddedTwice) {
    vmq::testing::LogCapture log{vmq::LogLevel::Warning};
    auto a = vmq::Node::create();
    auto b = vmq::Node::create();
    auto c = vmq::Node::create();
    a->addChild(c);
    // The second parent is refused with one warning, and the first keeps the child.
    b->addChild(c);
    EXPECT_EQ(c->getParent(), a.get());
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(NodeTest, ANodeCanRemoveItselfFromItsOwnCallback) {
    auto scene = vmq::Scene::create();
    vmq::Weak<vmq::Node> watch;
    {
        auto n = vmq::Node::create();
        watch = vmq::Weak<vmq::Node>(n.get());
        scene->addChild(n);
        // A raw pointer, since a counted one held by the node's own callback would keep the node
        // alive and the final check could not pass.
        vmq::Node* raw = n.get();
        n->schedule(
            [raw](float) {
                raw->removeFromParent();
                // Touches the node after its last owner, the scene, has let go: it must live until
                // the callback returns, and be gone by the end of the test.
                raw->setPosition(1, 1);
            },
            0.0f, "bye");
    }
    app.run(scene);
    app.frames(2);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
