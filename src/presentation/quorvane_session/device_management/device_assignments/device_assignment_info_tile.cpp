/*
 * Decides which message replaces the device list and builds the tile for it. The page first calls
 * typeOf() on the assignments state and passes the answer to render(), which remembers the type
 * and the button last used and rebuilds the tile when one of them changes.
 */
#include "presentation/quorvane_session/device_management/device_assignments/device_assignment_info_tile.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_outline_button.h"

#include <QVBoxLayout>

namespace ui {

DeviceAssignmentInfoTile::Type DeviceAssignmentInfoTile::typeOf(const app::DeviceAssignmentsState& state)
{
    // Checked first, so that a line still being read is not reported as missing or empty.
    if (state.readingLine)
        return Type::readingLine;
    if (!state.selectedDeviceInterface)
        return Type::noDeviceInterface;
    const domain::InterfaceScanInformation& scan = state.selectedDeviceInterface->scanInformation();
    // With 2 lights, 1 sensor and no switches the sum is 3, so an empty devices() below means that
    // all are assigned.
    if (scan.lightCount + scan.sensorCount + scan.switchCount == 0)
        return Type::noDevices;
    return state.devices().isEmpty() ? Type::allDevicesAssigned : Type::noInfoTile;
}

DeviceAssignmentInfoTile::DeviceAssignmentInfoTile(std::function<void()> onSelect, QWidget* parent)
    : QWidget(parent)
    , m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("DeviceAssignmentInfoTile"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    hide();
}

void DeviceAssignmentInfoTile::render(Type type, int deviceInterfacesCount)
{
    const bool withButton = deviceInterfacesCount >= 2;
    const bool shown = type != Type::noInfoTile && type != Type::readingLine;
    setVisible(shown);
    // A line count going from 2 to 3 keeps withButton true, so the tile stays.
    if (m_tile && type == m_type && withButton == m_withButton)
        return;
    m_type = type;
    m_withButton = withButton;
    delete m_tile;
    // Cleared because the return below would otherwise leave a dangling pointer for the next
    // render.
    m_tile = nullptr;
    if (!shown)
        return;
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    QString title = texts.device_assignment_all_devices_already_assigned_title();
    QString text = texts.device_assignment_no_dali_lanes_available_text();
    OmOutlineButton* button = nullptr;
    if (withButton) {
        // With a button, noDeviceInterface replaces title and text, noDevices only the title.
        text = texts.device_assignment_select_different_dali_lane_text();
        if (type == Type::noDeviceInterface) {
            title = texts.device_assignment_select_dali_lane_title();
            text = texts.device_assignment_select_dali_lane_text();
        } else if (type == Type::noDevices) {
            title = texts.device_assignment_dali_lane_without_devices_title();
        }
        button = new OmOutlineButton(texts.simple_text_constant_select(), m_onSelect);
        button->setObjectName(QStringLiteral("InfoTileButton"));
    }
    m_tile = new OmInfoTile(title, text, std::nullopt, button, true);
    m_tile->setObjectName(QStringLiteral("DeviceAssignmentInfo"));
    layout()->addWidget(m_tile);
}

} // namespace ui
