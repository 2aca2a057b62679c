#pragma once
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content::widgets {

// The look every panel of the game shares.
inline constexpr engine::Color kPanelText{1.f, 1.f, 1.f};

// A rectangle of `size` pixels placed at `anchor` of its parent, offset by `position`.
engine::RectTransform* Rect(engine::SceneObject* o, engine::Vector2 anchor, engine::Vector2 size,
                            engine::Vector2 position = {});
// A centred white text that lets touches through.
engine::Text* Label(engine::SceneObject* parent, const char* name, const std::string& text, engine::Vector2 anchor,
                    engine::Vector2 size, int fontSize);
// A coloured 360 x 110 button with a caption.
engine::Button* ButtonWidget(engine::SceneObject* parent, const char* name, const std::string& caption,
                             engine::Vector2 anchor, engine::Color color);

}  // namespace content::widgets
