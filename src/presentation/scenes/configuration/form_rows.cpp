/*
 * Builds keyed widgets without a parent for the configuration tabs, so the caller has to put them
 * into a layout or give them a parent.
 */
#include "presentation/scenes/configuration/form_rows.h"

#include "presentation/utils/om_widgets/om_label.h"

#include <QHBoxLayout>

namespace ui {

QWidget* FormRows::row(const QString& key, QWidget* start, QWidget* end)
{
    auto* box = new QWidget;
    box->setObjectName(key);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    if (start)
        layout->addWidget(start, 0, Qt::AlignVCenter);
    // The stretch takes the spare width and is added even when `start` or `end` is null.
    layout->addStretch(1);
    if (end)
        layout->addWidget(end, 0, Qt::AlignVCenter);
    return box;
}

OmLabel* FormRows::text(const QString& key, const QString& text)
{
    auto* label = new OmLabel(text, OmTextExtension::bodyText);
    label->setObjectName(key);
    label->setWordWrap(true);
    return label;
}

} // namespace ui
