// The code box: typed or pasted text, a link taken for its code, a bad code named in the box
// with nothing saved, a good one played.

#include "editor/CodeBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/MemorySaveStore.h"
#include "core/SaveStore.h"
#include "editor/LevelCode.h"
#include "editor/LevelDraft.h"
#include "engine/asset/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/testing/HeadlessApp.h"
#include "level/GameFunc.h"
#include "level/LevelScenes.h"

namespace fs = std::filesystem;

namespace {

// When a link holds several "#level=" marks, the text after the last one counts:
// "#level=1Ab#level=1XY" gives "1XY". Whitespace goes from inside the code as well as its ends, so
// a code broken over two lines still reads whole.
TEST(CodeBoxText, ALinkGivesItsCodeAndSpacesGo) {
    const struct {
        const char* typed;
        const char* code;
    } cases[] = {
        {"1AbC", "1AbC"},
        {"  1Ab\n C\t", "1AbC"},
        {"https://example.org/game/index.html#level=1AbC", "1AbC"},
        {"index.html#level=1Ab#level=1XY", "1XY"},
        {"#level=", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(leveledit::CodeBox::codeIn(c.typed), c.code) << c.typed;
}

class CodeBoxTest : public ::testing::Test {
  protected:
    CodeBoxTest() {
        vmq::setLogSink([](vmq::LogLevel, std::string_view) {});
        registerLevelScenes();
        setCurrentSaveStore(&store);
        vmq::FileUtils::instance().addSearchPath("res");
        // Only the name is made here, not the directory, so a test can take the folder's absence
        // as proof that nothing was saved. The random number keeps separate runs apart.
        folder = fs::temp_directory_path() / ("vmq-box-" + std::to_string(std::random_device{}()));
        app.director().runWithScene(vmq::Scene::create());
        app.frames(1);
        box = leveledit::CodeBox::open(folder, "the clipboard holds no level code");
        app.frames(1);
    }
    ~CodeBoxTest() override {
        // The current store is a pointer to a member, so it is cleared before that member is
        // destroyed.
        setCurrentSaveStore(nullptr);
        vmq::setLogSink(nullptr);
        // With an error code, remove_all reports a failed cleanup instead of throwing out of the
        // destructor, which would end the process.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void type(const std::string& text) {
        app.director().queueText(text);
        app.frames(1);
    }
    void key(vmq::KeyCode k) {
        app.director().queueKey(k, true);
        app.director().queueKey(k, false);
        app.frames(1);
    }

    // Declared first, so it is built before the constructor body uses the director and is
    // destroyed after the store.
    vmq::testing::HeadlessApp app;
    MemorySaveStore store;
    fs::path folder;
    leveledit::CodeBox* box = nullptr;
};

TEST_F(CodeBoxTest, ABadCodeIsNamedInTheBoxAndNothingIsSaved) {
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->message(), "the clipboard holds no level code");
    type("not-a-code");
    EXPECT_EQ(box->text(), "not-a-code");
    key(vmq::KeyCode::Backspace);
    EXPECT_EQ(box->text(), "not-a-cod");
    key(vmq::KeyCode::Enter);
    // The same pointer on the running scene shows the box was neither closed nor replaced, so its
    // message can still be read.
    ASSERT_EQ(leveledit::CodeBox::of(app.director().runningScene()), box) << "the box stays";
    EXPECT_NE(box->message().find("starts with '1'"), std::string::npos) << box->message();
    EXPECT_FALSE(fs::exists(folder)) << "nothing saved";
}

TEST_F(CodeBoxTest, AGoodCodeTypedOrAsALinkOpensItsLevel) {
    const std::string file = leveledit::LevelDraft::empty(3).file();
    const std::string code = leveledit::encodeLevelCode(file);
    // Typed in two pieces, as a link.
    type("https://example.org/index.html#level=" + code.substr(0, 10));
    // substr throws if the code is shorter than 10 characters.
    type(code.substr(10));
    EXPECT_TRUE(box->submit());
    app.frames(2);
    EXPECT_TRUE(fs::exists(folder / "level-1.tmx"));
    const GameFunc* level = levelLayerOf(app.director().runningScene());
    ASSERT_NE(level, nullptr) << "the level plays";
    ASSERT_NE(level->ownLevel(), nullptr);
    // The level must survive encoding, typing and decoding unchanged to the last character.
    EXPECT_EQ(level->ownLevel()->xml, file);
}

}  // namespace
