/*
 * Shows a label, a value and a round mark that tells whether the value is set. One rule drives it:
 * an empty string means not set, which turns the shown text into a dash, the mark into the error
 * colour and the word on tablets into the not set text. Value and layout are settled in the
 * constructor, while the mark and the divider take their colours from the theme at each paint.
 */
#include "presentation/utils/om_widgets/status_dialog/status_list_tile.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/plain_text.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

StatusListTile::StatusListTile(const QString& label, const QString& value, bool tablet, QWidget* parent)
    : QWidget(parent)
    , m_value(value)
    , m_mark(new QWidget)
{
    setObjectName(QStringLiteral("StatusListTile"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(static_cast<int>(Insets::med()), 8, 0, 8);
    row->setSpacing(0);
    auto* name = new OmLabel(label, OmTextExtension::bodyText);
    name->setObjectName(QStringLiteral("StatusListTileLabel"));
    name->setMaxLines(1);
    name->setMaximumWidth(120);
    // Equal stretch factors line up the columns of rows stacked above each other: 4, 4 and 4 on
    // tablets, 5, 4 and 1 elsewhere, where the last column holds no word.
    row->addWidget(name, tablet ? 4 : 5);
    auto* shown = new OmLabel(shownValue(), OmTextExtension::bodyText);
    shown->setObjectName(QStringLiteral("StatusListTileValue"));
    shown->setMaxLines(1);
    shown->setMaximumWidth(120);
    // Only size and weight are set here; the rest of the style stays that of the theme's body
    // text.
    shown->setStylePick([](const OmTheme& theme) {
        TextStyle style = theme.text(OmTextExtension::bodyText);
        style.size = 16;
        style.weight = 400;
        return style;
    });
    row->addWidget(shown, 4);
    row->addWidget(new HSpace(Insets::med()));
    auto* status = new QHBoxLayout;
    m_mark->setObjectName(QStringLiteral("StatusListTileMark"));
    m_mark->setFixedSize(16, 16);
    status->addWidget(m_mark);
    status->addWidget(new HSpace(Insets::sm()));
    if (tablet) {
        const l10n::AppLocalizations& texts = ContextExtensions::l10n();
        auto* word
            = new OmLabel(isSet() ? QStringLiteral("OK")
                                  : texts.impport_building_structure_status_dialog_list_tile_value_not_set(),
                OmTextExtension::bodyText);
        word->setMaxLines(1);
        status->addWidget(word);
    }
    // Keeps the mark and its word at the left of their column.
    status->addStretch(1);
    row->addLayout(status, tablet ? 4 : 1);
}

// The dash is for display only. isSet looks at the stored value, so a value that is itself a dash
// still counts as set.
QString StatusListTile::shownValue() const
{
    return m_value.isEmpty() ? QStringLiteral("-") : m_value;
}

QColor StatusListTile::markColor() const
{
    return isSet() ? currentTheme().color(OmColorExtension::success)
                   : currentTheme().scheme(SchemeColor::error);
}

void StatusListTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), currentTheme().scheme(SchemeColor::divider));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(markColor());
    // m_mark is an empty widget that holds the place. It is a direct child of this tile, as a
    // nested layout adds no widget in between, so its geometry needs no mapping.
    painter.drawEllipse(QRectF(m_mark->geometry()));
}

void StatusListTile::mousePressEvent(QMouseEvent* event)
{
    // The whole value, as plain text whatever it holds.
    PlainText::showToolTip(event->globalPosition().toPoint(), shownValue(), this);
}

} // namespace ui
