/*
 * Decoding runs in three stages. First cut() walks the containers on the calling thread, noting
 * only where members begin and end, and groups them into m_parts. Then pool threads decode the
 * parts, and last assemble() builds the tree by moving the decoded values out of them. Container
 * entries refer to parts by index because m_parts still grows during cutting. The scan checks only
 * the form that cutting depends on; decoding each member's text refuses the rest. Malformed text
 * met in the first two stages gives an empty result, not an exception.
 */
#include "infrastructure/rest_api/dto/record/json_part_decoder.h"

#include "foundation/async/pool_thread_release.h"
#include "infrastructure/rest_api/dto/record/json_decoding.h"
#include "infrastructure/rest_api/dto/record/read_errors.h"

#include <QtConcurrent/QtConcurrentMap>

#include <cstring>
#include <unordered_map>

namespace dto {
namespace {

constexpr std::size_t none = std::string_view::npos;
// Containers nested deeper than this are decoded whole, within their part: the cutting recurses.
constexpr int deepestCut = 16;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isOpening(char c)
{
    return c == '{' || c == '[';
}

bool endsScalar(char c)
{
    return isSpace(c) || c == ',' || c == ':' || c == '}' || c == ']';
}

} // namespace

// Keeps only a view, so the caller's text must stay alive until decode() has returned. A part size
// of 0 counts as 1.
JsonPartDecoder::JsonPartDecoder(std::string_view text, std::size_t partSize)
    : m_text(text)
    , m_partSize(std::max<std::size_t>(partSize, 1))
{
}

std::optional<Json> JsonPartDecoder::decode()
{
    const std::size_t root = skipSpace(0);
    // A lone scalar such as 42 has no members to divide, so it is left to the caller.
    if (root >= m_text.size() || !isOpening(m_text[root]))
        return std::nullopt;
    Container container;
    const std::size_t end = cut(root, container, 0);
    // Only white space may follow the root: `[1] 2` is refused here, since no part would ever
    // contain the 2.
    if (end == none || skipSpace(end) != m_text.size())
        return std::nullopt;
    const foundation::PoolThreadRelease waiting;
    // Cutting is complete, so m_parts no longer changes size under the workers. They share the
    // text read-only, and each writes to its own part alone.
    QtConcurrent::blockingMap(m_parts, [this](Part& part) { decodePart(part); });
    if (std::ranges::any_of(m_parts, &Part::failed))
        return std::nullopt;
    return assemble(container);
}

// Reads the container that opens at `open` into entries; returns where it ends, or none when its form
// is not JSON.
std::size_t JsonPartDecoder::cut(std::size_t open, Container& container, int depth)
{
    container.object = m_text[open] == '{';
    const char close = container.object ? '}' : ']';
    std::size_t at = skipSpace(open + 1);
    // An empty container ends here without entries. The test stands before the loop so that a
    // closing bracket straight after a comma, as in `[1,]`, is taken for a missing value and
    // refused.
    if (at < m_text.size() && m_text[at] == close)
        return at + 1;
    while (at < m_text.size()) {
        const std::optional<Member> member = memberAt(at, container.object);
        if (!member)
            return none;
        const Span value = member->value;
        // With a part size of 1000, an array of 5000 bytes is cut again, while a string of 5000
        // bytes goes whole into a part. A cut value is scanned twice, once for its end and once
        // for its members; the depth limit also bounds this repeated work.
        if (value.end - value.begin > m_partSize && isOpening(m_text[value.begin]) && depth < deepestCut) {
            std::optional<std::string> key = keyText(member->key);
            auto nested = std::make_unique<Container>();
            // endOfContainer() found value.end by depth alone, while cut() insists on the matching
            // kind of bracket, so both must arrive at the same end.
            if (!key || cut(value.begin, *nested, depth + 1) != value.end)
                return none;
            container.entries.push_back({ .part = 0, .key = std::move(*key), .nested = std::move(nested) });
        } else {
            addToPart(container, *member);
        }
        at = skipSpace(value.end);
        if (at < m_text.size() && m_text[at] == close)
            return at + 1;
        if (at >= m_text.size() || m_text[at] != ',')
            return none;
        at = skipSpace(at + 1);
    }
    return none;
}

std::optional<JsonPartDecoder::Member> JsonPartDecoder::memberAt(std::size_t at, bool object) const
{
    Member member;
    if (object) {
        if (m_text[at] != '"')
            return std::nullopt;
        member.key = { at, endOfString(at) };
        if (member.key.end == none)
            return std::nullopt;
        at = skipSpace(member.key.end);
        if (at >= m_text.size() || m_text[at] != ':')
            return std::nullopt;
        at = skipSpace(at + 1);
    }
    member.value = { at, endOfValue(at) };
    if (member.value.end == none)
        return std::nullopt;
    return member;
}

// A member joins the container's last part unless that part is full or something was cut after it.
void JsonPartDecoder::addToPart(Container& container, const Member& member)
{
    // The distance runs from the start of the part's first member to the end of the new one. With
    // a part size of 100 and a part starting at 10, a member ending at 110 still joins and one
    // ending at 111 opens a new part. A single larger member that is not cut therefore gets a part
    // to itself.
    const bool fits = !container.entries.empty() && !container.entries.back().nested
        && member.value.end - m_parts[container.entries.back().part].members.front().key.begin <= m_partSize;
    if (!fits) {
        m_parts.emplace_back();
        container.entries.push_back({ .part = m_parts.size() - 1, .key = {}, .nested = nullptr });
    }
    Member kept = member;
    // Array elements have no key; an empty span at the value's start keeps the distance above
    // valid for them and makes keyText() return an empty string.
    if (!container.object)
        kept.key = { member.value.begin, member.value.begin };
    m_parts[container.entries.back().part].members.push_back(kept);
}

void JsonPartDecoder::decodePart(Part& part) const
{
    // Each fault is turned into the flag here, so no exception leaves the worker and decode() can
    // test the parts after all have run.
    try {
        part.decoded.reserve(part.members.size());
        for (const Member& member : part.members) {
            std::optional<std::string> key = keyText(member.key);
            if (!key) {
                part.failed = true;
                return;
            }
            part.decoded.emplace_back(std::move(*key), decodeJsonInOnePass(textOf(member.value)));
        }
    } catch (...) {
        // The caller decodes the whole text again in one pass, which reports the fault.
        part.failed = true;
    }
}

Json JsonPartDecoder::assemble(Container& container)
{
    if (container.object)
        return assembleObject(container);
    Json array = Json::array();
    Json::array_t& elements = array.get_ref<Json::array_t&>();
    elements.reserve(memberCount(container));
    for (Entry& entry : container.entries) {
        if (entry.nested) {
            elements.push_back(assemble(*entry.nested));
            continue;
        }
        for (auto& decoded : m_parts[entry.part].decoded)
            elements.push_back(std::move(decoded.second));
    }
    return array;
}

// Members gather in a vector of movable pairs first: the object's own vector holds constant keys and would
// copy whole subtrees. A repeated key keeps its first place and takes the last value.
Json JsonPartDecoder::assembleObject(Container& container)
{
    std::vector<std::pair<std::string, Json>> members;
    // The map below holds views into these strings, so the vector must never reallocate. The count
    // includes repeated keys and is thus an upper limit.
    members.reserve(memberCount(container));
    std::unordered_map<std::string_view, std::size_t> places;
    const auto put = [&members, &places](std::string& key, Json& value) {
        const auto found = places.find(key);
        if (found != places.end()) {
            members[found->second].second = std::move(value);
            return;
        }
        members.emplace_back(std::move(key), std::move(value));
        // The view must come from the stored string, as `key` has just been moved from.
        places.emplace(members.back().first, members.size() - 1);
    };
    for (Entry& entry : container.entries) {
        if (entry.nested) {
            Json nested = assemble(*entry.nested);
            put(entry.key, nested);
            continue;
        }
        for (auto& [key, value] : m_parts[entry.part].decoded)
            put(key, value);
    }
    Json object = Json::object();
    Json::object_t& target = object.get_ref<Json::object_t&>();
    target.reserve(members.size());
    for (auto& [key, value] : members)
        target.emplace_back(std::move(key), std::move(value));
    return object;
}

std::size_t JsonPartDecoder::memberCount(const Container& container) const
{
    // A nested container is one member of its parent, whatever its own size.
    std::size_t count = 0;
    for (const Entry& entry : container.entries)
        count += entry.nested ? 1 : m_parts[entry.part].members.size();
    return count;
}

std::size_t JsonPartDecoder::skipSpace(std::size_t at) const
{
    while (at < m_text.size() && isSpace(m_text[at]))
        ++at;
    return at;
}

// Past the quote that closes the string opening at `quote`; a quote after an odd run of backslashes is
// part of the string.
std::size_t JsonPartDecoder::endOfString(std::size_t quote) const
{
    std::size_t from = quote + 1;
    while (from < m_text.size()) {
        const void* found = std::memchr(m_text.data() + from, '"', m_text.size() - from);
        if (!found)
            return none;
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(found) - m_text.data());
        std::size_t backslashes = 0;
        // In `"a\""` the quote at 3 follows one backslash and is skipped, and the one at 4 closes
        // the string, giving 5. In `"a\\"` the quote at 4 follows two and closes it. The count
        // stops at the opening quote.
        while (at - backslashes > quote + 1 && m_text[at - backslashes - 1] == '\\')
            ++backslashes;
        if (backslashes % 2 == 0)
            return at + 1;
        from = at + 1;
    }
    return none;
}

