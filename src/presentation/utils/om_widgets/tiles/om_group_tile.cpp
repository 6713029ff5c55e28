/*
 * Builds a group's tile from three stacked parts: a header with name and switch, a details box
 * with light values and device counts, and a row of function icons. A plain group and a group
 * within a scene come in by different ways, which differ in the source of the parameters and in
 * the callbacks they pass; both end in the same constructor. The part builders read m_parameters
 * and m_group, so these must be set before the first of them runs. An ink well around the tile
 * takes the taps, and a shimmer encloses both.
 */
#include "presentation/utils/om_widgets/tiles/om_group_tile.h"

#include "domain/light_management/light_scene/light_scene.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_decorated_box.h"
#include "presentation/utils/om_widgets/om_divider.h"
#include "presentation/utils/om_widgets/om_free_text.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_tile.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {

namespace {

using domain::DeviceFeature;
using domain::LightFunctionState;
using domain::LightFunctionType;

// Ties a light function to the device feature it depends on: the type finds the state in the
// parameters, the feature decides whether the group can have the function at all.
struct FunctionIcon
{
    LightFunctionType type;
    DeviceFeature feature;
    AppIcons icon;
};

// The automatic functions a tile shows, in the order it shows them.
constexpr std::array<FunctionIcon, 3> functionIcons { {
    { LightFunctionType::automaticLightControl, DeviceFeature::lightSensing, AppIcons::weatherCloud },
    { LightFunctionType::motionSensorControl, DeviceFeature::motionSensing, AppIcons::presence },
    { LightFunctionType::automaticColorControl, DeviceFeature::wwcw, AppIcons::hcl },
} };

QWidget* countRow(AppIcons icon, qsizetype count)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new HSpace(Insets::xl()));
    layout->addWidget(new OmAppIcon(icon, 16));
    // The stretch pushes the icon to the left and the number to the right, so the counts of
    // stacked rows end at the same edge.
    layout->addStretch(1);
    layout->addWidget(new OmLabel(QString::number(count), OmTextExtension::tileCaptionText));
    layout->addWidget(new HSpace(Insets::xl()));
    return row;
}

} // namespace

// A plain group passes a switch callback and leaves the long press empty.
OmGroupTile::OmGroupTile(const domain::Group& group, bool isSelected, OmGroupTileLoadingState loadingState,
    Callback onTapped, SwitchCallback onSwitchTapped, QWidget* parent)
    : OmGroupTile(group, OmGroupTileParameters::ofGroup(group), isSelected, loadingState, std::move(onTapped),
        {}, std::move(onSwitchTapped), parent)
{
}

// The scene form takes long presses instead of switch changes: its switch callback is empty, so
// header() gives the switch no handler. The key overwrites the object name set by the constructor.
// With a null `parent` the caller has to give the tile an owner.
OmGroupTile* OmGroupTile::withSceneSettings(const domain::Group& group, bool isSelected, const QString& key,
    OmGroupTileLoadingState loadingState, Callback onLongPressed, Callback onTapped,
    const domain::LightScene& scene, QWidget* parent)
{
    auto* tile = new OmGroupTile(group, OmGroupTileParameters::ofScene(group, scene), isSelected,
        loadingState, std::move(onTapped), std::move(onLongPressed), {}, parent);
    tile->setObjectName(key);
    return tile;
}

OmGroupTile::OmGroupTile(domain::Group group, OmGroupTileParameters parameters, bool isSelected,
    OmGroupTileLoadingState loadingState, Callback onTapped, Callback onLongPressed,
    SwitchCallback onSwitchTapped, QWidget* parent)
    : QWidget(parent)
    , m_group(std::move(group))
    , m_parameters(std::move(parameters))
    , m_loadingState(loadingState)
{
    setObjectName(QStringLiteral("OmGroupTile"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The stretches 2, 5 and 1 share the height that the two gaps leave: of 160 px the header
    // would get 40, the details 100 and the icons 20, as far as the minimum sizes of the parts
    // allow.
    column->addWidget(header(std::move(onSwitchTapped)), 2);
    column->addWidget(new VSpace(Insets::med()));
    column->addWidget(details(), 5);
    column->addWidget(new VSpace(Insets::med()));
    column->addWidget(functionRow(), 1);
    auto* tile = new OmTile(content, isSelected, true);
    // With the alignment cleared the content fills the tile, which gives the stretches above a
    // height to share.
    tile->layout()->setAlignment(content, {});
    const bool loaded = isLoaded();
    // Tap and long press are settled here for the ink well: built before the group is loaded, it
    // gets empty callbacks. The switch differs, as its handler asks isLoaded() at each change.
    auto* well = new OmInkWell(
        tile, loaded ? std::move(onTapped) : Callback {}, loaded ? std::move(onLongPressed) : Callback {});
    m_shimmer = new OmShimmer(well, !loaded);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shimmer);
    // This is only a lower bound; a surrounding layout may still make the tile taller.
    setMinimumHeight(static_cast<int>(OmResponsive::groupTileHeight()));
}

QWidget* OmGroupTile::header(SwitchCallback onSwitchTapped)
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(static_cast<int>(Insets::sm()), 0, static_cast<int>(Insets::sm()), 0);
    row->setSpacing(0);
    // An empty name is shown as the loading text, so the header is not left without a title.
    const QString name = m_parameters.name.isEmpty()
        ? ContextExtensions::l10n(this).simple_text_constant_loading()
        : m_parameters.name;
    auto* title = new OmFreeText(name, OmTextExtension::tileTitleText);
    title->setObjectName(QStringLiteral("OmGroupTile_FreeText"));
    row->addWidget(title, 3, Qt::AlignLeft | Qt::AlignVCenter);
    // A dimmed tile keeps the switch's look but not its effect.
    SwitchCallback onChanged;
    // A handler needs both the enabled flag and a callback. If either is lacking, `onChanged`
    // stays empty and no change is reported.
    if (m_parameters.switchEnabled && onSwitchTapped) {
        // The callback moves into the handler, so `onSwitchTapped` must not be used after this.
        onChanged = [this, report = std::move(onSwitchTapped)](bool value) {
            if (isLoaded())
                report(value);
        };
    }
    auto* toggle = new OmToggleSwitch(m_parameters.isOn, false, std::move(onChanged));
    toggle->setObjectName(QStringLiteral("OmGroupTile_OnOffSwitch"));
    row->addWidget(toggle, 1, Qt::AlignRight | Qt::AlignVCenter);
    return header;
}

