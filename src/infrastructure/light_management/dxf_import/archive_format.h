#pragma once

namespace infra {

// The archive kinds whose light plans the import reads; compressed tar files are not among them.
enum class ArchiveFormat { zip, tar };

} // namespace infra
