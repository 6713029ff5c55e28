/*
 * Builds a flat button from an icon and a label in a row and runs a callback on click. The base
 * class tracks pressing and keyboard use, the layout gives the size, and paintEvent() adds a tint
 * behind the row while the button is pressed, focused or hovered.
 */
#include "presentation/scenes/bottom_sheet_button.h"

#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/styles/corners.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QPainter>

namespace ui {

BottomSheetButton::BottomSheetButton(
    const QString& label, AppIcons icon, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent)
{
    auto* row = new QHBoxLayout(this);
    const int padding = static_cast<int>(Insets::sm());
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(static_cast<int>(Insets::med()));
    auto* iconWidget = new OmAppIcon(icon, OmResponsive::bottomSheetIconSize());
    iconWidget->setObjectName(QStringLiteral("ActionEntryButtonIcon"));
    auto* text = new OmLabel(label, OmTextExtension::bodyText);
    text->setObjectName(QStringLiteral("ActionEntryButtonText"));
    for (QWidget* part : { static_cast<QWidget*>(iconWidget), static_cast<QWidget*>(text) }) {
        // Mouse events pass through the icon and the label to the button, so a press on either
        // counts as a press on the button.
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(part);
    }
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        // Calling an empty std::function throws, so a button without a callback does nothing on
        // click.
        if (onTap)
            onTap();
    });
}

// With the fixed size policy a surrounding layout keeps the button at exactly this size: the row's
// contents plus padding.
QSize BottomSheetButton::sizeHint() const
{
    return layout()->sizeHint();
}

void BottomSheetButton::paintEvent(QPaintEvent*)
{
    if (!(isDown() || hasFocus() || underMouse()))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ink = currentTheme().scheme(SchemeColor::primary);
    // Pressed wins over hover and focus: a button both held down and hovered gets 0.12, not 0.06.
    ink.setAlphaF(isDown() ? 0.12 : 0.06);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRoundedRect(QRectF(rect()), Corners::smBorderCircular, Corners::smBorderCircular);
}

} // namespace ui
