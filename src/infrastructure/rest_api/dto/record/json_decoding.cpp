#include "infrastructure/rest_api/dto/record/json_decoding.h"

#include "foundation/async/part_length.h"
#include "infrastructure/rest_api/dto/record/json_part_decoder.h"
#include "infrastructure/rest_api/dto/record/read_errors.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace dto {
namespace {

// Builds the tree as the library's own parser does (a repeated key keeps its first place and takes the
// last value), but faster for the whole configuration, one object of tens of thousands of members:
// - an object's members gather in a vector of movable pairs until it closes, then move into the object at
//   once. The object's own vector holds constant keys, so each of its reallocations would copy every
//   member's whole subtree instead of moving it;
// - a large object finds its keys through an index of member positions (no copy of the keys), where a
//   search through the members for each new key would be quadratic.
class TreeBuilder
{
public:
    explicit TreeBuilder(Json& root)
        : m_root(root)
    {
    }

    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(Json::number_integer_t value) { return put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return put(value); }
    bool string(Json::string_t& value) { return put(std::move(value)); }
    bool binary(Json::binary_t& value) { return put(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(Json::string_t& name)
    {
        Open& object = m_open.back();
        Members& members = object.members;
        members.emplace_back(std::move(name), nullptr);
        const std::size_t repeated = earlierPlaceOfLast(object);
        if (repeated < members.size() - 1) {
            members.pop_back();
            m_slot = &members[repeated].second;
            return true;
        }
        m_slot = &members.back().second;
        return true;
    }

    template <typename Exception> bool parse_error(std::size_t, const std::string&, const Exception& error)
    {
        throw error;
    }

private:
    // Objects up to this size are searched member by member, as the library does.
    static constexpr std::size_t indexFrom = 32;
    using Members = std::vector<std::pair<std::string, Json>>;

    // Hashes and compares member positions by their keys.
    struct ByKey
    {
        const Members* members;
        std::size_t operator()(std::size_t at) const
        {
            return std::hash<std::string_view>()((*members)[at].first);
        }
        bool operator()(std::size_t a, std::size_t b) const
        {
            return (*members)[a].first == (*members)[b].first;
        }
    };
    using Index = std::unordered_set<std::size_t, ByKey, ByKey>;

    struct Open
    {
        Json* value = nullptr;
        Members members;
        std::unique_ptr<Index> index;
    };

    // Where the last member's key came before, or the last member's own place when it is new.
    static std::size_t earlierPlaceOfLast(Open& object)
    {
        const Members& members = object.members;
        const std::size_t last = members.size() - 1;
        if (object.index)
            return *object.index->insert(last).first;
        const auto found = std::ranges::find(members, members[last].first, &Members::value_type::first);
        if (members.size() >= indexFrom) {
            const ByKey byKey { &members };
            object.index = std::make_unique<Index>(members.size() * 2, byKey, byKey);
            for (std::size_t at = 0; at < members.size(); ++at)
                object.index->insert(at);
        }
        return static_cast<std::size_t>(std::distance(members.begin(), found));
    }

    // Where the next value goes: the root, the end of the open array, or the member its key named.
    Json* place(Json value)
    {
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Json& container = *m_open.back().value;
        if (container.is_array()) {
            container.get_ref<Json::array_t&>().push_back(std::move(value));
            return &container.get_ref<Json::array_t&>().back();
        }
        *m_slot = std::move(value);
        return m_slot;
    }

    bool put(Json value)
    {
        place(std::move(value));
        return true;
    }

    bool open(Json empty)
    {
        m_open.push_back({ place(std::move(empty)), {}, nullptr });
        return true;
    }

    bool close()
    {
        Open& closing = m_open.back();
        if (closing.value->is_object()) {
            Json::object_t& object = closing.value->get_ref<Json::object_t&>();
            object.reserve(closing.members.size());
            for (auto& [name, value] : closing.members)
                object.emplace_back(std::move(name), std::move(value));
        }
        m_open.pop_back();
        return true;
    }

    Json& m_root;
    // A deque: the index of an open object refers to its members, which must not move while more open.
    std::deque<Open> m_open;
    Json* m_slot = nullptr;
};

} // namespace

Json decodeJson(std::string_view text)
{
    if (text.size() >= foundation::inPartsFrom) {
        JsonPartDecoder parts(text, foundation::partLength(text.size()));
        if (std::optional<Json> decoded = parts.decode())
            return std::move(*decoded);
    }
    return decodeJsonInOnePass(text);
}

Json decodeJsonInOnePass(std::string_view text)
{
    Json decoded;
    TreeBuilder builder(decoded);
    try {
        Json::sax_parse(text, &builder);
    } catch (const Json::parse_error& error) {
        throw JsonFormatError("Not JSON: syntax error at byte " + std::to_string(error.byte));
    } catch (const Json::out_of_range&) {
        throw JsonFormatError("Not JSON: a number beyond the range of a double");
    }
    return decoded;
}

} // namespace dto
