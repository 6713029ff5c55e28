/*
 * Builds one of two forms for a line, chosen once in the constructor by whether the interface is
 * in use, and wraps it in a shimmer. Both forms share networkInformation() and technologyRow(),
 * whose flags add the switch, scan button and connection bubble to the form in use. The values to
 * display are gathered in m_parameters before the first widget is made. Apart from the switch's
 * value, nothing here changes the widgets afterwards, so new data calls for a new tile.
 */
#include "presentation/utils/om_widgets/tiles/om_device_interface_tile.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/extensions/dali_line_extensions.h"
#include "presentation/utils/om_widgets/om_badge.h"
#include "presentation/utils/om_widgets/om_decorated_box.h"
#include "presentation/utils/om_widgets/om_info_bubble.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_tile.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/om_widgets/tiles/bus_scan_progress_indicator.h"
#include "presentation/utils/om_widgets/tiles/physical_devices_row.h"
#include "presentation/utils/styles/corners.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {

namespace {

// Passing the box to the layout's constructor installs the column on it, so callers only have to
// add their widgets.
QVBoxLayout* tightColumn(QWidget* box)
{
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

} // namespace

// m_parameters is computed from the members, not from the arguments, which have been moved from by
// then. This relies on the header declaring it after m_deviceInterface and m_options, since
// members are initialised in declaration order.
OmDeviceInterfaceTile::OmDeviceInterfaceTile(
    domain::DeviceInterface deviceInterface, Options options, QWidget* parent)
    : QWidget(parent)
    , m_deviceInterface(std::move(deviceInterface))
    , m_options(std::move(options))
    , m_parameters(OmDeviceInterfaceTileParameters::of(
          m_deviceInterface, m_options.lightCount, m_options.sensorCount, m_options.switchCount))
{
    // A key replaces the default object name, so a search by name must use the key where one is
    // given.
    setObjectName(m_options.key.isEmpty() ? QStringLiteral("OmDeviceInterfaceTile") : m_options.key);
    QWidget* form = m_parameters.isInUse ? inUseForm() : availableForm();
    m_shimmer = new OmShimmer(form, m_options.isLoading);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shimmer);
}

QWidget* OmDeviceInterfaceTile::inUseForm()
{
    auto* content = new QWidget;
    QVBoxLayout* column = tightColumn(content);
    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    top->addWidget(networkInformation(true), 0, Qt::AlignTop);
    top->addStretch(1);
    // Each badge brings its own trailing gap, so a missing one leaves no hole. With both present,
    // the update badge stands to the left of the error badge.
    if (m_deviceInterface.firmwareUpdatePossible()) {
        auto* update = new OmBadge({}, AppIcons::synchronizeArrows);
        update->setObjectName(QStringLiteral("DeviceInterfaceUpdateBadge"));
        top->addWidget(update, 0, Qt::AlignTop);
        top->addSpacing(static_cast<int>(Insets::sm()));
    }
    if (m_options.showErrorBadge) {
        auto* error = new OmBadge(QStringLiteral("!"));
        error->setObjectName(QStringLiteral("DeviceInterfaceErrorBadge"));
        top->addWidget(error, 0, Qt::AlignTop);
        top->addSpacing(static_cast<int>(Insets::sm()));
    }
    // The information block and the badges get their parent widget here, when their row joins the
    // layout installed on `content`.
    column->addLayout(top);
    column->addStretch(1);
    column->addWidget(new PhysicalDevicesRow({ m_parameters.lightCount, std::nullopt,
        m_parameters.sensorCount, std::nullopt, m_parameters.switchCount }));
    column->addWidget(new BusScanProgressIndicator(m_deviceInterface.scanInformation()));
    column->addWidget(technologyRow(true));
    auto* tile = new OmTile(content, m_options.isSelected, true, QMarginsF());
    // An empty alignment lets the content fill its cell in the tile instead of keeping to its own
    // size.
    tile->layout()->setAlignment(content, {});
    const bool loading = m_options.isLoading;
    // While loading, the ink well gets empty callbacks, so neither a tap nor a long press on it
    // reaches the owner.
    return new OmInkWell(
        tile, loading ? Callback {} : m_options.onTapped, loading ? Callback {} : m_options.onLongPressed);
}

QWidget* OmDeviceInterfaceTile::availableForm()
{
    auto* content = new QWidget;
    QVBoxLayout* column = tightColumn(content);
    column->addWidget(networkInformation(false));
    column->addWidget(new VSpace(Insets::xs()));
    column->addWidget(technologyRow(false), 1);
    // The selected flag is a fixed false: `isSelected` in the options has no effect on a line that
    // is not in use.
    auto* tile = new OmTile(content, false, true, QMarginsF());
    tile->layout()->setAlignment(content, {});
    return new OmInkWell(tile, m_options.isLoading ? Callback {} : m_options.onTapped);
}

