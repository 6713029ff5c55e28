#pragma once

#include "domain/platform/simple_file_downloader.h"

namespace infra {

class WebSimpleFileDownloader : public domain::SimpleFileDownloader
{
};

} // namespace infra
