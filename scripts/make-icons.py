#!/usr/bin/env python3
"""Writes the application's SVG icons into assets/images/icons/ from two openly licensed sets that Debian
packages: Material Design Icons (fonts-materialdesignicons-webfont, glyphs of its SVG font) and the
symbolic Adwaita icons (adwaita-icon-theme). Run once after changing the table; the output is committed."""
import pathlib
import re
import shutil
import sys
import xml.etree.ElementTree as ET

MDI_FONT = "/usr/share/fonts/svg/materialdesignicons-webfont/materialdesignicons-webfont.svg"
ADWAITA = "/usr/share/icons/Adwaita/scalable/status/"

MDI = {
    "addCircle": "plus-circle", "addGateway": "server-plus", "addGroup": "plus-box", "addScene": "playlist-plus",
    "arrowLeft": "arrow-left", "arrowLeft2": "chevron-left", "arrowRight": "arrow-right",
    "arrowRight2": "chevron-right", "arrowsCrossOver": "shuffle-variant",
    "autoplay": "play-circle", "autoplayDarkMode": "play-circle-outline",
    "autoplayNext": "skip-next-circle", "autoplayNextDarkMode": "skip-next-circle-outline",
    "autoplayPause": "pause-circle", "autoplayPauseDarkMode": "pause-circle-outline",
    "autoplayPrev": "skip-previous-circle", "autoplayPrevDarkMode": "skip-previous-circle-outline",
    "backupDownload": "cloud-download", "backupUpload": "cloud-upload", "businessmanClock": "clock-alert",
    "button": "radiobox-marked", "changePassword": "key-change", "checkCircle": "check-circle",
    "checkDouble": "check-all", "close": "close", "cog": "settings", "colorPalette": "palette",
    "dateTime": "calendar-clock", "deleteBin": "delete", "deleteUndo": "undo-variant", "download": "download",
    "duplicate": "content-copy", "estimatedArrival": "clock-end", "fabPlus": "plus", "filter": "filter-outline",
    "filterActive": "filter", "floorplan": "map", "floorplanAssign": "map-marker-plus",
    "floorplanFitInScreen": "fullscreen", "floorplanRotate": "rotate-right", "floorplanZoomIn": "magnify-plus",
    "floorplanZoomOut": "magnify-minus", "groups": "group", "hcl": "brightness-6",
    "importStructure": "file-import", "light": "lightbulb-outline", "lightIcon": "lightbulb",
    "lightModeSunnyMan": "weather-sunny", "loadingCircle": "autorenew", "locationPin": "map-marker",
    "logout": "logout", "magnifyingGlass": "magnify", "members": "account-multiple",
    "monitoringCloud": "cloud-check", "movieSetEquipment": "movie",
    "multipleActionsWifi": "access-point-network", "navigationMenuVertical": "dots-vertical",
    "networkSettings": "lan", "night": "weather-night", "notAvailable": "block-helper",
    "overview": "view-dashboard", "pencilWrite": "pencil", "presence": "walk",
    "protokollLine": "file-document", "protokollOutline": "file-document-box", "refresh": "refresh",
    "reset": "backup-restore", "sceneDefault": "theater", "sceneEdit": "tune",
    "sceneIconAutomatic": "auto-fix", "sceneIconClasswork": "school", "sceneIconCleaning": "broom",
    "sceneIconConcentration": "bullseye", "sceneIconDefaultIcon": "star-outline",
    "sceneIconShow": "filmstrip", "sceneIconLux": "brightness-7", "sceneIconMeeting": "account-multiple-outline",
    "sceneIconNightlight": "weather-night", "sceneIconPower": "power",
    "sceneIconPresentation": "presentation", "sceneIconRelaxation": "sofa", "sceneIconSport": "run",
    "scenePlay": "play", "scenePreset": "playlist-check", "searchReset": "close-circle-outline",
    "sensor": "access-point", "structure": "file-tree", "sunrise": "weather-sunset-up",
    "sunset": "weather-sunset-down", "synchronizeArrows": "sync", "threeDotsMenu": "dots-horizontal",
    "toolWrench": "wrench", "userAdd": "account-plus", "userManagement": "account-settings",
    "warning": "alert", "weatherCloud": "weather-cloudy",
}
ADW = {
    "wifiSignal1": "network-wireless-signal-weak-symbolic.svg",
    "wifiSignal2": "network-wireless-signal-ok-symbolic.svg",
    "wifiSignal3": "network-wireless-signal-excellent-symbolic.svg",
    "wifiWarning": "network-wireless-no-route-symbolic.svg",
}


def mdi_glyphs():
    ns = "{http://www.w3.org/2000/svg}"
    root = ET.parse(MDI_FONT).getroot()
    return {g.get("glyph-name"): g.get("d") for g in root.iter(ns + "glyph")}


def main(out_dir):
    out = pathlib.Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    glyphs = mdi_glyphs()
    for name, glyph in MDI.items():
        path = re.sub(r"\s+", " ", glyphs[glyph]).strip()
        # Font glyphs are y-up on a 512 em with the baseline at 448 from the top: flip them into the box.
        (out / f"{name}.svg").write_text(
            '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 512 512">'
            f'<path transform="matrix(1 0 0 -1 0 448)" fill="#000000" d="{path}"/></svg>\n')
    for name, file in ADW.items():
        shutil.copyfile(ADWAITA + file, out / f"{name}.svg")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/images/icons")
