/*
 * Builds models from primitives: AddShape puts a renderer on an existing object, while AddPart
 * first makes a child for it.
 */
#pragma once
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/scene_object.h"
#include "engine/visual/shape_renderer.h"

namespace content {

// A child object drawn as one primitive: the building block of the low-poly models.
inline engine::ShapeRenderer* AddShape(engine::SceneObject& o, engine::ShapeRenderer::Shape shape, engine::Vector3 size,
                                       engine::Color color, engine::Vector3 offset = {}) {
    // The renderer is returned so callers can adjust it further; the object owns it.
    auto* r = o.AddComponent<engine::ShapeRenderer>();
    r->shape = shape;
    r->size = size;
    r->color = color;
    r->offset = offset;
    return r;
}

// The position goes into the child's transform and the renderer's offset stays zero, so moving or
// turning the child carries its shape along.
inline engine::ShapeRenderer* AddPart(engine::SceneObject& parent, const std::string& name,
                                      engine::ShapeRenderer::Shape shape, engine::Vector3 at, engine::Vector3 size,
                                      engine::Color color) {
    engine::SceneObject* o = engine::SceneObject::Create(name, &parent);
    o->transform().SetLocalPosition(at);
    return AddShape(*o, shape, size, color);
}

}  // namespace content
