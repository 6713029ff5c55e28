#pragma once

#include "foundation/containers/ordered_map.h"

#include <QString>

namespace infra {

// Where the maker's web documents are: the data-security page and the quick guide per language. Filled at
// build time.
struct WebDocumentSettings
{
    QString privacyPolicyAddress;
    // Language code to the address of the quick guide in that language.
    foundation::OrderedMap<QString, QString> quickguideAddresses;

    // The values this build was configured with: one quick guide each for de, en, es, it, fr, nl and pl.
    static WebDocumentSettings fromBuild();
};

} // namespace infra
