// The editor's check and share, driven by touches: CHECK starts the search on the level as it
// is, an answer shows on the map and the board, only a proven level is shared, and any edit
// drops the proof. The answers here are made by hand and handed in where the search's answers
// arrive, so these cases do not depend on what the search finds.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/MemorySaveStore.h"
#include "core/SaveStore.h"
#include "editor/EditorScene.h"
#include "editor/LevelCode.h"
#include "editor/MyLevelsFlow.h"
#include "editor/ProofRecord.h"
#include "engine/asset/FileUtils.h"
#include "engine/backend/Clipboard.h"
#include "engine/base/Log.h"
#include "engine/testing/HeadlessApp.h"
#include "level/LevelScenes.h"
#include "tests/kit/editor/EditorControls.h"

namespace fs = std::filesystem;

namespace {

using leveledit::ProofOutcome;
using leveledit::ProofVerdict;

using namespace editortest;

ProofOutcome provenRoute() {
    ProofOutcome p;
    p.verdict = ProofVerdict::Proven;
    p.tapFrames = {3, 8};
    p.narrowestWindowFrames = 6;
    p.chance = 0.5;
    p.difficulty = 2;
    for (int f = 0; f < 12; ++f) {
        const auto at = static_cast<float>(f);
        p.trail.push_back({100.0f + 10 * at, 300.0f - at});
    }
    return p;
}

class EditorProofTest : public ::testing::Test {
  protected:
    EditorProofTest() {
        vmq::setLogSink([](vmq::LogLevel, std::string_view) {});
        registerLevelScenes();
        setCurrentSaveStore(&store);
        vmq::FileUtils::instance().addSearchPath("res");
        folder =
            fs::temp_directory_path() / ("vmq-proof-" + std::to_string(std::random_device{}()));
        app.director().runWithScene(vmq::Scene::create());
        open(leveledit::LevelDraft::empty(1), {});
        // A ring between the windows; the normal ring stays armed for more.
        app.tap(kNormalRingTile);
        app.tap(200, 150);
        vmq::clipboard::setText("");
    }
    ~EditorProofTest() override {
        setCurrentSaveStore(nullptr);
        vmq::setLogSink(nullptr);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void open(leveledit::LevelDraft draft, const std::string& file) {
        app.director().pushScene(
            leveledit::EditorScene::createScene(std::move(draft), folder, file));
        app.frames(1);
    }
    [[nodiscard]] leveledit::EditorScene* editor() {
        return leveledit::EditorScene::of(app.director().runningScene());
    }
    [[nodiscard]] std::string board() {
        std::string all;
        for (const std::string& l : editor()->boardLines()) all += l + "\n";
        return all;
    }

    vmq::testing::HeadlessApp app;
    MemorySaveStore store;
    fs::path folder;
};

TEST_F(EditorProofTest, CheckSearchesTheLevelAsItIsAndShowsTheAnswer) {
    ASSERT_NE(editor(), nullptr);
    app.tap(kCheck);
    // This build's search may answer at once or take frames; either way it ends answered.
    for (int k = 0; k < 60 * 120 && editor()->checking(); ++k) app.frames(1);
    ASSERT_FALSE(editor()->checking());
    const ProofVerdict v = editor()->proof().verdict;
    EXPECT_NE(v, ProofVerdict::Running);
    EXPECT_FALSE(editor()->boardLines().empty());
    if (v == ProofVerdict::Failed) {
        EXPECT_NE(board().find("cannot check"), std::string::npos);
    }
    if (v == ProofVerdict::NoRoute) {
        EXPECT_NE(board().find("no route found"), std::string::npos);
    }
    // A lone ring between the windows is no three-star level (no rose to take).
    EXPECT_NE(v, ProofVerdict::Proven) << board();
}

TEST_F(EditorProofTest, AProvenRouteIsDrawnAndFlownAlongFrameByFrame) {
    const std::string file = editor()->draft().file();
    editor()->takeProof(file, provenRoute());
    ASSERT_TRUE(editor()->proven());
    EXPECT_NE(board().find("proven: 2 taps, narrowest window 100 ms"), std::string::npos)
        << board();
    EXPECT_NE(board().find("difficulty 2 of 5"), std::string::npos);
    leveledit::ProofView* view = editor()->proofView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->tapMarks(), 2);
    const int first = view->frame();
    app.frames(5);
    EXPECT_EQ(view->frame(), first + 5) << "one route frame per 1/60 s";
    EXPECT_EQ(view->markerAt(), provenRoute().trail.at(static_cast<size_t>(first + 5)));
    // After the last frame and a rest it flies again from the start.
    app.frames(12 + leveledit::ProofView::kRestFrames - 2);
    EXPECT_LT(view->frame(), first + 5);
}

TEST_F(EditorProofTest, ShareRefusesALevelThatIsNotProvenAndSaysWhy) {
    app.tap(kShare);
    EXPECT_EQ(vmq::clipboard::text(), "") << "nothing shared";
    const std::string file = editor()->draft().file();
    ProofOutcome none;
    none.verdict = ProofVerdict::NoRoute;
    none.furthest = {300, 200};
    editor()->takeProof(file, none);
    EXPECT_NE(board().find("no route found"), std::string::npos);
    ASSERT_NE(editor()->proofView(), nullptr) << "the furthest point is marked";
    EXPECT_FALSE(editor()->share());
    EXPECT_EQ(vmq::clipboard::text(), "");
    ProofOutcome failed;
    failed.verdict = ProofVerdict::Failed;
    failed.message = "no goal";
    editor()->takeProof(file, failed);
    EXPECT_FALSE(editor()->share());
    EXPECT_EQ(vmq::clipboard::text(), "");
    EXPECT_FALSE(leveledit::storedProof(store, file)) << "no answer but a route is kept";
}

TEST_F(EditorProofTest, AProvenLevelIsSharedAsTheCodeOfExactlyItsFile) {
    const std::string file = editor()->draft().file();
    editor()->takeProof(file, provenRoute());
    app.tap(kShare);
    const std::string code = vmq::clipboard::text();
    ASSERT_FALSE(code.empty());
    std::string error;
    const auto back = leveledit::decodeLevelCode(code, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, file);
    // The board shows the code (cut into lines); a tap on it brings the answer back.
    std::string shown;
    for (std::size_t i = 1; i < editor()->boardLines().size(); ++i)
        shown += editor()->boardLines()[i];
    EXPECT_EQ(shown, code);
    app.tap(100, 60);
    EXPECT_NE(board().find("proven"), std::string::npos) << board();
}

TEST_F(EditorProofTest, AnEditDropsTheProofAndAnUndoBackToTheProvenFileRestoresIt) {
    const std::string file = editor()->draft().file();
    editor()->takeProof(file, provenRoute());
    app.tap(300, 200);  // another ring: the kind stays armed
    EXPECT_FALSE(editor()->proven()) << "edited after the proof";
    EXPECT_EQ(editor()->proofView(), nullptr);
    EXPECT_FALSE(editor()->share());
    app.tap(kUndo);
    ASSERT_EQ(editor()->draft().file(), file);
    EXPECT_TRUE(editor()->proven()) << "the file it proved is back";
    app.tap(kRedo);
    EXPECT_FALSE(editor()->proven());
}

TEST_F(EditorProofTest, AnEditCancelsARunningCheckAndAnOldAnswerIsDropped) {
    const std::string before = editor()->draft().file();
    app.tap(kCheck);
    app.tap(300, 200);  // another ring: the kind stays armed
    EXPECT_FALSE(editor()->checking());
    editor()->takeProof(before, provenRoute());
    EXPECT_FALSE(editor()->proven()) << "an answer for the level before the edit";
    EXPECT_EQ(editor()->proof().verdict, ProofVerdict::Running);
}

TEST_F(EditorProofTest, TheProofSurvivesLeavingAndComingBack) {
    const std::string file = editor()->draft().file();
    editor()->takeProof(file, provenRoute());
    const leveledit::LevelDraft draft = editor()->draft();
    app.director().popScene();
    app.frames(1);
    open(draft, {});
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(editor()->proven());
    EXPECT_NE(board().find("CHECK again to watch the route"), std::string::npos) << board();
    EXPECT_TRUE(editor()->share());
}

TEST_F(EditorProofTest, ALevelThatArrivesAsACodeIsSavedUnproven) {
    // Proven here, then edited: the edited level's code comes back from elsewhere.
    leveledit::LevelDraft draft = editor()->draft();
    draft.place(levelplay::ObjectKind::Rose, {400, 250});
    const std::string code = leveledit::encodeLevelCode(draft.file());
    std::string error;
    ASSERT_TRUE(leveledit::openCode(folder, code, error)) << error;
    app.frames(1);
    EXPECT_FALSE(leveledit::storedProof(store, draft.file()));
    app.director().popScene();  // the level it played
    app.frames(1);
    open(draft, "level-1.tmx");
    ASSERT_NE(editor(), nullptr);
    EXPECT_FALSE(editor()->proven());
    EXPECT_FALSE(editor()->share());
}

}  // namespace
