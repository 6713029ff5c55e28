#pragma once

#include <QProxyStyle>

namespace ui {

// The application's style over Qt's Fusion: the scroll bars, spin boxes and focus marks that plain Qt
// widgets draw, in the colours of the theme read at each paint, so a theme change needs no new style.
// Scroll bars are slim tracks with a rounded handle and no arrow buttons; spin boxes look like the kit's
// input fields; the focus mark shows only where the keyboard brought the focus, and a mouse press on a
// window forgets it.
class OmStyle : public QProxyStyle
{
    Q_OBJECT
public:
    OmStyle();

    // Installs the style on the application once; later calls keep the installed one.
    static void install();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
        const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void polish(QWidget* widget) override;
    void polish(QApplication* application) override;
    void unpolish(QApplication* application) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    static constexpr int scrollBarExtent = 10;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect scrollBarRect(const QStyleOptionComplex* option, SubControl sub) const;
    void drawScrollBar(const QStyleOptionComplex* option, QPainter* painter) const;
    void drawSpinBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
};

} // namespace ui
