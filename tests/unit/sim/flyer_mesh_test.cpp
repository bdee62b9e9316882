/*
 * Checks what a flyer's mesh holds in the renderer: a body list, a label and, for the animated
 * bird, two wings. Each test places flyers through the fixture, rebuilds or releases their meshes,
 * and compares what the flyers still point to with the lists the renderer counts as live.
 */
#include "support/flock_fixture.h"

namespace volarium {
namespace {

using test::FlockFixture;

using FlyerMesh = FlockFixture;

TEST_F(FlyerMesh, ConstructionCompilesBodyAndLabelThroughTheRenderer) {
    Flyer& f = place(0, 0, 0);
    EXPECT_NE(f.displayList(), 0u);
    ASSERT_NE(f.label(), nullptr);
    EXPECT_EQ(f.label()->text(), "1");
    EXPECT_EQ(f.label()->parent(), &f);
    EXPECT_EQ(f.firstWing(), nullptr);
    // The body and the label hold a list each, but only the body counts as a compiled flyer part.
    EXPECT_EQ(renderer.liveLists(), 2u);
    ASSERT_EQ(renderer.compiled().size(), 1u);
    EXPECT_EQ(renderer.compiled()[0].part, FlyerPart::SmallBird);
    EXPECT_EQ(renderer.compiled()[0].mode, DrawMode::Gouraud);
    EXPECT_FLOAT_EQ(f.size(), 1.0f);
    // Scale is the size over the mesh's base size, 7.99 for the small bird.
    EXPECT_FLOAT_EQ(f.scale().x, 1.0f / 7.99f);
}

TEST_F(FlyerMesh, AnimatedBirdGetsTwoWingsWithTheFlyersColourAndScale) {
    Flyer& f = place(0, 0, 0);
    f.setColour(0.78f, 0.19f, 0.78f);
    f.setSize(70);
    f.rebuildMesh(DrawMode::Wireframe, MeshType::AnimatedBird);
    ASSERT_NE(f.firstWing(), nullptr);
    ASSERT_NE(f.secondWing(), nullptr);
    for (const SceneObject* wing : {f.firstWing(), f.secondWing()}) {
        EXPECT_EQ(wing->parent(), &f);
        EXPECT_FLOAT_EQ(wing->colour().g, 0.19f);
        // The wings must match the body's scale even now, while it still rests on the old base
        // size.
        EXPECT_EQ(wing->scale(), f.scale());
        EXPECT_TRUE(renderer.isLive(wing->displayList()));
    }
    f.setSize(70);  // the rebuild's new base size takes effect with the next setSize
    EXPECT_FLOAT_EQ(f.scale().x, 70 / 7.34f);
    EXPECT_EQ(f.secondWing()->scale(), f.scale());

    f.rebuildMesh(DrawMode::Flat, MeshType::Tetrahedron);
    EXPECT_EQ(f.firstWing(), nullptr);
    EXPECT_EQ(f.secondWing(), nullptr);
}

TEST_F(FlyerMesh, RepeatedRebuildsAndReleasesLeakNothing) {
    Flyer& a = place(0, 0, 0);
    Flyer& b = place(10, 0, 0);
    const MeshType types[] = {MeshType::Tetrahedron, MeshType::SmallBird, MeshType::AnimatedBird};
    // Types repeat every 3 turns and modes every 5, so all 15 pairs come up, and b stays one type
    // ahead of a.
    for (int i = 0; i < 1000; ++i) {
        a.rebuildMesh(static_cast<DrawMode>(i % 5), types[i % 3]);
        b.rebuildMesh(static_cast<DrawMode>((i + 2) % 5), types[(i + 1) % 3]);
    }
    // 999 % 3 == 0 for a (tetrahedron: body + label), 1000 % 3 == 1 for b (small bird).
    EXPECT_EQ(renderer.liveLists(), 4u);
    // a loses its mesh before its flyer goes, b only with its flyer; the renderer must end empty
    // either way.
    a.releaseMesh();
    EXPECT_EQ(a.displayList(), 0u);
    EXPECT_EQ(a.label(), nullptr);
    doc.removeLastFlyer();
    doc.removeLastFlyer();
    EXPECT_EQ(renderer.liveLists(), 0u);
    EXPECT_EQ(renderer.badDeletes(), 0u);
}

TEST_F(FlyerMesh, LabelsCountFromOneAndFaceTheCamera) {
    SceneObject camera;
    doc.setCamera(&camera);
    place(0, 0, 0);
    Flyer& second = place(0, 0, 0);
    EXPECT_EQ(second.label()->text(), "2");
    EXPECT_EQ(second.label()->lookAtTarget(), &camera);
    EXPECT_FLOAT_EQ(second.label()->width(), 30.0f);
    EXPECT_TRUE(second.label()->centreX());
}

}  // namespace
}  // namespace volarium
