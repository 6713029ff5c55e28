#pragma once

#include <QString>

namespace domain {

// Why a call to the cloud account failed.
enum class OmSoloError {
    communication, // a call to the cloud portal failed
    reLoginNecessary, // the portal no longer accepts the stored login
};

QString toText(OmSoloError error);

} // namespace domain
