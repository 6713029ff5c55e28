/*
 * Holds the light and dark themes as three tables and builds each theme from them on first use. A
 * row names a role and its values, with the light and dark colours side by side; text rows name an
 * Ink instead of a colour, which inkColor resolves for the theme being built. buildTheme walks the
 * tables and writes each row into an OmTheme through its setters. The result is then handed out by
 * const reference for the rest of the run, so a change of look between the two is a change of
 * which theme is read, not of its contents.
 */
#include "presentation/utils/styles/om_theme.h"

#include <initializer_list>

namespace ui {

namespace {

// One toolkit colour in both themes, as 32-bit values with the alpha in the top byte. They stay
// plain integers until buildTheme passes the chosen one to argb.
struct SchemeRow
{
    SchemeColor role;
    unsigned int light;
    unsigned int dark;
};

// The order of rows does not matter as long as a role appears once; with a duplicate the later row
// would win, since buildTheme simply assigns. A role without a row would keep the
// default-constructed QColor, which is invalid, and nothing reports that, so a new SchemeColor
// needs a row here. The shadow is the one translucent entry: 0x4D of 0xFF is about 30 % opaque.
const std::initializer_list<SchemeRow> schemeRows = {
    { SchemeColor::primary, 0xFF000000, 0xFFFFFFFF },
    { SchemeColor::onPrimary, 0xFFFFFFFF, 0xFF000000 },
    { SchemeColor::primaryContainer, 0xFF000000, 0xFF2C2C2C },
    { SchemeColor::secondary, 0xFFE5E5E5, 0xFF2C2C2C },
    { SchemeColor::onSecondary, 0xFF000000, 0xFF000000 },
    { SchemeColor::error, 0xFFCF0000, 0xFFCF0000 },
    { SchemeColor::onError, 0xFFFFFFFF, 0xFF000000 },
    { SchemeColor::background, 0xFFFFFFFF, 0xFF121212 },
    { SchemeColor::onBackground, 0xFF000000, 0xFFFFFFFF },
    { SchemeColor::surface, 0xFFF2F2F2, 0xFF2C2C2C },
    { SchemeColor::onSurface, 0xFF000000, 0xFFFFFFFF },
    { SchemeColor::outline, 0xFFE5E5E5, 0xFF3C3C3C },
    { SchemeColor::shadow, 0x4D000000, 0x4D000000 },
    { SchemeColor::scaffoldBackground, 0xFFFFFFFF, 0xFF121212 },
    { SchemeColor::primaryColorLight, 0xFFF2F2F2, 0xFF2C2C2C },
    { SchemeColor::secondaryHeader, 0xFFF2F2F2, 0xFF2C2C2C },
    { SchemeColor::disabled, 0xFFF2F2F2, 0xFF1B1B1B },
    { SchemeColor::unselectedControl, 0xFFF2F2F2, 0xFF3C3C3C },
    { SchemeColor::divider, 0xFFE5E5E5, 0xFFE5E5E5 },
    { SchemeColor::highlight, 0xFFE5E5E5, 0xFFE5E5E5 },
    { SchemeColor::hint, 0xFF888888, 0xFF888888 },
    { SchemeColor::icon, 0xFF000000, 0xFFFFFFFF },
    { SchemeColor::progressIndicator, 0xFF000000, 0xFF000000 },
    { SchemeColor::cursor, 0xFF000000, 0xFFFFFFFF },
    { SchemeColor::selection, 0xFFE5E5E5, 0xFFE5E5E5 },
    { SchemeColor::appBarBackground, 0xFF000000, 0xFF000000 },
    { SchemeColor::snackBarBackground, 0xFFFFFFFF, 0xFF121212 },
    { SchemeColor::tabIndicator, 0xFF000000, 0xFFFFFFFF },
};

// The same layout as SchemeRow, but a type of its own because the role belongs to another enum; a
// role put in the wrong table therefore does not compile.
struct ColorRow
{
    OmColorExtension role;
    unsigned int light;
    unsigned int dark;
};

// Follows the same rules as schemeRows: one row per role, and a role left out stays invalid. A
// value of 0x00000000 is fully transparent rather than black, so outline buttons show what lies
// behind them, and the dialog border is invisible in the light theme but drawn in 0xFF3C3C3C in
// the dark one. Partly transparent entries are the floor plan label background (0xA0, about 63 %)
// and the switch thumb's shadow (0x28, about 16 %). Rows with two equal values look the same in
// both themes.
const std::initializer_list<ColorRow> colorRows = {
    { OmColorExtension::tileBorder, 0xFFE5E5E5, 0xFF3C3C3C },
    { OmColorExtension::outputTileBorder, 0xFFF2F2F2, 0xFFFFFFFF },
    { OmColorExtension::tileSelectedBorder, 0xFF000000, 0xFFFFFFFF },
    { OmColorExtension::iconActive, 0xFF000000, 0xFFFFFFFF },
    { OmColorExtension::success, 0xFF73BC0A, 0xFF73BC0A },
    { OmColorExtension::iconInactive, 0xFFE5E5E5, 0xFF888888 },
    { OmColorExtension::filledButtonBackground, 0xFF000000, 0xFFFFFFFF },
    { OmColorExtension::filledButtonForeground, 0xFFFFFFFF, 0xFF2C2C2C },
    { OmColorExtension::filledButtonDisabledBackground, 0xFF888888, 0xFF1B1B1B },
    { OmColorExtension::filledButtonDisabledForeground, 0xFFFFFFFF, 0xFF888888 },
    { OmColorExtension::filledButtonActiveBackground, 0xFFCF0000, 0xFFCF0000 },
    { OmColorExtension::outlineButtonBackground, 0x00000000, 0x00000000 },
    { OmColorExtension::outlineButtonForeground, 0xFF000000, 0xFFFFFFFF },
    { OmColorExtension::outlineButtonDisabledBackground, 0x00000000, 0x00000000 },
    { OmColorExtension::outlineButtonDisabledForeground, 0xFFE5E5E5, 0xFF888888 },
    { OmColorExtension::tonalButtonActiveForeground, 0xFFFFFFFF, 0xFFFFFFFF },
    { OmColorExtension::tonalButtonDisabledBackground, 0xFF888888, 0xFF1B1B1B },
    { OmColorExtension::tonalButtonDisabledForeground, 0xFFFFFFFF, 0xFF888888 },
    { OmColorExtension::tonalButtonActiveBackground, 0xFFCF0000, 0xFFCF0000 },
    { OmColorExtension::floorPlanForeground, 0xFF000000, 0xFFFFFFFF },
    { OmColorExtension::floorPlanBackground, 0xFFFFFFFF, 0xFF000000 },
    { OmColorExtension::floorPlanEmptyPosition, 0xFFE5E5E5, 0xFF000000 },
    { OmColorExtension::floorPlanNoGroup, 0xFF888888, 0xFFE5E5E5 },
    { OmColorExtension::floorPlanIcon, 0xFFE5E5E5, 0xFF000000 },
    { OmColorExtension::floorPlanLabelBackground, 0xA0F5F5F5, 0xA0F5F5F5 },
    { OmColorExtension::floorPlanLabelText, 0xFF000000, 0xFF000000 },
    { OmColorExtension::floorPlanBarBackground, 0xFFFFFFFF, 0xFF2C2C2C },
    { OmColorExtension::logo, 0xFFC00D0D, 0xFFC00D0D },
    { OmColorExtension::menubarBackground, 0xFF000000, 0xFF121212 },
    { OmColorExtension::menubarSelection, 0xFFCF0000, 0xFFCF0000 },
    { OmColorExtension::menubarSelectedContent, 0xFFFFFFFF, 0xFFFFFFFF },
    { OmColorExtension::menubarUnselectedContent, 0xFF888888, 0xFF888888 },
    { OmColorExtension::avatarBackground, 0xFF121212, 0xFF121212 },
    { OmColorExtension::avatarForeground, 0xFFFFFFFF, 0xFFFFFFFF },
    { OmColorExtension::focusMark, 0xFF0067C0, 0xFF5AA9FF },
    { OmColorExtension::scrollBarHandle, 0xFFC4C4C4, 0xFF4A4A4A },
    { OmColorExtension::scrollBarHandleActive, 0xFF888888, 0xFF8A8A8A },
    { OmColorExtension::dialogBackground, 0xFFFFFFFF, 0xFF242424 },
    { OmColorExtension::dialogBorder, 0x00000000, 0xFF3C3C3C },
    { OmColorExtension::checkBoxFill, 0xFFFFFFFF, 0xFF2C2C2C },
    { OmColorExtension::checkBoxCheckedFill, 0xFF000000, 0xFF2C2C2C },
    { OmColorExtension::checkBoxBorder, 0xFFE5E5E5, 0xFF3C3C3C },
    { OmColorExtension::checkBoxMark, 0xFFFFFFFF, 0xFFFFFFFF },
    { OmColorExtension::switchThumbOff, 0xFFFAFAFA, 0xFFBDBDBD },
    { OmColorExtension::switchTrackOff, 0xFF9E9E9E, 0xFF888888 },
    { OmColorExtension::switchThumbDisabled, 0xFFBDBDBD, 0xFF424242 },
    { OmColorExtension::switchThumbShadow, 0x28000000, 0x28000000 },
    { OmColorExtension::tileIconBackground, 0xFF000000, 0xFF2C2C2C },
    { OmColorExtension::tileIconForeground, 0xFFFFFFFF, 0xFFFFFFFF },
    { OmColorExtension::floatingActionButtonBackground, 0xFFCF0000, 0xFFCF0000 },
    { OmColorExtension::floatingActionButtonForeground, 0xFFFFFFFF, 0xFFFFFFFF },
    { OmColorExtension::badgeIcon, 0xFFFFFFFF, 0xFFFFFFFF },
};

// How a text style is coloured: the theme's text colour (black / white), grey in both, white in both,
// or the info bubble's own pair.
enum class Ink { theme, grey, white, bubble };

// One named text style. Weight, size and line height are shared by both themes; only the colour
// differs, by way of the ink. The member defaults let a row stop after the size, which means theme
// ink and line height 1.0.
struct TextRow
{
    OmTextExtension role;
    int weight;
    double size;
    // The order of the last two members matters to the table: a row that sets a line height must
    // spell out its ink as well, even when it is the default.
    Ink ink = Ink::theme;
    double lineHeight = 1.0;
};

// The row for inputText gives only 400 and 16, so it becomes weight 400, size 16, line height 1.0,
// in black for the light theme and white for the dark one. The context menu entries are the rows
// with a line height of their own, 1.5, and so the enabled one names Ink::theme explicitly. A text
// role without a row would keep a default-constructed TextStyle.
const std::initializer_list<TextRow> textRows = {
    { OmTextExtension::filledButtonText, 500, 16, Ink::white },
    { OmTextExtension::filledButtonActiveDisabledText, 500, 16, Ink::white },
    { OmTextExtension::tonalButtonText, 500, 16, Ink::white },
    { OmTextExtension::tonalButtonActiveText, 500, 16, Ink::white },
    { OmTextExtension::tonalButtonActiveDisabledText, 500, 16, Ink::white },
    { OmTextExtension::outlineButtonText, 500, 16 },
    { OmTextExtension::inputText, 400, 16 },
    { OmTextExtension::formFieldText, 400, 20 },
    { OmTextExtension::formFieldLabelText, 400, 20, Ink::grey },
    { OmTextExtension::floatingLabelText, 400, 12, Ink::grey },
    { OmTextExtension::checkboxLabelText, 400, 14 },
    { OmTextExtension::sectionTitleText, 600, 18 },
    { OmTextExtension::bodyText, 400, 16 },
    { OmTextExtension::smallText, 400, 12 },
    { OmTextExtension::infoTileTitleText, 400, 20 },
    { OmTextExtension::infoTileText, 400, 14, Ink::grey },
    { OmTextExtension::tileTitleText, 500, 16 },
    { OmTextExtension::tileCaptionText, 600, 12 },
    { OmTextExtension::tileSmallText, 400, 10 },
    { OmTextExtension::tileHintText, 400, 12, Ink::grey },
    { OmTextExtension::dropdownText, 400, 16 },
    { OmTextExtension::sliderValueText, 600, 30 },
    { OmTextExtension::sliderLabelText, 400, 12 },
    { OmTextExtension::listEntryText, 400, 14 },
    { OmTextExtension::listEntryTitleText, 500, 14 },
    { OmTextExtension::assignHeaderText, 600, 16 },
    { OmTextExtension::infoBubbleText, 600, 8, Ink::bubble },
    { OmTextExtension::appBarTitleTabletText, 400, 30 },
    { OmTextExtension::appBarSubtitleTabletText, 400, 14 },
    { OmTextExtension::appBarTitleText, 400, 20 },
    { OmTextExtension::appBarSubtitleText, 400, 14 },
    { OmTextExtension::sheetHeaderText, 600, 20 },
    { OmTextExtension::contextMenuEntryText, 400, 16, Ink::theme, 1.5 },
    { OmTextExtension::contextMenuEntryDisabledText, 400, 16, Ink::grey, 1.5 },
    { OmTextExtension::contextMenuFooterText, 400, 12 },
    { OmTextExtension::dialogTitleText, 400, 30 },
    { OmTextExtension::dialogTitlePhoneText, 400, 20 },
    { OmTextExtension::groupSectionHeaderText, 400, 14 },
    { OmTextExtension::pageHeaderText, 400, 40 },
    { OmTextExtension::discoveryStatusText, 400, 20 },
    { OmTextExtension::menubarTileText, 400, 10 },
    { OmTextExtension::statusIndicatorText, 400, 10, Ink::grey },
    { OmTextExtension::captionText, 400, 16 },
    { OmTextExtension::deviceCountText, 600, 20 },
    { OmTextExtension::brightnessValueText, 600, 30 },
    { OmTextExtension::sceneContentText, 400, 12 },
    { OmTextExtension::typeCaptionText, 400, 14 },
    { OmTextExtension::lightCountText, 600, 40 },
    { OmTextExtension::projectStructureText, 600, 20 },
    { OmTextExtension::snackBarTitleText, 400, 14 },
    { OmTextExtension::snackBarInfoText, 400, 14, Ink::grey },
};

// Resolves an ink for one theme. Grey and white ignore the dark flag, while the other two depend
// on it.
QColor inkColor(Ink ink, bool dark)
{
    // There is no default label, so a compiler that checks enum switches can point out an Ink
    // added later without a case; until it gets one, such an ink falls through to the theme's text
    // colour.
    switch (ink) {
    case Ink::grey:
        return argb(0xFF888888);
    case Ink::white:
        return argb(0xFFFFFFFF);
    case Ink::bubble:
        // Runs opposite to the theme's text colour: white in the light theme and dark grey in the
        // dark one.
        return argb(dark ? 0xFF2C2C2C : 0xFFFFFFFF);
    case Ink::theme:
        break;
    }
    // Reached by Ink::theme through its break, and it also gives the function a return on every
    // path.
    return argb(dark ? 0xFFFFFFFF : 0xFF000000);
}

// Fills a fresh theme from the three tables. For dark = true the row of
// contextMenuEntryDisabledText ends up as weight 400, size 16, grey, line height 1.5, and
// SchemeColor::primary as 0xFFFFFFFF instead of 0xFF000000.
OmTheme buildTheme(bool dark)
{
    OmTheme theme;
    // Set along with the colours because OmTheme picks its succeeded animation pair by this flag;
    // a theme with dark colours and a false flag would mix the two looks.
    theme.isDark = dark;
    for (const SchemeRow& row : schemeRows)
        theme.setScheme(row.role, argb(dark ? row.dark : row.light));
    for (const ColorRow& row : colorRows)
        theme.setColor(row.role, argb(dark ? row.dark : row.light));
    // The braces follow TextStyle's member order (weight, size, colour, line height), which is not
    // that of TextRow, where the ink stands in the colour's place.
    for (const TextRow& row : textRows)
        theme.setText(row.role, TextStyle { row.weight, row.size, inkColor(row.ink, dark), row.lineHeight });
    return theme;
}

} // namespace

// Built at the first call and kept until the program ends, so the returned reference stays valid
// and later calls cost no rebuild. C++ guarantees that the initialisation runs once even if
// several threads arrive together. Callers that want a variation must copy the theme, as the
// reference is const.
const OmTheme& OmThemes::lightTheme()
{
    static const OmTheme theme = buildTheme(false);
    return theme;
}

const OmTheme& OmThemes::darkTheme()
{
    // A static of its own, so the dark theme is built only when it is first asked for,
    // independently of the light one.
    static const OmTheme theme = buildTheme(true);
    return theme;
}

} // namespace ui
