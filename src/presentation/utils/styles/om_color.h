#pragma once

#include <cstddef>

namespace ui {

// Named colours of the kit, each defined for the light and the dark theme.
enum class OmColorExtension {
    tileBorder,
    outputTileBorder,
    tileSelectedBorder,
    iconActive,
    success,
    iconInactive,
    filledButtonBackground,
    filledButtonForeground,
    filledButtonDisabledBackground,
    filledButtonDisabledForeground,
    filledButtonActiveBackground,
    outlineButtonBackground,
    outlineButtonForeground,
    outlineButtonDisabledBackground,
    outlineButtonDisabledForeground,
    tonalButtonActiveForeground,
    tonalButtonDisabledBackground,
    tonalButtonDisabledForeground,
    tonalButtonActiveBackground,
    // The floor plan: lines and texts, the area around the plan, a light position without devices, the
    // pie of devices in no group, switch and sensor icons, room labels and the button bar.
    floorPlanForeground,
    floorPlanBackground,
    floorPlanEmptyPosition,
    floorPlanNoGroup,
    floorPlanIcon,
    floorPlanLabelBackground,
    floorPlanLabelText,
    floorPlanBarBackground,
    // The product logo.
    logo,
    // The session's menu bar: its background, the mark of the selected tile, icon and title of the
    // selected tile and of the others.
    menubarBackground,
    menubarSelection,
    menubarSelectedContent,
    menubarUnselectedContent,
    // The cloud account's avatar and its initials.
    avatarBackground,
    avatarForeground,
    // The keyboard focus mark of every control.
    focusMark,
    // Scroll bar handles at rest and while hovered or dragged.
    scrollBarHandle,
    scrollBarHandleActive,
    // Dialogs: raised above the page in the dark theme, where the page's own colour would hide them.
    dialogBackground,
    dialogBorder,
    // The check box: the unchecked fill (and the checked circle's), the checked rectangle's fill, the
    // unchecked border and the mark with its border on a checked rectangle.
    checkBoxFill,
    checkBoxCheckedFill,
    checkBoxBorder,
    checkBoxMark,
    // The toggle switch while off: thumb and track; its thumb while it cannot be used; the thumb's shadow.
    switchThumbOff,
    switchTrackOff,
    switchThumbDisabled,
    switchThumbShadow,
    // The square type marker of device rows and tiles.
    tileIconBackground,
    tileIconForeground,
    // The floating action button and the icon of a badge: the same in both themes.
    floatingActionButtonBackground,
    floatingActionButtonForeground,
    badgeIcon,
    count
};

// The toolkit-level colours of a theme (colour scheme and general theme settings).
enum class SchemeColor {
    primary,
    onPrimary,
    primaryContainer,
    secondary,
    onSecondary,
    error,
    onError,
    background,
    onBackground,
    surface,
    onSurface,
    outline,
    shadow,
    scaffoldBackground,
    primaryColorLight,
    secondaryHeader,
    disabled,
    unselectedControl,
    divider,
    highlight,
    hint,
    icon,
    progressIndicator,
    cursor,
    selection,
    appBarBackground,
    snackBarBackground,
    tabIndicator,
    count
};

// Named text styles of the kit; the last two are the snack bar's title and info styles.
enum class OmTextExtension {
    filledButtonText,
    filledButtonActiveDisabledText,
    tonalButtonText,
    tonalButtonActiveText,
    tonalButtonActiveDisabledText,
    outlineButtonText,
    inputText,
    formFieldText,
    formFieldLabelText,
    floatingLabelText,
    checkboxLabelText,
    sectionTitleText,
    bodyText,
    smallText,
    infoTileTitleText,
    infoTileText,
    tileTitleText,
    tileCaptionText,
    tileSmallText,
    tileHintText,
    dropdownText,
    sliderValueText,
    sliderLabelText,
    listEntryText,
    listEntryTitleText,
    assignHeaderText,
    infoBubbleText,
    appBarTitleTabletText,
    appBarSubtitleTabletText,
    appBarTitleText,
    appBarSubtitleText,
    sheetHeaderText,
    contextMenuEntryText,
    contextMenuEntryDisabledText,
    contextMenuFooterText,
    dialogTitleText,
    dialogTitlePhoneText,
    groupSectionHeaderText,
    pageHeaderText,
    discoveryStatusText,
    menubarTileText,
    statusIndicatorText,
    captionText,
    deviceCountText,
    brightnessValueText,
    sceneContentText,
    typeCaptionText,
    lightCountText,
    projectStructureText,
    snackBarTitleText,
    snackBarInfoText,
    count
};

template <class Enum> constexpr std::size_t indexOf(Enum value)
{
    return static_cast<std::size_t>(value);
}

template <class Enum> constexpr std::size_t countOf()
{
    return static_cast<std::size_t>(Enum::count);
}

} // namespace ui
