#pragma once

#include <string_view>

namespace volarium {

/// Attribute locations of the scene shader: a vertex's own, then an instance's.
enum SceneAttribute : unsigned {
    kPositionAttribute = 0,
    kNormalAttribute = 1,
    kColourAttribute = 2,
    kWingAttribute = 3,
    kOriginAttribute = 4,
    kAxisXAttribute = 5,
    kAxisYAttribute = 6,
    kAxisZAttribute = 7,
    kInstanceColourAttribute = 8,
    kWingTurnAttribute = 9,
};

/// The one shader pair every part of the scene is drawn with. A vertex is turned by its wing's
/// turn, placed by its instance's model columns, coloured by its own colour times the
/// instance's, and, when lit, lit per vertex by the view's four directional lights as the
/// fixed-function lighting of old did: ambient 0.1 in all, the colour as the diffuse material
/// under lights of 1, 0.7, 0.4 and 0.7, a highlight of 0.25 with exponent 128 from the second.
std::string_view sceneVertexShader();
std::string_view sceneFragmentShader();

}  // namespace volarium
