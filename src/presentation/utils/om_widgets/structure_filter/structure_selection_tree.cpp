/*
 * Turns a nested list of structure states into nested widgets, one clickable row per state.
 * rowList and row work together: rowList makes a node for each state, puts its row on top and
 * calls itself for the children. The tree is built once in the constructor and has no way to
 * update; a changed state needs a new tree. Clicks leave through m_onSelect, which is called
 * unchecked and so must be set.
 */
#include "presentation/utils/om_widgets/structure_filter/structure_selection_tree.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_check_box_view.h"
#include "presentation/utils/om_widgets/om_info_bubble.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {

namespace {

using Selection = app::StructureEntityState::SelectionState;
using Badge = app::StructureEntityState::BadgeState;
using Background = app::StructureEntityState::BackgroundType;

// Seven selection values map to three marks: partially is mixed, all and selected are checked, the
// rest unchecked. The switch has no default, so a compiler that warns about unhandled enumerators
// can point out a newly added value.
CheckBoxState checkStateOf(Selection selection)
{
    switch (selection) {
    case Selection::partially:
        return CheckBoxState::mixed;
    case Selection::all:
    case Selection::selected:
        return CheckBoxState::checked;
    case Selection::none:
    case Selection::deselected:
    // Listed for completeness: row draws no mark for an invisible selection and does not ask for
    // its state.
    case Selection::invisible:
        break;
    }
    return CheckBoxState::unchecked;
}

// Returns null when there is no change to mark, and the caller then leaves out both the badge and
// its gap.
QWidget* badgeOf(Badge badge)
{
    const auto& texts = ContextExtensions::l10n();
    if (badge == Badge::added)
        return new OmInfoBubble(texts.simple_text_constant_new(), false, 0, 11);
    if (badge == Badge::updated)
        return new OmInfoBubble(texts.simple_text_constant_exclamation(), true, 0, 11);
    return nullptr;
}

} // namespace

StructureSelectionTree::StructureSelectionTree(
    const QList<app::StructureEntityState>& states, OnSelect onSelect, QWidget* parent)
    : QWidget(parent)
    , m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("StructureSelectionTree"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rowList(states));
}

QString StructureSelectionTree::rowKey(const QString& id)
{
    return QStringLiteral("StructureSelectionRow_") + id;
}

// The recursion ends at states without children; an empty list gives an empty widget.
QWidget* StructureSelectionTree::rowList(const QList<app::StructureEntityState>& states)
{
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const app::StructureEntityState& state : states) {
        auto* node = new QWidget;
        auto* nodeColumn = new QVBoxLayout(node);
        // The padding surrounds the node, which holds the row and its children, so it adds up with
        // depth: a room under a floor under a building lies inside three paddings.
        nodeColumn->setContentsMargins(OmResponsive::listEntryPadding().toMargins());
        nodeColumn->setSpacing(0);
        nodeColumn->addWidget(row(state));
        if (!state.children.isEmpty())
            nodeColumn->addWidget(rowList(state.children));
        column->addWidget(node);
    }
    return list;
}

QWidget* StructureSelectionTree::row(const app::StructureEntityState& state)
{
    auto* content = new QWidget;
    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    // Rooms get this indent on top of the padding from their nesting.
    if (state.type == domain::StructureType::room)
        line->addWidget(new HSpace(Insets::xxl()));
    // Without a mark its gap is left out too, so the badge or name moves to the start of the line.
    if (state.selection != Selection::invisible) {
        // The background type decides only the shape: a selected entry with radioButton is a
        // checked circle, with another type a checked rectangle.
        const bool radio = state.backgroundType == Background::radioButton;
        auto* mark = new OmCheckBoxView(
            checkStateOf(state.selection), radio ? CheckBoxShape::circle : CheckBoxShape::rectangle);
        mark->setObjectName(QStringLiteral("StructureSelectionMark"));
        line->addWidget(mark);
        line->addWidget(new HSpace(Insets::med()));
    }
    if (QWidget* badge = badgeOf(state.badge)) {
        line->addWidget(badge);
        line->addWidget(new HSpace(Insets::med()));
    }
    auto* name = new OmLabel(state.name, OmTextExtension::bodyText);
    name->setWordWrap(true);
    name->setMaxLines(10);
    line->addWidget(name, 1);
    // Copies for the click handler: state refers into the caller's list, which may be gone by the
    // time of the click.
    const auto type = state.type;
    const QString id = state.id;
    auto* row = new OmInkWell(
        content, [this, type, id] { m_onSelect(type, id); }, {}, 0);
    row->setObjectName(rowKey(state.id));
    return row;
}

} // namespace ui
