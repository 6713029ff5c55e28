#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace infra {

// An append-only list in fixed-size chunks: growing it never copies what it holds, so a plan's millions of
// pairs never need twice their memory for a moment, as a doubling array would.
template <typename T, std::size_t ChunkSize = 65536> class DxfChunkedList
{
public:
    void push_back(T value)
    {
        if (m_size % ChunkSize == 0)
            m_chunks.push_back(std::make_unique_for_overwrite<std::array<T, ChunkSize>>());
        (*m_chunks.back())[m_size % ChunkSize] = value;
        ++m_size;
    }

    const T& operator[](std::size_t index) const { return (*m_chunks[index / ChunkSize])[index % ChunkSize]; }
    std::size_t size() const { return m_size; }

private:
    std::vector<std::unique_ptr<std::array<T, ChunkSize>>> m_chunks;
    std::size_t m_size = 0;
};

} // namespace infra
