#pragma once

#include "l10n/app_localizations.h"

#include <functional>

namespace l10n {

// The catalogue of the language the user chose, asked for at the moment texts are needed, so a change of
// language reaches the next use; the reference serves the current synchronous step only.
using CatalogueSource = std::function<const AppLocalizations&()>;

} // namespace l10n
