/*
 * Builds one row holding a free-text label, set once in the constructor and inset left and right
 * by the medium inset.
 */
#include "presentation/utils/om_widgets/tiles/assign_tile_title.h"

#include "presentation/utils/om_widgets/om_free_text.h"
#include "presentation/utils/styles/insets.h"

#include <QHBoxLayout>

namespace ui {

AssignTileTitle::AssignTileTitle(const QString& text, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AssignTileTitle"));
    auto* row = new QHBoxLayout(this);
    const int padding = static_cast<int>(Insets::med());
    row->setContentsMargins(padding, 0, padding, 0);
    auto* title = new OmFreeText(text, OmTextExtension::tileTitleText);
    title->setObjectName(QStringLiteral("AssignTileTitleText"));
    // Stretch 1 gives the label's cell the whole row, while the alignment keeps the label at its
    // own size on the left.
    row->addWidget(title, 1, Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace ui
