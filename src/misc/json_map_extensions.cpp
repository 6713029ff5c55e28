#include "misc/json_map_extensions.h"

namespace foundation {

namespace {

const nlohmann::ordered_json& valueOfType(const nlohmann::ordered_json& map, const std::string& key,
    nlohmann::ordered_json::value_t type, const char* typeName)
{
    const auto found = map.is_object() ? map.find(key) : map.end();
    if (found == map.end() || found->type() != type) {
        const std::string actual = found == map.end() ? "absent" : found->type_name();
        throw nlohmann::ordered_json::type_error::create(
            302, "\"" + key + "\" must be " + typeName + ", but is " + actual, &map);
    }
    return *found;
}

} // namespace

QString getString(const nlohmann::ordered_json& map, const std::string& key)
{
    const auto& value = valueOfType(map, key, nlohmann::ordered_json::value_t::string, "a string");
    return QString::fromStdString(value.get_ref<const std::string&>());
}

bool getBool(const nlohmann::ordered_json& map, const std::string& key)
{
    return valueOfType(map, key, nlohmann::ordered_json::value_t::boolean, "a bool").get<bool>();
}

} // namespace foundation
