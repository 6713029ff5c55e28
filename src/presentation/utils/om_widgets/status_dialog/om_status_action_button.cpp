/*
 * Draws a button with one of two faces and opens the report dialog on a click. The face is chosen
 * anew at each size query and each paint, so it follows the device class. The button holds the
 * import result itself; when there is none it still shows, but a click opens nothing. sizeHint and
 * paintEvent rely on the same paddings, so a change to one needs the matching change in the other.
 */
#include "presentation/utils/om_widgets/status_dialog/om_status_action_button.h"

#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/om_material_icons.h"
#include "presentation/utils/om_widgets/status_dialog/building_structure_status_dialog.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

constexpr int infoIconSize = 24;
constexpr int leastHeight = 32;

} // namespace

OmStatusActionButton::OmStatusActionButton(std::optional<domain::ImportResult> importResult, QWidget* parent)
    : QAbstractButton(parent)
    , m_importResult(std::move(importResult))
{
    setObjectName(QStringLiteral("StatusActionButton"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Set even where only the mark is drawn, since assistive tools take a button's name from its
    // text.
    setText(ContextExtensions::l10n().simple_text_constant_info());
    connect(this, &QAbstractButton::clicked, this, &OmStatusActionButton::openReport);
}

bool OmStatusActionButton::showsText() const
{
    return OmResponsive::isTablet(this);
}

QSize OmStatusActionButton::sizeHint() const
{
    if (!showsText())
        return { leastHeight, leastHeight };
    const QFontMetrics metrics(currentTheme().text(OmTextExtension::bodyText).font());
    // The width is icon 24, gap 8, text and 16 on either side: a text 80 wide gives 144. A font 20
    // high gives a height of 36, while one 14 high would give 30 and is raised to 32.
    return { infoIconSize + 8 + metrics.horizontalAdvance(text()) + 32,
        std::max(leastHeight, metrics.height() + 16) };
}

void OmStatusActionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const OmTheme& theme = currentTheme();
    const QColor color = theme.scheme(SchemeColor::primary);
    const QIcon info = OmMaterialIcons::icon(OmMaterialIcons::Symbol::infoOutline, color, infoIconSize);
    if (!showsText()) {
        info.paint(&painter,
            QRect(QPoint(), QSize(infoIconSize, infoIconSize))
                .translated(rect().center() - QPoint(infoIconSize / 2, infoIconSize / 2)));
        return;
    }
    painter.setPen(QPen(color, 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    const QRect iconBox(16, (height() - infoIconSize) / 2, infoIconSize, infoIconSize);
    info.paint(&painter, iconBox);
    painter.setFont(theme.text(OmTextExtension::bodyText).font());
    // The icon box covers x 16 to 39, so the text starts at 47. In a button 144 wide that leaves
    // 81 for a text of 80.
    painter.drawText(
        rect().adjusted(iconBox.right() + 8, 0, -16, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}

void OmStatusActionButton::openReport()
{
    if (!m_importResult)
        return;
    OmDialogOptions options;
    options.showLoaderOverlay = false;
    // The builder lambda carries its own copy, so creating the dialog does not read the button's
    // member.
    const domain::ImportResult result = *m_importResult;
    foundation::fireAndForget(
        showOmDialog<bool>(
            this, [result] { return new BuildingStructureStatusDialog(result); }, options),
        QStringLiteral("import status report"));
}

} // namespace ui
