// Writes the program's icon for the desktop's icon theme, from the same drawing as the window's
// icon: a scalable SVG and a PNG at each size the hicolor theme is asked for.
//
//   volarium_make_icons FOLDER NAME
//
// makes FOLDER/hicolor/scalable/apps/NAME.svg and FOLDER/hicolor/SIZExSIZE/apps/NAME.png.

#include <QDir>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "ui/program_icon.h"

namespace {

/// The sizes, in pixels, installed beside the scalable icon.
constexpr int kThemeSizes[] = {16, 32, 48, 64, 128, 256};
/// The SVG's own size: large enough to draw the three birds of the full design.
constexpr int kScalableSize = 256;

bool writeSvg(const QString& path) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(kScalableSize, kScalableSize));
    svg.setViewBox(QRect(0, 0, kScalableSize, kScalableSize));
    svg.setTitle(QStringLiteral("Volarium"));
    svg.setDescription(QStringLiteral("A V of white birds over a sky-blue square"));
    QPainter painter;
    if (!painter.begin(&svg)) {
        return false;
    }
    volarium::paintProgramIcon(painter, kScalableSize);
    return painter.end();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: volarium_make_icons FOLDER NAME\n");
        return 2;
    }
    const QDir theme(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor"));
    const QString name = QString::fromLocal8Bit(argv[2]);
    const auto fail = [](const QString& path) {
        std::fprintf(stderr, "volarium_make_icons: cannot write %s\n", qPrintable(path));
        return 1;
    };
    const QString scalable = theme.filePath(QStringLiteral("scalable/apps"));
    if (!QDir().mkpath(scalable) || !writeSvg(scalable + "/" + name + ".svg")) {
        return fail(scalable);
    }
    for (const int size : kThemeSizes) {
        const QString folder = theme.filePath(QStringLiteral("%1x%1/apps").arg(size));
        const QString path = folder + "/" + name + ".png";
        if (!QDir().mkpath(folder) || !volarium::programIconImage(size).save(path)) {
            return fail(path);
        }
    }
    return 0;
}