QWidget* OmGroupTile::details()
{
    auto* box = new OmDecoratedBox(OmDecoratedBox::filled(
        [](const OmTheme& theme) { return theme.scheme(SchemeColor::primaryColorLight); }, 6));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Equal stretches on both sides of the divider split the box in halves.
    row->addWidget(lightInformation(), 1);
    row->addWidget(new OmDivider(Qt::Vertical));
    row->addWidget(deviceCounts(), 1);
    return box;
}

QWidget* OmGroupTile::lightInformation()
{
    auto* information = new QWidget;
    auto* column = new QVBoxLayout(information);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* brightness = new OmLabel(m_parameters.shownBrightness(), OmTextExtension::brightnessValueText);
    brightness->setObjectName(QStringLiteral("BrightnessText"));
    brightness->setScaleDown(true);
    brightness->setAlignment(Qt::AlignCenter);
    brightness->setContentsMargins(0, static_cast<int>(Insets::sm()), 0, static_cast<int>(Insets::sm()));
    const bool withTemperature = m_parameters.showsColorTemperature();
    column->addWidget(brightness, 2);
    // With a temperature shown, stretches 2 and 1 give brightness about two thirds of the height
    // and the temperature one third; without it, brightness has the column to itself. A value of
    // 4000 reads "4000K".
    if (withTemperature) {
        column->addWidget(new OmDivider);
        auto* temperature = new OmLabel(QString::number(m_parameters.colorTemperature) + QLatin1Char('K'),
            OmTextExtension::tileCaptionText);
        temperature->setObjectName(QStringLiteral("OmGroupTile_ColorTemperatureText"));
        temperature->setAlignment(Qt::AlignCenter);
        column->addWidget(temperature, 1);
    }
    return information;
}

QWidget* OmGroupTile::deviceCounts()
{
    auto* counts = new QWidget;
    auto* column = new QVBoxLayout(counts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The same stretch on all three rows keeps them equally high, whatever their counts.
    column->addWidget(countRow(AppIcons::light, m_parameters.lightCount), 1);
    column->addWidget(new OmDivider);
    column->addWidget(countRow(AppIcons::sensor, m_parameters.sensorCount), 1);
    column->addWidget(new OmDivider);
    column->addWidget(countRow(AppIcons::button, m_parameters.switchCount), 1);
    return counts;
}

QWidget* OmGroupTile::functionRow()
{
    auto* functions = new QWidget;
    functions->setObjectName(QStringLiteral("OmGroupTile_Functions"));
    auto* row = new QHBoxLayout(functions);
    row->setContentsMargins(static_cast<int>(Insets::sm()), 0, static_cast<int>(Insets::sm()), 0);
    row->setSpacing(0);
    for (const FunctionIcon& function : functionIcons) {
        // A function with no entry in the parameters counts as unavailable.
        LightFunctionState state
            = m_parameters.lightFunctionStates.value(function.type).value_or(LightFunctionState::unavailable);
        // The group's features overrule the stored state: an active motionSensorControl still gets
        // no icon if the group does not support motionSensing.
        if (!m_group.supportedFeatures().supports(function.feature))
            state = LightFunctionState::unavailable;
        // Skipped before icon and gap are made, so the remaining icons close up and a function has
        // no fixed place in the row.
        if (state == LightFunctionState::unavailable)
            continue;
        const bool active = state == LightFunctionState::active;
        auto* icon = new OmAppIcon(function.icon, 25);
        // `active` is captured by value because the icon may call the function after this pass of
        // the loop has ended.
        icon->setColorPick([active](const OmTheme& theme) {
            return active ? theme.scheme(SchemeColor::primary) : theme.color(OmColorExtension::iconInactive);
        });
        // Section -1 is the part after the last dot, or the whole text if it has none. A text
        // "a.b" of an active function thus gives the object name "b_active".
        const QString typeName = domain::toText(function.type).section(QLatin1Char('.'), -1);
        icon->setObjectName(typeName + (active ? QStringLiteral("_active") : QStringLiteral("_inactive")));
        row->addWidget(icon);
        row->addWidget(new HSpace(Insets::sm()));
    }
    // Keeps the icons at the left, and fills the row when no function is shown.
    row->addStretch(1);
    return functions;
}

} // namespace ui
