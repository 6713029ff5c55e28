/*
 * Identifies the bundled icons by enum value and declares the static lookups that lead from a
 * value to its name, its path or a yes-or-no answer about its kind. AppIconsPath takes the enum,
 * while OmImages works on plain names and asset paths. None of the lookups needs an object, and
 * the enum's numbers run from zero without gaps, so they can serve as table indexes.
 */
#pragma once

#include <QString>
#include <array>

namespace ui {

// One value per SVG icon asset, in the order of their names.
enum class AppIcons {
    // No enumerator has an explicit value: addCircle is 0, addGateway is 1 and so on. Inserting an
    // entry shifts the number of each later one, which matters to anything that stores or indexes
    // by the number.
    addCircle,
    addGateway,
    addGroup,
    addScene,
    arrowLeft,
    arrowLeft2,
    arrowRight,
    arrowRight2,
    arrowsCrossOver,
    autoplay,
    autoplayDarkMode,
    autoplayNext,
    autoplayNextDarkMode,
    autoplayPause,
    autoplayPauseDarkMode,
    autoplayPrev,
    autoplayPrevDarkMode,
    backupDownload,
    backupUpload,
    businessmanClock,
    button,
    changePassword,
    checkCircle,
    checkDouble,
    close,
    cog,
    colorPalette,
    dateTime,
    deleteBin,
    deleteUndo,
    download,
    duplicate,
    estimatedArrival,
    fabPlus,
    filter,
    filterActive,
    floorplan,
    floorplanAssign,
    floorplanFitInScreen,
    floorplanRotate,
    floorplanZoomIn,
    floorplanZoomOut,
    groups,
    hcl,
    importStructure,
    light,
    lightIcon,
    lightModeSunnyMan,
    quorvaneLogo,
    quorvaneLogoAndTextNeg,
    quorvaneLogoAndTextPos,
    loadingCircle,
    locationPin,
    logout,
    magnifyingGlass,
    members,
    monitoringCloud,
    movieSetEquipment,
    multipleActionsWifi,
    navigationMenuVertical,
    networkSettings,
    night,
    notAvailable,
    overview,
    pencilWrite,
    presence,
    protokollLine,
    protokollOutline,
    refresh,
    reset,
    sceneDefault,
    sceneEdit,
    sceneIconAutomatic,
    sceneIconClasswork,
    sceneIconCleaning,
    sceneIconConcentration,
    sceneIconDefaultIcon,
    sceneIconShow,
    sceneIconLux,
    sceneIconMeeting,
    sceneIconNightlight,
    sceneIconPower,
    sceneIconPresentation,
    sceneIconRelaxation,
    sceneIconSport,
    scenePlay,
    scenePreset,
    searchReset,
    sensor,
    structure,
    sunrise,
    sunset,
    synchronizeArrows,
    threeDotsMenu,
    toolWrench,
    userAdd,
    userAdmin,
    userController,
    userManagement,
    warning,
    weatherCloud,
    wifiSignal1,
    wifiSignal2,
    wifiSignal3,
    wifiWarning,
    // Not an icon. Being last, it equals the number of entries above it, so new icons have to go
    // before it.
    count
};

// Asset paths of the icons and product images.
class OmImages
{
public:
    static QString iconPath(const QString& name);
    static QString productImagePath(const QString& name);
    // The Qt resource that holds an asset path ("assets/..." becomes ":/assets/...").
    static QString resource(const QString& assetPath);
};

class AppIconsPath
{
public:
    static QString name(AppIcons icon);
    static QString path(AppIcons icon);
    static bool isSceneIcon(AppIcons icon);
    static bool isDarkModeVariant(AppIcons icon);
    // A compile-time constant, so it can be the length of an array with one entry per icon.
    static constexpr std::size_t count = static_cast<std::size_t>(AppIcons::count);
};

} // namespace ui
