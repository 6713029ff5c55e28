/*
 * Rebuilds a row of buttons to match the phase of the device selection. The constructor leaves the
 * row empty, so the owner must call render() once before a button appears. render() packs its two
 * flags into one number and compares it with the last; on a change it empties the row through
 * clear() and adds new buttons that call the hooks.
 */
#include "presentation/quorvane_session/input_management/floor_plan_group_details_page/floor_plan_sheet_button_row.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_text_icon_button.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QPainter>

namespace ui {

FloorPlanSheetButtonRow::FloorPlanSheetButtonRow(Hooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("FloorPlanSheetButtonRow"));
    // Its background covers it whole: nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* row = new QHBoxLayout(this);
    const int margin = static_cast<int>(Insets::med());
    row->setContentsMargins(margin, margin, margin, margin);
}

void FloorPlanSheetButtonRow::render(bool selectionActive, bool devicesSelected)
{
    // The running selection adds 1 and selected devices add 2, so an active selection with nothing
    // chosen gives 1 and with devices chosen 3. The sum lies between 0 and 3, so the initial
    // m_shown of -1 makes the first call build.
    const int shown = (selectionActive ? 1 : 0) + (devicesSelected ? 2 : 0);
    if (shown == m_shown)
        return;
    m_shown = shown;
    clear();
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    auto* row = static_cast<QHBoxLayout*>(layout());
    if (!selectionActive) {
        auto* trigger = new OmTonalButton(texts.simple_text_constant_device_selection(), m_hooks.onStart);
        trigger->setObjectName(QStringLiteral("FloorPlanDetailsSheetKeys.trigger"));
        row->addWidget(trigger, 0, Qt::AlignCenter);
        return;
    }
    auto* cancel = new OmTextIconButton(texts.simple_text_constant_cancel(), std::nullopt, m_hooks.onCancel);
    cancel->setObjectName(QStringLiteral("FloorPlanDetailsSheetKeys.cancel"));
    // Accept stays in the row with nothing chosen, but carries an empty callback then instead of
    // onAccept.
    auto* accept = new OmTonalButton(
        texts.simple_text_constant_adopt(), devicesSelected ? m_hooks.onAccept : OmButton::Callback {});
    accept->setObjectName(QStringLiteral("FloorPlanDetailsSheetKeys.confirm"));
    row->addWidget(cancel);
    row->addStretch(1);
    row->addWidget(accept);
}

void FloorPlanSheetButtonRow::clear()
{
    // takeAt() passes on the layout item but not its widget, so the two are released separately;
    // the stretch has no widget.
    while (QLayoutItem* item = layout()->takeAt(0)) {
        if (QWidget* button = item->widget()) {
            // The button may be running the handler that led here.
            button->hide();
            button->deleteLater();
        }
        delete item;
    }
}

void FloorPlanSheetButtonRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // WA_OpaquePaintEvent stops Qt from erasing first, so this fill has to cover the whole rect or
    // old pixels would stay.
    painter.fillRect(rect(), currentTheme().scheme(SchemeColor::background));
}

} // namespace ui
