#include "presentation/utils/om_widgets/om_dropdown_button.h"

#include "presentation/utils/styles/corners.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace ui {

OmDropdownButtonBase::OmDropdownButtonBase(
    const QString& hint, bool showUnderline, bool isExpanded, bool isEnabled, QWidget* parent)
    : QComboBox(parent)
    , m_hint(hint)
    , m_showUnderline(showUnderline)
{
    setObjectName(QStringLiteral("OmDropdownButton"));
    setEnabled(isEnabled);
    setSizePolicy(isExpanded ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumHeight(44);
    setCursor(Qt::PointingHandCursor);
    // QComboBox also emits `activated` when the current item is chosen again, which must still report.
    connect(this, &QComboBox::activated, this, [this](int index) { chosen(index); });
    m_settingUp = true;
    applyTheme();
    m_settingUp = false;
}

void OmDropdownButtonBase::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    // QComboBox makes its popup list to hand a new font on; while the field is set up there is no list yet
    // and no size measured with the former font.
    if (event->type() == QEvent::FontChange && m_settingUp) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void OmDropdownButtonBase::showPopup()
{
    if (!m_popupStyled)
        stylePopup();
    QComboBox::showPopup();
}

void OmDropdownButtonBase::applyTheme()
{
    setFont(currentTheme().text(OmTextExtension::dropdownText).font());
    if (m_popupStyled)
        stylePopup();
}

void OmDropdownButtonBase::stylePopup()
{
    m_popupStyled = true;
    const OmTheme& theme = currentTheme();
    const TextStyle text = theme.text(OmTextExtension::dropdownText);
    view()->setFont(text.font());
    // The popup list: the kit's corner radius and colours; the field itself is painted below.
    view()->setStyleSheet(
        QStringLiteral("QAbstractItemView { border: 1px solid %1; border-radius: %2px;"
                       " background: %3; color: %4; selection-background-color: %5;"
                       " selection-color: %4; padding: 4px; }")
            .arg(theme.scheme(SchemeColor::outline).name(), QString::number(Corners::smBorderCircular),
                theme.scheme(SchemeColor::background).name(), text.color.name(),
                theme.scheme(SchemeColor::surface).name()));
}

void OmDropdownButtonBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const OmTheme& theme = currentTheme();
    const TextStyle text = theme.text(OmTextExtension::dropdownText);
    const QRectF area = QRectF(rect()).adjusted(0, 0, 0, -2);
    const bool empty = currentIndex() < 0;
    painter.setFont(text.font());
    painter.setPen(empty ? theme.scheme(SchemeColor::hint)
                         : (isEnabled() ? text.color : theme.scheme(SchemeColor::hint)));
    painter.drawText(
        area.adjusted(0, 0, -28, 0), Qt::AlignLeft | Qt::AlignVCenter, empty ? m_hint : currentText());
    const QColor arrow
        = isEnabled() ? theme.scheme(SchemeColor::primary) : theme.color(OmColorExtension::iconInactive);
    const QPointF tip(area.right() - 12, area.center().y() + 3);
    QPainterPath triangle(tip);
    triangle.lineTo(tip + QPointF(-5, -5));
    triangle.lineTo(tip + QPointF(5, -5));
    triangle.closeSubpath();
    painter.fillPath(triangle, arrow);
    const QColor line
        = m_showUnderline ? theme.scheme(SchemeColor::primary) : theme.scheme(SchemeColor::hint);
    const double thickness = m_showUnderline ? 2 : (hasFocus() ? 2 : 1);
    painter.fillRect(QRectF(0, height() - thickness, width(), thickness), line);
}

} // namespace ui
