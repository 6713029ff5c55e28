/*
 * Builds the whole tile once, in the constructor: a header row, a divider and a body go into an
 * OmTile, which is wrapped by the ink well for taps and then by the shimmer for loading.
 * Afterwards the presence mark is the one part that can be changed in place; a change to another
 * field needs a new tile. Colours are given as functions of the theme instead of fixed values.
 */
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/sensor_tile.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_divider.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_tile.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/om_theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {
namespace {

QColor inactive(const OmTheme& theme)
{
    return theme.color(OmColorExtension::iconInactive);
}

QString markName(bool presence)
{
    return presence ? QStringLiteral("SensorTileActivityMark") : QStringLiteral("SensorTileInactivityMark");
}

} // namespace

// `m_presence` and `m_linked` are set before the body runs because header() reads both while it
// builds the row.
SensorTile::SensorTile(Fields fields, QWidget* parent)
    : QWidget(parent)
    , m_presence(fields.presence)
    , m_linked(fields.linked)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header(fields.productDescription));
    column->addWidget(new VSpace(Insets::med()));
    column->addWidget(new OmDivider);
    column->addWidget(new VSpace(Insets::med()));
    column->addWidget(body(fields.image, fields.userDescription), 1);
    m_tile = new OmTile(content, fields.selected, true);
    // A loading tile gets an empty callback, so the given `onTap` is dropped for good and not
    // merely held back until loading ends.
    auto* well = new OmInkWell(m_tile, fields.loading ? std::function<void()>() : std::move(fields.onTap));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OmShimmer(well, fields.loading));
}

QWidget* SensorTile::header(const QString& productDescription)
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* product = new OmLabel(productDescription, OmTextExtension::tileTitleText);
    product->setObjectName(QStringLiteral("SensorTileProduct"));
    product->setScaleDown(true);
    row->addWidget(product, 1);
    row->addWidget(new HSpace(Insets::med()));
    auto* linked = new OmAppIcon(AppIcons::groups, 16);
    linked->setObjectName(
        m_linked ? QStringLiteral("SensorTileAssignedIcon") : QStringLiteral("SensorTileUnassignedIcon"));
    // The colour function captures this local copy, so it does not depend on the tile itself.
    const bool isLinked = m_linked;
    linked->setColorPick([isLinked](const OmTheme& theme) {
        return isLinked ? theme.scheme(SchemeColor::onBackground) : inactive(theme);
    });
    row->addWidget(linked);
    row->addWidget(new HSpace(Insets::med()));
    m_mark = new OmAppIcon(AppIcons::presence, 16);
    // setPresence() dereferences `m_mark`, so the icon has to be created first. The call gives the
    // mark its first name and colour.
    setPresence(m_presence);
    row->addWidget(m_mark);
    return header;
}

QWidget* SensorTile::body(QWidget* image, const QString& userDescription)
{
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (image) {
        // Adding the picture to the row makes it a child of the body, and that is how the tile
        // comes to own it.
        row->addWidget(image, 0, Qt::AlignTop);
        row->addWidget(new HSpace(Insets::med()));
    }
    const bool empty = userDescription.isEmpty();
    // A device without a description shows a hint in its place, in the inactive colour, so that it
    // does not read like text the user entered.
    auto* description = new OmLabel(
        empty ? ContextExtensions::l10n(this).simple_text_constant_optional_description() : userDescription,
        OmTextExtension::bodyText);
    description->setObjectName(QStringLiteral("SensorTileDescription"));
    description->setWordWrap(true);
    description->setMaxLines(2);
    if (empty)
        description->setColorPick(inactive);
    row->addWidget(description, 1, Qt::AlignTop);
    return body;
}

bool SensorTile::isSelected() const
{
    return m_tile->isSelected();
}

void SensorTile::setPresence(bool presence)
{
    // The name and the colour function both depend on the state, and the function holds `presence`
    // by value. Both must therefore be replaced on every change; setting the field alone would
    // leave the old colour.
    m_presence = presence;
    m_mark->setObjectName(markName(presence));
    m_mark->setColorPick([presence](const OmTheme& theme) {
        return presence ? theme.color(OmColorExtension::success) : inactive(theme);
    });
    m_mark->update();
}

} // namespace ui
