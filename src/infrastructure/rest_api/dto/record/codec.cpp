/*
 * Compares and hashes untyped JSON by walking it recursively. The two functions must change
 * together, because values that compare equal have to hash alike.
 */
#include "infrastructure/rest_api/dto/record/codec.h"

namespace dto {

bool Codec<Json>::equal(const Json& a, const Json& b)
{
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size())
            return false;
        // With equal sizes and unique keys, finding each key of a in b is enough: b has no room
        // for another one.
        for (const auto& [key, member] : a.items()) {
            const auto other = b.find(key);
            if (other == b.end() || !equal(member, *other))
                return false;
        }
        return true;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!equal(a[i], b[i]))
                return false;
        }
        return true;
    }
    return a == b;
}

std::size_t Codec<Json>::hash(const Json& value)
{
    if (value.is_object()) {
        // Members are summed, so their order has no effect; the array branch chains its seed
        // instead, so there it counts.
        std::size_t sum = 0x4f626a;
        for (const auto& [key, member] : value.items())
            sum += combineHash(std::hash<std::string> {}(key), hash(member));
        return sum;
    }
    if (value.is_array()) {
        std::size_t seed = 0x417272;
        for (const Json& element : value)
            seed = combineHash(seed, hash(element));
        return seed;
    }
    // Hashed as double because 5 and 5.0 are equal.
    if (value.is_number())
        return Codec<double>::hash(value.get<double>());
    if (value.is_string())
        return std::hash<std::string> {}(value.get_ref<const std::string&>());
    if (value.is_boolean())
        return Codec<bool>::hash(value.get<bool>());
    return 0;
}

} // namespace dto
