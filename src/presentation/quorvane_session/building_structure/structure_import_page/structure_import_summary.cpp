/*
 * Shows a read plan, lets the user pick its rooms and uploads the pick. Two cubits drive the view:
 * each customization state goes to render(), which redoes the tree, the counts and the import
 * button, and each upload state goes to renderUpload(), which marks the buttons busy, leaves the
 * page or reports the failure. User actions run the other way: the tree toggles entries in the
 * customization cubit, and the import button calls upload(), which may ask before it writes. The
 * constructor builds the rows before it watches the cubits, since the render methods use the
 * widgets made there.
 */
#include "presentation/quorvane_session/building_structure/structure_import_page/structure_import_summary.h"

#include "application/light_management/building_structure/import/building_structure_customization_cubit.h"
#include "application/light_management/building_structure/import/building_structure_upload_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/dashboard_page/devices/device_tile.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/om_widgets/dialogs/om_confirmation_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_decorated_box.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/om_widgets/status_dialog/om_status_action_button.h"
#include "presentation/utils/om_widgets/structure_filter/structure_selection_tree.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/box_decoration.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {
namespace {

using app::BuildingStructureUploadState;

// Asks first when the update would drop devices placed on the stored floor; cancelling writes nothing.
QCoro::Task<> confirmThenUpload(QPointer<QWidget> context,
    std::shared_ptr<app::BuildingStructureUploadCubit> upload, domain::Building building, bool asksFirst)
{
    // The parameters are taken by value because the coroutine can outlive its caller while the
    // dialog is open. Without a question it goes straight to the upload.
    if (asksFirst) {
        const auto& texts = ContextExtensions::l10n(context);
        std::function<QWidget*()> builder = [title = texts.simple_text_constant_update(),
                                                text = texts.device_assignment_delete_configuration_hint()] {
            return new OmConfirmationDialog(title, text);
        };
        auto asking
            = showOmDialog<bool>(context, std::move(builder), { true, QStringLiteral("update"), false });
        const std::optional<bool> confirmed = co_await std::move(asking);
        // A dialog closed without an answer gives no value, which counts as no. The upload is also
        // given up when the page has gone in the meantime.
        if (!context || !confirmed.value_or(false))
            co_return;
    }
    co_await upload->upload(std::move(building));
}

// The positions of the rooms planned for devices of `type`.
int plannedCount(const QList<domain::Room>& rooms, domain::DeviceType type)
{
    // Sums over all the rooms: 3 lights and 1 sensor in one room and 2 lights in another give 5
    // for light and 1 for basicSensor.
    int count = 0;
    for (const domain::Room& room : rooms) {
        for (const domain::DevicePosition& position : room.devicePositions())
            count += position.info().type() == type ? 1 : 0;
    }
    return count;
}

} // namespace

StructureImportSummary::StructureImportSummary(
    std::shared_ptr<app::BuildingStructureUploadCubit> upload, QWidget* parent)
    : QWidget(parent)
    , m_customization(HolderProvider::read<app::BuildingStructureCustomizationCubit>(*parent))
    , m_upload(std::move(upload))
{
    setObjectName(QStringLiteral("StructureImportSummary"));
    // Has to precede the watch on the upload cubit below, which looks for it from this widget.
    HolderProvider::provide(*this, m_upload);
    const auto& state = m_customization->state();
    OmAppBar::Options bar;
    bar.titleWidget = new OmAppBarTitle(state.building().name().text(), state.result().name);
    bar.actions = { new OmStatusActionButton(state.result()) };
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(countsRow());
    column->addWidget(VSpace::lg());
    // The only row with a stretch factor, so the tree takes the spare height.
    column->addWidget(selectionPanel(), 1);
    column->addWidget(VSpace::lg());
    column->addWidget(footer());
    OmPageContainer::Options options;
    options.scaffoldKey = QStringLiteral("StructureImportPage");
    options.appBar = new OmAppBar(bar);
    options.body = body;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OmPageContainer(std::move(options)));
    // Comes after the rows are built: render() writes to m_counts, m_treeColumn and m_import,
    // which countsRow(), selectionPanel() and footer() set.
    HolderProvider::watch<app::BuildingStructureCustomizationCubit>(
        *this, [this](const app::BuildingStructureCustomizationState& next) { render(next); });
    HolderProvider::watch<app::BuildingStructureUploadCubit>(
        *this, [this](BuildingStructureUploadState next) { renderUpload(next); });
}

QWidget* StructureImportSummary::countsRow()
{
    auto* row = new QWidget;
    row->setFixedHeight(90);
    m_counts = new QHBoxLayout(row);
    m_counts->setContentsMargins(0, 0, 0, 0);
    m_counts->setSpacing(16);
    // This stretch stays the last item of the row for good; renderCounts() puts the tiles before
    // it and relies on it being there.
    m_counts->addStretch(1);
    return row;
}

