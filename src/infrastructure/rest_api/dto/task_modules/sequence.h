#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// One step of a boolean sequencer.
struct Sequence
{
    qint64 index = 0;
    bool value = false;

    static constexpr std::string_view recordName = "Sequence";
    static auto fields()
    {
        return std::tuple { required("index", &Sequence::index), required("value", &Sequence::value) };
    }
};

} // namespace dto
