/*
 * Draws a collected batch with OpenGL in two stages: one copies landscape, flyer instances and
 * lines into buffers, the other sets the view and issues the draw calls. The second relies on the
 * first having run for the same batch, because it finds each group's instances by walking the
 * groups in the same order. Flyers are drawn instanced, one call for each non-empty group of one
 * shape and mode, from meshes built when first needed. A single program and a single vertex array
 * serve everything, so each kind of drawing must set the attributes and uniforms the previous one
 * left behind. The drawing context must be current throughout, destruction included.
 */
#include "gfx/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gfx/flyer_mesh_vertices.h"
#include "gfx/scene_shader.h"
#include "gfx/view_projection.h"
#include "land/landscape.h"

namespace volarium {

namespace {

/// Landscape vertices compared and uploaded together: one row of cells of the surface.
constexpr std::size_t kLandscapeChunk = 66;

/// The directional lights, towards them in world space, as placed after the camera.
constexpr std::array<Point3, 4> kLightPositions = {
    Point3{-1.0f, 1.0f, 1.0f}, Point3{1.0f, 0.0f, 0.0f}, Point3{0.0f, 1.0f, 0.0f},
    Point3{0.0f, -1.0f, 0.0f}};

GLenum primitiveOf(DrawMode mode) {
    switch (meshPrimitive(mode)) {
        case MeshPrimitive::Points:
            return GL_POINTS;
        case MeshPrimitive::Lines:
            return GL_LINES;
        case MeshPrimitive::Triangles:
            break;
    }
    return GL_TRIANGLES;
}

const void* offsetOf(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT: GL takes buffer offsets as pointers
}

// The attribute reads from whichever buffer is bound to GL_ARRAY_BUFFER at this call, so bind that
// buffer first. A divisor of 0 steps once per vertex, 1 once per instance; it is set every time
// because the shared vertex array remembers the last one.
void floatAttribute(GLuint location, GLint size, GLsizei stride, std::size_t offset,
                    GLuint divisor) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, offsetOf(offset));
    glVertexAttribDivisor(location, divisor);
}

/// Makes the bound buffer hold at least `bytes`, growing it to twice the need when it must grow:
/// a flock of steady size reuses its buffers.
void reserveBuffer(GLenum target, std::size_t& capacity, std::size_t bytes) {
    // The new capacity is the larger of the need and twice the old capacity: from 1000 bytes, a
    // need of 1100 gives 2000 and a need of 5000 gives 5000. Growing discards what the buffer
    // held, so callers must write their data again afterwards.
    if (bytes > capacity) {
        capacity = std::max(bytes, 2 * capacity);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
}

/// reserveBuffer, then `data` written at the buffer's start.
void fillBuffer(GLenum target, std::size_t& capacity, const void* data, std::size_t bytes) {
    reserveBuffer(target, capacity, bytes);
    if (bytes > 0) {
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

}  // namespace

// The frame's height is at least 1, though the projection is given the height as it came.
ViewFrame viewFrameOf(const Mat4& view, int width, int height, const Point3& background) {
    return {view, viewProjection(width, height), width, std::max(height, 1), background};
}

// Returns null if the program does not build. Uniform locations can be asked for only after that,
// since they belong to the linked program.
std::unique_ptr<GlRenderer> GlRenderer::create(std::string& error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer);
    if (!renderer->program_.build(sceneVertexShader(), sceneFragmentShader(), error)) {
        return nullptr;
    }
    GlRenderer& r = *renderer;
    r.viewProjectionAt_ = r.program_.uniform("u_viewProjection");
    r.litAt_ = r.program_.uniform("u_lit");
    r.lightDirectionAt_ = r.program_.uniform("u_lightDirection");
    r.highlightAt_ = r.program_.uniform("u_highlightHalfway");
    glGenVertexArrays(1, &r.vertexArray_);
    glGenBuffers(1, &r.instanceBuffer_);
    glGenBuffers(1, &r.lineBuffer_);
    glGenBuffers(1, &r.landscapeBuffer_);
    return renderer;
}

GlRenderer::~GlRenderer() {
    glUseProgram(0);  // a program in use would outlive its deletion
    for (const MeshBuffer& mesh : meshes_) {
        // Both buffers of a mesh are made together in meshOf, so a nonzero vertex buffer stands
        // for the pair.
        if (mesh.vertices != 0) {
            const GLuint buffers[] = {mesh.vertices, mesh.indices};
            glDeleteBuffers(2, buffers);
        }
    }
    const GLuint buffers[] = {instanceBuffer_, lineBuffer_, landscapeBuffer_};
    glDeleteBuffers(3, buffers);
    glDeleteVertexArrays(1, &vertexArray_);
}

// A group number is shape times kDrawModeCount plus mode: if there were 5 modes, group 7 would be
// shape 1 in mode 2. Building a mesh changes the array buffer binding, and its index buffer is
// recorded in the bound vertex array, so callers bind the vertex array before and their own
// buffers after.
const GlRenderer::MeshBuffer& GlRenderer::meshOf(std::size_t group) {
    MeshBuffer& mesh = meshes_[group];
    if (mesh.vertices == 0) {
        const auto shape = static_cast<MeshType>(group / kDrawModeCount);
        const auto mode = static_cast<DrawMode>(group % kDrawModeCount);
        // Each corner once, with the order they are drawn in: a corner shared by faces is
        // shaded once per flyer.
        const IndexedMesh indexed = indexedFlyerMesh(shape, mode);
        glGenBuffers(1, &mesh.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indexed.vertices.size() * sizeof(MeshVertex)),
                     indexed.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &mesh.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indexed.indices.size() * sizeof(std::uint16_t)),
                     indexed.indices.data(), GL_STATIC_DRAW);
        mesh.count = static_cast<GLsizei>(indexed.indices.size());
    }
    return mesh;
}

