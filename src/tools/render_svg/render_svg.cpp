// Renders an SVG picture without text to a PNG file of the given size in pixels (square, or WIDTHxHEIGHT),
// keeping the picture's aspect ratio; the build makes the product and HCL curve pictures with it.
//   quorvane-render-svg IN.svg OUT.png SIZE|WIDTHxHEIGHT
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const QStringList sides = arguments.size() == 4 ? arguments.at(3).split(u'x') : QStringList();
    bool isWidth = false;
    bool isHeight = false;
    const int width = sides.isEmpty() ? 0 : sides.first().toInt(&isWidth);
    const int height = sides.isEmpty() ? 0 : sides.last().toInt(&isHeight);
    if (sides.size() > 2 || !isWidth || !isHeight || width <= 0 || height <= 0) {
        std::fprintf(stderr, "usage: quorvane-render-svg IN.svg OUT.png SIZE|WIDTHxHEIGHT\n");
        return 2;
    }
    QSvgRenderer renderer(arguments.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "not a valid SVG picture: %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter);
    painter.end();
    if (!image.save(arguments.at(2), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments.at(2)));
        return 1;
    }
    return 0;
}
