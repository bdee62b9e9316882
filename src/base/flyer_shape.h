#pragma once

namespace volarium {

/// Flyer shape, as the document's meshType holds it.
enum class MeshType : int { Tetrahedron = 0, SmallBird = 1, AnimatedBird = 2 };

/// Flyer drawing mode, as the document's drawMode holds it.
enum class DrawMode : int { Points = 0, Wireframe = 1, UnlitFlat = 2, Flat = 3, Gouraud = 4 };

}  // namespace volarium