void GlRenderer::draw(const SceneBatch& batch, const ViewFrame& frame) {
    upload(batch);
    drawUploaded(batch, frame);
}

void GlRenderer::upload(const SceneBatch& batch) {
    glBindVertexArray(vertexArray_);  // which holds the meshes' index buffers as they are bound
    if (batch.landscape != nullptr) {
        uploadLandscape(*batch.landscape);
    }
    uploadInstances(batch);
    // Building the meshes here leaves drawUploaded with nothing to upload.
    for (std::size_t g = 0; g < batch.flyers.size(); ++g) {
        if (!batch.flyers[g].empty()) {
            meshOf(g);
        }
    }
    // Bound after the meshes, since building one leaves its own vertex buffer bound.
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    fillBuffer(GL_ARRAY_BUFFER, lineCapacity_, batch.lines.data(),
               batch.lines.size() * sizeof(LineVertex));
}

void GlRenderer::drawUploaded(const SceneBatch& batch, const ViewFrame& frame) {
    glBindVertexArray(vertexArray_);
    glUseProgram(program_.id());
    glViewport(0, 0, frame.width, frame.height);
    glClearColor(frame.background.x, frame.background.y, frame.background.z, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
#ifndef __EMSCRIPTEN__
    // Desktop OpenGL ignores the point size a vertex shader writes unless this is enabled; OpenGL
    // ES has no such switch and uses it regardless.
    glEnable(GL_PROGRAM_POINT_SIZE);
#endif
    setView(frame);
    if (batch.landscape != nullptr) {
        drawLandscape();
    }
    // The landscape leaves the depth test at GL_LEQUAL, so it is set back for the flyers and
    // lines.
    glDepthFunc(GL_LESS);
    drawFlyers(batch);
    drawLines(batch.lines);
    glBindVertexArray(0);
}

void GlRenderer::setView(const ViewFrame& frame) {
    // The view applies first, then the projection. Mat4 already stores columns one after another,
    // as OpenGL expects, so the upload asks for no transposing.
    const Mat4 viewProjection = frame.projection * frame.view;
    glUniformMatrix4fv(viewProjectionAt_, 1, GL_FALSE, viewProjection.m.data());
    // Lighting is worked in world space: the view only turns and moves, so angles between
    // normals, lights and the eye's axis are the same there as in eye space.
    std::array<float, 12> directions{};
    for (std::size_t i = 0; i < kLightPositions.size(); ++i) {
        Point3 d = kLightPositions[i];
        d.normalise();
        directions[3 * i] = d.x;
        directions[3 * i + 1] = d.y;
        directions[3 * i + 2] = d.z;
    }
    glUniform3fv(lightDirectionAt_, 4, directions.data());
    // The eye looks down its -z: towards the viewer is the view's third row.
    const std::array<float, 16>& v = frame.view.m;
    // Elements 3 to 5 are the second light, (1, 0, 0), which makes the highlight. With an identity
    // view the eye's axis is (0, 0, 1), the sum (1, 0, 1) and the result about (0.71, 0, 0.71).
    // One vector serves the whole frame because light and eye axis are both plain directions.
    Point3 halfway =
        Point3{directions[3], directions[4], directions[5]} + Point3{v[2], v[6], v[10]};
    halfway.normalise();
    glUniform3f(highlightAt_, halfway.x, halfway.y, halfway.z);
}

// Gives the shader an instance that changes nothing: origin at zero, unit axes, white, no wing
// turn. A disabled array makes the shader read the constant set here; left enabled after
// drawFlyers, the instance arrays would place lines by some flyer's data. Call it before pointing
// attributes, since it also switches off normals and colours that a caller may want from its own
// buffer.
void GlRenderer::useNoInstance() {
    for (const GLuint location : {kOriginAttribute, kAxisXAttribute, kAxisYAttribute,
                                  kAxisZAttribute, kInstanceColourAttribute, kWingTurnAttribute,
                                  kWingAttribute, kNormalAttribute, kColourAttribute}) {
        glDisableVertexAttribArray(location);
    }
    glVertexAttrib3f(kOriginAttribute, 0.0f, 0.0f, 0.0f);
    glVertexAttrib3f(kAxisXAttribute, 1.0f, 0.0f, 0.0f);
    glVertexAttrib3f(kAxisYAttribute, 0.0f, 1.0f, 0.0f);
    glVertexAttrib3f(kAxisZAttribute, 0.0f, 0.0f, 1.0f);
    glVertexAttrib4f(kInstanceColourAttribute, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib2f(kWingTurnAttribute, 1.0f, 0.0f);
    glVertexAttrib1f(kWingAttribute, 0.0f);
    glVertexAttrib3f(kNormalAttribute, 0.0f, 1.0f, 0.0f);
    glVertexAttrib4f(kColourAttribute, 1.0f, 1.0f, 1.0f, 1.0f);
}

void GlRenderer::uploadLandscape(const Landscape& landscape) {
    landscapeMesh_.build(landscape);
    const std::vector<LandscapeVertex>& now = landscapeMesh_.vertices;
    glBindBuffer(GL_ARRAY_BUFFER, landscapeBuffer_);
    // `uploaded_` mirrors what the buffer holds, so the comparison below works only against a copy
    // of equal length. Another landscape or another vertex count sends everything.
    if (&landscape != uploadedFrom_ || now.size() != uploaded_.size()) {
        fillBuffer(GL_ARRAY_BUFFER, landscapeCapacity_, now.data(),
                   now.size() * sizeof(LandscapeVertex));
        uploaded_ = now;
        uploadedFrom_ = &landscape;
        return;
    }
    // Under an animated sea only the sea's rows move: they alone go up again.
    for (std::size_t first = 0; first < now.size(); first += kLandscapeChunk) {
        // The last chunk may be short: 150 vertices go as 66, 66 and 18.
        const std::size_t count = std::min(kLandscapeChunk, now.size() - first);
        const std::size_t bytes = count * sizeof(LandscapeVertex);
        if (std::memcmp(&now[first], &uploaded_[first], bytes) != 0) {
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(LandscapeVertex)),
                            static_cast<GLsizeiptr>(bytes), &now[first]);
            // The mirror must follow the buffer, or a later change back to the old values would
            // look like no change and not be sent.
            std::memcpy(&uploaded_[first], &now[first], bytes);
        }
    }
}

