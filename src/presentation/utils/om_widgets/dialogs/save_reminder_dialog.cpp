/*
 * Builds the reminder's two buttons, which differ in when they close the dialog relative to their
 * callback.
 */
#include "presentation/utils/om_widgets/dialogs/save_reminder_dialog.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_dialog_buttons.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"

#include <QVBoxLayout>

namespace ui {

SaveReminderDialog::SaveReminderDialog(
    std::function<void()> onSave, std::function<void()> onDiscard, QWidget* parent)
    : OmBaseDialog(OmDialogFrame::titled(ContextExtensions::l10n().dialog_save_reminder_title(),
                       ContextExtensions::l10n().dialog_save_reminder_text()),
        new QWidget, parent)
{
    // The new content widget has no layout of its own, so one must be set before the buttons can
    // be added.
    content()->setLayout(new QVBoxLayout);
    content()->layout()->setContentsMargins(0, 0, 0, 0);
    content()->layout()->addWidget(buttons(std::move(onSave), std::move(onDiscard)));
}

QWidget* SaveReminderDialog::buttons(std::function<void()> onSave, std::function<void()> onDiscard)
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n();
    auto* discard = new OmOutlineButton(texts.simple_text_constant_discard(), [this, onDiscard] {
        // The dialog is told to close before the callback runs; an empty onDiscard, the default,
        // makes this a plain close.
        close(this);
        if (onDiscard)
            onDiscard();
    });
    discard->setObjectName(QStringLiteral("SaveReminderDialogCancelButton"));
    auto* save = new OmTonalButton(texts.simple_text_constant_save(), [this, onSave] {
        // onSave is called while the dialog is still open, and an exception from it would skip the
        // close. It returns nothing to wait for, so work it merely starts may still be running
        // when the dialog closes.
        if (onSave)
            onSave();
        close(this);
    });
    save->setObjectName(QStringLiteral("SaveReminderDialogSaveButton"));
    return new OmDialogButtons(nullptr, { discard, nullptr, save });
}

} // namespace ui
