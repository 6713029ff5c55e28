#pragma once

#include "presentation/utils/styles/app_icons.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

namespace ui {

class OmTheme;

// The numbers of luminaires, sensors and push-button couplers in three cells between dividers, with an
// optional change mark ("( -3 )" red, "( +2 )" green). Without a luminaire count the cells are dimmed: the
// numbers are still being read.
class PhysicalDevicesRow : public QWidget
{
    Q_OBJECT
public:
    struct Counts
    {
        std::optional<int> lightCount = std::nullopt;
        std::optional<int> lightDelta = std::nullopt;
        std::optional<int> sensorCount = std::nullopt;
        std::optional<int> sensorDelta = std::nullopt;
        std::optional<int> switchCount = std::nullopt;
    };

    using ColorPick = std::function<QColor(const OmTheme&)>;

    // Without a background colour pick the row is transparent.
    explicit PhysicalDevicesRow(const Counts& counts, ColorPick background = {}, QWidget* parent = nullptr);

    // "( +2 )" or "( -3 )"; empty for no change.
    static QString deltaText(std::optional<int> delta);

private:
    QWidget* cell(
        const QString& key, AppIcons icon, std::optional<int> count, std::optional<int> delta, bool loading);
};

} // namespace ui
