#include "misc/uuid_service.h"

#include <QRandomGenerator>

#include <uuid/uuid.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>

namespace foundation {

namespace {

// 100-ns steps from the start of the Gregorian calendar (1582-10-15) to the Unix epoch.
constexpr std::uint64_t gregorianToUnix = 0x01B21DD213814000ULL;

// Time-based ids made in this process. libuuid makes each of its own through a socket to its daemon and a
// locked state file, tens of microseconds per id, which an import of thousands of rooms cannot afford.
// The time is raised by one step wherever the clock has not moved on since the last id (or went back), so
// no two ids of the process share it; a random node with the multicast bit set (as for a host without a
// network address) and a random clock sequence keep them apart from the ids of other processes.
class TimeBasedIds
{
public:
    TimeBasedIds()
        : m_node(QRandomGenerator::system()->generate64() | (std::uint64_t(1) << 40))
        , m_clockSequence(static_cast<std::uint16_t>(QRandomGenerator::system()->generate() & 0x3FFF))
    {
    }

    void next(uuid_t out)
    {
        const std::uint64_t time = nextTime();
        const std::uint64_t fields[] = { time & 0xFFFFFFFF, (time >> 32) & 0xFFFF,
            ((time >> 48) & 0x0FFF) | 0x1000, std::uint64_t(m_clockSequence) | 0x8000, m_node };
        const int sizes[] = { 4, 2, 2, 2, 6 };
        int at = 0;
        for (std::size_t field = 0; field < std::size(fields); ++field) {
            for (int byte = sizes[field] - 1; byte >= 0; --byte)
                out[at++] = static_cast<unsigned char>(fields[field] >> (8 * byte));
        }
    }

private:
    std::uint64_t nextTime()
    {
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        const auto steps = static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100);
        const std::lock_guard lock(m_mutex);
        m_last = std::max(steps + gregorianToUnix, m_last + 1);
        return m_last;
    }

    const std::uint64_t m_node; // the low 48 bits count
    const std::uint16_t m_clockSequence;
    std::mutex m_mutex;
    std::uint64_t m_last = 0;
};

} // namespace

UuidService::UuidService(Generator generator)
    : m_generator(std::move(generator))
{
}

QString UuidService::getId() const
{
    return m_generator();
}

QString UuidService::getShortId() const
{
    return getId().section(QLatin1Char('-'), 0, 0);
}

QString UuidService::timeBasedUuid()
{
    static TimeBasedIds ids;
    uuid_t uuid;
    ids.next(uuid);
    std::array<char, 37> text {};
    uuid_unparse_lower(uuid, text.data());
    return QString::fromLatin1(text.data());
}

} // namespace foundation
