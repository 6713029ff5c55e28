/*
 * Draws three equally wide cells for lights, sensors and switches between dividers, each with an
 * icon, a count and, where given, a signed change. The values are fixed at construction, so
 * showing new numbers takes a new row.
 */
#include "presentation/utils/om_widgets/tiles/physical_devices_row.h"

#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_decorated_box.h"
#include "presentation/utils/om_widgets/om_divider.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {

PhysicalDevicesRow::PhysicalDevicesRow(const Counts& counts, ColorPick background, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PhysicalDevicesRow"));
    setFixedHeight(36);
    // The pick is kept in the closure and called with the theme it is handed, so the colour isn't
    // fixed here. An empty pick yields no colour.
    auto* box = new OmDecoratedBox([background = std::move(background)](const OmTheme& theme) {
        return BoxDecoration { background ? std::optional<QColor>(background(theme)) : std::nullopt, 0, {}, 0,
            0 };
    });
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new OmDivider);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    // The light count alone decides for all three cells. If it is present and the sensor count is
    // missing, the sensor cell is not dimmed and its number is blank.
    const bool loading = !counts.lightCount.has_value();
    row->addWidget(cell(QStringLiteral("PhysicalDevicesRow.lights"), AppIcons::light, counts.lightCount,
                       counts.lightDelta, loading),
        1);
    row->addWidget(new OmDivider(Qt::Vertical));
    row->addWidget(cell(QStringLiteral("PhysicalDevicesRow.sensors"), AppIcons::sensor, counts.sensorCount,
                       counts.sensorDelta, loading),
        1);
    row->addWidget(new OmDivider(Qt::Vertical));
    row->addWidget(cell(QStringLiteral("PhysicalDevicesRow.switches"), AppIcons::button, counts.switchCount,
                       std::nullopt, loading),
        1);
    column->addLayout(row, 1);
    column->addWidget(new OmDivider);
}

QString PhysicalDevicesRow::deltaText(std::optional<int> delta)
{
    if (!delta || *delta == 0)
        return {};
    // A negative number brings its own minus sign; only a positive one needs the plus added. So 2
    // becomes "( +2 )" and -3 becomes "( -3 )".
    const QString number = *delta > 0 ? QStringLiteral("+%1").arg(*delta) : QString::number(*delta);
    return QStringLiteral("( ") + number + QStringLiteral(" )");
}

// Returns the shimmer wrapped around the content, and it is the shimmer that carries `key` as
// object name. The count and change labels have the same names in every cell, so they are told
// apart by the cell they are in.
QWidget* PhysicalDevicesRow::cell(
    const QString& key, AppIcons icon, std::optional<int> count, std::optional<int> delta, bool loading)
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    // Equal stretches at both ends and between the parts spread them evenly, with or without a
    // change label.
    row->addStretch(1);
    row->addWidget(new OmAppIcon(icon, 16));
    row->addStretch(1);
    auto* countLabel
        = new OmLabel(count ? QString::number(*count) : QString(), OmTextExtension::tileCaptionText);
    countLabel->setObjectName(QStringLiteral("PhysicalDevicesRow.count"));
    row->addWidget(countLabel);
    const QString change = deltaText(delta);
    if (!change.isEmpty()) {
        row->addStretch(1);
        auto* deltaLabel = new OmLabel(change, OmTextExtension::tileCaptionText);
        deltaLabel->setObjectName(QStringLiteral("PhysicalDevicesRow.delta"));
        // Reading `delta` is valid here: the text is non-empty only for a present, non-zero
        // change. Not grown therefore means shrunk.
        const bool grew = *delta > 0;
        deltaLabel->setColorPick([grew](const OmTheme& theme) {
            return grew ? theme.color(OmColorExtension::success) : theme.scheme(SchemeColor::error);
        });
        row->addWidget(deltaLabel);
    }
    row->addStretch(1);
    auto* shimmer = new OmShimmer(content, loading);
    shimmer->setObjectName(key);
    return shimmer;
}

} // namespace ui
