"""A commissioning engineer's day on the real application, one function per step.

Widgets are found through the application's widget listing (a local socket its test builds open when
QUORVANE_WIDGET_LISTING names it); input goes through the X server (xdotool: XTest clicks at widgets'
centres, typing, keys, wheel). After each step the controller's request log is checked and the screen is
kept as a PNG; a failing step is named and its screenshot kept as <number>_<step>_FAILED.png.

Writing a step: `JOURNEY_HOLD=1 bash journey_test.sh APP SIMULATOR SHOTS` starts the application in the private
desktop and then runs the Python text written into SHOTS/commands with `app` in scope (its output lands in
SHOTS/answer.done), so that widgets and requests can be looked at step by step.
"""
import argparse
import json
import os
import re
import socket
import subprocess
import sys
import time


class StepFailed(Exception):
    pass


# Every deadline below is what a user would wait on an idle machine; the test also runs beside a build or
# other tests, which slow the application several times over. A wait ends as soon as its condition holds, so
# only a failing step pays for the longer deadline.
PATIENCE = 4


class Screen:
    """A screenshot (binary PPM, 8 bits per colour) read pixel by pixel in screen coordinates."""

    def __init__(self, ppm):
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.pixels = ppm[header.end():]

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.pixels[at:at + 3])

    def samples(self, widget, step=4):
        """The colours inside the widget's rectangle, sampled every step pixels across and down."""
        return [self.pixel(x, y) for y in range(widget["y"], widget["y"] + widget["h"], step)
                for x in range(widget["x"], widget["x"] + widget["w"], step)]


