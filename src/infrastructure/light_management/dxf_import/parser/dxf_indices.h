#pragma once

#include <cstddef>

namespace infra {

// A list of pair indices: a section, a table, a block or an entity. The pairs of each are stored one after
// the other, so a list is a run of consecutive indices, from `first` up to but without `end`.
class DxfIndices
{
public:
    class Iterator
    {
    public:
        explicit Iterator(int index)
            : m_index(index)
        {
        }
        int operator*() const { return m_index; }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        int m_index;
    };

    DxfIndices() = default;
    DxfIndices(int first, int end)
        : m_first(first)
        , m_end(end < first ? first : end)
    {
    }

    Iterator begin() const { return Iterator(m_first); }
    Iterator end() const { return Iterator(m_end); }
    bool empty() const { return m_end == m_first; }
    std::size_t size() const { return static_cast<std::size_t>(m_end - m_first); }
    int front() const { return m_first; }
    int back() const { return m_end - 1; }

private:
    int m_first = 0;
    int m_end = 0;
};

} // namespace infra
