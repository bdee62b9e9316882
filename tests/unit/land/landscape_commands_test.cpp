// The Landscape menu: each command's effect, the check marks, and the compiled list's life.

#include <algorithm>
#include <vector>

#include "landscape_fixture.h"

namespace volarium {
namespace {

using test::LandscapeFixture;

/// The Landscape menu's items, in its order, as these tests name them.
enum class C {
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
    switch (item) {
        case C::DrawNone:
            return l.drawNothing();
        case C::WireframeOverlay:
            return l.toggleWireframe();
        case C::UnlitFlatShading:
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
            return l.flattenHeightmap();
        case C::AnimateSea:
            return l.toggleAnimateSea();
    }
}

/// Whether the item shows its check mark.
bool checked(const Landscape& l, C item) {
    switch (item) {
        case C::DrawNone:
            return l.isNoneChecked();
        case C::WireframeOverlay:
            return l.isWireframeChecked();
        case C::UnlitFlatShading:
            return l.isShadingChecked(ShadingMode::UnlitFlat);
        case C::FlatShading:
            return l.isShadingChecked(ShadingMode::Flat);
        case C::GouraudShading:
            return l.isShadingChecked(ShadingMode::Gouraud);
        case C::Green:
            return l.isStyleChecked(TerrainStyle::Green);
        case C::Chequered:
            return l.isStyleChecked(TerrainStyle::Chequered);
        case C::Coastline:
            return l.isStyleChecked(TerrainStyle::Coastline);
        case C::StructureNone:
            return l.isStructureChecked(StructureLayout::None);
        case C::OneTower:
            return l.isStructureChecked(StructureLayout::OneTower);
        case C::TwoTowers:
            return l.isStructureChecked(StructureLayout::TwoTowers);
        case C::FourTowers:
            return l.isStructureChecked(StructureLayout::FourTowers);
        case C::Pier:
            return l.isStructureChecked(StructureLayout::Pier);
        case C::AnimateSea:
            return l.isAnimateSeaChecked();
        case C::RandomizeHeightmap:
        case C::FlattenHeightmap:
            break;
    }
    return false;
}

class LandscapeCommands : public LandscapeFixture {
protected:
    void run(std::initializer_list<C> commands) {
        for (C c : commands) {
            apply(land, c);
        }
    }
};

TEST_F(LandscapeCommands, EachCommandSetsItsStateAndReleasesTheList) {
    const struct {
        const char* what;
        std::vector<C> before;
        C command;
        bool solid, wireframe;
        ShadingMode shading;
        TerrainStyle style;
        bool keepsList;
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
        Landscape l(r, clock, 3);
        for (C b : c.before) {
            apply(l, b);
        }
        l.draw(renderer);
        const bool builtBefore = l.isBuilt();
        apply(l, c.command);
        EXPECT_EQ(l.drawSolid(), c.solid) << c.what;
        EXPECT_EQ(l.drawWireframe(), c.wireframe) << c.what;
        EXPECT_EQ(l.shading(), c.shading) << c.what;
        EXPECT_EQ(l.style(), c.style) << c.what;
        EXPECT_EQ(l.isBuilt(), c.keepsList && builtBefore) << c.what;
        EXPECT_EQ(l.listId() != 0, l.isBuilt()) << c.what;
    }
    EXPECT_EQ(renderer.liveLists(), 0u);
    EXPECT_EQ(renderer.badDeletes(), 0u);
}

TEST_F(LandscapeCommands, CheckMarksFollowTheState) {
    const std::vector<C> items = {C::DrawNone,    C::WireframeOverlay, C::UnlitFlatShading,
                                  C::FlatShading, C::GouraudShading,   C::Green,
                                  C::Chequered,   C::Coastline,        C::StructureNone,
                                  C::OneTower,    C::TwoTowers,        C::FourTowers,
                                  C::Pier,        C::AnimateSea};
    const struct {
        const char* what;
        std::vector<C> commands;
        std::vector<C> checked;
    } cases[] = {
        {"start, nothing drawn yet",
         {},
         {C::DrawNone, C::FlatShading, C::Coastline, C::Pier, C::AnimateSea}},
        {"None", {C::DrawNone}, {C::DrawNone, C::Pier, C::AnimateSea}},
        {"outline only",
         {C::WireframeOverlay, C::FlatShading, C::TwoTowers, C::AnimateSea},
         {C::WireframeOverlay, C::TwoTowers}},
        {"Gouraud chequers",
         {C::GouraudShading, C::Chequered, C::StructureNone},
         {C::GouraudShading, C::Chequered, C::StructureNone, C::AnimateSea}},
    };
    for (const auto& c : cases) {
        Random r;
        Landscape l(r, clock, 3);
        for (C command : c.commands) {
            apply(l, command);
        }
        if (c.commands.empty()) {
            EXPECT_TRUE(l.isNoneChecked()) << "no list before the first frame";
        }
        if (!c.commands.empty()) {
            l.draw(renderer);
        }
        for (C item : items) {
            const bool want =
                std::find(c.checked.begin(), c.checked.end(), item) != c.checked.end();
            EXPECT_EQ(checked(l, item), want) << c.what << ": item " << static_cast<int>(item);
        }
    }
}

TEST_F(LandscapeCommands, NothingDrawnMeansNoList) {
    run({C::DrawNone});
    for (int frame = 0; frame < 3; ++frame) {
        land.draw(renderer);
    }
    EXPECT_EQ(renderer.landscapeCompiles(), 0u);
    EXPECT_EQ(renderer.landscapeDrawCount(), 0u);
    EXPECT_FALSE(land.isBuilt());
    EXPECT_TRUE(land.isNoneChecked());
}

TEST_F(LandscapeCommands, StillLandscapeCompilesOnceAndDrawsTheList) {
    run({C::Green, C::UnlitFlatShading});
    for (int frame = 0; frame < 5; ++frame) {
        land.draw(renderer);
    }
    EXPECT_EQ(renderer.landscapeCompiles(), 1u);
    ASSERT_EQ(renderer.landscapeDraws().size(), 5u);
    for (const auto& d : renderer.landscapeDraws()) {
        EXPECT_EQ(d.list, land.listId());
        EXPECT_FALSE(d.immediate);
        EXPECT_FALSE(d.lit);
    }
    EXPECT_TRUE(renderer.lighting());  // restored after the unlit landscape
    EXPECT_TRUE(land.isBuilt());
    EXPECT_EQ(renderer.liveLists(), 1u);

    land.releaseDisplayList();
    EXPECT_EQ(renderer.liveLists(), 0u);
    EXPECT_FALSE(land.isBuilt());
}

TEST_F(LandscapeCommands, AnimatedSeaRebuildsAndDrawsImmediatelyEveryFrame) {
    ASSERT_TRUE(land.drawsImmediately());  // the default: animated coastline
    land.draw(renderer);
    EXPECT_EQ(land.seaStepCounter(), 2);  // once into the list, once drawn
    land.draw(renderer);
    EXPECT_EQ(land.seaStepCounter(), 3);
    EXPECT_EQ(renderer.landscapeCompiles(), 1u);
    EXPECT_EQ(renderer.immediateLandscapeDraws(), 2u);
    EXPECT_TRUE(land.isBuilt());
}

TEST_F(LandscapeCommands, ThousandCommandsLeaveNoListBehind) {
    const std::vector<C> all = {C::DrawNone,    C::WireframeOverlay,   C::UnlitFlatShading,
                                C::FlatShading, C::GouraudShading,     C::Green,
                                C::Chequered,   C::Coastline,          C::StructureNone,
                                C::OneTower,    C::TwoTowers,          C::FourTowers,
                                C::Pier,        C::RandomizeHeightmap, C::FlattenHeightmap,
                                C::AnimateSea};
    RecordingRenderer quiet(false);
    {
        Random r;
        Landscape l(r, clock, 5);
        Random pick(99);
        for (int i = 0; i < 1000; ++i) {
            apply(l, all[static_cast<std::size_t>(pick.next()) % all.size()]);
            l.draw(quiet);
            ASSERT_LE(quiet.liveLists(), 1u);
            ASSERT_EQ(quiet.liveLists(), l.isBuilt() ? 1u : 0u);
        }
        EXPECT_TRUE(quiet.landscapeDraws().empty());  // counts only
        EXPECT_GT(quiet.landscapeCompiles(), 500u);
    }
    EXPECT_EQ(quiet.liveLists(), 0u);
    EXPECT_EQ(quiet.badDeletes(), 0u);
}

}  // namespace
}  // namespace volarium
