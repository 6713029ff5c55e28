/*
 * Carries memory figures that all default to 0, so 0 can also mean that the key was absent. Two
 * JSON keys spell "quorVane" with a capital V where the members do not, hence named().
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// The controller's memory figures in kilobytes.
struct Memory
{
    qint64 totalKb = 0;
    qint64 freeKb = 0;
    qint64 quorvaneCurrentKb = 0;
    qint64 quorvanePeakKb = 0;

    static constexpr std::string_view recordName = "Memory";
    static auto fields()
    {
        return std::tuple {
            defaulted("totalKb", &Memory::totalKb),
            defaulted("freeKb", &Memory::freeKb),
            defaulted("quorVaneCurrentKb", &Memory::quorvaneCurrentKb).named("quorvaneCurrentKb"),
            defaulted("quorVanePeakKb", &Memory::quorvanePeakKb).named("quorvanePeakKb"),
        };
    }
};

} // namespace dto
