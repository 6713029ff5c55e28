// Renders an SVG picture without text to a square PNG file of the given size in pixels, keeping the
// picture's aspect ratio; the build makes the product pictures with it.
//   quorvane-render-svg IN.svg OUT.png SIZE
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
    bool isNumber = false;
    const int size = arguments.size() == 4 ? arguments.at(3).toInt(&isNumber) : 0;
    if (!isNumber || size <= 0) {
        std::fprintf(stderr, "usage: quorvane-render-svg IN.svg OUT.png SIZE\n");
        return 2;
    }
    QSvgRenderer renderer(arguments.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "not a valid SVG picture: %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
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
