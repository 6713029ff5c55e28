#pragma once

namespace domain {

// Registered for plain downloads of a file; nothing calls it yet.
class SimpleFileDownloader
{
public:
    virtual ~SimpleFileDownloader() = default;
};

} // namespace domain
