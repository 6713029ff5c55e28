/*
 * Writes the changelog state as text, naming its pages and its loading flag, through the shared
 * text form.
 */
#include "application/changelog/changelog_state.h"

#include "foundation/text/text_form.h"

namespace app {

QString ChangelogState::toString() const
{
    return foundation::TextForm(QStringLiteral("ChangelogState"))
        .field(QStringLiteral("changelogs"), m_changelogs)
        .field(QStringLiteral("isLoading"), m_isLoading)
        .toString();
}

} // namespace app
