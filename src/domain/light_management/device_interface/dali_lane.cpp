#include "domain/light_management/device_interface/dali_lane.h"

#include "domain/enum_text.h"

namespace domain {

int port(DaliLane lane)
{
    switch (lane) {
    case DaliLane::lane1:
        return 9001;
    case DaliLane::lane2:
        return 9002;
    case DaliLane::none:
        break;
    }
    return 0;
}

DaliLane daliLaneByPort(int lanePort)
{
    for (const DaliLane lane : { DaliLane::lane1, DaliLane::lane2 }) {
        if (port(lane) == lanePort)
            return lane;
    }
    return DaliLane::none;
}

QString toText(DaliLane lane)
{
    static constexpr std::array<QStringView, 3> names { u"none", u"lane1", u"lane2" };
    return enumText(u"DaliLane", names, lane);
}

} // namespace domain
