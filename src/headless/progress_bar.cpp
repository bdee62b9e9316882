/*
 * Builds and draws the one-line progress display. update() decides when a redraw is due, draw()
 * writes the text line() makes, and clear() wipes it.
 */
#include "headless/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace volarium {

namespace {

/// "1:05:09", "4:07" or "0:03".
std::string clockTime(double seconds) {
    // Rounded to whole seconds first, so 3909 gives "1:05:09".
    const long long s = std::llround(std::max(seconds, 0.0));
    char text[32];
    if (s >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
    }
    return text;
}

}  // namespace

std::string ProgressBar::line(long long done, long long total, double wallSeconds) {
    const double share = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
    const double rate = wallSeconds > 0.0 ? static_cast<double>(done) / wallSeconds : 0.0;
    // Without a rate there is no estimate: nothing done yet, or no time passed.
    const std::string left =
        rate > 0.0 ? clockTime(static_cast<double>(total - done) / rate) + " left" : "";
    char tail[160];
    std::snprintf(tail, sizeof tail, " %3d%% %lld/%lld frames, %.0f fps, %s",
                  static_cast<int>(share * 100.0), done, total, rate, left.c_str());
    // The bar takes what the figures leave. For 150 of 600 frames in 2.5 seconds the tail is 39
    // characters, so the bar has 38 cells, 9 of them filled.
    const int barWidth = std::max(10, kWidth - 2 - static_cast<int>(std::string(tail).size()));
    const int filled = static_cast<int>(share * barWidth);
    std::string text = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(barWidth - filled), '.') + "]" + tail;
    // The ten-cell minimum can push a long line past kWidth.
    text.resize(std::min<std::size_t>(text.size(), kWidth));
    return text;
}

void ProgressBar::draw(long long done, double wallSeconds) {
    out_ << '\r' << line(done, total_, wallSeconds) << "\x1b[K" << std::flush;
    drawn_ = true;
    // Counted from this drawing, so a slow frame causes no burst of redraws.
    nextRedraw_ = wallSeconds + kRedrawSeconds;
}

void ProgressBar::clear() {
    if (drawn_) {
        out_ << "\r\x1b[K" << std::flush;
        drawn_ = false;
    }
}

}  // namespace volarium
