/*
 * Turns the wind and the hunt's catches into overlay lines in a SceneBatch, and tints the colour
 * of alarmed flyers. CatchMarks alone keeps state between frames: update ages its marks by the
 * record's simulated time and draw turns those left into lines, so update comes first.
 */
#include "gfx/hunt_marks.h"

#include <algorithm>
#include <cmath>

#include "gfx/flock_look.h"

namespace volarium {

// A linear blend whose weights sum to one: a tint of 0 would leave the colour alone, 1 would
// replace it.
Point3 alarmedColour(const Point3& colour) {
    return colour * (1.0f - kAlarmTint) + kAlarmColour * kAlarmTint;
}

void drawWindArrow(SceneBatch& batch, const Point3& at, const Point3& wind) {
    const Point3 shaft = wind * kWindArrowSeconds;
    const float length = shaft.length();
    // Written as a negation so that a NaN length is turned away too, before normalise could spread
    // it into the lines.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return;
    }
    const Point3 tip = at + shaft;
    Point3 along = shaft;
    along.normalise();
    // The head's strokes lie in the plane of the shaft and the vertical, or of the shaft and x
    // for a wind straight up or down.
    Point3 side;
    side.cross(along,
               std::fabs(along.y) < 0.99f ? Point3{0.0f, 1.0f, 0.0f} : Point3{1.0f, 0.0f, 0.0f});
    side.normalise();
    // For a shaft 10 long the head is 3: its strokes run from the tip to points 3 back and 1.5 to
    // either side.
    const float head = 0.3f * length;
    const Point3 back = tip - along * head;
    batch.addLine(at, tip, kWindArrowColour);
    batch.addLine(tip, back + side * (0.5f * head), kWindArrowColour);
    batch.addLine(tip, back - side * (0.5f * head), kWindArrowColour);
}

void CatchMarks::update(const FrameRecord& record) {
    now_ = record.seconds;
    std::erase_if(marks_, [this](const Mark& m) {
        return m.seconds > now_ || now_ - m.seconds >= kCatchMarkSeconds;
    });
    // Added after the expiry, at age 0. Nothing checks for duplicates, so each record is passed
    // once.
    for (const Point3& at : record.catches) {
        marks_.push_back({at, now_});
    }
}

void CatchMarks::draw(SceneBatch& batch, float flyerSize) const {
    static const Point3 kStrokes[] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    for (const Mark& m : marks_) {
        const auto age = static_cast<float>((now_ - m.seconds) / kCatchMarkSeconds);
        // This is half a stroke's length: for a flyerSize of 2 it grows from 1 at the catch to 3
        // halfway and 5 at the end, when a stroke is 10 long.
        const float reach = flyerSize * (0.5f + 2.0f * std::clamp(age, 0.0f, 1.0f));
        for (const Point3& stroke : kStrokes) {
            batch.addLine(m.at - stroke * reach, m.at + stroke * reach, kCatchMarkColour);
        }
    }
}

}  // namespace volarium