void GlRenderer::drawLandscape() {
    glBindBuffer(GL_ARRAY_BUFFER, landscapeBuffer_);
    useNoInstance();
    constexpr auto stride = static_cast<GLsizei>(sizeof(LandscapeVertex));
    floatAttribute(kPositionAttribute, 3, stride, offsetof(LandscapeVertex, position), 0);
    floatAttribute(kNormalAttribute, 3, stride, offsetof(LandscapeVertex, normal), 0);
    floatAttribute(kColourAttribute, 4, stride, offsetof(LandscapeVertex, colour), 0);
    // The translucent sea blends over what lies below; equal depths let an outline over its
    // own surface show.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const LandscapeRange& range : landscapeMesh_.ranges) {
        // Set for each range because the uniform keeps its value between draw calls.
        glUniform1i(litAt_, range.lit ? 1 : 0);
        glDrawArrays(range.lines ? GL_LINES : GL_TRIANGLES, range.first, range.count);
    }
    glDisable(GL_BLEND);
}

// Sizes the buffer for the total before writing anything: growing it between groups would discard
// the groups already written.
void GlRenderer::uploadInstances(const SceneBatch& batch) {
    std::size_t total = 0;
    for (const auto& group : batch.flyers) {
        total += group.size();
    }
    if (total == 0) {
        return;
    }
    // Every group's instances in one buffer, one after the other.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    reserveBuffer(GL_ARRAY_BUFFER, instanceCapacity_, total * sizeof(FlyerInstance));
    std::size_t at = 0;
    for (const auto& group : batch.flyers) {
        if (!group.empty()) {
            const std::size_t groupBytes = group.size() * sizeof(FlyerInstance);
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at),
                            static_cast<GLsizeiptr>(groupBytes), group.data());
            // With groups of 3 and 2 instances, the second starts at 3 * sizeof(FlyerInstance);
            // drawFlyers works out the same offsets.
            at += groupBytes;
        }
    }
}

