#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dto {

// Where a value sits inside the object being read. Frames live on the reader's stack and are only
// turned into text when a read fails, so a successful read pays nothing for the message.
struct ReadPath
{
    const ReadPath* parent = nullptr;
    std::string_view key; // the record or union name at the root, a JSON key below it
    std::ptrdiff_t index = -1; // set for a list element

    ReadPath child(std::string_view childKey) const { return ReadPath { this, childKey, -1 }; }
    ReadPath element(std::ptrdiff_t elementIndex) const { return ReadPath { this, {}, elementIndex }; }

    // "EthernetSettings.addressEntries[0].address"
    std::string text() const;
};

} // namespace dto
