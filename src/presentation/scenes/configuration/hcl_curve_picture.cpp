/*
 * Draws the day curve image scaled and centred in the widget. The asset and the opacity are looked
 * up during painting, so a repaint is enough to show a changed theme or usage state.
 */
#include "presentation/scenes/configuration/hcl_curve_picture.h"

#include "presentation/utils/styles/om_opacity.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>
#include <QPixmap>

namespace ui {

namespace {

// Width to height, used for the size the layout reserves: a width of 600 gives a height of 200.
// Painting goes by the picture's own proportions.
constexpr double aspectRatio = 3.0;

} // namespace

HclCurvePicture::HclCurvePicture(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HclCurvePicture"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void HclCurvePicture::setInUse(bool inUse)
{
    m_inUse = inUse;
    update();
}

double HclCurvePicture::opacity() const
{
    return opacityOf(m_inUse ? OmOpacity::active : OmOpacity::inactive);
}

QString HclCurvePicture::assetPath()
{
    return ThemeManager::instance().isDarkMode()
        ? QStringLiteral(":/assets/images/hcl_curve/hcl-kurve-dark.png")
        : QStringLiteral(":/assets/images/hcl_curve/hcl-kurve-bright.png");
}

QSize HclCurvePicture::sizeHint() const
{
    return { 600, heightForWidth(600) };
}

int HclCurvePicture::heightForWidth(int width) const
{
    return static_cast<int>(width / aspectRatio);
}

void HclCurvePicture::paintEvent(QPaintEvent*)
{
    const QPixmap picture(assetPath());
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(opacity());
    // Fits the picture without distortion and centres the rest: a 1200 x 400 picture in a 600 x
    // 300 widget becomes 600 x 200, with 50 free above and below.
    const QSize fitted = picture.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawPixmap(target, picture);
}

} // namespace ui
