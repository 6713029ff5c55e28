#pragma once

namespace domain {

// Registered for the screens that will open files with the desktop's default program; nothing calls it yet.
class FileOpener
{
public:
    virtual ~FileOpener() = default;
};

} // namespace domain