// Past the bracket that closes the container opening at `open`. Only the depth is followed; the parts'
// decoders check the form.
std::size_t JsonPartDecoder::endOfContainer(std::size_t open) const
{
    std::size_t depth = 0;
    for (std::size_t at = open; at < m_text.size(); ++at) {
        const char c = m_text[at];
        if (c == '"') {
            at = endOfString(at);
            if (at == none)
                return none;
            // Steps back onto the closing quote, because the loop's increment moves past it.
            --at;
        } else if (isOpening(c)) {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (--depth == 0)
                return at + 1;
        }
    }
    return none;
}

std::size_t JsonPartDecoder::endOfValue(std::size_t at) const
{
    if (at >= m_text.size())
        return none;
    if (m_text[at] == '"')
        return endOfString(at);
    if (isOpening(m_text[at]))
        return endOfContainer(at);
    std::size_t end = at;
    while (end < m_text.size() && !endsScalar(m_text[end]))
        ++end;
    // Nothing before the delimiter means a missing value, as in `[,1]`. A misspelt word like `tru`
    // passes here and fails when its part is decoded.
    return end == at ? none : end;
}

std::string_view JsonPartDecoder::textOf(Span span) const
{
    return m_text.substr(span.begin, span.end - span.begin);
}

// An array's members have an empty key span.
std::optional<std::string> JsonPartDecoder::keyText(Span key) const
{
    // A real key's span includes both quotes and so is never empty, even for the key `""`.
    if (key.end == key.begin)
        return std::string();
    try {
        Json name = decodeJsonInOnePass(textOf(key));
        return std::move(name.get_ref<std::string&>());
    } catch (const JsonFormatError&) {
        return std::nullopt;
    }
}

} // namespace dto
