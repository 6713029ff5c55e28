/*
 * Shows a localized line of text in place of the children that a tree entry does not have.
 */
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_tree_note.h"

#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/expand_arrow.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_label.h"

#include <QHBoxLayout>

namespace ui {

StructureTreeNote::StructureTreeNote(int depth, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StructureTreeNote"));
    auto* row = new QHBoxLayout(this);
    // The indent grows with the depth: FloorList passes 2, the depth of a room's header, and so
    // gets two steps.
    row->setContentsMargins(ExpandArrow::indentationStep(this) * depth, 12, 0, 12);
    auto* text
        = new OmLabel(ContextExtensions::l10n(this).structure_overview_no_structure_entities_available(),
            OmTextExtension::bodyText);
    // A long translation breaks into further lines instead of widening the page.
    text->setWordWrap(true);
    row->addWidget(text);
}

} // namespace ui
