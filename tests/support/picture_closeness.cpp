/*
 * Compares a drawn picture with a reference pixel by pixel and, when too few pixels agree, leaves
 * pictures behind to look at. keepsTheLook loads the reference, takes the share of close pixels
 * from measureCloseness and returns at once on success. Only a failure writes anything: it saves
 * what pictures there are, adds the side-by-side if the reference could be read, and puts the
 * reason into the assertion's message. Measuring and the side-by-side both convert their pictures
 * to 32-bit RGB first, so alpha is never compared.
 */
#include "support/picture_closeness.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace volarium::test {

namespace {

namespace fs = std::filesystem;

/// How much a difference is magnified in the side-by-side: one level shows as 16.
constexpr int kAmplify = 16;

// The channel that differs most decides, not a sum: (10, 20, 30) against (12, 20, 25) gives 5.
int largestChannelDifference(QRgb p, QRgb q) {
    return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                     std::abs(qBlue(p) - qBlue(q))});
}

// measureCloseness casts scan lines to QRgb, which is right only for a format of four bytes a
// pixel such as this one.
QImage opaque(const QImage& picture) {
    return picture.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

Closeness measureCloseness(const QImage& reference, const QImage& drawn) {
    Closeness c;
    // Two null pictures have equal sizes, so the null check is what keeps a missing reference from
    // matching an empty drawing and the share from being 0 / 0.
    c.sameSize = !reference.isNull() && reference.size() == drawn.size();
    if (!c.sameSize) {
        return c;
    }
    const QImage a = opaque(reference);
    const QImage b = opaque(drawn);
    long long close = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = largestChannelDifference(p[x], q[x]);
            close += d <= kCloseChannelLevels;
            c.worst = std::max(c.worst, d);
        }
    }
    // In a 100x100 picture one pixel off gives 0.9999, which still passes; two give 0.9998 and
    // fail.
    c.closeShare = static_cast<double>(close) / (static_cast<double>(a.width()) * a.height());
    return c;
}

QImage sideBySide(const QImage& reference, const QImage& drawn) {
    const QImage a = opaque(reference);
    const QImage b = opaque(drawn);
    const int w = std::max(a.width(), b.width());
    const int h = std::max(a.height(), b.height());
    QImage difference(w, h, QImage::Format_RGB32);
    difference.fill(Qt::black);
    // Only the overlap is compared. Where the sizes differ, the rest of the difference stays
    // black, just like equal pixels.
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // A difference of 15 shows as 240; from 16 on the product passes 255 and is capped.
            const auto amplified = [](int d) { return std::min(255, std::abs(d) * kAmplify); };
            difference.setPixel(x, y,
                                qRgb(amplified(qRed(p) - qRed(q)), amplified(qGreen(p) - qGreen(q)),
                                     amplified(qBlue(p) - qBlue(q))));
        }
    }
    QImage all(3 * w, h, QImage::Format_RGB32);
    all.fill(Qt::white);
    QPainter painter(&all);
    painter.drawImage(0, 0, a);
    painter.drawImage(w, 0, b);
    painter.drawImage(2 * w, 0, difference);
    return all;
}

::testing::AssertionResult keepsTheLook(const std::string& name, const QImage& drawn,
                                        const fs::path& referenceFile,
                                        const fs::path& differencesFolder) {
    const QImage reference(QString::fromStdString(referenceFile.string()));
    const Closeness c = measureCloseness(reference, drawn);
    if (c.sameSize && c.closeShare >= kLeastCloseShare) {
        return ::testing::AssertionSuccess();
    }
    // The error code keeps a folder that cannot be made from throwing, so the assertion's message
    // still comes back.
    std::error_code ignored;
    fs::create_directories(differencesFolder, ignored);
    const auto keep = [&](const QImage& picture, const char* what) {
        if (!picture.isNull()) {
            picture.save(QString::fromStdString(
                (differencesFolder / (name + "." + what + ".png")).string()));
        }
    };
    keep(drawn, "drawn");
    keep(reference, "reference");
    if (!reference.isNull()) {
        keep(sideBySide(reference, drawn), "side-by-side");
    }
    std::ostringstream why;
    why << name << ": ";
    // A null reference also leaves sameSize false, so it has to be tested before the sizes.
    if (reference.isNull()) {
        why << "no reference picture at " << referenceFile.string();
    } else if (!c.sameSize) {
        why << "drawn " << drawn.width() << "x" << drawn.height() << ", the reference "
            << reference.width() << "x" << reference.height();
    } else {
        why << 100.0 * c.closeShare << "% of the pixels within " << kCloseChannelLevels
            << " levels (at least " << 100.0 * kLeastCloseShare
            << "% must be), the worst differing by " << c.worst;
    }
    if (reference.isNull()) {
        why << "; the drawn picture is in ";
    } else {
        why << "; the drawn picture, the reference and the two side by side (reference | drawn | "
               "difference) are in ";
    }
    why << differencesFolder.string();
    return ::testing::AssertionFailure() << why.str();
}

}  // namespace volarium::test
