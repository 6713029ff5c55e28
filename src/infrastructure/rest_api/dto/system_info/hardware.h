/*
 * Carries the board texts, each defaulted to empty. firmwareEditionOf() compares the whole struct
 * with a default-built one, so a new member or a changed start value alters what counts as missing
 * hardware data.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// The controller's boards; an empty baseBoardRev marks the apex edition.
struct Hardware
{
    QString baseBoardRev {};
    QString systemBoardRev {};
    QString daliPhy {};
    QString serialNumber {};

    static constexpr std::string_view recordName = "Hardware";
    static auto fields()
    {
        return std::tuple {
            defaulted("baseBoardRev", &Hardware::baseBoardRev),
            defaulted("systemBoardRev", &Hardware::systemBoardRev),
            defaulted("daliPhy", &Hardware::daliPhy),
            defaulted("serialNumber", &Hardware::serialNumber),
        };
    }
};

} // namespace dto
