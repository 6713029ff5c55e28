#pragma once

#include <exception>
#include <functional>

namespace infra {

// What a streamed download reports while it runs: the received share in whole percent, the end of a
// complete transfer, or the one failure that ended it.
struct DownloadCallbacks
{
    std::function<void()> onDone;
    std::function<void(int)> onProgress;
    std::function<void(std::exception_ptr)> onError;
};

} // namespace infra
