#include "application/quorvane_system/permission_rationale_state.h"

#include "foundation/text/text_form.h"

namespace app {

QString PermissionRationaleState::toString() const
{
    if (!m_rationale)
        return QStringLiteral("RationaleInactive()");
    return foundation::TextForm(QStringLiteral("RationaleActive"))
        .field(QStringLiteral("rationale"),
            *m_rationale == domain::Rationales::wifiName ? QStringLiteral("Rationales.wifiName")
                                                         : QStringLiteral("Rationales.storage"))
        .toString();
}

} // namespace app
