#include "misc/string_extensions.h"

namespace foundation {

nlohmann::ordered_json toJson(const QString& text)
{
    auto json = nlohmann::ordered_json::parse(text.toStdString());
    if (!json.is_object()) {
        throw nlohmann::ordered_json::type_error::create(
            302, std::string("type must be object, but is ") + json.type_name(), &json);
    }
    return json;
}

bool containsIgnoreCase(const QString& text, const QString& other)
{
    return text.toLower().contains(other.toLower());
}

} // namespace foundation
