// The installed icons are the window's own icon: each PNG pixel for pixel, and the SVG drawn the
// same way when rendered.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>

#include <gtest/gtest.h>

#include "ui/program_icon.h"

namespace volarium {
namespace {

// The adjacent literals and macros join into one pattern: folder "48x48" with extension "png" ends
// in /48x48/apps/, the application id and .png.
QString themeFile(const QString& folder, const char* extension) {
    return QStringLiteral(VOLARIUM_INSTALLED_ICONS "/%1/apps/" VOLARIUM_APP_ID ".%2")
        .arg(folder, QLatin1String(extension));
}

// QImage equality also compares the pixel format, and a loaded PNG may have another one.
QImage rgba(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(InstalledIcons, EachPngIsTheWindowsIconAtItsSize) {
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QImage installed(themeFile(QStringLiteral("%1x%1").arg(size), "png"));
        ASSERT_FALSE(installed.isNull()) << size;
        EXPECT_EQ(rgba(installed), programIconImage(size)) << size;
    }
}

TEST(InstalledIcons, TheSvgDrawsTheSameDesign) {
    QSvgRenderer svg(themeFile(QStringLiteral("scalable"), "svg"));
    ASSERT_TRUE(svg.isValid());
    constexpr int kSize = 256;
    QImage rendered(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show wherever the SVG paints nothing.
    rendered.fill(Qt::transparent);
    QPainter painter(&rendered);
    svg.render(&painter);
    painter.end();

    // Anti-aliasing may differ along edges; the shapes and colours may not.
    const QImage drawn = programIconImage(kSize);
    long long difference = 0;
    int farApart = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const QColor a = rendered.pixelColor(x, y);
            const QColor b = drawn.pixelColor(x, y);
            const int d = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                          std::abs(a.blue() - b.blue()) + std::abs(a.alpha() - b.alpha());
            difference += d;
            // The four channel differences are summed: 16 in each makes 64 and does not count, 17
            // in each makes 68 and does.
            farApart += d > 64;
        }
    }
    // Integer division: the summed difference must stay below 131,072, an average under 2 per
    // pixel.
    EXPECT_LT(difference / (kSize * kSize), 2);
    // 65,536 / 200 is 327, so at most 326 pixels may be far apart.
    EXPECT_LT(farApart, kSize * kSize / 200);
}

}  // namespace
}  // namespace volarium

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application object is constructed, so this must come
    // first; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
