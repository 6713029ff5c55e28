#include "presentation/utils/styles/app_icons.h"

namespace ui {

namespace {
constexpr std::array<const char16_t*, AppIconsPath::count> iconNames = {
    u"addCircle",
    u"addGateway",
    u"addGroup",
    u"addScene",
    u"arrowLeft",
    u"arrowLeft2",
    u"arrowRight",
    u"arrowRight2",
    u"arrowsCrossOver",
    u"autoplay",
    u"autoplayDarkMode",
    u"autoplayNext",
    u"autoplayNextDarkMode",
    u"autoplayPause",
    u"autoplayPauseDarkMode",
    u"autoplayPrev",
    u"autoplayPrevDarkMode",
    u"backupDownload",
    u"backupUpload",
    u"businessmanClock",
    u"button",
    u"changePassword",
    u"checkCircle",
    u"checkDouble",
    u"close",
    u"cog",
    u"colorPalette",
    u"dateTime",
    u"deleteBin",
    u"deleteUndo",
    u"download",
    u"duplicate",
    u"estimatedArrival",
    u"fabPlus",
    u"filter",
    u"filterActive",
    u"floorplan",
    u"floorplanAssign",
    u"floorplanFitInScreen",
    u"floorplanRotate",
    u"floorplanZoomIn",
    u"floorplanZoomOut",
    u"groups",
    u"hcl",
    u"importStructure",
    u"light",
    u"lightIcon",
    u"lightModeSunnyMan",
    u"quorvaneLogo",
    u"quorvaneLogoAndTextNeg",
    u"quorvaneLogoAndTextPos",
    u"loadingCircle",
    u"locationPin",
    u"logout",
    u"magnifyingGlass",
    u"members",
    u"monitoringCloud",
    u"movieSetEquipment",
    u"multipleActionsWifi",
    u"navigationMenuVertical",
    u"networkSettings",
    u"night",
    u"notAvailable",
    u"overview",
    u"pencilWrite",
    u"presence",
    u"protokollLine",
    u"protokollOutline",
    u"refresh",
    u"reset",
    u"sceneDefault",
    u"sceneEdit",
    u"sceneIconAutomatic",
    u"sceneIconClasswork",
    u"sceneIconCleaning",
    u"sceneIconConcentration",
    u"sceneIconDefaultIcon",
    u"sceneIconShow",
    u"sceneIconLux",
    u"sceneIconMeeting",
    u"sceneIconNightlight",
    u"sceneIconPower",
    u"sceneIconPresentation",
    u"sceneIconRelaxation",
    u"sceneIconSport",
    u"scenePlay",
    u"scenePreset",
    u"searchReset",
    u"sensor",
    u"structure",
    u"sunrise",
    u"sunset",
    u"synchronizeArrows",
    u"threeDotsMenu",
    u"toolWrench",
    u"userAdd",
    u"userAdmin",
    u"userController",
    u"userManagement",
    u"warning",
    u"weatherCloud",
    u"wifiSignal1",
    u"wifiSignal2",
    u"wifiSignal3",
    u"wifiWarning",
};
} // namespace

QString OmImages::iconPath(const QString& name)
{
    return QStringLiteral("assets/images/icons/") + name + QStringLiteral(".svg");
}

QString OmImages::productImagePath(const QString& name)
{
    return QStringLiteral("assets/images/product_images/") + name + QStringLiteral(".png");
}

QString OmImages::resource(const QString& assetPath)
{
    return QStringLiteral(":/") + assetPath;
}

QString AppIconsPath::name(AppIcons icon)
{
    return QString::fromUtf16(iconNames.at(static_cast<std::size_t>(icon)));
}

QString AppIconsPath::path(AppIcons icon)
{
    return OmImages::iconPath(name(icon));
}

bool AppIconsPath::isSceneIcon(AppIcons icon)
{
    return name(icon).startsWith(QStringLiteral("sceneIcon"));
}

bool AppIconsPath::isDarkModeVariant(AppIcons icon)
{
    return name(icon).endsWith(QStringLiteral("DarkMode"));
}

} // namespace ui
