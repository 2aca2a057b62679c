/*
 * Copies the toggle's state into whichever of caption and image is set; title "Music" reads
 * "Music: ON".
 */
#include "content/toggle_look.h"

namespace content {

void ToggleLook::Refresh() {
    if (!toggle) return;
    const bool on = toggle->isOn();
    if (caption) caption->text = title + (on ? ": ON" : ": OFF");
    if (image) image->color = on ? engine::Color{0.20f, 0.62f, 0.35f} : engine::Color{0.55f, 0.22f, 0.22f};
}

}  // namespace content
