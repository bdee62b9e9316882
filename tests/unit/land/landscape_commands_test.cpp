// The Landscape menu: each command's effect and the compiled list's life; the frame's step
// builds and moves the sea, drawing only draws. The check marks are the command table's.

#include <vector>

#include "landscape_fixture.h"

namespace volarium {
namespace {

using test::LandscapeFixture;

/// The Landscape menu's items, in its order, as these tests name them.
enum class C {
    // No code here depends on the numeric values, since apply() picks by name; the order only
    // mirrors the menu.
    DrawNone,
    WireframeOverlay,
    UnlitFlatShading,
    FlatShading,
    GouraudShading,
    Green,
    Chequered,
    Coastline,
    StructureNone,
    OneTower,
    TwoTowers,
    FourTowers,
    Pier,
    RandomizeHeightmap,
    FlattenHeightmap,
    AnimateSea,
};

/// What the item does to the landscape.
void apply(Landscape& l, C item) {
    // There is no default label, so an item added to C without a case here would fall through and
    // change nothing, and its table row would be testing an untouched landscape.
    switch (item) {
        case C::DrawNone:
            return l.drawNothing();
        case C::WireframeOverlay:
            // A toggle: applied twice it restores the first state, as the "F9 again" row expects.
            return l.toggleWireframe();
        case C::UnlitFlatShading:
            // Choosing a shading mode also decides whether the surface is shown. A new mode, or
            // any mode while hidden, shows it; the current mode while shown hides it. From the
            // default Flat, UnlitFlat once gives a visible surface and twice a hidden one, still
            // in UnlitFlat.
            return l.selectShading(ShadingMode::UnlitFlat);
        case C::FlatShading:
            return l.selectShading(ShadingMode::Flat);
        case C::GouraudShading:
            return l.selectShading(ShadingMode::Gouraud);
        case C::Green:
            return l.selectStyle(TerrainStyle::Green);
        case C::Chequered:
            return l.selectStyle(TerrainStyle::Chequered);
        case C::Coastline:
            // Choosing a style shows the solid surface even when only the outline was drawn.
            // Choosing the one already shown is the single case in the table that keeps the built
            // geometry.
            return l.selectStyle(TerrainStyle::Coastline);
        case C::StructureNone:
            return l.selectStructure(StructureLayout::None);
        case C::OneTower:
            return l.selectStructure(StructureLayout::OneTower);
        case C::TwoTowers:
            return l.selectStructure(StructureLayout::TwoTowers);
        case C::FourTowers:
            return l.selectStructure(StructureLayout::FourTowers);
        case C::Pier:
            return l.selectStructure(StructureLayout::Pier);
        case C::RandomizeHeightmap:
            return l.randomizeHeightmap();
        case C::FlattenHeightmap:
            // Brings the surface back only when nothing at all is drawn; with the outline on, the
            // solid surface stays hidden.
            return l.flattenHeightmap();
        case C::AnimateSea:
            return l.toggleAnimateSea();
    }
}

// Adds a way to apply several items in turn to the fixture's own land. The table test makes its
// own landscapes instead, so that its rows cannot affect each other.
class LandscapeCommands : public LandscapeFixture {
protected:
    void run(std::initializer_list<C> commands) {
        for (C c : commands) {
            apply(land, c);
        }
    }
};

// Each row starts from the defaults, applies its preparing items, steps once so that anything
// drawn is built, then applies the command under test and compares.
TEST_F(LandscapeCommands, EachCommandSetsItsStateAndReleasesTheList) {
    const struct {
        const char* what;
        // Order matters, because some items depend on the state they meet: WireframeOverlay then
        // FlatShading turns the outline on and hides the default Flat surface, leaving only the
        // outline.
        std::vector<C> before;
        C command;
        bool solid, wireframe;
        ShadingMode shading;
        TerrainStyle style;
        // True only where the command changes nothing that is drawn, so the built geometry may
        // stay.
        bool keepsGeometry;
    } cases[] = {
        {"None", {}, C::DrawNone, false, false, ShadingMode::Flat, TerrainStyle::Coastline, false},
        {"F9",
         {},
         C::WireframeOverlay,
         true,
         true,
         ShadingMode::Flat,
         TerrainStyle::Coastline,
         false},
        {"F9 again",
         {C::WireframeOverlay},
         C::WireframeOverlay,
         true,
         false,
         ShadingMode::Flat,
         TerrainStyle::Coastline,
         false},
        {"F10",
         {},
         C::UnlitFlatShading,
         true,
         false,
         ShadingMode::UnlitFlat,
         TerrainStyle::Coastline,
         false},
        {"F10 twice",
         {C::UnlitFlatShading},
         C::UnlitFlatShading,
         false,
         false,
         ShadingMode::UnlitFlat,
         TerrainStyle::Coastline,
         false},
        {"F11 while shown",
         {},
         C::FlatShading,
         false,
         false,
         ShadingMode::Flat,
         TerrainStyle::Coastline,
         false},
        {"F12 while hidden",
         {C::DrawNone},
         C::GouraudShading,
         true,
         false,
         ShadingMode::Gouraud,
         TerrainStyle::Coastline,
         false},
        {"6", {}, C::Green, true, false, ShadingMode::Flat, TerrainStyle::Green, false},
        {"7", {}, C::Chequered, true, false, ShadingMode::Flat, TerrainStyle::Chequered, false},
        {"8 when shown",
         {},
         C::Coastline,
         true,
         false,
         ShadingMode::Flat,
         TerrainStyle::Coastline,
         true},
        {"8 with outline only",
         {C::WireframeOverlay, C::FlatShading},
         C::Coastline,
         true,
         true,
         ShadingMode::Flat,
         TerrainStyle::Coastline,
         false},
        {"Shift+A",
         {},
         C::AnimateSea,
         true,
         false,
         ShadingMode::Flat,
         TerrainStyle::Coastline,
         false},
        {"Randomize from None",
         {C::DrawNone},
         C::RandomizeHeightmap,
         true,
         false,
         ShadingMode::Flat,
         TerrainStyle::Coastline,
         false},
        {"Flatten from None",
         {C::DrawNone},
         C::FlattenHeightmap,
         true,
         false,
         ShadingMode::Flat,
         TerrainStyle::Coastline,
         false},
        {"Flatten with outline only",
         {C::WireframeOverlay, C::FlatShading},
         C::FlattenHeightmap,
         false,
         true,
         ShadingMode::Flat,
         TerrainStyle::Coastline,
         false},
        {"layout from None",
         {C::DrawNone},
         C::FourTowers,
         true,
         false,
         ShadingMode::Flat,
         TerrainStyle::Coastline,
         false},
        {"layout",
         {},
         C::StructureNone,
         true,
         false,
         ShadingMode::Flat,
         TerrainStyle::Coastline,
         false},
    };
    for (const auto& c : cases) {
        Random r;
        // A fresh landscape for each row, as a toggle left over from the row before would invert
        // the expected flags.
        Landscape l(r, clock, 3);
        for (C b : c.before) {
            apply(l, b);
        }
        l.step();
        const bool builtBefore = l.isBuilt();
        // Read after the preparing items, so that their own markings drop out of the difference
        // below. In "F10 twice" the first F10 has already marked the geometry stale, and only the
        // second one counts.
        const int staleBefore = l.staleCount();
        // No step follows, because it would build again and hide that the command had released the
        // list.
        apply(l, c.command);
        EXPECT_EQ(l.drawSolid(), c.solid) << c.what;
        EXPECT_EQ(l.drawWireframe(), c.wireframe) << c.what;
        EXPECT_EQ(l.shading(), c.shading) << c.what;
        EXPECT_EQ(l.style(), c.style) << c.what;
        // The rows that start from DrawNone have nothing built beforehand, so this expects false
        // for them whatever the command does; the stale count below is what tells there.
        EXPECT_EQ(l.isBuilt(), c.keepsGeometry && builtBefore) << c.what;
        EXPECT_EQ(l.staleCount() - staleBefore, c.keepsGeometry ? 0 : 1) << c.what;
    }
}

TEST_F(LandscapeCommands, NothingDrawnIsNeverBuilt) {
    run({C::DrawNone});
    // Several steps, so that a build merely put off to a later frame would show as well.
    for (int i = 0; i < 3; ++i) {
        land.step();
    }
    EXPECT_FALSE(land.isBuilt());
}

TEST_F(LandscapeCommands, AnAnimatedSeaIsBuiltAgainEveryStep) {
    // The counts below hold only while the sea is animated, so a changed default stops the test
    // here.
    ASSERT_TRUE(land.drawsImmediately());  // the default: animated coastline
    land.step();
    EXPECT_EQ(land.seaStepCounter(), 2);  // once for the stale geometry, once for the frame
    land.step();
    // The geometry is no longer stale, so this step adds only the frame's own advance: 2 + 1 = 3.
    EXPECT_EQ(land.seaStepCounter(), 3);
    EXPECT_TRUE(land.isBuilt());
    land.markStale();
    EXPECT_FALSE(land.isBuilt());
    // Only the explicit marking counts; the rebuilds for the moving sea in the two steps added
    // nothing.
    EXPECT_EQ(land.staleCount(), 1);
}

}  // namespace
}  // namespace volarium
