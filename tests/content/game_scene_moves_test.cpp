/*
 * Plays moves, undos and hints in the built scene and checks that the board model, the scene's
 * sockets, the move log and the stars agree with one another. Chunks are moved by scripted drags,
 * each followed by a wait until the chunk has landed, because the model takes a move on landing.
 * The tests then compare the model with the scene, or let the time after a win run until the
 * result and its log are stored. Hints come from a thread of their own, so they are waited for in
 * real time as well as in frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "board/grids_of_tile_maker.h"
#include "board/level_board_model.h"
#include "engine/prefs/preference_store.h"
#include "flow/level_stars_presenter.h"
#include "flow/move_hint_presenter.h"
#include "game_scene_play_fixture.h"
#include "support/temp_folder.h"

namespace content {
namespace {

// The play-test level: S 0, D 15, the rock 3; a on 8-10 and b on 11 close the third line, c
// stands on 2. b anywhere off the lane's end links start and destination in one move.
class GameSceneMovesTest : public GameScenePlayTest {
protected:
    LevelBoardModel& Model() const { return *LevelBoardModel::instance; }
    // The model's sockets against the scene's, cell by cell.
    std::vector<int> SceneSockets() const {
        // Read in cell order and turned into numbers, so the list compares directly with the
        // model's SocketStates.
        std::vector<int> out;
        for (const auto& s : built.levels[0]->Objects().gridsOfTileMaker->iceTileSockets) out.push_back(static_cast<int>(s->GetSocketState()));
        return out;
    }
    // HINT, and the frames until the solver's answer, which it works out on a thread of its own.
    void AskForHint() {
        MoveHintPresenter::instance->HintPlease();
        // The sleep gives the solver real time and the frame lets the presenter pick up the
        // answer. The limit of 2000 rounds, at least two seconds, ends the wait if no answer
        // comes.
        for (int i = 0; i < 2000 && MoveHintPresenter::instance->pending(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            RunFrames(1);
        }
        ASSERT_FALSE(MoveHintPresenter::instance->pending()) << "the solver never answered";
    }
    // Drags by the distance between the two cells, so from has to be the cell the chunk stands on
    // now. Equal cells make a drag of no length: lifted and put back.
    void Move(IceTileChunk& chunk, int from, int to) {
        DragChunk(chunk, Cell(to) - Cell(from));
        Settle();
    }
};

TEST_F(GameSceneMovesTest, EveryLandingOnOtherCellsIsOneMoveOfTheModelWhoseSocketsAgree) {
    EnterGamePlay();
    ASSERT_TRUE(Model().HasLevel());
    const std::string start = Model().board()->Key();
    Move(*c, 2, 4);
    Move(*c, 4, 4);  // lifted and put back: no move
    Move(*c, 4, 5);
    // A line gives the letter, then column and row before and after. On this board of four columns
    // cell 2 is 2,0, cell 4 is 0,1 and cell 5 is 1,1. The drag from 4 to 4 leaves no line.
    EXPECT_EQ(Model().log().lines, (std::vector<std::string>{"c 2,0>0,1", "c 0,1>1,1"}));
    ASSERT_EQ(Model().moves().size(), 2u);
    EXPECT_EQ(Model().board()->AnchorOf(Model().moves().back().chunk), 5);
    EXPECT_NE(Model().board()->Key(), start);
    EXPECT_EQ(Model().board()->SocketStates(), SceneSockets());
}

// A socket changed behind the model's back is named at the next landing.
TEST_F(GameSceneMovesTest, WhenTheSocketsAndTheModelDisagreeTheLogSaysWhere) {
    std::vector<std::string> errors;
    engine().log().logMessageReceivedThreaded.Add([&](const std::string& m, const engine::StackTrace&, engine::LogType t) {
        if (t == engine::LogType::Error) errors.push_back(m);
    });
    EnterGamePlay();
    // Changes the scene alone. Cell 13 is not touched by the move from 2 to 4, so it is the one
    // difference the landing can find.
    built.levels[0]->Objects().gridsOfTileMaker->iceTileSockets[13]->MakeSocketOccupied();
    Move(*c, 2, 4);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("disagree at cells 13"), std::string::npos) << errors.front();
    // The disagreement is reported, but the move still counts.
    EXPECT_EQ(Model().moves().size(), 1u);
}

TEST_F(GameSceneMovesTest, UndoGlidesBackAndRedoingTheMovesGivesTheSameBoard) {
    EnterGamePlay();
    const std::string start = Model().board()->Key();
    EXPECT_FALSE(Model().Undo()) << "nothing to take back yet";
    Move(*c, 2, 4);
    Move(*c, 4, 5);
    const std::string played = Model().board()->Key();
    const std::vector<int> playedSockets = SceneSockets();

    // The search runs on the undone chunk's arrival, as after any landing, with the model told.
    std::vector<std::size_t> movesAtArrival;
    // Added after the two moves, so it hears only the undos. The model must have dropped the move
    // by the time the chunk arrives: one move left after the first undo, none after the second.
    c->actionOnTargetPosReach.Add([&] { movesAtArrival.push_back(Model().moves().size()); });
    ASSERT_TRUE(Model().Undo());
    EXPECT_EQ(c->iceTileChunkStateCurrent, IceTileChunkState::HeadingToTarget) << "it glides as after a release";
    EXPECT_FALSE(Model().Undo()) << "one glide at a time";
    // The old cell is claimed as the glide begins, not when it ends.
    EXPECT_EQ(Claimed(*c), (std::vector<int>{4}));
    Settle();
    EXPECT_LT((c->transform().position() - Cell(4)).magnitude(), 1e-4f);
    ASSERT_TRUE(Model().Undo());
    Settle();
    EXPECT_LT((c->transform().position() - Cell(2)).magnitude(), 1e-4f);
    EXPECT_EQ(c->iceTileChunkStateCurrent, IceTileChunkState::Stationary);
    EXPECT_EQ(movesAtArrival, (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(Model().board()->Key(), start);
    EXPECT_TRUE(Model().moves().empty());
    EXPECT_EQ(Model().board()->SocketStates(), SceneSockets());

    Move(*c, 2, 4);
    Move(*c, 4, 5);
    EXPECT_EQ(Model().board()->Key(), played);
    EXPECT_EQ(SceneSockets(), playedSockets);
    // An undo is added to the log as a line of its own; the moves it takes back stay in it.
    EXPECT_EQ(Model().log().lines, (std::vector<std::string>{"c 2,0>0,1", "c 0,1>1,1", "undo", "undo", "c 2,0>0,1",
                                                             "c 0,1>1,1"}));
}

TEST_F(GameSceneMovesTest, ALevelLeftWithMovesMadeKeepsItsLogAndTheWonOneKeepsItsOwn) {
    testing_support::TempFolder logs;
    // Set before play begins, so that both logs of this test go to the temporary folder.
    LevelBoardModel::logFolder = logs.path();
    EnterGamePlay();
    Move(*c, 2, 4);
    // The level is left before its result, as RESTART LEVEL leaves it: its scene goes.
    LoadTestScene([&] { built = GameSceneRecipe::Build({level}); }, GameSceneRecipe::kSceneName);
    RunFrames(1);
    // The number in front counts the logs written, so leaving the level gives 000001 and the win
    // after it 000002.
    EXPECT_EQ(puzzle::ReadMoveLogFile(logs.File("000001_play.moves")).logs.front().lines,
              (std::vector<std::string>{"c 2,0>0,1"}));
    GameStatesControl::instance->ChangeGameStateTo(GameStatesControl::instance->gameStart.get());
    // The chunk is looked up again, because loading the scene anew replaced the one found earlier.
    b = Chunk('b');
    Move(*b, 11, 12);
    // Time for the win to run through to its result, after which the log is in the folder.
    RunSeconds(8.0);
    const puzzle::MoveLogRead won = puzzle::ReadMoveLogFile(logs.File("000002_play.moves"));
    ASSERT_TRUE(won.ok()) << won.error;
    EXPECT_EQ(won.logs.front().levelFile, "play.level");
    EXPECT_EQ(won.logs.front().lines, (std::vector<std::string>{"b 3,2>0,3"}));
    LevelBoardModel::logFolder.clear();  // the folder goes before the scene does
}

TEST_F(GameSceneMovesTest, UndoIsRefusedOnceTheBoatRows) {
    EnterGamePlay();
    Move(*b, 11, 12);
    // One move wins, so from here on the boat is on its way and the move must stand.
    ASSERT_EQ(solvedCount, 1);
    EXPECT_FALSE(Model().CanUndo());
    EXPECT_FALSE(Model().Undo());
    // Frames enough for a wrongly started glide to show; the chunk must still hold cell 12.
    RunFrames(30);
    EXPECT_EQ(Claimed(*b), (std::vector<int>{12}));
}

TEST_F(GameSceneMovesTest, TheHintShowsTheSolversNextMoveOnceFreeAndGoesAtTheNextTouch) {
    EnterGamePlay();
    MoveHintPresenter& hints = *MoveHintPresenter::instance;
    AskForHint();
    ASSERT_EQ(hints.lastHint().answer, puzzle::Hint::Answer::Move);
    // A copy, since the second hint asked for below replaces the last one, and this move is played
    // at the end.
    const puzzle::Move move = hints.lastHint().move;
    IceTileChunk* hinted = Chunk(move.letter);
    // Moving either one opens the third line, so the test leaves the choice to the solver.
    ASSERT_TRUE(hinted == a || hinted == b) << "only a or b leaves the lane";
    EXPECT_EQ(hints.lastHint().movesLeft, 1);
    EXPECT_TRUE(hints.shown());
    EXPECT_TRUE(hints.hand->activeInHierarchy());
    const auto& outlines = HighlightBlockSystem::instance->highlights;
    // The outlines are kept by chunk type, so the type of the hinted chunk picks the one that must
    // be lit.
    EXPECT_TRUE(outlines[static_cast<int>(hinted->chunkTypeCurrent)]->activeSelf()) << "no outline where it goes";
    EXPECT_EQ(hints.buttonCaption->text, "HINT (AD)");

    // Cell 0 is the start and holds no chunk, so the tap moves nothing: the touch alone takes the
    // hint away.
    finger.Tap(ScreenOf(Cell(0)));
    RunFrames(5);
    EXPECT_FALSE(hints.shown());
    EXPECT_FALSE(hints.hand->activeInHierarchy());

    // The free hint is spent; without a rewarded ad to play, the next one is not given.
    AskForHint();
    EXPECT_FALSE(hints.shown());
    EXPECT_TRUE(hints.message->gameObject().activeInHierarchy());
    EXPECT_EQ(hints.message->text, "NO HINT AD READY: TRY AGAIN SOON");

    // Played, the hint's move wins the level.
    Move(*hinted, move.from, move.to);
    EXPECT_EQ(solvedCount, 1);
}

TEST_F(GameSceneMovesTest, AWinInTheFewestMovesGetsThreeStarsAndSetsTheBest) {
    EnterGamePlay();
    Move(*b, 11, 12);
    RunSeconds(8.0);
    const LevelStarsPresenter& stars = *LevelStarsPresenter::instance;
    EXPECT_EQ(stars.stars(), 3);
    EXPECT_EQ(stars.best(), 1);
    // The count is worded for one move here; the three moves of the next test read as a plural.
    for (const auto& text : stars.scoreTexts) EXPECT_EQ(text->text, "\u2605\u2605\u2605  1 move, best 1");
    EXPECT_EQ(engine::PreferenceStore::GetInt(LevelStarsPresenter::BestKey("play.level"), 0), 1);
    EXPECT_EQ(engine::PreferenceStore::GetInt(LevelStarsPresenter::StarsKey("play.level"), 0), 3);
}

TEST_F(GameSceneMovesTest, AWinInMoreMovesGetsFewerStarsAndKeepsTheBestBefore) {
    // A best of 2 from an earlier win. The three moves below do not beat it, so it has to stay.
    engine::PreferenceStore::SetInt(LevelStarsPresenter::BestKey("play.level"), 2);
    EnterGamePlay();
    // These two moves of c do nothing for the route. The move of b wins alone, so the level takes
    // three moves where one would do and earns two stars.
    Move(*c, 2, 4);
    Move(*c, 4, 5);
    Move(*b, 11, 12);
    RunSeconds(8.0);
    const LevelStarsPresenter& stars = *LevelStarsPresenter::instance;
    EXPECT_EQ(stars.stars(), 2);
    EXPECT_EQ(stars.scoreTexts.front()->text, "\u2605\u2605\u2606  3 moves, best 2");
    EXPECT_EQ(engine::PreferenceStore::GetInt(LevelStarsPresenter::BestKey("play.level"), 0), 2);
}

// The start is walled in by rocks: no arrangement of the chunk links it.
TEST_F(GameSceneMovesTest, ABoardThatCannotBeSolvedSaysSoAndOffersUndoAndRestart) {
    // On a board of three columns the start in the corner has two neighbours, cells 1 and 3, and
    // both are rocks.
    puzzle::LevelParseResult walled =
        puzzle::LevelFileParser::Parse("water:\nS X .\nX . .\n. . D\nice:\n. . .\n. . .\n. a .\n", "walled.level");
    ASSERT_TRUE(walled.ok()) << walled.error.Describe();
    LoadTestScene([&] { built = GameSceneRecipe::Build({*walled.level}); }, GameSceneRecipe::kSceneName);
    RunFrames(1);
    GameStatesControl::instance->ChangeGameStateTo(GameStatesControl::instance->gameStart.get());
    MoveHintPresenter& hints = *MoveHintPresenter::instance;
    AskForHint();
    EXPECT_EQ(hints.lastHint().answer, puzzle::Hint::Answer::Unsolvable);
    EXPECT_FALSE(hints.shown());
    ASSERT_TRUE(hints.stuckNotice->activeInHierarchy());
    EXPECT_EQ(hints.freeHintsLeft(), MoveHintPresenter::kFreeHintsPerLevel) << "no hint was given";
    // Counts only direct children of the notice, so both buttons have to hang right under it.
    int buttons = 0;
    for (const auto& child : hints.stuckNotice->children())
        buttons += child->name == "StuckUndoButton" || child->name == "StuckRestartButton";
    EXPECT_EQ(buttons, 2);
}

}  // namespace
}  // namespace content
