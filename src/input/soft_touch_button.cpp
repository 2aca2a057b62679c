/*
 * A press sets the optional animator's trigger first, then invokes ActionButtonFun.
 */
#include "input/soft_touch_button.h"

void SoftTouchButton::OnPointerDown(const engine::PointerEventData&) {
    if (engine::Animator* anim = buttonAnim.get()) anim->SetTrigger("Pressed");
    ActionButtonFun.Invoke();
}
