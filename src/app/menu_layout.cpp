/*
 * Builds the menu bar as plain data: a tree of entries in which a popup holds further entries and
 * a command holds only its id. Three small helpers each fill in the fields that belong to one kind
 * and leave the rest empty, and the table nests their results in display order. The tree is made
 * once, on the first request, and handed out read-only from then on. No text for a command is kept
 * here, only popup titles.
 */
#include "app/menu_layout.h"

namespace volarium {

namespace {

using C = CommandId;

MenuEntry command(CommandId id) {
    return {MenuEntry::Kind::Command, id, {}, {}};
}
// The id is value-initialised here and in a popup, which gives the zero value of CommandId and not
// a mark for "no command". Code walking the tree must therefore test kind before it reads id.
MenuEntry separator() {
    return {MenuEntry::Kind::Separator, {}, {}, {}};
}
// The title is kept as a view, so its characters must outlive the entry; the string literals
// passed below last for the whole program. The entries come by value and are moved into place.
MenuEntry popup(std::string_view title, std::vector<MenuEntry> entries) {
    return {MenuEntry::Kind::Popup, {}, title, std::move(entries)};
}

}  // namespace

const std::vector<MenuEntry>& menuBar() {
    // Order here is the order of the menus. An ampersand marks the next letter as the access key,
    // as Qt reads menu titles, and popups of one level use different letters: Behaviour takes the
    // e because Boids has the B, and Structures the t beside Style's S. An initializer list copies
    // its elements into the vector, a cost paid only on the first call.
    static const std::vector<MenuEntry> bar = {
        popup("&Main", {command(C::LoadConfiguration), command(C::SaveConfiguration), separator(),
                        command(C::StartStop), separator(), command(C::Exit)}),
        popup("&Camera", {command(C::ToLandscape),
                          command(C::ToBoid),
                          command(C::LookFromAbove),
                          command(C::LookNorth),
                          command(C::LookEast),
                          command(C::LookSouth),
                          command(C::LookWest),
                          separator(),
                          command(C::FartherCamera),
                          command(C::NearerCamera),
                          command(C::RaiseCamera),
                          command(C::LowerCamera),
                          command(C::TurnCameraRight),
                          command(C::TurnCameraLeft),
                          command(C::CentreRotation),
                          command(C::Orbit),
                          separator(),
                          command(C::ChangeView),
                          command(C::NextBoid),
                          command(C::PreviousBoid)}),
        popup("&Boids", {command(C::Points), command(C::Wireframe), command(C::UnlitFlatShading),
                         command(C::FlatShading), command(C::GouraudShading), separator(),
                         command(C::AddFlyer), command(C::RemoveFlyer), command(C::LargerFlyers),
                         command(C::SmallerFlyers), separator(), command(C::FullNumbering),
                         command(C::MouseOverNumbering), command(C::NoNumbering), separator(),
                         popup("Flyer M&esh", {command(C::Tetrahedron), command(C::SmallBird),
                                               command(C::AnimatedBird)}),
                         popup("Flyer &Colour", {command(C::White), command(C::Yellow),
                                                 command(C::Pink), command(C::CustomColour)})}),
        popup("&Landscape",
              {command(C::LandscapeNone), separator(), command(C::WireframeOverlay),
               command(C::LandscapeUnlitFlat), command(C::LandscapeFlat),
               command(C::LandscapeGouraud), separator(),
               popup("&Style", {command(C::Green), command(C::Chequered), command(C::Coastline)}),
               separator(),
               popup("S&tructures",
                     {command(C::NoStructure), command(C::OneTower), command(C::TwoTowers),
                      command(C::FourTowers), command(C::Pier)}),
               separator(), command(C::RandomizeHeightmap), command(C::FlattenHeightmap),
               separator(), command(C::AnimateSea)}),
        popup("B&ehaviour",
              {command(C::Cohesion), command(C::Alignment), command(C::Separation),
               command(C::VFormation), command(C::RandomBehaviour), separator(),
               command(C::FixedSpeed), separator(), command(C::ShowVFormationLines),
               command(C::ShowLandAvoidance), separator(), command(C::FlyerAttributes)}),
        popup("&Predators", {command(C::AddPredator), command(C::RemovePredator), separator(),
                             command(C::ReleaseGust), separator(), command(C::FollowPredator),
                             separator(), command(C::PredatorSettings)}),
        popup("&Display",
              {command(C::FullScreen), command(C::SelectMode), separator(),
               popup("Set &Window Size", {command(C::Window800x600), command(C::Window1024x768)}),
               separator(), command(C::ShowControlPanel), separator(), command(C::BackgroundColour),
               separator(), command(C::FlockStatistics)}),
        popup("&Help", {command(C::About)}),
    };
    // Callers share this one vector, so references and title views taken from it stay valid until
    // static objects are destroyed at exit.
    return bar;
}

}  // namespace volarium
