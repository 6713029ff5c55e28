#pragma once

#include "domain/platform/file_opener.h"

namespace infra {

class HostFileOpener : public domain::FileOpener
{
};

} // namespace infra