void GlRenderer::drawFlyers(const SceneBatch& batch) {
    glUniform1i(litAt_, batch.flockLit ? 1 : 0);
    // Flyer meshes carry no colours of their own, and the landscape may have left this array
    // enabled. White stands in for it, and the tint comes from the instance colour.
    glDisableVertexAttribArray(kColourAttribute);
    glVertexAttrib4f(kColourAttribute, 1.0f, 1.0f, 1.0f, 1.0f);
    std::size_t at = 0;
    for (std::size_t g = 0; g < batch.flyers.size(); ++g) {
        const auto& group = batch.flyers[g];
        if (group.empty()) {
            continue;
        }
        const MeshBuffer& mesh = meshOf(g);
        const GLenum primitive = primitiveOf(static_cast<DrawMode>(g % kDrawModeCount));
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        floatAttribute(kPositionAttribute, 3, stride, offsetof(MeshVertex, position), 0);
        floatAttribute(kNormalAttribute, 3, stride, offsetof(MeshVertex, normal), 0);
        floatAttribute(kWingAttribute, 1, stride, offsetof(MeshVertex, wing), 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        // The mesh attributes above keep their own buffer; the bindings from here on read the
        // instances.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        constexpr auto instanceStride = static_cast<GLsizei>(sizeof(FlyerInstance));
        // These calls have no parameter for a first instance in OpenGL ES 3.0 or desktop 3.3, so
        // the attributes are pointed at the group's own start in the shared buffer instead.
        floatAttribute(kOriginAttribute, 3, instanceStride, at + offsetof(FlyerInstance, origin),
                       1);
        floatAttribute(kAxisXAttribute, 3, instanceStride, at + offsetof(FlyerInstance, axisX), 1);
        floatAttribute(kAxisYAttribute, 3, instanceStride, at + offsetof(FlyerInstance, axisY), 1);
        floatAttribute(kAxisZAttribute, 3, instanceStride, at + offsetof(FlyerInstance, axisZ), 1);
        floatAttribute(kInstanceColourAttribute, 4, instanceStride,
                       at + offsetof(FlyerInstance, colour), 1);
        // Reads two floats starting at wingCos, so the value paired with it must directly follow
        // it in FlyerInstance.
        floatAttribute(kWingTurnAttribute, 2, instanceStride, at + offsetof(FlyerInstance, wingCos),
                       1);
        // The null pointer is offset 0 in the bound index buffer, and the index type must match
        // the 16-bit indices of IndexedMesh.
        glDrawElementsInstanced(primitive, mesh.count, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(group.size()));
        at += group.size() * sizeof(FlyerInstance);
    }
}

void GlRenderer::drawLines(const std::vector<LineVertex>& lines) {
    if (lines.empty()) {
        return;
    }
    useNoInstance();
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(LineVertex));
    floatAttribute(kPositionAttribute, 3, stride, offsetof(LineVertex, at), 0);
    // Only three components are given, so OpenGL fills in an alpha of 1.
    floatAttribute(kColourAttribute, 3, stride, offsetof(LineVertex, colour), 0);
    glUniform1i(litAt_, 0);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size()));
}

}  // namespace volarium
