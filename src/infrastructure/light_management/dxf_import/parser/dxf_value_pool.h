#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace infra {

// Holds each distinct value text of a plan once (UTF-8), so that the many repeated values of a drawing
// (layer names, subclass markers, owner handles) cost one id each. Views stay valid while the pool lives
// and is not moved.
class DxfValuePool {
public:
    using Id = std::uint32_t;

    DxfValuePool();

    Id intern(std::string_view value);
    std::string_view value(Id id) const;
    std::size_t distinctCount() const { return m_offsets.size() - 1; }

private:
    std::size_t slotOf(std::string_view value) const;
    void grow();

    std::string m_bytes;
    std::vector<std::uint32_t> m_offsets; // start of every value, plus the end of the last
    std::vector<Id> m_slots; // open addressing; id + 1, 0 marks a free slot
};

} // namespace infra
