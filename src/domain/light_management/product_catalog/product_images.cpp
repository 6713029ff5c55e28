/*
 * Maps a ProductImages value to its picture name, its asset path and its enumerator text. One
 * table serves all three and is read by position, with the enumerator's number as the index. Table
 * and enum must therefore change together.
 */
#include "domain/light_management/product_catalog/product_images.h"

#include "domain/enum_text.h"

namespace domain {
namespace {

struct ImageEntry
{
    // The enumerator's own spelling, used by toText.
    QStringView value;
    // The file name without folder and extension. It cannot be derived from the spelling, as
    // capitals and underscores vary from row to row.
    QStringView name;
};

// Rows must stand in the declaration order of the enum. Swapped rows still compile but give the
// wrong picture; a row too few leaves a blank last entry, a row too many does not compile.
constexpr std::array<ImageEntry, 25> entries { {
    { u"quorvaneSensorDualUsDbWeb", u"Quorvane_Sensor_Dual_US_DB_WEB" },
    { u"quorvaneSensorEasyAirSNS210DbWeb", u"Quorvane_Sensor_EasyAir_SNS210_DB_WEB" },
    { u"quorvaneSensorHf360DbWeb", u"Quorvane_Sensor_HF_360_DB_WEB" },
    { u"quorvaneSensorIrMicroDbWebRgb", u"QUORVANE_SENSOR_IR_MICRO_DB_WEB_RGB" },
    { u"quorvaneSensorIs345MxHighbayDbWebRgb", u"QUORVANE_SENSOR_IS_345_MX_HIGHBAY_DB_WEB_RGB" },
    { u"quorvaneSensorIs3360MxHighbayDbWebRgb", u"QUORVANE_SENSOR_IS_3360_MX_HIGHBAY_DB_WEB_RGB" },
    { u"quorvaneSensorSingleUsDbWeb", u"Quorvane_Sensor_Single_US_DB_WEB" },
    { u"quorvaneSensorUs360DbWeb", u"Quorvane_Sensor_US_360_DB_WEB" },
    { u"quorvaneZhagaG1OmDbWeb", u"Quorvane_Zhaga_G1OM_DB_WEB" },
    { u"lmsQuorvaneDaliKey4DbWeb", u"LMS_QUORVANE_DALI_KEY4_DB_WEB" },
    { u"lmsQuorvaneLightSensorDualDb", u"LMS_QUORVANE_LIGHT_SENSOR_DUAL_DB" },
    { u"lmsQuorvaneSensorDualHfDbWeb", u"LMS_QUORVANE_SENSOR_DUAL_HF_DB_WEB" },
    { u"lmsQuorvaneSensorIrQuattroHdDbWeb", u"LMS_QUORVANE_SENSOR_IR_QUATTRO_HD_DB_WEB" },
    { u"lmsQuorvaneSensorIrQuattroSlimDb", u"LMS_QUORVANE_SENSOR_IR_QUATTRO_SLIM_DB" },
    { u"lmsQuorvaneWifiDbWeb", u"LMS_QUORVANE_WIFI_DB_WEB" },
    { u"lmsQuorvaneKNXInterfaceDB", u"LMS_Quorvane_KNX_Interface_DB" },
    { u"sensorenSteinelIrMicroDbWebRgb", u"SENSOREN_STEINEL_IR_MICRO_DB_WEB_RGB" },
    { u"quorvaneLanDrConnect", u"Quorvane_LAN_DR_Connect" },
    { u"quorvaneEnOceanGatewayDbWeb", u"Quorvane_EnOcean_Gateway_DB_WEB" },
    { u"quorvaneApexEthernetDaliGateway5604500DbWeb", u"QUORVANE_APEX_ETHERNET_DALI_GATEWAY_5604500_DB_WEB" },
    { u"quorvaneApexPowersupplyGateway5604600DbWeb", u"QUORVANE_APEX_POWER_SUPPLY_GATEWAY_5604600_DB_WEB" },
    { u"quorvaneApexPowersupplyServer5604200DbWeb", u"QUORVANE_APEX_POWER_SUPPLY_SERVER_5604200_DB_WEB" },
    { u"quorvaneApexPowersupplySwitch5604300DbWeb", u"QUORVANE_APEX_POWER_SUPPLY_SWITCH_5604300_DB_WEB" },
    { u"quorvaneApexServer5604100DbWeb", u"QUORVANE_APEX_SERVER_5604100_DB_WEB" },
    { u"quorvaneApexSwitch5PORT5604400DbWeb", u"QUORVANE_APEX_SWITCH_5_PORT_5604400_DB_WEB" },
} };

} // namespace

QString imageName(ProductImages image)
{
    // A number past the table makes at() throw std::out_of_range, where plain indexing would be
    // undefined.
    return entries.at(std::size_t(image)).name.toString();
}

QString path(ProductImages image)
{
    // For example, quorvaneSensorHf360DbWeb has index 2 and gives
    // "assets/images/product_images/Quorvane_Sensor_HF_360_DB_WEB.png".
    return QStringLiteral("assets/images/product_images/") + imageName(image) + QStringLiteral(".png");
}

QString toText(ProductImages image)
{
    // The spelling column is copied out in table order, so an enumerator's number still picks its
    // own text.
    std::array<QStringView, entries.size()> names;
    for (std::size_t i = 0; i < entries.size(); ++i)
        names[i] = entries[i].value;
    return enumText(u"ProductImages", names, image);
}

} // namespace domain
