#pragma once

#include <QString>

namespace domain {

// The product pictures of the catalogue, in declaration order.
enum class ProductImages {
    quorvaneSensorDualUsDbWeb,
    quorvaneSensorEasyAirSNS210DbWeb,
    quorvaneSensorHf360DbWeb,
    quorvaneSensorIrMicroDbWebRgb,
    quorvaneSensorIs345MxHighbayDbWebRgb,
    quorvaneSensorIs3360MxHighbayDbWebRgb,
    quorvaneSensorSingleUsDbWeb,
    quorvaneSensorUs360DbWeb,
    quorvaneZhagaG1OmDbWeb,
    lmsQuorvaneDaliKey4DbWeb,
    lmsQuorvaneLightSensorDualDb,
    lmsQuorvaneSensorDualHfDbWeb,
    lmsQuorvaneSensorIrQuattroHdDbWeb,
    lmsQuorvaneSensorIrQuattroSlimDb,
    lmsQuorvaneWifiDbWeb,
    lmsQuorvaneKNXInterfaceDB,
    sensorenSteinelIrMicroDbWebRgb,
    quorvaneLanDrConnect,
    quorvaneEnOceanGatewayDbWeb,
    quorvaneApexEthernetDaliGateway5604500DbWeb,
    quorvaneApexPowersupplyGateway5604600DbWeb,
    quorvaneApexPowersupplyServer5604200DbWeb,
    quorvaneApexPowersupplySwitch5604300DbWeb,
    quorvaneApexServer5604100DbWeb,
    quorvaneApexSwitch5PORT5604400DbWeb,
};

// The picture's name, from which its asset path is made.
QString imageName(ProductImages image);
// The asset path of the picture: "assets/images/product_images/" + name + ".png".
QString path(ProductImages image);

QString toText(ProductImages image);

} // namespace domain
