#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>

namespace domain {

// The text form of an enumeration value: the enumeration's name, a point and the value's name.
template <typename Enum, std::size_t N>
QString enumText(QStringView enumName, const std::array<QStringView, N>& valueNames, Enum value)
{
    const auto index = static_cast<std::size_t>(value);
    const QStringView valueName = index < N ? valueNames[index] : QStringView(u"?");
    QString text = enumName.toString();
    text.append(u'.').append(valueName);
    return text;
}

} // namespace domain
