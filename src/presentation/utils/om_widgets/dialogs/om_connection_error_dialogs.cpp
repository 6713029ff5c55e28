/*
 * Admits or refuses a session's error dialogs by the state shared with track().
 */
#include "presentation/utils/om_widgets/dialogs/om_connection_error_dialogs.h"

#include "presentation/utils/context_extensions.h"

namespace ui {

OmConnectionErrorDialogs::OmConnectionErrorDialogs(std::shared_ptr<OmDialogs> dialogs)
    : m_dialogs(std::move(dialogs))
{
}

bool OmConnectionErrorDialogs::admit(QWidget* context, domain::ErrorGroup group)
{
    if (m_state->hasShownDialog && group != domain::ErrorGroup::connection)
        return false;
    if (m_state->openDialogs > 0)
        ContextExtensions::pop(context);
    // Counted before the dialog is shown; track() takes it back when the dialog's task ends or
    // throws.
    ++m_state->openDialogs;
    m_state->hasShownDialog = true;
    return true;
}

} // namespace ui
