#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <tuple>

namespace dto {

// The keys with which every task module record begins.
template <typename R> auto taskModuleLeadingFields()
{
    return std::tuple {
        required("active", &R::active),
        required("id", &R::id),
        required("name", &R::name),
        required("type", &R::type),
    };
}

// The outputs (only while the controller sends them) and links with which most task modules end.
template <typename R> auto taskModuleTrailingFields()
{
    return std::tuple {
        nullable("outputCount", &R::outputCount).whenSet(),
        nullable("outputs", &R::outputs).whenSet(),
        defaulted("linksCount", &R::linksCount),
        defaulted("links", &R::links),
    };
}

} // namespace dto