class Application:
    """The running application: its widgets, input into it, its screen and the controller's request log."""

    def __init__(self, options, label):
        self.options = options
        self.label = label
        self.socket_path = os.path.join(options.work, f"listing-{label}")
        self.log_path = os.path.join(options.work, f"app-{label}.log")
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QUORVANE_WIDGET_LISTING=self.socket_path)
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen([options.app], stdout=self.log, stderr=subprocess.STDOUT, env=environment)
        self.request_mark = 0
        # Whose request log the steps read: "apex" (announced) or "wifi" (entered by hand).
        self.controller = "apex"
        self.wait_until("the application answers its widget listing", self.windows, 20)

    # --- the widget listing
    def widgets(self):
        for _ in range(50):
            try:
                with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
                    connection.settimeout(10)
                    connection.connect(self.socket_path)
                    data = b""
                    while chunk := connection.recv(1 << 16):
                        data += chunk
                return json.loads(data)
            except (FileNotFoundError, ConnectionRefusedError, json.JSONDecodeError):
                if self.process.poll() is not None:
                    raise StepFailed(f"the application ended (status {self.process.returncode})")
                time.sleep(0.1)
        raise StepFailed("the widget listing does not answer")

    def windows(self):
        return [w for w in self.widgets() if w["path"] == "" and w["class"] != "QMenu"]

    def find(self, name=None, text=None, cls=None, path=None, inside=None, inside_point=None, enabled=None):
        """Widgets on screen matching every given part: name/text/path are regular expressions (search)."""
        found = []
        for widget in self.widgets():
            if name is not None and not re.search(name, widget["name"]):
                continue
            if text is not None and not re.search(text, widget["text"]):
                continue
            if cls is not None and not re.search(cls, widget["class"]):
                continue
            if path is not None and not re.search(path, widget["path"]):
                continue
            if inside is not None and not contains(inside, widget):
                continue
            if inside_point is not None and not contains(widget, inside_point):
                continue
            if enabled is not None and widget["enabled"] != enabled:
                continue
            found.append(widget)
        return found

    def wait_until(self, what, condition, seconds=10):
        deadline = time.time() + seconds * PATIENCE
        while True:
            result = condition()
            if result:
                return result
            if time.time() > deadline:
                raise StepFailed(f"{what}: not within {seconds * PATIENCE} s")
            time.sleep(0.2)

    def wait_for(self, what, seconds=10, **parts):
        """The first widget matching the parts, waited for until it stands still (sheets and dialogs slide
        in: a click during the slide would land beside the widget)."""
        def settled():
            first = self.find(**parts)
            if not first:
                return None
            time.sleep(0.1)
            again = self.find(**parts)
            place = lambda widget: (widget["x"], widget["y"], widget["w"], widget["h"])
            return again if again and place(again[0]) == place(first[0]) else None
        return self.wait_until(what, settled, seconds)[0]

    def gone(self, what, seconds=10, **parts):
        self.wait_until(what, lambda: not self.find(**parts), seconds)

    def focused(self):
        found = [w for w in self.widgets() if w["focus"]]
        return found[0] if found else None

    # --- input
    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *map(str, arguments)], check=True, timeout=20)
        time.sleep(0.15)

    def move_to(self, x, y):
        """xdotool's arguments that bring the pointer to (x, y): its --sync waits for the pointer to move,
        so towards the place where the pointer already is it would wait out its own time limit (15 s)."""
        where = subprocess.run(["xdotool", "getmouselocation", "--shell"], capture_output=True, text=True,
                               check=True, timeout=20).stdout
        at = dict(line.split("=", 1) for line in where.split())
        if (int(at["X"]), int(at["Y"])) == (x, y):
            return []
        return ["mousemove", "--sync", x, y]

    def click(self, widget, dx=None, dy=None):
        x = widget["x"] + (widget["w"] // 2 if dx is None else dx)
        y = widget["y"] + (widget["h"] // 2 if dy is None else dy)
        self.xdotool(*self.move_to(x, y), "click", "1")

    def press(self, what, seconds=10, **parts):
        """Clicks the widget once no loading overlay swallows clicks, as a user waits for the spinner."""
        self.gone(f"the loading overlay before: {what}", 30, cls="OmLoadingOverlay$")
        self.click(self.wait_for(what, seconds, **parts))

    def drag(self, start, end):
        self.xdotool(*self.move_to(*start), "mousedown", "1")
        for step in range(1, 6):
            x = start[0] + (end[0] - start[0]) * step // 5
            y = start[1] + (end[1] - start[1]) * step // 5
            if move := self.move_to(x, y):
                self.xdotool(*move)
        self.xdotool("mouseup", "1")

    def wheel(self, widget, notches):
        """Turns the wheel over the widget's centre: positive away from the user (up), negative down."""
        if move := self.move_to(widget["x"] + widget["w"] // 2, widget["y"] + widget["h"] // 2):
            self.xdotool(*move)
        button = 4 if notches > 0 else 5
        for _ in range(abs(notches)):
            self.xdotool("click", button)

    def type(self, text):
        self.xdotool("type", "--delay", "40", text)

    def key(self, *keys):
        for key in keys:
            self.xdotool("key", key)

    # --- what the controller saw
    def requests(self):
        with open(os.path.join(self.options.work, f"requests-{self.controller}.log")) as log:
            return log.read().splitlines()

    def mark_requests(self):
        self.request_mark = len(self.requests())

    def new_requests(self):
        return self.requests()[self.request_mark:]

    def wait_request(self, what, pattern, seconds=15):
        """The first request since the step began that matches the pattern (a regular expression)."""
        def matching():
            return [line for line in self.new_requests() if re.search(pattern, line)]
        return self.wait_until(what, matching, seconds)[0]

    def log_lines(self):
        with open(self.log_path, errors="replace") as log:
            return log.read().splitlines()

    def shoot(self, name):
        """Keeps the screen as <shots>/<name>.png and returns it."""
        dump = subprocess.Popen(["xwd", "-root", "-silent"], stdout=subprocess.PIPE)
        convert = subprocess.Popen(["xwdtopnm"], stdin=dump.stdout, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL)
        ppm = subprocess.run(["pamdepth", "255"], stdin=convert.stdout, capture_output=True, timeout=30).stdout
        dump.wait(30)
        convert.wait(30)
        path = os.path.join(self.options.shots, re.sub(r"[^A-Za-z0-9_.,-]", "_", name) + ".png")
        with open(path, "wb") as png:
            subprocess.run(["pnmtopng"], input=ppm, stdout=png, stderr=subprocess.DEVNULL, timeout=30, check=False)
        return Screen(ppm)

    def end(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.log.close()


def hex_digits(text):
    return re.sub(r"[^0-9a-f]", "", text.lower())


def contains(outer, inner):
    cx, cy = inner["x"] + inner["w"] // 2, inner["y"] + inner["h"] // 2
    return outer["x"] <= cx < outer["x"] + outer["w"] and outer["y"] <= cy < outer["y"] + outer["h"]


# --- the steps: each takes the running application and raises StepFailed with what it missed

def controller_row(app, kind):
    """The connection page's row of the announced controller of the kind ("Quorvane" or "Quorvane Apex")."""
    label = app.wait_for(f"the announced {kind} in the list", 30, text=f"^{kind}$",
                         path="QuorvaneServiceDiscovery")
    return app.wait_for(f"the row of the {kind}", name="^QuorvaneServiceListItem$", inside_point=label)


def find_controller(app):
    app.click(controller_row(app, "Quorvane Apex"))
    app.wait_for("the password dialog", name="InsertPasswordDialogPasswordInputField$")
    if app.requests():
        raise StepFailed("requests reached the controller before the certificate was confirmed")


def wrong_password_and_certificate(app):
    app.press("the password field", name="InsertPasswordDialogPasswordInputField$")
    app.type("x" + app.options.password)
    app.press("Connect", name="InsertPasswordDialogConnectButton")
    confirm_certificate(app, "10.77.0.2")
    app.wait_request("the mistyped password refused", r"^GET /?rest signature=invalid status=401")
    app.wait_for("the refusal under the password field", text="incorrect", name="OmTextInputFieldError")


def right_password(app):
    # The user closes the dialog and starts again from the list: the page below it must take the click.
    app.key("Escape")
    app.gone("the password dialog closed", name="InsertPasswordDialogPasswordInputField$")
    app.click(controller_row(app, "Quorvane Apex"))
    app.press("the password field of the dialog opened again", name="InsertPasswordDialogPasswordInputField$")
    app.key("ctrl+a")
    app.type(app.options.password)
    app.key("Return")
    app.wait_request("the signed login", r"^GET /?rest signature=valid status=200")
    app.wait_for("the session's overview", 30, name="^OmAppBarTitle$", text="^Overview$")


def dashboard(app):
    app.wait_for("the status indicator saying connected", name="^StatusIndicatorText$", text="^Connected$")
    app.wait_for("the scenes of the installation", name="^SceneTileName$", text="^Bright$")
    app.gone("an error dialog", 3, name="StatusDialog|OmAlertDialog")
    indicator = app.wait_for("the status indicator", name="^StatusIndicator$")
    if (0x73, 0xBC, 0x0A) not in app.shoot("status").samples(indicator, 1):
        raise StepFailed("the status indicator shows no green dot")


def entry_options(app, name):
    """Opens the option menu of the structure entry shown with the name."""
    label = app.wait_for(f"the entry {name!r}", name="^StructureEntryName$", text=f"^{re.escape(name)}$")
    row = {"x": 0, "y": label["y"], "w": 1 << 16, "h": label["h"]}
    app.click(app.wait_for(f"the option button of {name!r}", name="^OptionButton$", inside=row))


def name_dialog(app, name, clear=False):
    """Types the name into the open naming dialog and confirms it."""
    app.wait_for("the naming dialog", name="^OmDialogTextField$")
    if clear:
        app.key("ctrl+a", "BackSpace")
    app.type(name)
    app.press("the dialog's confirmation", name="^OmDialogConfirm$", enabled=True)
    app.gone("the naming dialog closed", name="^OmDialogTextField$")


def create_structure(app):
    app.press("the structure tile", name="^StructurePageIcon$")
    app.press("the settings", name="^AppBarActionButton$", path="StructureOverview")
    app.press("Create", name="^StructureOverviewAddBuildingMenuEntry$")
    name_dialog(app, "Journey House")
    app.wait_request("the building saved", r'^POST rest/devices/structures/ .*status=200 .*"name":"Journey House"')
    entry_options(app, "Journey House")
    app.press("New floor", name="^NewFloorMenuEntry$")
    name_dialog(app, "Journey Floor")
    app.wait_request("the floor saved", r'status=200 .*"Journey Floor"')
    for room in ("Journey Kitchen", "Journey Hall"):
        entry_options(app, "Journey Floor")
        app.press("New room", name="^NewRoomMenuEntry$")
        name_dialog(app, room)
        app.wait_request(f"the room {room} saved", f'status=200 .*"{room}"')
        app.wait_for(f"the room {room} shown", name="^StructureEntryName$", text=f"^{room}$")


def rename_and_delete_room(app):
    entry_options(app, "Journey Hall")
    app.press("Rename", name="^RenameMenuEntry$")
    name_dialog(app, "Journey Lobby", clear=True)
    app.wait_request("the rename saved", r'status=200 .*"Journey Lobby"')
    app.wait_for("the renamed room shown", name="^StructureEntryName$", text="^Journey Lobby$")
    entry_options(app, "Journey Lobby")
    app.press("Delete", name="^DeleteMenuEntry$")
    app.press("the deletion confirmed", name="^OmDialogConfirm$", enabled=True)
    app.wait_request("the room deleted", r"^(DELETE|PUT|POST) rest/devices/structures.*status=200")
    app.gone("the deleted room", name="^StructureEntryName$", text="^Journey Lobby$")


def log_out(app):
    app.press("the overview tile", name="^DashboardPageIcon$")
    app.press("the controller's menu", name="^AppBarActionButton$", path="DashboardAppBar")
    app.press("Logout", name="^LogoutButton$")
    app.wait_for("the connection page", name="^ConnectionPageTabs$")


def confirm_certificate(app, address):
    """Trusts the certificate the dialog shows after comparing it with the simulator's."""
    app.wait_for("the certificate dialog", 15, name="^CertificateDialog$")
    app.wait_for(f"the certificate of {address}", name="^OmDialogSubitle$", text=re.escape(address), path="CertificateDialog")
    out = os.path.join(app.options.work, f"simulator-{app.controller}.out")
    with open(out) as lines:
        expected = re.search(r"^fingerprint (\S+)", lines.read(), re.M).group(1)
    shown = app.wait_for("the certificate's fingerprint", name="^CertificateFingerprint$")
    if hex_digits(shown["text"]) != hex_digits(expected):
        raise StepFailed(f"the dialog shows {shown['text']!r}, the controller's is {expected}")
    app.press("Trust and connect", name="^OmDialogConfirm$", path="CertificateDialog")


def log_in_manually(app, address, first_time=True):
    app.click(app.wait_for("the manual tab", text="^Manual$", path="ConnectionPageTabs"))
    app.press("the address field", name="^InsertCredentialsIpAddressInputField$")
    app.key("ctrl+a", "BackSpace")
    app.type(address)
    # The suggestions stay open over the fields below, whatever was typed: Escape closes them.
    app.key("Escape")
    app.gone("the address suggestions closed", name="^OmAutoCompletePanel$")
    app.press("the password field", name="^InsertCredentialsPasswordInputField$")
    app.type(app.options.password)
    app.press("Connect", name="^InsertCredentialsConnectButton$")
    if first_time:
        confirm_certificate(app, address)
    app.wait_request("the signed login", r"^GET /?rest signature=valid status=200", 20)
    app.wait_for("the session's overview", 30, name="^OmAppBarTitle$", text="^Overview$")


def log_in_listed(app, kind):
    app.click(app.wait_for("the automatic tab", text="^Automatic$", path="ConnectionPageTabs"))
    app.click(controller_row(app, kind))
    app.press("the password field", name="InsertPasswordDialogPasswordInputField$")
    app.type(app.options.password)
    app.key("Return")
    app.wait_request("the signed login", r"^GET /?rest signature=valid status=200", 20)
    app.wait_for("the session's overview", 30, name="^OmAppBarTitle$", text="^Overview$")


def import_plan(app):
    app.press("the structure tile", name="^StructurePageIcon$")
    app.press("the settings", name="^AppBarActionButton$", path="StructureOverview")
    app.press("Import", name="^StructureOverviewSelectFileMenuEntry$")
    app.press("the file name field", name="^fileNameEdit$")
    app.type(app.options.plan)
    app.key("Return")
    app.wait_for("the plan's room Büro A", text="^Büro A$", path="StructureSelectionTree|FloorStructure")
    app.press("Import", name="^StructureOverviewImportDxfButton$", enabled=True)
    app.wait_request("the imported structure saved", r'^POST rest/devices/structures/ .*status=200 .*"Büro A"')
    app.wait_for("the imported room in the structure", name="^StructureEntryName$", text="^Büro A$")


def enter_installation(app):
    """The installation with the DALI devices, on a controller of the Wi-Fi kind, entered by hand."""
    log_out(app)
    app.controller = "wifi"
    app.mark_requests()
    log_in_manually(app, "127.0.0.1")
    app.wait_for("the installation's scenes", name="^SceneTileName$", text="^Bright$")


def dali_search(app):
    app.press("the devices tile", name="^DevicesPageIcon$")
    app.press("DALI search", name="^DaliSearchButton$", enabled=True)
    app.wait_request("the search started", r'^PUT rest/mods/dali/interfaces/[^/ ]+/busscan .*status=200 .*"active":true')
    app.wait_request("the devices read again after the search", r"^GET rest/devices/lights .*status=200", 30)
    app.wait_for("the line's luminaires", name="^LightsSectionTitle$", text=r"\(3\)")


def choose_in_filter(app, place):
    """Narrows the page to the floor or room of that name through its filter side sheet."""
    app.press("the filter", name="^(OmFilterButtonControl|AppBarActionButton)$", text="", path="Filter|DeviceAssignments")
    label = app.wait_for(f"{place} in the filter", text=f"^{re.escape(place)}$", path="StructureSelectionTree")
    app.click(app.wait_for(f"the row of {place}", name="^StructureSelectionRow_", inside_point=label))
    app.key("Escape")
    app.gone("the filter closed", name="^StructureSelectionTree$")


def assign_device(app):
    app.press("Device assignment", name="^AppBarSecondActionButton$", text="")
    app.wait_for("the line's luminaires to assign", name="^LightsSectionTiles$")
    choose_in_filter(app, "Ground floor")
    room = app.wait_for("the room tile", text="^Entrance$", name="^OmRoomTileName$")
    app.press("the dimmable luminaire", name="^DeviceTile_rest/mods/dali/interfaces/line1/devices/1$")
    app.wait_request("the chosen luminaire blinks", r"^PUT rest/devices/lights/dl1/identify .*status=200 .*true")
    app.click(room)
    app.wait_request("the luminaire placed in the room",
                     r'^PUT rest/devices/structures/\S+ .*status=200 .*"name":"Entrance".*"devicePositions":.*"devices":\["rest/devices/lights/dl1"\]')

def reset_filter(app):
    app.press("the filter", name="^OmFilterButtonControl$")
    app.press("Reset filter", name="^ResetFilterButton$")
    app.key("Escape")
    app.gone("the filter closed", name="^StructureSelectionTree$")


def create_group(app):
    app.press("the groups tile", name="^InputsPageIcon$")
    app.press("the new group's +", name="^FloatingActionButton$", path="InputOverview")
    name_dialog(app, "Journey Group")
    app.wait_request("the group saved", r'^POST rest/devices/lights/groups .*status=200 .*"name":"Journey Group"')
    created = app.wait_request("the group's id", r"^POST rest/devices/lights/groups/\w+ .*status=200")
    app.group_id = re.match(r"^POST rest/devices/lights/groups/(\w+) ", created).group(1)
    # The filter the assignment chose is still set: the page says it hides the new group.
    app.wait_for("the note that the filter hides the group", name="^OmSnackBarMessage$", text="filter")
    reset_filter(app)
    app.wait_for("the new group's tile", name="^AssignTileTitleText$", text="^Journey Group$")
    app.gone("the note, gone with the filter", 2, name="^OmSnackBarMessage$", text="filter")


def add_luminaire(app):
    app.press("Assign luminaires", name="^UnassignedLightsButton$")
    lights = app.wait_until("the unassigned luminaires", lambda: app.find(name="^GroupDetailsLight_"))
    chosen = next((light for light in lights if light["name"] == "GroupDetailsLight_dl1"), None)
    if chosen is None:
        raise StepFailed("the dimmable luminaire placed in a room is not among the unassigned ones")
    app.click(chosen)
    app.click(app.wait_for("the new group to add to", name="^AssignTileTitleText$", text="^Journey Group$"))
    light_id = chosen["name"].removeprefix("GroupDetailsLight_")
    app.wait_request("the luminaire added to the group",
                     rf'status=200 .*groups/{app.group_id}\W.*deviceUrl.*/lights/{light_id}\W')
    app.wait_request("the group's on/off read", rf"^GET rest/devices/lights/groups/{app.group_id}/onoff .*status=200")
    app.press("back", name="^AppBarBackButton$")
    app.gone("a problem reported", 2, name="^OmDialogTitle$", text="problem")


def slider_value(app, path):
    return int(app.wait_for("the slider's value", name="^OmLightParameterSliderValue$", path=path)["text"])


def set_brightness(app):
    app.press("the overview tile", name="^DashboardPageIcon$")
    label = app.wait_for("the group on the overview", name="^OmGroupTile_FreeText$", text="^Journey Group$")
    tile = app.wait_for("the group's tile", name="^DashboardGroupTile_", inside_point=label)
    app.click(tile, dy=tile["h"] - 40)
    app.wait_for("the group's light control", name="^LightControlGroupName$", text="^Journey Group$")
    if not app.find(name="^lightControlBrightnessSlider$", enabled=True):
        app.press("the group's switch", name="^BottomSheetOnOffToggleSwitch$")
    track = app.wait_for("the brightness slider", name="^OmSliderTrack$", path="LightControlBottomSheet", enabled=True)
    app.click(track, dx=track["w"] * 40 // 100)
    app.wait_request("the brightness sent", rf"groups/{app.group_id}/levelcontrol")
    clicked = slider_value(app, "LightControlBottomSheet")
    if not 35 <= clicked <= 45:
        raise StepFailed(f"a click at 40 % of the slider set {clicked} %")
    y = track["y"] + track["h"] // 2
    app.mark_requests()
    app.drag((track["x"] + track["w"] * 40 // 100, y), (track["x"] + track["w"] * 70 // 100, y))
    app.wait_request("the dragged brightness sent", rf"groups/{app.group_id}/levelcontrol")
    dragged = slider_value(app, "LightControlBottomSheet")
    if not 65 <= dragged <= 75:
        raise StepFailed(f"a drag to 70 % of the slider set {dragged} %")
    app.key("Escape")
    app.gone("the light control closed", name="^LightControlBottomSheet$")


def close_hint(app):
    """Closes the hint dialog a page opens by itself, when it does."""
    time.sleep(0.5)
    if app.find(name="^OmHintDialogCloseButton$"):
        app.press("the hint's Ok", name="^OmHintDialogCloseButton$")
        app.gone("the hint closed", name="^OmHintDialogCloseButton$")


def previewed_levels(app):
    return [int(level) for line in app.new_requests() if line.startswith("POST rest ")
            for level in re.findall(rf'groups/{app.group_id}/levelcontrol\\?",\\?"body\\?":\\?"{{\\?"level\\?":(\d+)', line)]


def create_scene(app):
    app.press("the scenes tile", name="^ScenePageIcon$")
    app.press("the new scene's +", name="^FloatingActionButton$", path="ScenesOverviewTab")
    app.wait_for("the scene's name field", name="^CreateSceneNameTextField$")
    app.type("Journey Scene")
    app.press("Create", name="^CreateSceneDialogConfirmButton$", enabled=True)
    app.wait_request("the scene saved", r'^POST rest/devices/scenes .*status=200 .*"name":"Journey Scene"')
    app.click(app.wait_for("the new scene's tile", name="^SceneTileName$", text="^Journey Scene$"))
    app.press("add a group", name="^AddOutputButton$")
    app.click(app.wait_for("the group to choose", name="^AssignTileTitleText$", text="^Journey Group$", path="OmSideSheet"))
    app.key("Escape")
    app.wait_request("the group's place in the scene", rf"^PUT rest/devices/lights/groups/{app.group_id} .*status=200 .*sceneMemory")


def scene_levels(app):
    tile = app.wait_for("the group in the scene", name="^GroupTileScenes_")
    app.click(tile, dy=tile["h"] - 40)
    app.wait_for("the scene configuration", name="^SceneConfigurationSaveButton$")
    close_hint(app)
    app.press("the brightness tab", name="^SceneConfigurationTabBrightness$")
    close_hint(app)
    track = app.wait_for("the scene's brightness slider", name="^OmSliderTrack$", path="BrightnessSlider", enabled=True)
    app.click(track, dx=track["w"] * 30 // 100)
    clicked = slider_value(app, "BrightnessSlider")
    if not 25 <= clicked <= 35:
        raise StepFailed(f"a click at 30 % of the scene's slider set {clicked} %")
    if app.focused() is None or app.focused()["name"] != "OmSliderTrack":
        raise StepFailed(f"the clicked slider does not hold the keyboard: {app.focused()}")
    for _ in range(5):
        app.key("Right")
    app.wait_until("the keys raising the value", lambda: slider_value(app, "BrightnessSlider") > clicked)
    # The luminaires follow the keys once the burst of key presses ends: the user sees that before saving.
    app.wait_until("the luminaires following the keys", lambda: len(previewed_levels(app)) >= 2)
    app.press("Save", name="^SceneConfigurationSaveButton$", enabled=True)
    saved = app.wait_request("the scene's levels saved",
                             rf"^PUT rest/devices/lights/groups/{app.group_id} .*status=200 .*levelcontrol")
    level = int(re.search(r'"level":(\d+)', saved).group(1))
    previews = previewed_levels(app)
    if len(previews) < 2 or level != previews[-1] or level <= previews[0]:
        raise StepFailed(f"saved level {level}; the slider sent {previews} (click, then keys)")
    app.gone("the save finished", name="^SceneConfigurationSaveButton$", enabled=True)
    app.press("back to the scene", name="^AppBarBackButton$", path="SceneConfiguration")
    app.press("back to the scenes", name="^AppBarBackButton$", path="SceneDetails")


def schedule_entry(app):
    app.press("the time schedule tab", name="^SceneOverviewSchedulesTab$")
    app.press("the new schedule's +", name="^FloatingActionButton$", path="ScheduleOverviewTab")
    name_dialog(app, "Journey Evenings")
    app.wait_request("the schedule saved", r'^POST rest/devices/taskmodules .*status=200 .*"name":"Journey Evenings"')
    app.click(app.wait_for("the new schedule's tile", name="^ScheduleTileName$", text="^Journey Evenings$"))
    app.press("a new event", name="^(ScheduleDetailsAddEventButton|FloatingActionButton)$", path="ScheduleDetails")
    app.press("the event's scene field", name="^EventConfigurationSceneField$")
    app.click(app.wait_for("the scene to call", name="^AssignTileTitleText$", text="^Journey Scene$", path="OmBottomSheet"))
    app.gone("the scene sheet closed", name="^EventSceneSheet$")
    app.press("the event's time", name="^EventConfigurationTimeField_2$")
    app.wait_for("the hour field holding the keyboard", name="^qt_spinbox_lineedit$", path="TimePickerHour")
    app.type("19")
    app.key("Tab")
    app.type("30")
    app.press("Confirm", name="^OmDialogConfirm$", path="TimePickerDialog")
    app.wait_for("the time shown as typed", name="^OmTextInputFieldEdit$", path="EventConfigurationTimeField", text="^19:30$")
    app.press("Save", name="^EventConfigurationSaveButton$", enabled=True)
    saved = app.wait_request("the event saved", r"^POST rest/devices/taskmodules/\w+ .*status=200 .*eventing")
    times = set(re.findall(r'"minute":\{"value":"(\d+)"\},"hour":\{"value":"(\d+)"\}', saved))
    if times != {("30", "19")}:
        raise StepFailed(f"the saved event times (minute, hour) are {times}, not 19:30")
    app.press("back", name="^AppBarBackButton$")
    app.wait_for("the event in the schedule", name="^ScheduleEventTime$", text="19:30")


def controller_menu(app, entry):
    app.press("the overview tile", name="^DashboardPageIcon$")
    app.press("the controller's menu", name="^AppBarActionButton$", path="DashboardAppBar")
    app.press(entry, name=f"^{entry}$")


def save_in_file_dialog(app, path):
    app.press("the file name field", name="^fileNameEdit$")
    app.key("ctrl+a")
    app.type(path)
    app.key("Return")
    app.wait_until(f"the file {path}", lambda: os.path.exists(path) and os.path.getsize(path) > 0, 20)


def create_user(app):
    controller_menu(app, "UserManagementMenuButton")
    app.press("Add", name="^AppBarActionButton$", path="UserManagementOverview")
    app.wait_for("the new user's name field", name="^CreateUserNameTextField$")
    app.type("journeyuser")
    app.key("Tab")
    app.type("Jo-urney42x")
    app.key("Tab")
    app.type("Jo-urney42x")
    app.press("Create", name="^CreateUserDialogConfirmButton$", enabled=True)
    app.wait_request("the user saved", r'^POST rest/system/users .*status=200 .*"username":"journeyuser"')
    app.wait_for("the new user in the list", name="^UserTileName$", text="^journeyuser$")
    app.press("back", name="^AppBarBackButton$", path="UserManagement")


def create_backup(app):
    controller_menu(app, "CreateBackupButton")
    app.press("Create", name="^CreateBackupButton$", path="BackupsPage")
    app.wait_request("the backup made", r"^POST rest/system/backup\?backupName=\S+ .*status=200")
    app.wait_request("the backup fetched", r"^GET rest/system/backup/archive\?backupName=\S+ .*status=200", 30)
    app.press("Save file", name="^OmDialogConfirm$", path="BackupDownloadedDialog", seconds=30)
    save_in_file_dialog(app, os.path.join(app.options.work, "journey-backup.tar.gz"))
    if subprocess.run(["tar", "-tzf", os.path.join(app.options.work, "journey-backup.tar.gz")],
                      capture_output=True).returncode != 0:
        raise StepFailed("the saved backup is no gzip tar archive")
    app.press("back", name="^AppBarBackButton$", path="Backups")


def create_report(app):
    controller_menu(app, "AcceptanceProtocolMenuButton")
    for name, text in (("AcceptanceProtocolReferenceNumber", "J-63"), ("AcceptanceProtocolEngineerName", "Jo Engineer"),
                       ("AcceptanceProtocolAccepterName", "Ann Buyer")):
        field = app.wait_for(f"the field {name}", name=f"^{name}$")
        app.click(field, dy=field["h"] - 20)
        app.type(text)
    app.press("Create PDF", name="^AcceptanceProtocolCreateButton$", enabled=True)
    app.press("Share", name="^AcceptanceProtocolDialogOpenPdfButton$", enabled=True, seconds=60)
    report = os.path.join(app.options.work, "journey-report.pdf")
    save_in_file_dialog(app, report)
    text = " ".join(subprocess.run(["pdftotext", report, "-"], capture_output=True, text=True).stdout.split())
    for expected in ("J-63", "Jo Engineer", "Ann Buyer", "Journey Group", "Journey Scene", "Journey Evenings",
                     "Time: 19:30"):
        if expected not in text:
            raise StepFailed(f"the report lacks {expected!r}: {text[:2000]}")
    app.press("back", name="^AppBarBackButton$", path="AcceptanceProtocol")


def log_out_and_in(app):
    log_out(app)
    app.mark_requests()
    log_in_manually(app, "127.0.0.1", first_time=False)
    if app.find(name="^CertificateDialog$"):
        raise StepFailed("the trusted certificate is asked for again")


def everything_still_there(app):
    """What the day created, read back from both controllers after a new login."""
    app.wait_for("the group on the overview", name="^OmGroupTile_FreeText$", text="^Journey Group$")
    app.gone("a problem reported", 3, name="^OmDialogTitle$")
    app.press("the scenes tile", name="^ScenePageIcon$")
    app.wait_for("the scene", name="^SceneTileName$", text="^Journey Scene$")
    app.press("the time schedule tab", name="^SceneOverviewSchedulesTab$")
    app.click(app.wait_for("the schedule", name="^ScheduleTileName$", text="^Journey Evenings$"))
    app.wait_for("the event at 19:30", name="^ScheduleEventTime$", text="^19:30$")
    app.wait_for("the event's scene", name="^ScheduleEventScene$", text="^Journey Scene$")
    app.press("back", name="^AppBarBackButton$", path="ScheduleDetails")
    controller_menu(app, "UserManagementMenuButton")
    app.wait_for("the user", name="^UserTileName$", text="^journeyuser$")
    app.press("back", name="^AppBarBackButton$", path="UserManagement")
    app.press("the groups tile", name="^InputsPageIcon$")
    app.click(app.wait_for("the group's tile", name="^AssignTileTitleText$", text="^Journey Group$"))
    app.wait_for("the luminaire in the group", name="^GroupDetailsLight_dl1$")
    app.press("back", name="^AppBarBackButton$", path="GroupDetail")
    log_out(app)
    app.controller = "apex"
    app.mark_requests()
    log_in_listed(app, "Quorvane Apex")
    app.press("the structure tile", name="^StructurePageIcon$")
    for name in ("Journey House", "Journey Floor", "Journey Kitchen", "Büro A", "Büro B"):
        app.wait_for(f"{name} in the structure", name="^StructureEntryName$", text=f"^{name}$")
    for name in ("Journey Hall", "Journey Lobby"):
        if app.find(name="^StructureEntryName$", text=f"^{name}$"):
            raise StepFailed(f"the deleted room {name} is back")


# --- the same start by keyboard alone, and in a small window

def tab_to(app, what, matches, presses=40):
    """Presses Tab until the focused widget satisfies matches(focused), as a user following the focus mark."""
    for _ in range(presses):
        app.key("Tab")
        focused = app.focused()
        if focused and matches(focused):
            return focused
    raise StepFailed(f"Tab never reached {what}")


def in_row_of(app, label_text):
    """A test whether a focused widget stands in the row of the entry shown with that name."""
    def matches(focused):
        row = {"x": 0, "y": focused["y"], "w": 1 << 16, "h": focused["h"]}
        return bool(app.find(name="^StructureEntryName$", text=f"^{re.escape(label_text)}$", inside=row))
    return matches


def keyboard_login(app):
    app.wait_for("the announced Apex", 30, text="^Quorvane Apex$", path="QuorvaneServiceDiscovery")
    row = controller_row(app, "Quorvane Apex")
    for _ in range(5):
        focused = app.focused()
        if focused and focused["y"] == row["y"]:
            break
        app.key("Tab")
    else:
        raise StepFailed(f"the keyboard never reached the Apex's row: {app.focused()}")
    app.key("Return")
    app.wait_for("the password field holding the keyboard", name="InsertPasswordDialogPasswordInputField$")
    app.mark_requests()
    app.type(app.options.password)
    app.key("Return")
    app.wait_request("the signed login", r"^GET /?rest signature=valid status=200", 20)
    app.wait_for("the session's overview", 30, name="^OmAppBarTitle$", text="^Overview$")
    focused = app.wait_until("a focus after the login", app.focused)
    if focused["name"] != "DashboardPageIcon":
        raise StepFailed(f"after the login the keyboard is at {focused}, not at the overview's tile")


def keyboard_building(app):
    tab_to(app, "the structure tile", lambda focused: focused["name"] == "StructurePageIcon")
    app.key("Return")
    app.wait_for("the structure page", name="^OmAppBarTitle$", text="^Building Structure$")
    tab_to(app, "the settings", lambda focused: "StructureOverviewPage/OmAppBar/AppBarActionButton" in focused["path"]
           or focused["name"] == "AppBarActionButton")
    app.key("space")
    tab_to(app, "Create", lambda focused: focused["name"] == "StructureOverviewAddBuildingMenuEntry")
    app.key("Return")
    app.wait_for("the naming dialog", name="^OmDialogTextField$")
    app.type("Keyboard House")
    app.key("Return")
    app.wait_request("the building saved", r'^POST rest/devices/structures/ .*status=200 .*"name":"Keyboard House"')
    app.wait_for("the building shown", name="^StructureEntryName$", text="^Keyboard House$")


def keyboard_floor(app):
    tab_to(app, "the new building's options", lambda focused: focused["name"] == "OptionButton"
           and in_row_of(app, "Keyboard House")(focused))
    app.key("space")
    tab_to(app, "New floor", lambda focused: focused["name"] == "NewFloorMenuEntry")
    app.key("Return")
    app.wait_for("the naming dialog", name="^OmDialogTextField$")
    app.type("Keyboard Floor")
    app.key("Return")
    app.wait_request("the floor saved", r'status=200 .*"name":"Keyboard Floor"')
    app.wait_for("the floor shown", name="^StructureEntryName$", text="^Keyboard Floor$")


def small_window(app):
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True, check=True).stdout
    window = next(line.split()[0] for line in tree.splitlines() if '"Quorvane"' in line)
    app.xdotool("windowsize", "--sync", window, 800, 600)
    app.wait_until("the window at 800x600", lambda: any(w["w"] == 800 and w["h"] == 600 for w in app.windows()))
    app.click(controller_row(app, "Quorvane Apex"))
    app.press("the password field", name="InsertPasswordDialogPasswordInputField$")
    app.mark_requests()
    app.type(app.options.password)
    app.key("Return")
    app.wait_request("the signed login", r"^GET /?rest signature=valid status=200", 20)
    app.wait_for("the session's overview", 30, name="^OmAppBarTitle$", text="^Overview$")


def inside_window(app, widget):
    window = app.windows()[0]
    return (widget["x"] >= window["x"] and widget["y"] >= window["y"]
            and widget["x"] + widget["w"] <= window["x"] + window["w"]
            and widget["y"] + widget["h"] <= window["y"] + window["h"])


def small_dashboard(app):
    """The lower tiles of the overview come into view by the wheel over their section."""
    section = app.wait_for("the overview's lower sections", name="^DashboardSceneScrollable$")
    for _ in range(10):
        name = app.find(name="^SceneTileName$", text="^Bright$", path="DashboardSceneTile_0")
        if name and name[0]["h"] >= 20 and inside_window(app, name[0]):
            return
        app.wheel(section, -2)
    raise StepFailed("the wheel never brought the overview's scene tile into view")


def small_plus_buttons(app):
    """The + of new groups and new scenes stands free in the small window and opens its dialog."""
    for tile, page, title in (("InputsPageIcon", "InputOverview", "Create new group"),
                              ("ScenePageIcon", "ScenesOverviewTab", "Create new scene")):
        app.press(f"the tile {tile}", name=f"^{tile}$")
        plus = app.wait_for(f"the + on {page}", name="^FloatingActionButton$", path=page)
        if plus["w"] < 56 or plus["h"] < 56 or not inside_window(app, plus):
            raise StepFailed(f"the + on {page} is cut off: {plus}")
        reds = [colour for colour in app.shoot(f"plus_{page}").samples(plus, 2)
                if colour[0] > 0xB0 and colour[1] < 0x40 and colour[2] < 0x40]
        if len(reds) < 300:
            raise StepFailed(f"the + on {page} is not painted on top: {len(reds)} red samples")
        app.click(plus)
        app.wait_for(f"the dialog {title}", name="^OmDialogTitle$", text=f"^{title}$")
        app.key("Escape")
        app.gone(f"the dialog {title} closed", name="^OmDialogTitle$", text=f"^{title}$")


def run_steps(app, prefix, steps, counter):
    """Runs the steps in order; the first that fails is named, its screen kept, and the run ends."""
    for name, action in steps:
        counter[0] += 1
        title = f"{counter[0]:02d}_{prefix}{name.replace(' ', '_')}"
        print(f"journey: step {counter[0]}: {prefix}{name}", flush=True)
        app.mark_requests()
        try:
            action(app)
            check_painted(app, app.shoot(title))
        except (StepFailed, subprocess.SubprocessError) as failure:
            app.shoot(f"{title}_FAILED")
            print(f"FAIL at step {counter[0]} \"{prefix}{name}\": {failure}")
            print("--- requests of the step"); print("\n".join(app.new_requests()[-40:]))
            print("--- application log"); print("\n".join(app.log_lines()[-60:]))
            print("--- widgets on screen")
            for widget in app.widgets():
                if widget["name"] or widget["text"]:
                    print(f'{widget["class"]} {widget["name"]!r} {widget["text"]!r} '
                          f'{widget["x"]},{widget["y"]} {widget["w"]}x{widget["h"]}')
            sys.exit(1)


def check_painted(app, screen):
    """The window is painted: a blank or unpainted one has a colour or two at most."""
    windows = app.windows()
    if not windows or len(set(screen.samples(windows[0], 8))) < 8:
        raise StepFailed("the window is not painted")


def parse():
    parser = argparse.ArgumentParser()
    for option in ("app", "work", "shots", "password", "plan"):
        parser.add_argument(f"--{option}", required=True)
    parser.add_argument("--hold", action="store_true")
    return parser.parse_args()


def explore(options):
    """The hold mode of the module's text: runs each text written into SHOTS/commands against the application."""
    app = Application(options, "explore")
    fifo = os.path.join(options.shots, "commands")
    os.mkfifo(fifo)
    while True:
        with open(fifo) as commands:
            code = commands.read()
        out = open(os.path.join(options.shots, "answer"), "w")
        try:
            sys.stdout = out
            exec(code, globals(), {"app": app, "options": options})
        except BaseException as error:
            print("ERROR", repr(error))
        finally:
            sys.stdout = sys.__stdout__
            out.close()
            os.rename(os.path.join(options.shots, "answer"), os.path.join(options.shots, "answer.done"))


def main():
    options = parse()
    if options.hold:
        explore(options)
        return
    counter = [0]
    app = Application(options, "mouse")
    run_steps(app, "", [
        ("find the controller", find_controller),
        ("confirm the certificate after a wrong password", wrong_password_and_certificate),
        ("the right password", right_password),
        ("dashboard", dashboard),
        ("create a building, a floor and two rooms", create_structure),
        ("rename and delete a room", rename_and_delete_room),
        ("import a plan", import_plan),
        ("enter the installation's controller by hand", enter_installation),
        ("DALI search", dali_search),
        ("assign a device to a room", assign_device),
        ("create a group", create_group),
        ("add a luminaire", add_luminaire),
        ("set its brightness with the slider by mouse", set_brightness),
        ("create a scene", create_scene),
        ("set the scene's levels with the slider by mouse and by keys", scene_levels),
        ("a schedule entry typed 19 Tab 30", schedule_entry),
        ("a user", create_user),
        ("a backup", create_backup),
        ("the report", create_report),
        ("log out, log in", log_out_and_in),
        ("every created object is still there", everything_still_there),
    ], counter)
    app.end()
    keyboard = Application(options, "keyboard")
    run_steps(keyboard, "keyboard: ", [
        ("log in", keyboard_login),
        ("create a building", keyboard_building),
        ("create a floor", keyboard_floor),
    ], counter)
    keyboard.end()
    small = Application(options, "small")
    run_steps(small, "800x600: ", [
        ("log in", small_window),
        ("the overview's lower tiles by the wheel", small_dashboard),
        ("the + of groups and scenes", small_plus_buttons),
    ], counter)
    small.end()
    print("journey: every step passed")


if __name__ == "__main__":
    main()
