/*
 * Holds a text widget's string, size and placement, with the nine-way anchor that overlay labels
 * use too.
 */
#pragma once
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;  // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace engine
