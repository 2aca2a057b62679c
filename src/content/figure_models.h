#pragma once
#include "engine/scene/scene_object.h"

namespace content {

// The low-poly models of the scene, built from primitives under an object whose origin is
// where the model stands, facing +z. They only draw: the game moves the objects they hang on.
class FigureModels {
public:
    // A polar bear on all fours: body, legs, head with round ears, a cream snout, dark nose and eyes.
    static void Bear(engine::SceneObject& model);
    // The rower seated: coat, arms reaching for the oars, head with a woolly hat.
    static void Rower(engine::SceneObject& model);
    static void RowingBoat(engine::SceneObject& body);
    static void Paddle(engine::SceneObject& paddle);
    // The bear's floe: a disc of ice with snowy mounds behind where the bear stands facing -z.
    static void Floe(engine::SceneObject& floe);
    // A small wooden jetty beside where the boat waits, so the start reads as a harbour.
    static void Dock(engine::SceneObject& boatStart);
    // A patch of snowy ice where a figure celebrates on the shore.
    static void SnowPatch(engine::SceneObject& spot);
};

}  // namespace content
