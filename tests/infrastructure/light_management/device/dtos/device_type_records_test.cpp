/*
 * Checks how the list of device types is read from JSON, shown as text and written back, and which
 * message a malformed list produces. The rows of the first table go through a successful round
 * trip; those of the second have to fail with the given kind of failure and the exact text.
 */
#include "infrastructure/rest_api/dto/golden.h"

#include "infrastructure/light_management/device/dtos/device_type_info_list_dto.h"

#include <gtest/gtest.h>

using test::Failure;

namespace {

TEST(DeviceTypeRecords, ReadAndWriteBack)
{
    // Each row holds a label, the JSON read, the expected text form and the JSON written back.
    // Writing follows a fixed key order starting with id, drops unknown keys such as "extra", and
    // turns sizes into reals: width 1 becomes 1.0 and depth 1e2 becomes 100.0.
    const test::Golden rows[] = {
        { "no types", R"({"types":[]})", "DeviceTypeInfoListDto(types: [])", R"({"types":[]})" },
        { "whole sizes are written as reals",
            R"({"types":[{"depth":0.25,"width":1,"height":2,"toc":"","model":"generic","manufacturer":"",)"
            R"("deviceCategory":2,"id":4,"extra":true},{"id":5,"deviceCategory":0,"manufacturer":"M","model":"X",)"
            R"("toc":"t","height":0.0,"width":-1.5,"depth":1e2}]})",
            "DeviceTypeInfoListDto(types: [DeviceTypeInfoDto(id: 4, deviceCategory: DeviceType.basicSensor, "
            "manufacturer: , model: generic, toc: , height: 2.0, width: 1.0, depth: 0.25), "
            "DeviceTypeInfoDto(id: "
            "5, deviceCategory: DeviceType.light, manufacturer: M, model: X, toc: t, height: 0.0, width: "
            "-1.5, "
            "depth: 100.0)])",
            R"({"types":[{"id":4,"deviceCategory":2,"manufacturer":"","model":"generic","toc":"","height":2.0,)"
            R"("width":1.0,"depth":0.25},{"id":5,"deviceCategory":0,"manufacturer":"M","model":"X","toc":"t",)"
            R"("height":0.0,"width":-1.5,"depth":100.0}]})" },
        { "push-button category",
            R"({"types":[{"id":0,"deviceCategory":1,"manufacturer":"","model":"","toc":"","height":0,"width":0,"depth":0}]})",
            "DeviceTypeInfoListDto(types: [DeviceTypeInfoDto(id: 0, deviceCategory: DeviceType.basicSwitch, "
            "manufacturer: , model: , toc: , height: 0.0, width: 0.0, depth: 0.0)])",
            R"({"types":[{"id":0,"deviceCategory":1,"manufacturer":"","model":"","toc":"","height":0.0,)"
            R"("width":0.0,"depth":0.0}]})" },
    };
    test::expectGoldens<dto::DeviceTypeInfoListDto>(rows);

    // The categories 0, 1 and 2 are light, basicSwitch and basicSensor; any other value is an
    // error, not a fallback.
    const char* const supported = "`3` is not one of the supported values: 0, 1, 2";
    // Type failures name the path down to the element, such as types[0].depth, while category
    // failures quote just the refused value. Numbers are strict in one direction: a size may be
    // written as an integer, but an id of 4.0 is refused although it is whole.
    const test::FailureRow failures[] = {
        { "types missing", R"({})", Failure::type,
            "DeviceTypeInfoListDto.types: expected an array, found nothing" },
        { "category out of range",
            R"({"types":[{"id":1,"deviceCategory":3,"manufacturer":"","model":"","toc":"","height":0,"width":0,"depth":0}]})",
            Failure::enumArgument, supported },
        { "category as text",
            R"({"types":[{"id":1,"deviceCategory":"light","manufacturer":"","model":"","toc":"","height":0,"width":0,"depth":0}]})",
            Failure::enumArgument, "`light` is not one of the supported values: 0, 1, 2" },
        { "id with a fraction",
            R"({"types":[{"id":4.0,"deviceCategory":0,"manufacturer":"","model":"","toc":"","height":0,"width":0,"depth":0}]})",
            Failure::type, "DeviceTypeInfoListDto.types[0].id: expected an integer, found a real number" },
        { "depth missing",
            R"({"types":[{"id":4,"deviceCategory":0,"manufacturer":"","model":"","toc":"","height":0,"width":0}]})",
            Failure::type, "DeviceTypeInfoListDto.types[0].depth: expected a number, found nothing" },
        { "element not an object", R"({"types":[1]})", Failure::type,
            "DeviceTypeInfoListDto.types[0]: expected an object, found an integer" },
    };
    test::expectFailures<dto::DeviceTypeInfoListDto>(failures);
}

} // namespace
