/*
 * Draws a list of options as rows of equal height and reports the row on which the mouse is
 * released. Painting and hit testing both derive from the same row height, so the row drawn under
 * the pointer is the row picked. The highlight is just an index that the owner moves and reads
 * back; the panel emits nothing for it.
 */
#include "presentation/utils/om_widgets/inputs/om_auto_complete_panel.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QMouseEvent>
#include <QPainter>

namespace ui {

namespace {

constexpr int rowHeight = 48;
constexpr int panelWidth = 600;

} // namespace

OmAutoCompletePanel::OmAutoCompletePanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OmAutoCompletePanel"));
    // A click on a row must not move the focus here: OmAutoCompleteTextField hides the panel when
    // its editor loses the focus, which would happen before the release that picks the row.
    setFocusPolicy(Qt::NoFocus);
}

void OmAutoCompletePanel::setOptions(const QStringList& options)
{
    m_options = options;
    // An index into the former list means nothing in the new one; -1 stands for no highlighted
    // row.
    m_highlighted = -1;
    resize(sizeHint());
    update();
}

void OmAutoCompletePanel::moveHighlight(int step)
{
    // With no rows the upper bound below would be -1, under the lower bound 0, which std::clamp
    // does not allow.
    if (m_options.isEmpty())
        return;
    // From -1, a step of 1 or of -1 both land on row 0; at either end the highlight stays put
    // instead of wrapping round.
    m_highlighted = std::clamp(m_highlighted + step, 0, static_cast<int>(m_options.size()) - 1);
    update();
}

QString OmAutoCompletePanel::defaultAddressLabel(const QString& option)
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n();
    if (option == QStringLiteral("192.168.42.10"))
        return texts.simple_text_constant_default_apex_address();
    if (option == QStringLiteral("192.168.193.1"))
        return texts.simple_text_constant_default_wifi_address();
    return {};
}

QRect OmAutoCompletePanel::rowRect(int index) const
{
    return { 0, index * rowHeight, width(), rowHeight };
}

QSize OmAutoCompletePanel::sizeHint() const
{
    return { panelWidth, static_cast<int>(m_options.size()) * rowHeight };
}

void OmAutoCompletePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const OmTheme& theme = currentTheme();
    painter.fillRect(rect(), theme.scheme(SchemeColor::surface));
    painter.setPen(theme.scheme(SchemeColor::shadow));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so the
    // rectangle is shrunk to keep the right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const TextStyle style = theme.text(OmTextExtension::inputText);
    painter.setFont(style.font());
    for (int i = 0; i < m_options.size(); ++i) {
        const QRect row = rowRect(i);
        if (i == m_highlighted) {
            QColor focus = theme.scheme(SchemeColor::highlight);
            focus.setAlphaF(0.1);
            painter.fillRect(row, focus);
        }
        const QRect text = row.adjusted(16, 0, -16, 0);
        painter.setPen(style.color);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_options[i]);
        painter.setPen(theme.scheme(SchemeColor::hint));
        painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, defaultAddressLabel(m_options[i]));
    }
}

void OmAutoCompletePanel::mouseReleaseEvent(QMouseEvent* event)
{
    // A release at y 100 gives 100 / 48 = 2, the third row; one below the last row gives an index
    // past the end and is dropped.
    const int index = event->position().toPoint().y() / rowHeight;
    if (index >= 0 && index < m_options.size())
        Q_EMIT picked(m_options[index]);
}

} // namespace ui
