#pragma once

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

namespace dto {

// A JSON object read as a map of text to values: keeps the key order of the wire for writing and
// text forms, and compares regardless of that order.
template <typename V> class WireMap
{
public:
    using Entry = std::pair<QString, V>;

    WireMap() = default;
    WireMap(std::initializer_list<Entry> entries)
        : entries_(entries)
    {
    }
    explicit WireMap(std::vector<Entry> entries)
        : entries_(std::move(entries))
    {
    }

    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool isEmpty() const { return entries_.empty(); }

    const V* find(const QString& key) const
    {
        for (const Entry& entry : entries_) {
            if (entry.first == key)
                return &entry.second;
        }
        return nullptr;
    }

    friend bool operator==(const WireMap& a, const WireMap& b)
    {
        if (a.size() != b.size())
            return false;
        for (const Entry& entry : a.entries_) {
            const V* other = b.find(entry.first);
            if (!other || !(*other == entry.second))
                return false;
        }
        return true;
    }

private:
    std::vector<Entry> entries_;
};

} // namespace dto
