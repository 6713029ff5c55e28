#pragma once

#include <string_view>
#include <vector>

namespace infra {

struct DxfPoint
{
    double x = 0;
    double y = 0;
    double z = 0;

    bool operator==(const DxfPoint&) const = default;
};

// A LINE inside a block; only its end point is kept.
struct DxfLine
{
    DxfPoint end;

    bool operator==(const DxfLine&) const = default;
};

// A block of the BLOCKS section: the handle of its block record (owner) and its lines in block order.
struct DxfBlock
{
    std::string_view owner;
    std::vector<DxfLine> lines;
};

} // namespace infra
