#pragma once

#include <QString>

#include <optional>

namespace domain {

// A known product's maker, name and picture (an asset path; none when the catalogue has no picture).
struct ProductInformation
{
    QString manufacturer;
    QString productName;
    std::optional<QString> imagePath;

    friend bool operator==(const ProductInformation&, const ProductInformation&) = default;
};

} // namespace domain
