#include "infrastructure/rest_api/dto/record/json_decoding.h"

#include "infrastructure/rest_api/dto/record/read_errors.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace dto {
namespace {

// Builds the tree as the library's own parser does (a repeated key keeps its first place and takes the
// last value), but finds the keys of a large object through an index: the whole configuration is one
// object of tens of thousands of members, which a search through the members for each new key would make
// quadratic.
class TreeBuilder
{
public:
    using Object = Json::object_t;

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
        Object& members = object.value->get_ref<Object&>();
        const std::size_t at = find(object, members, name);
        if (at < members.size()) {
            m_slot = &std::next(members.begin(), static_cast<std::ptrdiff_t>(at))->second;
            return true;
        }
        if (object.index)
            object.index->emplace(name, members.size());
        members.emplace_back(std::move(name), nullptr);
        m_slot = &members.back().second;
        if (!object.index && members.size() >= indexFrom)
            object.index = indexOf(members);
        return true;
    }

    template <typename Exception> bool parse_error(std::size_t, const std::string&, const Exception& error)
    {
        throw error;
    }

private:
    // Objects up to this size are searched member by member, as the library does.
    static constexpr std::size_t indexFrom = 32;
    using Index = std::unordered_map<std::string, std::size_t>;

    struct Open
    {
        Json* value = nullptr;
        std::unique_ptr<Index> index;
    };

    static std::unique_ptr<Index> indexOf(const Object& members)
    {
        auto index = std::make_unique<Index>();
        std::size_t at = 0;
        for (const auto& member : members)
            index->emplace(member.first, at++);
        return index;
    }

    static std::size_t find(const Open& object, const Object& members, const std::string& name)
    {
        if (object.index) {
            const auto found = object.index->find(name);
            return found == object.index->end() ? members.size() : found->second;
        }
        const auto found = std::ranges::find(members, name, &Object::value_type::first);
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
        m_open.push_back({ place(std::move(empty)), nullptr });
        return true;
    }

    bool close()
    {
        m_open.pop_back();
        return true;
    }

    Json& m_root;
    std::vector<Open> m_open;
    Json* m_slot = nullptr;
};

} // namespace

Json decodeJson(std::string_view text)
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
