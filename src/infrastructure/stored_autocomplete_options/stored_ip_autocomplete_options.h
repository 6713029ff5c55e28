#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>
#include <QString>

namespace dto {

// The typed controller addresses offered for completion, kept as JSON text in the preference
// "AutoCompleteOptions".
struct IpAutoCompleteOptions
{
    QList<QString> options {};

    static constexpr std::string_view recordName = "IpAutoCompleteOptions";
    static auto fields() { return std::tuple { defaulted("options", &IpAutoCompleteOptions::options) }; }
};

} // namespace dto
