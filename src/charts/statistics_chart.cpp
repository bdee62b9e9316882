#include "charts/statistics_chart.h"

#include <algorithm>
#include <limits>

namespace volarium {

namespace {

/// The column of kStatisticFields that names `column`.
constexpr std::size_t fieldNamed(std::string_view column) {
    for (std::size_t k = 0; k < std::size(kStatisticFields); ++k) {
        if (kStatisticFields[k].column == column) {
            return k;
        }
    }
    return std::size(kStatisticFields);
}

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

double reacting(const FlockStatistics& s, std::size_t /*which*/) {
    return s.hunt.present ? s.hunt.reacting : kNotANumber;
}
double windSpeed(const FlockStatistics& s, std::size_t /*which*/) {
    return s.hunt.present ? s.hunt.windSpeed : kNotANumber;
}
/// A predator not flying yet, or with no flyer to measure, has no point.
double predatorNearest(const FlockStatistics& s, std::size_t which) {
    return static_cast<int>(which) < s.hunt.predators ? s.hunt.predatorNearest[which] : kNotANumber;
}

}  // namespace

const std::array<StatisticsChart::Line, 5> StatisticsChart::kLines = {{
    {fieldNamed("polarization"), Scale::ZeroToOne, "Polarization"},
    {fieldNamed("milling"), Scale::ZeroToOne, "Milling"},
    {fieldNamed("largest_group_share"), Scale::ZeroToOne, "Largest group share"},
    {fieldNamed("groups"), Scale::Groups, "Groups (right axis)"},
    {fieldNamed("mean_nearest_neighbour"), Scale::Distance,
     "Nearest-neighbour distance (far right axis)"},
}};

namespace {

/// The flock chart's lines as the generic chart draws them; after the table they are made from.
const std::array<SampleChart::LineLook, 5> kFlockLooks = [] {
    std::array<SampleChart::LineLook, 5> looks{};
    for (std::size_t k = 0; k < looks.size(); ++k) {
        const StatisticsChart::Line& line = StatisticsChart::kLines[k];
        looks[k] = {[](const FlockStatistics& s, std::size_t field) {
                        return kStatisticFields[field].value(s);
                    },
                    line.field, static_cast<std::size_t>(line.scale), line.legend, std::nullopt};
    }
    return looks;
}();

}  // namespace

StatisticsChart::StatisticsChart()
    // Polarization and milling are order parameters, not shares; they and the largest group's
    // share all run from 0 to 1, so they share the axis the grid follows.
    : SampleChart({{{"Polarization, milling, largest group share", true},
                    {"Groups", false},
                    {"Mean nearest-neighbour distance (world units)", false}}},
                  kFlockLooks) {}

const std::array<SampleChart::LineLook, 2 + kMeasuredPredators> HuntChart::kLines = [] {
    std::array<LineLook, 2 + kMeasuredPredators> looks{};
    looks[0] = {reacting, 0, 0, "Flyers reacting", QColor(230, 120, 40)};
    for (std::size_t i = 0; i < kMeasuredPredators; ++i) {
        // One colour for them all, as the view draws them: the legend names them once.
        looks[1 + i] = {predatorNearest, i, 1,
                        i == 0 ? "Each predator's nearest flyer (right axis)" : nullptr,
                        QColor(170, 20, 20)};
    }
    looks.back() = {windSpeed, 0, 2, "Wind speed (far right axis)", QColor(40, 90, 220)};
    return looks;
}();

HuntChart::HuntChart()
    // Short titles: the legend says which line is whose, and the picture's 400 pixels of
    // height leave the right axes' titles little room.
    : SampleChart({{{"Flyers reacting", false},
                    {"Distance (world units)", false},
                    {"Wind (world units/s)", false}}},
                  kLines, false) {}

bool hasHunt(const StatisticsSeries& series) {
    return std::any_of(series.begin(), series.end(),
                       [](const StatisticsSample& s) { return s.statistics.hunt.present; });
}

}  // namespace volarium
