#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// The scene the controller triggered last; `datetime` is kept as the controller writes it.
struct LastScene
{
    QString id {};
    QString datetime {};

    static constexpr std::string_view recordName = "LastScene";
    static auto fields()
    {
        return std::tuple {
            defaulted("id", &LastScene::id),
            defaulted("datetime", &LastScene::datetime),
        };
    }
};

} // namespace dto
