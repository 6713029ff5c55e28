#pragma once

#include "presentation/utils/om_widgets/tiles/assign_tile_type.h"

#include <QColor>
#include <QWidget>
#include <functional>

namespace ui {

class OmShimmer;
class OmTheme;

// The two-row tile of an assignment target (a group or a scene): its name over a strip with a count, in a
// 2-px frame of the colour its owner gives, dimmed and inert while loading.
class OmAssignTile : public QWidget
{
    Q_OBJECT
public:
    using ColorPick = std::function<QColor(const OmTheme&)>;

    OmAssignTile(const QString& title, AssignTileType type, qsizetype count, ColorPick borderColor,
        bool isLoading, QWidget* parent = nullptr);

    QColor borderColor() const;
    void setBorderColor(QColor color);
    void setLoading(bool loading);
    OmShimmer* shimmer() const { return m_shimmer; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ColorPick m_borderColor;
    OmShimmer* m_shimmer;
};

} // namespace ui
