#pragma once

namespace content {

// The physics layer of the ice chunks: the only layer tap picking casts against.
inline constexpr int kIceChunkLayer = 8;
inline constexpr int kIceChunkLayerMask = 1 << kIceChunkLayer;

}  // namespace content
