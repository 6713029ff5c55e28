/*
 * Builds a notice with a title, a count and a button, arranged in one of two ways that is chosen
 * at construction. The count and the form are not stored, so a change in either needs a new tile.
 * The background is painted by the tile itself, beneath its child widgets.
 */
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/unassigned_lights_tile.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/box_decoration.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ui {
namespace {

QWidget* countRow(qsizetype count)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new OmAppIcon(AppIcons::light, 16));
    layout->addWidget(HSpace::sm());
    auto* number = new OmLabel(QString::number(count), OmTextExtension::bodyText);
    number->setObjectName(QStringLiteral("UnassignedLightsCount"));
    layout->addWidget(number);
    // The stretch holds the icon and the number together at the left, however wide the row
    // becomes.
    layout->addStretch(1);
    return row;
}

} // namespace

UnassignedLightsTile::UnassignedLightsTile(
    qsizetype count, std::function<void()> onAssign, bool phone, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UnassignedLightsTile"));
    const auto& texts = ContextExtensions::l10n(this);
    auto* title = new OmLabel(
        texts.group_overview_page_unassigned_information_main_text(), OmTextExtension::infoTileTitleText);
    title->setWordWrap(true);
    auto* button = new OmTonalButton(
        texts.group_overview_page_unassigned_information_button_text(), std::move(onAssign));
    button->setObjectName(QStringLiteral("UnassignedLightsButton"));
    // This layout has no parent yet. Its widgets become children of the tile when one of the two
    // outer layouts below takes it in.
    auto* information = new QVBoxLayout;
    information->setSpacing(0);
    information->addWidget(title);
    information->addWidget(VSpace::lg());
    information->addWidget(countRow(count));
    // On a phone the button goes under the text, at the right, which leaves the title the full
    // width to wrap in.
    if (phone) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(OmResponsive::innerInformationTilePadding().toMargins());
        column->setSpacing(0);
        column->addLayout(information);
        column->addWidget(button, 0, Qt::AlignRight);
        // A widget can hold just one layout, so the phone form must not run on into the row below.
        return;
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(OmResponsive::innerInformationTilePadding().toMargins());
    row->setSpacing(0);
    // The stretch gives the text all the spare width, while the button keeps its own size and is
    // centred vertically at the right.
    row->addLayout(information, 1);
    row->addWidget(button, 0, Qt::AlignRight | Qt::AlignVCenter);
}

void UnassignedLightsTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The decoration is fetched from the current theme at each paint, so a repaint is enough to
    // pick up new colours.
    BoxDecorations::tile(currentTheme()).paint(painter, rect());
}

} // namespace ui