QWidget* StructureImportSummary::selectionPanel()
{
    auto* panel = new OmDecoratedBox([](const OmTheme& theme) { return BoxDecorations::omInfoTile(theme); });
    panel->setObjectName(QStringLiteral("StructureImportSelection"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addWidget(new OmLabel(ContextExtensions::l10n(this).structure_import_select_structure(),
        OmTextExtension::sectionTitleText));
    column->addWidget(VSpace::sm());
    auto* content = new QWidget;
    m_treeColumn = new QVBoxLayout(content);
    m_treeColumn->setContentsMargins(0, 0, 0, 0);
    // Keeps a short tree at the top of the scroll area; render() inserts the tree above it.
    m_treeColumn->addStretch(1);
    column->addWidget(new OmPlainScrollArea(content), 1);
    return panel;
}

QWidget* StructureImportSummary::footer()
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    m_cancel = new OmOutlineButton(texts.simple_text_constant_cancel(), [this] { goBack(); });
    m_cancel->setObjectName(QStringLiteral("StructureOverviewCancelDxfButton"));
    // The stored building of the imported name is looked up once, with the page.
    m_import = new OmTonalButton(m_customization->state().target() ? texts.simple_text_constant_update()
                                                                   : texts.simple_text_constant_import());
    // The button has no press handler yet. render() sets it, depending on whether a room is
    // selected.
    m_import->setObjectName(QStringLiteral("StructureOverviewImportDxfButton"));
    line->addWidget(m_cancel);
    line->addStretch(1);
    line->addWidget(m_import);
    return row;
}

void StructureImportSummary::render(const app::BuildingStructureCustomizationState& state)
{
    // The tree's callback holds the cubit itself and does not need this widget.
    const std::shared_ptr<app::BuildingStructureCustomizationCubit> customization = m_customization;
    auto* tree = new StructureSelectionTree(state.entryStates(),
        [customization](domain::StructureType type, const QString& id) { customization->toggle(type, id); });
    tree->setObjectName(QStringLiteral("FloorStructure"));
    if (m_tree)
        delete m_tree;
    m_tree = tree;
    // Index 0 puts the tree above the stretch that selectionPanel() added.
    m_treeColumn->insertWidget(0, tree);
    renderCounts(state);
    // With no room selected the button gets an empty callback, so there is nothing it could
    // upload.
    m_import->setOnPressed(
        state.anyRoomSelected() ? OmButton::Callback([this] { upload(); }) : OmButton::Callback());
}

void StructureImportSummary::renderCounts(const app::BuildingStructureCustomizationState& state)
{
    // Removes all but the trailing stretch: of three items the two tiles go, and on the first
    // call, with the stretch alone, nothing does. takeAt() only detaches an item, so both the
    // widget and its layout item have to be deleted here.
    while (m_counts->count() > 1) {
        QLayoutItem* item = m_counts->takeAt(0);
        delete item->widget();
        delete item;
    }
    // Only the selected rooms count, so the numbers follow each toggle in the tree.
    const QList<domain::Room> rooms = state.getSelectedRooms();
    auto* lights
        = new DeviceTile(DeviceTileInfo::light, plannedCount(rooms, domain::DeviceType::light), false, true);
    lights->setObjectName(QStringLiteral("StructureImportLightCount"));
    auto* sensors = new DeviceTile(
        DeviceTileInfo::basicSensor, plannedCount(rooms, domain::DeviceType::basicSensor), false, true);
    sensors->setObjectName(QStringLiteral("StructureImportSensorCount"));
    // The two tiles take their widest, side by side at the left.
    for (DeviceTile* tile : { lights, sensors }) {
        tile->setMaximumWidth(static_cast<int>(OmResponsive::tileConstraints().second));
        // Inserting at count() - 1 keeps the stretch last: the first tile goes to 0, the second to
        // 1. The factor of 1000 against 1 lets the tiles grow to their maximum width before the
        // stretch takes a noticeable share.
        m_counts->insertWidget(m_counts->count() - 1, tile, 1000);
    }
}

// Both buttons follow the loading state, so any other state makes them usable again. A success
// leaves the page, while an error keeps it with the selection intact. The state itself carries no
// reason, so the failure is fetched from the cubit.
void StructureImportSummary::renderUpload(BuildingStructureUploadState state)
{
    const bool busy = state == BuildingStructureUploadState::loading;
    m_cancel->setLoading(busy);
    m_import->setLoading(busy);
    if (state == BuildingStructureUploadState::success)
        goBack();
    else if (state == BuildingStructureUploadState::error)
        FailureContent::showSnackBar(this, m_upload->failure());
}

void StructureImportSummary::upload()
{
    const auto& state = m_customization->state();
    // The building is taken at the moment of the press and passed by value. The question needs
    // both conditions: a new building, or an update that drops no device, is uploaded without
    // asking.
    foundation::fireAndForget(confirmThenUpload(this, m_upload, state.getBuildingToUpload(),
                                  state.target().has_value() && !state.droppedDeviceIds().isEmpty()),
        QStringLiteral("structure upload"));
}

void StructureImportSummary::goBack()
{
    // Without a router around this widget, nothing happens.
    if (RouterView* router = RouterView::around(*this))
        router->pop();
}

} // namespace ui
