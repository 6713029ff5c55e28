#include "presentation/utils/om_widgets/om_text_icon_button.h"

#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/styles/corners.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_focus_mark.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QPainter>

namespace ui {

OmTextIconButton::OmTextIconButton(std::optional<QString> label, std::optional<AppIcons> icon,
    Callback onPressed, QWidget* leading, std::optional<OmTextExtension> textStyle, QWidget* parent)
    : QAbstractButton(parent)
    , m_onPressed(std::move(onPressed))
{
    const bool enabled = static_cast<bool>(m_onPressed);
    auto* row = new QHBoxLayout(this);
    const int padding = static_cast<int>(Insets::med());
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(0);
    QWidget* first = nullptr;
    if (icon) {
        m_icon = new OmAppIcon(*icon);
        if (!enabled)
            m_icon->setColorPick(
                [](const OmTheme& theme) { return theme.color(OmColorExtension::iconInactive); });
        first = m_icon;
    } else if (leading) {
        first = leading;
    }
    if (first) {
        first->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(first);
    }
    if (label) {
        m_gapBeforeLabel = first != nullptr;
        if (m_gapBeforeLabel)
            row->addSpacing(static_cast<int>(Insets::sm()));
        m_label = new OmLabel(*label, textStyle.value_or(OmTextExtension::bodyText));
        m_label->setObjectName(QStringLiteral("OmTextIconButtonTitle"));
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (!enabled)
            m_label->setColorPick(
                [](const OmTheme& theme) { return theme.color(OmColorExtension::iconInactive); });
        row->addWidget(m_label);
    }
    setEnabled(enabled);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onPressed)
            m_onPressed();
    });
}

QSize OmTextIconButton::sizeHint() const
{
    return layout()->sizeHint();
}

void OmTextIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    OmFocusMark::paint(painter, *this, rect(), Corners::smBorderCircular);
    if (!(isDown() || underMouse()))
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ink = currentTheme().scheme(SchemeColor::primary);
    ink.setAlphaF(isDown() ? 0.12 : 0.06);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRoundedRect(QRectF(rect()), Corners::smBorderCircular, Corners::smBorderCircular);
}

} // namespace ui
