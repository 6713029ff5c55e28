#pragma once

#include "domain/quorvane_system/quorvane_discovery/quorvane_advertisement.h"
#include "infrastructure/rest_api/dto/zero_confs/zero_conf.h"

#include <QString>

namespace dto {

// The controller's advertisement as its own zero-configuration answer tells it, for the address the user
// connected to: the TXT records of the first "_http._tcp" service at that address, else the top-level
// ones, walked in order so that a later record overrides an earlier one.
domain::QuorvaneAdvertisement advertisementOf(const ZeroConf& zeroConf, const QString& connectedIp);

} // namespace dto
