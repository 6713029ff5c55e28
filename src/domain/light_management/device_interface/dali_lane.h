#pragma once

#include <QString>

namespace domain {

// One of the two DALI lanes of an Ethernet DALI gateway, which serves each on its own TCP port; `none`
// stands for no lane.
enum class DaliLane { none, lane1, lane2 };

int port(DaliLane lane);
// The lane served on `port`; `none` for any other port.
DaliLane daliLaneByPort(int port);

QString toText(DaliLane lane);

} // namespace domain
