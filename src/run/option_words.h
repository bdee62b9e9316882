#pragma once

#include <map>
#include <string>

#include "run/run_options.h"

namespace volarium {

// The words the command line takes for each choice, and writes back in the statistics header.
const std::map<std::string, TerrainStyle>& styleWords();
const std::map<std::string, ShadingMode>& shadingWords();
const std::map<std::string, StructureLayout>& structureWords();
const std::map<std::string, MeshType>& meshWords();
const std::map<std::string, RunOptions::Heights>& heightsWords();
const std::map<std::string, TargetChoice>& targetWords();
const std::map<std::string, PursuitLaw>& pursuitWords();
const std::map<std::string, PreyReaction>& reactionWords();
const std::map<std::string, DrawMode>& drawModeWords();

/// The word for a switch, as the options take it and the settings line writes it.
inline const char* onOffWord(bool on) {
    return on ? "on" : "off";
}

/// The word for a value, from the same table the options are read with.
template <typename Enum>
std::string wordFor(const std::map<std::string, Enum>& words, Enum value) {
    for (const auto& [word, v] : words) {
        if (v == value) {
            return word;
        }
    }
    return "?";
}

/// The words joined as a choice, in alphabetical order: "chequered|coastline|green".
template <typename Enum>
std::string choiceOf(const std::map<std::string, Enum>& words) {
    std::string choice;
    for (const auto& [word, value] : words) {
        choice += (choice.empty() ? "" : "|") + word;
    }
    return choice;
}

}  // namespace volarium
