#pragma once

#include <string>

namespace volarium {

class PageFront;

/// What the page's control panel offers, as JSON made from the command line's own tables: groups
/// of settings, each {name, label, kind (whole, number, switch, choice), choices, min, max, unit,
/// help (the option's --help text), setsUp (changing it sets the flock up again)}.
std::string panelJson();

/// The page as it stands, as JSON for its panel: frame, seconds, running, flyers, predators,
/// setUps, values (every setting by option name, in the command line's words), gusts, the
/// command line and the query that give this flock, the configuration loaded, and the camera
/// as the window's panel shows it.
std::string stateJson(const PageFront& page);

/// The statistics' rows --stats would have written since the last call, as JSON: {setUps, rows},
/// each row an object of its columns by the CSV's names (null where the CSV writes nan).
std::string statisticsJson(PageFront& page);

}  // namespace volarium
