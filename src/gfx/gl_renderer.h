#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/point3.h"
#include "gfx/gl_api.h"
#include "gfx/landscape_vertices.h"
#include "gfx/mat4.h"
#include "gfx/scene_batch.h"
#include "gfx/shader_program.h"

namespace volarium {

/// Where and how a frame is seen: the camera's view and the lens, the framebuffer's size in
/// pixels and the clear colour.
struct ViewFrame {
    Mat4 view = Mat4::identity();
    Mat4 projection = Mat4::identity();
    int width = 1;
    int height = 1;
    Point3 background;
};

/// A framebuffer `width` x `height` pixels (a height of 0 counting as 1) seen through `view` with
/// the view's own perspective, cleared to `background`.
ViewFrame viewFrameOf(const Mat4& view, int width, int height, const Point3& background);

/// Draws a SceneBatch with buffers and one shader pair in the OpenGL context current when it
/// was made (3.3 core, or ES 3.0): each flyer shape uploaded once per drawing mode, each group
/// of flyers in one instanced call, the landscape from a buffer whose changed parts alone are
/// uploaded again, and the overlay lines in one call. Buffers only grow, so a steady frame
/// allocates nothing. Every GL object is freed by the destructor, which needs the context.
class GlRenderer {
public:
    /// A renderer in the current context; null with `error` saying why when the shaders fail.
    static std::unique_ptr<GlRenderer> create(std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Clears to the background and draws the batch: the landscape, then the flyers, then the
    /// lines. Leaves the depth test on and blending off. The same as upload, then drawUploaded.
    void draw(const SceneBatch& batch, const ViewFrame& frame);
    /// The batch's instances and lines, and what moved of its landscape, into their buffers; each
    /// shape's mesh the first time it is drawn in a mode.
    void upload(const SceneBatch& batch);
    /// Draws the batch last uploaded, which must be `batch` unchanged.
    void drawUploaded(const SceneBatch& batch, const ViewFrame& frame);

private:
    GlRenderer() = default;
    /// A shape in one mode: its corners each once, and the order they are drawn in.
    struct MeshBuffer {
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei count = 0;  ///< indices drawn
    };
    const MeshBuffer& meshOf(std::size_t group);
    void setView(const ViewFrame& frame);
    void uploadLandscape(const Landscape& landscape);
    void uploadInstances(const SceneBatch& batch);
    void drawLandscape();
    void drawFlyers(const SceneBatch& batch);
    void drawLines(const std::vector<LineVertex>& lines);
    /// Instance attributes at their defaults: one untransformed white copy.
    void useNoInstance();

    ShaderProgram program_;
    GLint viewProjectionAt_ = -1;
    GLint litAt_ = -1;
    GLint lightDirectionAt_ = -1;
    GLint highlightAt_ = -1;
    GLuint vertexArray_ = 0;
    std::array<MeshBuffer, kFlyerGroupCount> meshes_{};
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;  ///< instances the buffer holds
    GLuint lineBuffer_ = 0;
    std::size_t lineCapacity_ = 0;
    GLuint landscapeBuffer_ = 0;
    std::size_t landscapeCapacity_ = 0;
    LandscapeMesh landscapeMesh_;
    /// The landscape vertices in the buffer now: what is uploaded again is what differs.
    std::vector<LandscapeVertex> uploaded_;
    const Landscape* uploadedFrom_ = nullptr;
};

}  // namespace volarium
