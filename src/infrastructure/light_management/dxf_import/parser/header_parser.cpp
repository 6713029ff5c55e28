/*
 * Collects the HEADER pairs into one map, with variable names and custom property tags side by
 * side as keys, and fills the header from it. The map holds views into the pair store and serves
 * only during parse; the texts are copied into QStrings. A missing key leaves its text empty, and
 * missing units give unitless.
 */
#include "infrastructure/light_management/dxf_import/parser/header_parser.h"

#include <string>
#include <unordered_map>

namespace infra {

namespace {

using HeaderMap = std::unordered_map<std::string_view, std::string_view>;

// Variable name to its first value; a custom property's tag to the value that follows its name pair.
// A later entry with the same key replaces an earlier one.
HeaderMap generateHeaderMap(const GroupCodeCategories& categories)
{
    const DxfIndices header = categories.header();
    HeaderMap map;
    if (header.empty())
        return map;
    // The list is one unbroken index range, so the loop can look ahead by index; past the end
    // valueAt gives an empty text.
    const int end = header.back() + 1;
    const auto valueAt
        = [&](int index) { return index < end ? categories.value(index) : std::string_view(); };
    for (int i = header.front(); i < end; ++i) {
        if (categories.code(i) != 9)
            continue;
        if (categories.value(i) == "$CUSTOMPROPERTYTAG") {
            // The tag is at i + 1, the property's name pair at i + 2 and its value at i + 3. A tag
            // "Floor" followed by the value "2" is stored as Floor with 2.
            map.insert_or_assign(valueAt(i + 1), valueAt(i + 3));
            i += 3;
        } else {
            map.insert_or_assign(categories.value(i), valueAt(i + 1));
            // Further pairs of the same variable, such as a point's y, are passed over because
            // their code is not 9.
            i += 1;
        }
    }
    return map;
}

QString textOf(const HeaderMap& map, std::string_view key)
{
    const auto found = map.find(key);
    return found == map.end()
        ? QString()
        : QString::fromUtf8(found->second.data(), static_cast<qsizetype>(found->second.size()));
}

} // namespace

DxfHeader HeaderParser::parse(const GroupCodeCategories& categories)
{
    const HeaderMap map = generateHeaderMap(categories);
    const auto units = map.find("$INSUNITS");
    DxfHeader header;
    header.unit = units == map.end() ? domain::LinearDimensionUnit::unitless
                                     : domain::linear_dimension_unit::find(units->second);
    header.author = textOf(map, "$AUTHOR");
    header.version = textOf(map, "$ACADVER");
    header.projectNumber = textOf(map, "Projectnumber");
    header.projectName = textOf(map, "Projectname");
    header.floor = textOf(map, "Floor");
    header.description = textOf(map, "Description");
    return header;
}

} // namespace infra
