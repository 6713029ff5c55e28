/*
 * Lays out the icon, a gap and the localised label in one row without margins; it keeps no state
 * itself, as the icon follows the filter on its own.
 */
#include "presentation/utils/om_widgets/structure_filter/om_filter_entry.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/om_widgets/structure_filter/om_filter_icon.h"

#include <QHBoxLayout>

namespace ui {

OmFilterEntry::OmFilterEntry(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OmFilterEntry"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new OmFilterIcon);
    row->addWidget(new HSpace(Insets::med()));
    row->addWidget(
        new OmLabel(ContextExtensions::l10n(this).simple_text_constant_filter(), OmTextExtension::bodyText));
    // The stretch takes the spare width, so icon and label stay together at the start of the row.
    row->addStretch(1);
}

} // namespace ui
