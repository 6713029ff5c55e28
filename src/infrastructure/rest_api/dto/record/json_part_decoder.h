#pragma once

#include "infrastructure/rest_api/dto/record/json.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dto {

// Decodes a large JSON text on several threads. Its large objects and arrays are cut between members
// into parts of about `partSize` bytes; the parts' members are decoded at once and the tree is put
// together in the text's order, a repeated key in its first place with its last value, as one pass
// gives it. Gives nothing for a text that is not JSON or that it cannot cut (a byte order mark, say):
// the caller decodes such a text in one pass, which also names the fault.
class JsonPartDecoder
{
public:
    JsonPartDecoder(std::string_view text, std::size_t partSize);

    std::optional<Json> decode();

private:
    struct Span
    {
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    struct Member
    {
        Span key;
        Span value;
    };
    // Members of one container that are decoded together.
    struct Part
    {
        std::vector<Member> members;
        std::vector<std::pair<std::string, Json>> decoded;
        bool failed = false;
    };
    struct Container;
    // A container's run of members in a part, or one member large enough to be cut itself.
    struct Entry
    {
        std::size_t part = 0;
        std::string key;
        std::unique_ptr<Container> nested;
    };
    struct Container
    {
        bool object = false;
        std::vector<Entry> entries;
    };

    std::size_t cut(std::size_t open, Container& container, int depth);
    std::optional<Member> memberAt(std::size_t at, bool object) const;
    void addToPart(Container& container, const Member& member);
    void decodePart(Part& part) const;
    Json assemble(Container& container);
    Json assembleObject(Container& container);
    std::size_t memberCount(const Container& container) const;

    std::size_t skipSpace(std::size_t at) const;
    std::size_t endOfString(std::size_t quote) const;
    std::size_t endOfContainer(std::size_t open) const;
    std::size_t endOfValue(std::size_t at) const;
    std::string_view textOf(Span span) const;
    std::optional<std::string> keyText(Span key) const;

    std::string_view m_text;
    std::size_t m_partSize;
    std::vector<Part> m_parts;
};

} // namespace dto
