#pragma once

#include "application/floor_plan/floor_plan_renderer_state.h"
#include "presentation/utils/styles/app_icons.h"

#include <QAbstractButton>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <functional>

namespace ui {

// One button of the bar: an icon of the kit, mirrored where the bar needs the opposite direction.
class FloorPlanBarButton : public QAbstractButton
{
    Q_OBJECT
public:
    FloorPlanBarButton(AppIcons icon, bool mirrored, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    static constexpr int iconSize = 30;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& imageFor(const QColor& color, double dpr);

    AppIcons m_icon;
    bool m_mirrored;
    // The last drawn icon: the kit reads and parses its file on every render.
    QImage m_image;
    QColor m_imageColor;
    double m_imageDpr = 0;
};

// The renderer's bar: turn left, turn right and fit, plus undo and redo in multi-select.
class FloorPlanButtonBar : public QFrame
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void(int)> rotate;
        std::function<void()> center;
        std::function<void()> undo;
        std::function<void()> redo;
    };

    FloorPlanButtonBar(Actions actions, QWidget* parent = nullptr);

    void render(const app::FloorPlanRendererState& state);
    // The bar's shadow on the plan, drawn by the plan's painter before the bar paints itself.
    void paintShadow(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FloorPlanBarButton* m_undo;
    FloorPlanBarButton* m_redo;
};

} // namespace ui
