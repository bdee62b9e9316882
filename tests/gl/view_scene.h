#pragma once

#include "gfx/flock_look.h"
#include "gfx/picking.h"
#include "gfx/scene_batcher.h"
#include "gl/gl_test.h"
#include "sim/flyer.h"
#include "sim/windowless_flight.h"

namespace volarium::test {

/// A document drawn as the view draws it, its record batched in the look and drawn through the
/// renderer, seen from a fixed camera: in front of the origin at (0, 0, 1000) looking down -z,
/// y up, against the view's sky.
class ViewScene : public GlTest {
protected:
    WindowlessFlight flight{1'000'000};
    Simulation& doc = flight.doc;
    ManualTickSource& ticks = flight.ticks;
    SceneBatcher batcher;
    FrameRecord record;
    FlockLook look;

    void SetUp() override {
        GlTest::SetUp();
        lookFrom({0, 0, 1000}, {0, 0, 0}, {0, 1, 0});
        frame.background = kDefaultBackground;
        doc.setSeedSource([] { return 7u; });  // the same landscape on every run
        doc.switches().cohesionOn = doc.switches().alignmentOn = false;
        doc.switches().separationOn = false;
    }

    /// The view's frame: the document advances a frame and its record is drawn in the look.
    void drawViewFrame() {
        doc.advanceFrame(&record);
        draw(batcher.batch(record, look));
    }
    /// The flock drawn where it stands, as a picking pass records it: nobody moves.
    void drawStill() {
        FrameRecord still;
        doc.pickPass(still);
        draw(batcher.batch(still, look));
    }
    /// The flyer under window pixel (x, y), y downwards, as the view picks it: a picking pass,
    /// then rays through the view.
    int pick(int x, int y) {
        FrameRecord picked;
        doc.pickPass(picked);
        return pickFlyer(picked, batcher, look, {frame.view, frame.projection, kWidth, kHeight}, x,
                         y);
    }

    /// A still flyer at (x, y, z), nose along +x; the look takes the shape and size, which the
    /// flyer takes when it is first drawn.
    Flyer& place(float x, float y, float z, MeshType type = MeshType::SmallBird,
                 float size = 70.0f) {
        look.meshType = type;
        look.size = size;
        Flyer& f = doc.appendFlyer();
        f.setPosition(x, y, z);
        f.setMotion(0, 90, 0);
        f.setRequested(0, 90, 0);
        f.setDirection({1, 0, 0});
        return f;
    }
};

}  // namespace volarium::test
