/*
 * Keeps the tables that turn option words into enumerators and back. Each function builds its map
 * on the first call and returns a reference to that one copy, so callers share it and may hold on
 * to it. Writing a value back goes through wordFor, which scans the map and gives "?" for a value
 * with no entry, so a new enumerator needs a word here too. The maps sort by word, which fixes the
 * order in which choiceOf lists them.
 */
#include "run/option_words.h"

namespace volarium {

const std::map<std::string, TerrainStyle>& styleWords() {
    // A local static is built when first asked for, so code running while other globals are still
    // being set up can use it, and C++ builds it once even if several threads arrive together.
    static const std::map<std::string, TerrainStyle> words = {
        {"green", TerrainStyle::Green},
        {"chequered", TerrainStyle::Chequered},
        {"coastline", TerrainStyle::Coastline}};
    return words;
}

const std::map<std::string, ShadingMode>& shadingWords() {
    // The word here is "unlit", while drawModeWords spells its own UnlitFlat "unlit-flat"; the two
    // tables are not interchangeable.
    static const std::map<std::string, ShadingMode> words = {{"unlit", ShadingMode::UnlitFlat},
                                                             {"flat", ShadingMode::Flat},
                                                             {"gouraud", ShadingMode::Gouraud}};
    return words;
}

const std::map<std::string, StructureLayout>& structureWords() {
    static const std::map<std::string, StructureLayout> words = {
        {"none", StructureLayout::None},
        {"one-tower", StructureLayout::OneTower},
        {"two-towers", StructureLayout::TwoTowers},
        {"four-towers", StructureLayout::FourTowers},
        {"pier", StructureLayout::Pier}};
    return words;
}

const std::map<std::string, MeshType>& meshWords() {
    static const std::map<std::string, MeshType> words = {
        {"tetrahedron", MeshType::Tetrahedron},
        {"small-bird", MeshType::SmallBird},
        {"animated-bird", MeshType::AnimatedBird}};
    return words;
}

const std::map<std::string, RunOptions::Heights>& heightsWords() {
    static const std::map<std::string, RunOptions::Heights> words = {
        {"generated", RunOptions::Heights::Generated},
        {"random", RunOptions::Heights::Randomized},
        {"flat", RunOptions::Heights::Flattened}};
    return words;
}

const std::map<std::string, TargetChoice>& targetWords() {
    static const std::map<std::string, TargetChoice> words = {{"nearest", TargetChoice::Nearest},
                                                              {"isolated", TargetChoice::Isolated},
                                                              {"centre", TargetChoice::Centre},
                                                              {"picked", TargetChoice::Picked}};
    return words;
}

const std::map<std::string, PursuitLaw>& pursuitWords() {
    static const std::map<std::string, PursuitLaw> words = {
        {"direct", PursuitLaw::Direct}, {"proportional", PursuitLaw::Proportional}};
    return words;
}

const std::map<std::string, PreyReaction>& reactionWords() {
    // Words need to be unique only within one table: "centre" is also a target in targetWords, and
    // "flat" stands in three tables.
    static const std::map<std::string, PreyReaction> words = {{"turn-away", PreyReaction::TurnAway},
                                                              {"zig-zag", PreyReaction::ZigZag},
                                                              {"dive", PreyReaction::Dive},
                                                              {"centre", PreyReaction::Centre}};
    return words;
}

const std::map<std::string, DrawMode>& drawModeWords() {
    static const std::map<std::string, DrawMode> words = {{"points", DrawMode::Points},
                                                          {"wireframe", DrawMode::Wireframe},
                                                          {"unlit-flat", DrawMode::UnlitFlat},
                                                          {"flat", DrawMode::Flat},
                                                          {"gouraud", DrawMode::Gouraud}};
    return words;
}

}  // namespace volarium
