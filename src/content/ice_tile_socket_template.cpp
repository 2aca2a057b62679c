/*
 * Describes a named template whose function gives the root object a socket and a flat, waving
 * water tile, and hangs a box below it that the socket knows as its solidFill.
 */
#include "content/ice_tile_socket_template.h"

#include "board/ice_tile_socket.h"
#include "content/palette.h"
#include "engine/scene/scene_object.h"
#include "engine/visual/shape_renderer.h"

namespace content {

engine::TemplateObject IceTileSocketTemplate::Make() {
    return {kName, [](engine::SceneObject& root) {
                auto* socket = root.AddComponent<IceTileSocket>();
                auto* tile = root.AddComponent<engine::ShapeRenderer>();
                tile->shape = engine::ShapeRenderer::Shape::Plane;
                tile->size = {0.94f, 1.f, 0.94f};  // a seam of deep water between cells
                tile->offset = {0.f, 0.005f, 0.f};
                tile->color = palette::kSocketWater;
                tile->waves = palette::kWaterSwell;
                engine::SceneObject* fill = engine::SceneObject::Create("SolidFill", &root);
                auto* fillShape = fill->AddComponent<engine::ShapeRenderer>();
                fillShape->size = {1.f, 0.2f, 1.f};
                // Half the box's height of 0.2, so it stands on the root's origin and reaches from
                // 0 to 0.2, which buries the tile at 0.005.
                fillShape->offset = {0.f, 0.1f, 0.f};
                fillShape->color = palette::kSolidFill;
                socket->solidFill = fill;
            }};
}

}  // namespace content
