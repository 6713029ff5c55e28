#pragma once

#include "infrastructure/light_management/dxf_import/parser/dxf_chunked_list.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace infra {

// Holds each distinct value text of a plan once (UTF-8), so that the many repeated values of a drawing
// (layer names, subclass markers, owner handles) cost one id each, and equal texts have equal ids. Views
// stay valid while the pool lives and is not moved.
class DxfValuePool
{
public:
    using Id = std::uint32_t;
    // The id of the empty text, which also stands for a value that a list does not have.
    static constexpr Id emptyId = 0;

    DxfValuePool();

    // Reserves room for this many bytes of text, so that the texts are never copied while the pool grows.
    void expectBytes(std::size_t bytes);
    Id intern(std::string_view value);
    std::string_view value(Id id) const;
    std::size_t distinctCount() const { return m_offsets.size() - 1; }

private:
    std::size_t slotOf(std::string_view value) const;
    void grow();

    std::string m_bytes;
    DxfChunkedList<std::uint32_t> m_offsets; // start of every value, plus the end of the last
    std::vector<Id> m_slots; // open addressing; id + 1, 0 marks a free slot
};

} // namespace infra
