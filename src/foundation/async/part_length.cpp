#include "foundation/async/part_length.h"

#include <QThread>

#include <algorithm>

namespace foundation {
namespace {

constexpr std::size_t shortestPart = 64 * 1024;
constexpr std::size_t partsPerThread = 4;

} // namespace

std::size_t partLength(std::size_t size)
{
    const auto threads = static_cast<std::size_t>(std::max(QThread::idealThreadCount(), 1));
    return std::max(shortestPart, size / (partsPerThread * threads));
}

} // namespace foundation
