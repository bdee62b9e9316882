#include "config/load_configuration.h"

#include <algorithm>
#include <utility>

#include "config/config_file.h"
#include "config/flock_capture.h"
#include "sim/simulation.h"

namespace volarium {

FileResult applyLoadedConfiguration(LoadResult loaded, Simulation& doc, ExtraRecords extra) {
    // Only if all of it read well: a bad file changes nothing.
    if (!loaded.ok) {
        return {false, std::move(loaded.error)};
    }
    if (extra == ExtraRecords::GrowTheFlock) {
        const int wanted =
            std::min(recordsApplied(loaded.configuration), Simulation::kMaxHeadlessFlyers);
        if (wanted > doc.flyerCount()) {
            doc.addFlyers(wanted - doc.flyerCount());
            doc.showFlyerCount();
        }
    }
    applyConfiguration(loaded.configuration, doc);
    if (extra == ExtraRecords::GrowTheFlock && doc.flyerCount() > doc.targetCount()) {
        // The flock the file holds flies from the first frame on, and is the one the run
        // records from its start; the first step would have cut the same flyers.
        doc.removeFlyers(doc.flyerCount() - doc.targetCount());
        doc.afterFlockShrink();
    }
    return {true, {}};
}

FileResult loadConfiguration(const std::filesystem::path& path, Simulation& doc,
                             ExtraRecords extra) {
    return applyLoadedConfiguration(readConfiguration(path), doc, extra);
}

FileResult loadConfiguration(std::istream& in, const std::string& name, Simulation& doc,
                             ExtraRecords extra) {
    return applyLoadedConfiguration(readConfiguration(in, name), doc, extra);
}

}  // namespace volarium
