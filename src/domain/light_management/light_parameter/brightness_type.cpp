#include "domain/light_management/light_parameter/brightness_type.h"

#include "domain/enum_text.h"

namespace domain {
namespace {

constexpr std::array<BrightnessType, 3> types { BrightnessType::dali, BrightnessType::perceivedBrightness,
    BrightnessType::lightOutput };

} // namespace

QString toText(BrightnessType type)
{
    static constexpr std::array<QStringView, 3> names { u"dali", u"perceivedBrightness", u"lightOutput" };
    return enumText(u"BrightnessType", names, type);
}

QString typeString(BrightnessType type)
{
    switch (type) {
    case BrightnessType::dali:
        return QStringLiteral("DALI");
    case BrightnessType::perceivedBrightness:
        return QStringLiteral("perceivedBrightness");
    case BrightnessType::lightOutput:
        break;
    }
    return QStringLiteral("lightOutput");
}

BrightnessType brightnessTypeByTypeString(const QString& text)
{
    for (const BrightnessType type : types) {
        if (typeString(type) == text)
            return type;
    }
    return BrightnessType::perceivedBrightness;
}

} // namespace domain
