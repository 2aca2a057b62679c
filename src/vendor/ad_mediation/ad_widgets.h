/*
 * Declares the helpers that build an ad overlay: a root canvas first, then boxes, captions and
 * buttons hung under it or under each other.
 */
#pragma once
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace vendor::ad_widgets {

// The ad overlays' own look, apart from the game's: they are the ad network's screens.
engine::SceneObject* Overlay(const char* name, int sortingOrder);
engine::SceneObject* Box(engine::SceneObject* parent, const char* name, engine::Vector2 anchorMin,
                         engine::Vector2 anchorMax, engine::Color color);
// Returns the text component, so a caller can change the words later, as a countdown needs.
engine::Text* Caption(engine::SceneObject* parent, const char* name, const std::string& text, engine::Vector2 anchorMin,
                      engine::Vector2 anchorMax, int fontSize);
// Returns the button component; its label is a child object named "Caption".
engine::Button* ButtonIn(engine::SceneObject* parent, const char* name, const std::string& caption,
                         engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Color color, int fontSize);

}  // namespace vendor::ad_widgets
