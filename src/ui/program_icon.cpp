#include "ui/program_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace volarium {

namespace {

/// A gliding bird seen from below, one unit wide, centred on the origin: two arched wings
/// meeting at the body.
QPainterPath birdShape() {
    QPainterPath bird;
    bird.moveTo(-0.5, -0.06);
    bird.quadTo(-0.24, -0.36, 0.0, 0.04);  // upper edge of the left wing up to the body
    bird.quadTo(0.24, -0.36, 0.5, -0.06);  // and of the right wing out to its tip
    bird.quadTo(0.2, -0.06, 0.0, 0.3);     // lower edge of the right wing back to the body
    bird.quadTo(-0.2, -0.06, -0.5, -0.06);
    bird.closeSubpath();
    return bird;
}

void drawBird(QPainter& painter, QPointF centre, qreal width) {
    painter.save();
    painter.translate(centre);
    painter.scale(width, width);
    painter.drawPath(birdShape());
    painter.restore();
}

}  // namespace

void paintProgramIcon(QPainter& painter, int size) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Sky: deeper blue above, paler towards the horizon.
    const qreal s = size;
    QLinearGradient sky(0, 0, 0, s);
    sky.setColorAt(0.0, QColor(30, 110, 205));
    sky.setColorAt(1.0, QColor(115, 185, 240));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sky);
    const qreal corner = s * 0.18;
    painter.drawRoundedRect(QRectF(0, 0, s, s), corner, corner);

    painter.setBrush(Qt::white);
    if (size < 32) {
        drawBird(painter, QPointF(s * 0.5, s * 0.5), s * 0.9);
    } else {
        // The leader ahead and above, two followers trailing out to either side.
        drawBird(painter, QPointF(s * 0.5, s * 0.34), s * 0.56);
        drawBird(painter, QPointF(s * 0.25, s * 0.68), s * 0.42);
        drawBird(painter, QPointF(s * 0.75, s * 0.68), s * 0.42);
    }
    painter.restore();
}

QImage programIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintProgramIcon(painter, size);
    return image;
}

QIcon programIcon() {
    QIcon icon;
    for (int size : kProgramIconSizes) {
        icon.addPixmap(QPixmap::fromImage(programIconImage(size)));
    }
    return icon;
}

}  // namespace volarium
