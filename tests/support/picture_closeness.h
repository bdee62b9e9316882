#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

namespace volarium::test {

/// Two pictures' pixels are close when no channel differs by more than this, of 255: a drawing
/// path may round a colour or an edge a little differently and still keep the look.
inline constexpr int kCloseChannelLevels = 2;
/// The least share of close pixels a picture must have to keep the look of its reference: a few
/// edge pixels may land one pixel over, a changed shape or colour moves far more.
inline constexpr double kLeastCloseShare = 0.9999;

/// How near a drawn picture comes to its reference.
struct Closeness {
    double closeShare = 0.0;  ///< share of pixels within kCloseChannelLevels, 0..1
    int worst = 0;            ///< the largest difference of any channel of any pixel, 0..255
    bool sameSize = false;    ///< without it nothing else is measured
};

/// The closeness of `drawn` to `reference`, compared as opaque RGB.
Closeness measureCloseness(const QImage& reference, const QImage& drawn);

/// The reference, the drawn picture and their difference side by side, the difference amplified
/// so that a level or two shows.
QImage sideBySide(const QImage& reference, const QImage& drawn);

/// Whether `drawn` keeps the look of the reference PNG at `referenceFile`. When it does not (or
/// the reference cannot be read), the drawn picture, the reference and the side-by-side are
/// written into `differencesFolder` as <name>.drawn.png, <name>.reference.png and
/// <name>.side-by-side.png, and the message names the case, the share, the worst difference and
/// that folder.
::testing::AssertionResult keepsTheLook(const std::string& name, const QImage& drawn,
                                        const std::filesystem::path& referenceFile,
                                        const std::filesystem::path& differencesFolder);

}  // namespace volarium::test
