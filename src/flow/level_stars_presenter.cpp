/*
 * When a level is won, rates the moves made on the board, updates the stored best and star count
 * for its file and writes one line to the result texts. OnStart blanks those texts and subscribes
 * RecordWin to the success action. RecordWin reads the board model as it stands, so the winning
 * moves must still be in it.
 */
#include "flow/level_stars_presenter.h"

#include <algorithm>

#include "board/level_board_model.h"
#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "flow/level_result_evaluation_system.h"
#include "puzzle/star_rating.h"

engine::Handle<LevelStarsPresenter> LevelStarsPresenter::instance;
ENGINE_STATIC_RESET({ LevelStarsPresenter::instance = nullptr; });

void LevelStarsPresenter::OnCreate() { instance = this; }

void LevelStarsPresenter::OnStart() {
    for (const auto& text : scoreTexts)
        if (text) text->text = "";
    if (LevelResultEvaluationSystem* result = LevelResultEvaluationSystem::instance.get())
        result->actionLevelSuccess.Add(this, &LevelStarsPresenter::RecordWin);
    else
        engine::Log::Error("LevelStarsPresenter found no LevelResultEvaluationSystem; no stars are given");
}

std::string LevelStarsPresenter::ScoreLine(int stars, int moves, int best) {
    std::string line;
    for (int i = 0; i < 3; ++i) line += i < stars ? "\u2605" : "\u2606";
    return line + "  " + std::to_string(moves) + (moves == 1 ? " move" : " moves") + ", best " + std::to_string(best);
}

void LevelStarsPresenter::RecordWin() {
    LevelBoardModel* model = LevelBoardModel::instance.get();
    if (!model || !model->level()) return;
    const std::string file = model->log().levelFile;
    const int moves = static_cast<int>(model->moves().size());
    const int fewest = model->FewestMoves();
    // A negative FewestMoves is replaced by the player's own count, so the moves are then rated
    // against themselves.
    stars_ = puzzle::StarsFor(moves, fewest < 0 ? moves : fewest);
    const int stored = engine::PreferenceStore::GetInt(BestKey(file), 0);
    // Zero stands for no stored best. A stored 4 with 3 moves now gives 3; a stored 2 stays 2.
    best_ = stored > 0 ? std::min(stored, moves) : moves;
    engine::PreferenceStore::SetInt(BestKey(file), best_);
    // The store keeps the higher star count while stars_ and the line show this win's, so a poorer
    // replay lowers nothing stored.
    engine::PreferenceStore::SetInt(StarsKey(file), std::max(stars_, engine::PreferenceStore::GetInt(StarsKey(file), 0)));
    const std::string line = ScoreLine(stars_, moves, best_);
    for (const auto& text : scoreTexts)
        if (text) text->text = line;
}
