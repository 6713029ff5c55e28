/*
 * Lays out a title, a text and an optional action on a decorated background, in one of two
 * arrangements chosen once in the constructor. Both put title and text into a column that takes
 * the spare width; they differ in where the action goes and in whether an icon can stand in front.
 * The labels are made without a parent and get one from the layouts.
 */
#include "presentation/utils/om_widgets/om_info_tile.h"

#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/box_decoration.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ui {

OmInfoTile::OmInfoTile(const QString& title, const QString& text, std::optional<AppIcons> icon,
    QWidget* action, bool rowLayout, QWidget* parent)
    : QWidget(parent)
    , m_title(new OmLabel(title, OmTextExtension::infoTileTitleText))
    , m_text(new OmLabel(text, OmTextExtension::infoTileText))
{
    setObjectName(QStringLiteral("OmInfoTile"));
    m_title->setObjectName(QStringLiteral("OmInfoTileTitle"));
    m_title->setWordWrap(true);
    m_text->setObjectName(QStringLiteral("OmInfoTileText"));
    m_text->setWordWrap(true);
    m_text->setStylePick([](const OmTheme& theme) {
        TextStyle style = theme.text(OmTextExtension::infoTileText);
        style.lineHeight = 1.5;
        return style;
    });
    // The row arrangement takes no icon: one passed along with rowLayout is not shown, and
    // showsIcon() stays false.
    if (rowLayout)
        buildRow(action);
    else
        buildColumn(icon, action);
}

void OmInfoTile::buildColumn(std::optional<AppIcons> icon, QWidget* action)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(OmResponsive::innerInformationTilePadding().toMargins());
    row->setSpacing(0);
    if (icon) {
        m_showsIcon = true;
        row->addWidget(new OmAppIcon(*icon), 0, Qt::AlignTop);
        row->addWidget(HSpace::lg(), 0, Qt::AlignTop);
    }
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(m_title);
    column->addWidget(VSpace::lg());
    column->addWidget(m_text);
    // This gap stays below the text without an action too; an action adds a second one above
    // itself.
    column->addWidget(VSpace::lg());
    if (action) {
        column->addWidget(VSpace::lg());
        column->addWidget(action, 0, Qt::AlignLeft);
    }
    // The column has no parent widget until it is added here; only then do the labels, spaces and
    // action become children of the tile.
    row->addLayout(column, 1);
}

void OmInfoTile::buildRow(QWidget* action)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(OmResponsive::innerInformationTilePadding().toMargins());
    row->setSpacing(0);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(m_title);
    column->addWidget(VSpace::lg());
    column->addWidget(m_text);
    row->addLayout(column, 1);
    if (action) {
        row->addWidget(HSpace::lg());
        row->addWidget(action, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void OmInfoTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    BoxDecorations::omInfoTile(currentTheme()).paint(painter, rect());
}

} // namespace ui
