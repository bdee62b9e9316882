/*
 * Carries parsed run options into a simulation and its landscape, and writes settings as one line
 * of name=value words. Scene options go in first, and the landscape's wait until the simulation
 * has a landscape to change. A configuration file, if named, loads last, on top of both. Filling
 * in a missing seed changes the options themselves, so settings described afterwards show the seed
 * in use.
 */
#include "cli/run_options.h"

#include <ctime>
#include <sstream>

#include "cli/option_words.h"
#include "config/load_configuration.h"
#include "land/landscape.h"
#include "sim/simulation.h"

namespace volarium {

std::string describeLandscape(TerrainStyle style, bool drawSolid, bool drawWireframe,
                              ShadingMode shading, StructureLayout structure, bool animateSea) {
    // The solid surface wins the name: with it off and the wireframe on, this gives
    // "landscape=wireframe" and, further on, "wireframe=on".
    return "landscape=" +
           (drawSolid       ? wordFor(styleWords(), style)
            : drawWireframe ? "wireframe"
                            : "none") +
           " shading=" + wordFor(shadingWords(), shading) +
           " wireframe=" + onOffWord(drawWireframe) +
           " structure=" + wordFor(structureWords(), structure) +
           " animate-sea=" + onOffWord(animateSea);
}

std::string describeSettings(const RunOptions& o) {
    std::ostringstream out;
    const FlyerAttributes& a = o.attributes;
    const BehaviourSwitches& s = o.switches;
    // The stream keeps six significant digits, so a dt of 0.01234567 prints as 0.0123457.
    out << "seed=" << o.seed << " flyers=" << o.flyers << " frames=" << o.frames << " dt=" << o.dt;
    for (const SwitchField& f : kSwitchFields) {
        if (!f.drawingAid) {
            out << " " << f.name << "=" << onOffWord(s.*f.member);
        }
    }
    out << " mesh=" << wordFor(meshWords(), o.meshType);
    for (const AttributeField& f : kAttributeFields) {
        out << " " << f.name << "=" << a.*f.member;
    }
    if (!o.loadPath.empty()) {
        out << " load=" << o.loadPath;
    }
    return out.str();
}

void applySceneOptions(RunOptions& o, Simulation& doc) {
    if (!o.seedGiven) {
        // Whole seconds, so two unseeded runs begun within the same second share a seed.
        o.seed = static_cast<std::uint32_t>(std::time(nullptr));
    }
    // Copied so that the seed source doesn't hold a reference to the options.
    const std::uint32_t seed = o.seed;
    doc.setSeedSource([seed] { return seed; });
    doc.attributes() = o.attributes;
    doc.switches() = o.switches;
    doc.setMeshType(o.meshType);
    doc.setTargetCount(o.flyers);
}

void applyLandscapeOptions(const RunOptions& o, Landscape& land) {
    if (o.style) {
        land.selectStyle(*o.style);
    }
    if (o.shading && (land.shading() != *o.shading || !land.drawSolid())) {
        land.selectShading(*o.shading);
    }
    // A toggle only flips, so asking for "on" when it is already on must do nothing.
    if (o.wireframe && land.drawWireframe() != *o.wireframe) {
        land.toggleWireframe();
    }
    if (o.structure) {
        land.selectStructure(*o.structure);
    }
    if (o.animateSea && land.animateSea() != *o.animateSea) {
        land.toggleAnimateSea();
    }
    if (o.heights == RunOptions::Heights::Randomized) {
        land.randomizeHeightmap();
    } else if (o.heights == RunOptions::Heights::Flattened) {
        land.flattenHeightmap();
    }
    // Last, since the commands above bring the surface back.
    if (o.drawNothing) {
        land.drawNothing();
    }
}

FileResult applyOptionsAfterSetUp(const RunOptions& o, Simulation& doc, ExtraRecords extra) {
    applyLandscapeOptions(o, *doc.landscape());
    // The landscape options stay applied even if loading fails; no path counts as success.
    return o.loadPath.empty() ? FileResult{true, {}} : loadConfiguration(o.loadPath, doc, extra);
}

}  // namespace volarium
