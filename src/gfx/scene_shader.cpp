/*
 * Supplies the GLSL text that places, turns and lights instanced shapes, then passes the colour
 * through. Neither text has a version or precision line, so a context that needs them must get
 * them in front.
 */
#include "gfx/scene_shader.h"

namespace volarium {

// The wing attribute selects the turn: 0 leaves a vertex alone, 1 and -1 turn it opposite ways. At
// a roll of 30 degrees the sine used is -0.5 for 1 and 0.5 for -1. Normals go through the model
// axes unchanged, which is right only while those are perpendicular and equally long. The ambient
// term and the second light's highlight are not tinted by the base colour.
std::string_view sceneVertexShader() {
    return R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in float a_wing;
layout(location = 4) in vec3 i_origin;
layout(location = 5) in vec3 i_axisX;
layout(location = 6) in vec3 i_axisY;
layout(location = 7) in vec3 i_axisZ;
layout(location = 8) in vec4 i_colour;
layout(location = 9) in vec2 i_wingTurn;

uniform mat4 u_viewProjection;
uniform bool u_lit;
// Towards each light, and the second light's halfway vector, in world space.
uniform vec3 u_lightDirection[4];
uniform vec3 u_highlightHalfway;

out vec4 v_colour;

vec3 turnWing(vec3 v, float c, float s) {
    return vec3(c * v.x - s * v.y, s * v.x + c * v.y, v.z);
}

void main() {
    // The body keeps its pose; the first wing turns by minus the wing roll, the second by plus.
    float c = mix(1.0, i_wingTurn.x, abs(a_wing));
    float s = -a_wing * i_wingTurn.y;
    vec3 p = turnWing(a_position, c, s);
    vec3 world = i_origin + i_axisX * p.x + i_axisY * p.y + i_axisZ * p.z;
    gl_Position = u_viewProjection * vec4(world, 1.0);
    gl_PointSize = 1.0;

    vec4 base = a_colour * i_colour;
    if (!u_lit) {
        v_colour = base;
        return;
    }
    vec3 n = turnWing(a_normal, c, s);
    n = i_axisX * n.x + i_axisY * n.y + i_axisZ * n.z;
    float len = length(n);
    if (len > 0.0) {
        n /= len;
    }
    const vec4 diffuse = vec4(1.0, 0.7, 0.4, 0.7);
    vec3 lit = vec3(0.1);
    for (int i = 0; i < 4; ++i) {
        lit += max(dot(n, u_lightDirection[i]), 0.0) * diffuse[i] * base.rgb;
    }
    if (dot(n, u_lightDirection[1]) > 0.0) {
        lit += vec3(0.25 * pow(max(dot(n, u_highlightHalfway), 0.0), 128.0));
    }
    v_colour = vec4(clamp(lit, 0.0, 1.0), clamp(base.a, 0.0, 1.0));
}
)";
}

// Lighting is finished per vertex, so this only writes out the interpolated colour.
std::string_view sceneFragmentShader() {
    return R"(
in vec4 v_colour;
out vec4 fragColour;

void main() {
    fragColour = v_colour;
}
)";
}

}  // namespace volarium
