/*
 * Passes a click on to the board model and sets the image's alpha on each tick from whether the
 * model can undo.
 */
#include "flow/undo_button.h"

#include "board/level_board_model.h"

void UndoButton::OnStart() {
    image_ = GetComponent<engine::Image>();
    if (image_) shownAlpha_ = image_->color.a;
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Add(this, &UndoButton::Pressed);
}

void UndoButton::Pressed() {
    if (LevelBoardModel* model = LevelBoardModel::instance.get()) model->Undo();
}

void UndoButton::OnTick() {
    const LevelBoardModel* model = LevelBoardModel::instance.get();
    // Worked out from the alpha kept at start, so the fade does not build up from tick to tick.
    if (image_) image_->color.a = model && model->CanUndo() ? shownAlpha_ : shownAlpha_ * kFadedAlpha;
}
