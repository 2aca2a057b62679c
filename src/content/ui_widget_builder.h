#pragma once
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content {

// The game's UI look: white captions, flat coloured buttons. Sizes are in screen pixels.
inline constexpr engine::Color kPanelText{1.f, 1.f, 1.f};
inline constexpr engine::Vector2 kButtonSize{360.f, 110.f};
// The screen every panel is laid out for; other screens scale it to fit (Canvas).
inline constexpr engine::Vector2 kDesignResolution{540.f, 960.f};

// A canvas of the game's UI, laid out for kDesignResolution.
engine::Canvas* GameCanvas(engine::SceneObject* o, int sortingOrder = 0);

// A rectangle of `size` centred on `anchor` (0..1 of the parent) plus `position`.
engine::RectTransform* Rect(engine::SceneObject* o, engine::Vector2 anchor, engine::Vector2 size,
                            engine::Vector2 position = {});
// A centred caption that lets taps through.
engine::Text* Label(engine::SceneObject* parent, const char* name, const std::string& text, engine::Vector2 anchor,
                    engine::Vector2 size, int fontSize);
// A button with its caption in its "Caption" child.
engine::Button* ButtonWidget(engine::SceneObject* parent, const char* name, const std::string& caption,
                             engine::Vector2 anchor, engine::Color color, engine::Vector2 size = kButtonSize,
                             int fontSize = 40);
// The caption text of a button made by ButtonWidget.
engine::Text* CaptionOf(engine::Button& button);

}  // namespace content
