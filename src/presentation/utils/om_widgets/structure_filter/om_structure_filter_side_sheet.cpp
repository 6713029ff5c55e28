/*
 * Shows the structure choices for one state holder and rebuilds them whenever that holder reports
 * a new state. A choice or reset goes to the owner's callback and, except for the compact form's
 * reset, on to the holder; the resulting state comes back through render, which updates the view
 * toggle and swaps the content area. The notifier m_floorPlanVisible carries the holder's view
 * flag to the toggle button. The holder is provided on the sheet itself, so it must be in place
 * before the watch is set up.
 */
#include "presentation/utils/om_widgets/structure_filter/om_structure_filter_side_sheet.h"

#include "application/light_management/device_interfaces_management/device_assignments/structure_side_sheet/structure_filter_side_sheet_cubit.h"
#include "foundation/registry/service_locator.h"
#include "foundation/state/value_notifier.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/layout/swap_widget.h"
#include "presentation/utils/om_widgets/autoplay/floor_plan_toggle_button.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_side_sheet.h"
#include "presentation/utils/om_widgets/om_text_icon_button.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/om_widgets/structure_filter/filter_and_groups_side_sheet.h"
#include "presentation/utils/om_widgets/structure_filter/structure_selection_tree.h"
#include "presentation/utils/provider/holder_provider.h"

#include <QVBoxLayout>

namespace ui {

// The initialisers depend on the order in which the members are declared: options is moved into
// m_options first, and the holder's parameters and the notifier then read from m_options, not from
// the emptied argument.
OmStructureFilterSideSheet::OmStructureFilterSideSheet(
    foundation::ServiceLocator& registry, Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_holder(registry.getWith<app::StructureFilterSideSheetCubit, app::FilterParams>(app::FilterParams {
          m_options.selectedStructureId, m_options.isGroupsPage, m_options.isFloorPlanVisible }))
    , m_floorPlanVisible(std::make_shared<foundation::ValueNotifier<bool>>(m_options.isFloorPlanVisible))
{
    setObjectName(QStringLiteral("OmStructureFilterSideSheet"));
    HolderProvider::provide(*this, m_holder);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The compact form has no title of its own, as the expansion tile around it already shows one.
    if (!m_options.isExpansionTile) {
        column->addWidget(
            new OmSideSheetHeader(ContextExtensions::l10n(this).structure_filter_select_structure_text()));
    }
    if (m_options.showViewToggle)
        column->addWidget(viewToggle(), 0, Qt::AlignLeft);
    // An empty placeholder, so that render has a widget to swap out and the content keeps its
    // stretched place between the toggle and the reset button.
    m_content = new QWidget;
    column->addWidget(m_content, 1);
    column->addWidget(new VSpace(Insets::lg()));
    column->addWidget(resetButton(), 0, Qt::AlignLeft);
    column->addWidget(new VSpace(Insets::xs()));
    // The watch comes last because render uses m_content and, where present, m_toggle. It names
    // only the holder's type, which is why provide has to run before it.
    HolderProvider::watch<app::StructureFilterSideSheetCubit>(
        *this, [this](const app::StructureFilteredSideSheetState& state) { render(state); });
}

OmStructureFilterSideSheet::~OmStructureFilterSideSheet() = default;

QWidget* OmStructureFilterSideSheet::viewToggle()
{
    // The callback shares ownership of the holder and so does not need the sheet.
    auto holder = m_holder;
    auto* toggle
        = new FloorPlanToggleButton(m_floorPlanVisible, [holder](bool visible) { holder->setView(visible); });
    m_toggle = new OmShimmer(toggle);
    m_toggle->setObjectName(QStringLiteral("StructureFilterViewToggle"));
    return m_toggle;
}

void OmStructureFilterSideSheet::render(const app::StructureFilteredSideSheetState& state)
{
    // The toggle button shares this notifier, so its position follows the holder's state,
    // including changes that did not start with a click on it.
    m_floorPlanVisible->setValue(state.isFloorPlanVisible);
    // m_toggle stays null when the options leave the view toggle out.
    if (m_toggle) {
        // Without outlines on the chosen floor there is no plan to show.
        const bool usable = m_holder->selectionHasGeometry();
        m_toggle->setLoading(!usable);
        m_toggle->child()->setEnabled(usable);
    }
    // The content is made afresh for each state; m_content then stands for the new widget, which
    // the next render replaces in turn.
    QWidget* next = content(state);
    swapWidget(*m_content->parentWidget()->layout(), m_content, next);
}

// Chooses one of three contents. Only with both isGroupsPage and isFloorPlanVisible set does the
// list of floors, rooms and groups appear; a groups page in logical view, for example, falls
// through to the selection tree. If there are no rows, an info tile takes the tree's place. Both
// selectable forms report through select.
QWidget* OmStructureFilterSideSheet::content(const app::StructureFilteredSideSheetState& state)
{
    const auto onSelect = [this](domain::StructureType type, const QString& id) { select(type, id); };
    if (state.isGroupsPage && state.isFloorPlanVisible)
        return new FilterAndGroupsSideSheet(
            state.buildings, state.roomGroupMap, state.selectedStructureId, onSelect);
    const QList<app::StructureEntityState> rows = state.structureStates();
    QWidget* inner = nullptr;
    if (rows.isEmpty()) {
        const auto& texts = ContextExtensions::l10n(this);
        inner = new OmInfoTile(texts.structure_filter_no_structure_available(),
            texts.structure_filter_no_structure_available_info(), std::nullopt, new QWidget);
        inner->setObjectName(QStringLiteral("NoStructureInfoTile"));
    } else {
        inner = new StructureSelectionTree(rows, onSelect);
    }
    // The rows keep their height at the top of the area, however much room the sheet has.
    auto* top = new QWidget;
    auto* column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(inner);
    column->addStretch(1);
    auto* scroll = new OmPlainScrollArea(top);
    scroll->setObjectName(QStringLiteral("StructureFilterContent"));
    return scroll;
}

// The two forms differ in more than looks. The compact button only calls the owner's onReset,
// whereas the full sheet's button also clears the selection in the holder. The handlers capture
// copies of what they need and read no members of the sheet.
QWidget* OmStructureFilterSideSheet::resetButton()
{
    const QString label = ContextExtensions::l10n(this).simple_text_constant_reset_filter();
    const auto onReset = m_options.onReset;
    if (m_options.isExpansionTile) {
        auto* button = new OmTextIconButton(label, AppIcons::structure, [onReset] {
            if (onReset)
                onReset();
        });
        button->setObjectName(QStringLiteral("ResetFilterButton"));
        return button;
    }
    auto holder = m_holder;
    auto* button = new OmTonalButton(label, [onReset, holder] {
        if (onReset)
            onReset();
        holder->selectStructure(QString());
    });
    button->setObjectName(QStringLiteral("ResetFilterButton"));
    return button;
}

void OmStructureFilterSideSheet::select(domain::StructureType type, const QString& id)
{
    // A building is never a filter.
    if (type == domain::StructureType::building)
        return;
    // The owner hears of the choice before the holder does, so a render caused by the choice comes
    // after the owner's callback.
    if (m_options.onSelect)
        m_options.onSelect(id);
    m_holder->selectStructure(id);
}

} // namespace ui
