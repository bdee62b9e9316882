// Reads back what an SVG picture declares: its size as a browser takes it, and each text with
// the box it covers at the size and in the font it names.

#pragma once

#include <QFile>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTransform>
#include <QXmlStreamReader>
#include <vector>

namespace volarium::test {

struct SvgText {
    QString text;
    QString family;
    double pixelSize = 0.0;
    QRectF box;  ///< in the view box's units
};

struct SvgPicture {
    QSizeF cssPixels;  ///< the width and height it declares, at a browser's 96 per inch
    QRectF viewBox;
    std::vector<SvgText> texts;
};

/// A length as SVG writes it ("352.778mm", "1000", "1000px") in CSS pixels.
inline double cssPixels(const QString& length) {
    static const QRegularExpression form(R"(^([0-9.]+)(mm|px)?$)");
    const QRegularExpressionMatch m = form.match(length.trimmed());
    if (!m.hasMatch()) {
        return -1.0;
    }
    const double value = m.captured(1).toDouble();
    return m.captured(2) == "mm" ? value * 96.0 / 25.4 : value;
}

/// The transform of a `transform` attribute of the form Qt writes: "matrix(a,b,c,d,e,f)".
inline QTransform svgTransform(const QString& attribute) {
    static const QRegularExpression matrix(R"(matrix\(([^)]*)\))");
    const QRegularExpressionMatch m = matrix.match(attribute);
    if (!m.hasMatch()) {
        return {};
    }
    const QStringList n = m.captured(1).split(',');
    if (n.size() != 6) {
        return {};
    }
    return QTransform(n[0].toDouble(), n[1].toDouble(), n[2].toDouble(), n[3].toDouble(),
                      n[4].toDouble(), n[5].toDouble());
}

inline SvgPicture readSvg(const QString& path) {
    SvgPicture picture;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return picture;
    }
    QXmlStreamReader xml(&file);
    std::vector<QTransform> groups{QTransform()};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
            groups.pop_back();
        }
        if (!xml.isStartElement()) {
            continue;
        }
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("svg")) {
            picture.cssPixels = {cssPixels(a.value("width").toString()),
                                 cssPixels(a.value("height").toString())};
            const QStringList v = a.value("viewBox").toString().split(' ');
            if (v.size() == 4) {
                picture.viewBox = {v[0].toDouble(), v[1].toDouble(), v[2].toDouble(),
                                   v[3].toDouble()};
            }
        } else if (xml.name() == QLatin1String("g")) {
            groups.push_back(svgTransform(a.value("transform").toString()) * groups.back());
        } else if (xml.name() == QLatin1String("text")) {
            SvgText t;
            t.family = a.value("font-family").toString();
            t.pixelSize = a.value("font-size").toDouble();
            QFont font(t.family);
            font.setPixelSize(qRound(t.pixelSize));
            font.setWeight(static_cast<QFont::Weight>(a.value("font-weight").toInt()));
            const QPointF baseline(a.value("x").toDouble(), a.value("y").toDouble());
            t.text = xml.readElementText();
            const QRectF ink = QFontMetricsF(font).boundingRect(t.text).translated(baseline);
            t.box = groups.back().mapRect(ink);
            picture.texts.push_back(t);
        }
    }
    return picture;
}

}  // namespace volarium::test