QWidget* OmDeviceInterfaceTile::networkInformation(bool inUse)
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* information = new QWidget;
    QVBoxLayout* outer = tightColumn(information);
    const QMarginsF padding = OmResponsive::tilePadding();
    outer->setContentsMargins(padding.toMargins());
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(0);
    lines->addWidget(new VSpace(Insets::sm()));
    // Without Ethernet details there is no MAC address, and the general lane text becomes the
    // title.
    auto* title = new OmLabel(
        m_parameters.mac.value_or(texts.simple_text_constant_dali_lane()), OmTextExtension::tileTitleText);
    title->setObjectName(QStringLiteral("DeviceInterfaceTitle"));
    lines->addWidget(title);
    lines->addWidget(new VSpace(Insets::sm()));
    // A lane of none is no line at all: it gets no line text.
    if (m_parameters.daliLane && *m_parameters.daliLane != domain::DaliLane::none) {
        auto* line = new OmLabel(
            DaliLineExtensions::daliLaneToString(*m_parameters.daliLane), OmTextExtension::tileHintText);
        line->setObjectName(QStringLiteral("DeviceInterfaceLine"));
        lines->addWidget(line);
    } else {
        // A small gap stands in for the line text.
        lines->addWidget(new VSpace(Insets::sm()));
    }
    row->addLayout(lines);
    row->addStretch(1);
    // Without a change callback no switch is made, and m_switch stays null.
    if (inUse && m_options.onSwitchChanged) {
        // The switch keeps its own value: it starts off whatever the line's state.
        m_switch = new OmToggleSwitch(false, false, [this](bool value) {
            // The owner hears of the change first; then the switch takes the value, with no answer
            // from the owner needed.
            m_options.onSwitchChanged(value);
            m_switch->setValue(value);
        });
        m_switch->setObjectName(QStringLiteral("DeviceInterfaceSwitch"));
        row->addWidget(m_switch, 0, Qt::AlignTop);
    }
    // Joining the installed layout gives the title, line text and switch their parent; until then
    // the nested layouts hold them without one.
    outer->addLayout(row);
    if (inUse) {
        outer->addWidget(new VSpace(Insets::xs()));
        outer->addWidget(scanButton(), 0, Qt::AlignLeft);
    }
    return information;
}

QWidget* OmDeviceInterfaceTile::scanButton()
{
    // The handler keeps its own copy of the callback, so it needs no access to the tile.
    const Callback onScan = m_options.onScanButtonPressed;
    auto* button = new OmTonalButton(ContextExtensions::l10n(this).simple_text_constant_scan(), [onScan] {
        if (onScan)
            onScan();
    });
    // 75 wide, or as wide as a longer translation of its label needs.
    button->setMinimumWidth(75);
    // With no scan callback the button still takes its place, but its shimmer is put in the
    // loading state.
    auto* shimmer = new OmShimmer(button, !onScan);
    shimmer->setObjectName(QStringLiteral("DeviceInterfaceScanButton"));
    return shimmer;
}

QWidget* OmDeviceInterfaceTile::technologyRow(bool withBubble)
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* strip = new OmDecoratedBox([](const OmTheme& theme) {
        return BoxDecoration { theme.scheme(SchemeColor::primaryColorLight), 0, {}, 0,
            Corners::omSubTileBorderRadius };
    });
    strip->setObjectName(QStringLiteral("DeviceInterfaceTechnology"));
    auto* row = new QHBoxLayout(strip);
    const int horizontal = static_cast<int>(Insets::med());
    const int vertical = static_cast<int>(OmResponsive::isPhone(this) ? Insets::sm() : Insets::xxs());
    row->setContentsMargins(horizontal, vertical, horizontal, vertical);
    row->addWidget(new OmLabel(texts.simple_text_constant_dali(), OmTextExtension::tileCaptionText));
    row->addStretch(1);
    if (withBubble) {
        // Only `connected` counts as online. The default state `unknown`, for example, shows the
        // offline text and sets the bubble's second argument to true.
        const bool online = m_parameters.connectionState == domain::DeviceInterfaceConnectionState::connected;
        auto* bubble = new OmInfoBubble(
            online ? texts.simple_text_constant_online() : texts.simple_text_constant_offline(), !online);
        bubble->setObjectName(QStringLiteral("DeviceInterfaceConnection"));
        row->addWidget(bubble);
    }
    return strip;
}

} // namespace ui
