/*
 * Arranges widgets by layout stretch: three sections in a column, or one child held at the left or
 * right edge.
 */
#include "presentation/utils/om_widgets/om_separated_sections.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {

// A flexFactor outside 0 to 100 falls back to 50, an even split. With 30 the top and bottom get
// stretches of 30 and 70.
OmSeparatedSections::OmSeparatedSections(
    QWidget* topSection, QWidget* middleSection, QWidget* bottomSection, int flexFactor, QWidget* parent)
    : QWidget(parent)
    , m_top(flexFactor < 0 || flexFactor > 100 ? 50 : flexFactor)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topSection, m_top);
    column->addWidget(middleSection, 0);
    column->addWidget(bottomSection, 100 - m_top);
}

CenterLeft::CenterLeft(QWidget* child, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(child, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // Takes up the spare width, which keeps the child at the left.
    row->addStretch(1);
}

CenterRight::CenterRight(QWidget* child, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(child, 0, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace ui
