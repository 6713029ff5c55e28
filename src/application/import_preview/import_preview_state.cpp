/*
 * Builds the preview state from one variant alternative and renders it as text; whatever is not
 * Parsed prints as initial.
 */
#include "application/import_preview/import_preview_state.h"

namespace app {

ImportPreviewState::ImportPreviewState(Variant value)
    : m_value(std::move(value))
{
}

QString ImportPreviewState::toString() const
{
    if (const auto* parsed = as<Parsed>())
        return QStringLiteral("ImportPreviewState.parsed(result: ") + parsed->result.toString()
            + QLatin1Char(')');
    return QStringLiteral("ImportPreviewState.initial()");
}

} // namespace app
