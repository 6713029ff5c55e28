"""A commissioning engineer's day on the real application, one function per step.

Widgets are found through the application's widget listing (a local socket its test builds open when
QUORVANE_WIDGET_LISTING names it); input goes through the X server (xdotool: XTest clicks at widgets'
centres, typing, keys, wheel). After each step the controller's request log is checked and the screen is
kept as a PNG; a failing step is named and its screenshot kept as <number>_<step>_FAILED.png.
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


class Application:
    """The running application: its widgets, input into it, its screen and the controller's request log."""

    def __init__(self, options, label):
        self.options = options
        self.label = label
        self.socket_path = os.path.join(options.work, f"listing-{label}")
        self.log_path = os.path.join(options.work, f"app-{label}.log")
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QUORVANE_WIDGET_LISTING=self.socket_path)
        self.process = subprocess.Popen([options.app], stdout=open(self.log_path, "w"),
                                        stderr=subprocess.STDOUT, env=environment)
        self.request_mark = 0
        self.wait_until("the application answers its widget listing",
                        lambda: self.find(name_is=None, cls="QuorvaneMainWindow") or self.windows(), 20)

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

    def find(self, name=None, text=None, cls=None, path=None, name_is=None, inside=None, enabled=None):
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
            if enabled is not None and widget["enabled"] != enabled:
                continue
            found.append(widget)
        return found

    def wait_until(self, what, condition, seconds=10):
        deadline = time.time() + seconds
        while True:
            result = condition()
            if result:
                return result
            if time.time() > deadline:
                raise StepFailed(f"{what}: not within {seconds} s")
            time.sleep(0.2)

    def wait_for(self, what, seconds=10, **parts):
        """The first widget matching the parts, waited for."""
        return self.wait_until(what, lambda: self.find(**parts), seconds)[0]

    def gone(self, what, seconds=10, **parts):
        self.wait_until(what, lambda: not self.find(**parts), seconds)

    def focused(self):
        found = [w for w in self.widgets() if w["focus"]]
        return found[0] if found else None

    # --- input
    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *map(str, arguments)], check=True, timeout=20)
        time.sleep(0.15)

    def click(self, widget, dx=None, dy=None):
        x = widget["x"] + (widget["w"] // 2 if dx is None else dx)
        y = widget["y"] + (widget["h"] // 2 if dy is None else dy)
        self.xdotool("mousemove", "--sync", x, y, "click", "1")

    def press(self, what, seconds=10, **parts):
        self.click(self.wait_for(what, seconds, **parts))

    def drag(self, start, end):
        self.xdotool("mousemove", "--sync", *start, "mousedown", "1")
        for step in range(1, 6):
            x = start[0] + (end[0] - start[0]) * step // 5
            y = start[1] + (end[1] - start[1]) * step // 5
            self.xdotool("mousemove", "--sync", x, y)
        self.xdotool("mouseup", "1")

    def wheel(self, widget, notches):
        """Turns the wheel over the widget's centre: positive away from the user (up), negative down."""
        self.xdotool("mousemove", "--sync", widget["x"] + widget["w"] // 2, widget["y"] + widget["h"] // 2)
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
        with open(os.path.join(self.options.work, "requests.log")) as log:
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
        path = os.path.join(self.options.shots, f"{name}.png")
        subprocess.run(f"xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > '{path}'", shell=True,
                       timeout=30, check=False)
        return path

    def end(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()


def hex_digits(text):
    return re.sub(r"[^0-9a-f]", "", text.lower())


def contains(outer, inner):
    cx, cy = inner["x"] + inner["w"] // 2, inner["y"] + inner["h"] // 2
    return outer["x"] <= cx < outer["x"] + outer["w"] and outer["y"] <= cy < outer["y"] + outer["h"]


# --- the steps: each takes the running application and raises StepFailed with what it missed

def find_controller(app):
    app.wait_for("the announced controller in the list", 30, name="^QuorvaneServiceListItem$")
    app.wait_for("the controller shown as an Apex", text="^Quorvane Apex$")
    app.press("the controller's row", name="^QuorvaneServiceListItem$")
    app.wait_for("the password dialog", name="InsertPasswordDialogPasswordInputField$")
    if app.requests():
        raise StepFailed("requests reached the controller before the certificate was confirmed")


def wrong_password_and_certificate(app):
    app.press("the password field", name="InsertPasswordDialogPasswordInputField$")
    app.type("x" + app.options.password)
    app.press("Connect", name="InsertPasswordDialogConnectButton")
    shown = app.wait_for("the certificate's fingerprint", name="^CertificateFingerprint$")
    if hex_digits(shown["text"]) != hex_digits(app.options.fingerprint):
        raise StepFailed(f"the dialog shows {shown['text']!r}, the controller's is {app.options.fingerprint}")
    app.shoot("certificate")
    app.press("Trust and connect", name="^OmDialogConfirm$")
    app.wait_request("the mistyped password refused", r"^GET /?rest signature=invalid status=401")
    app.wait_for("the refusal under the password field", text="incorrect", name="OmTextInputFieldError")


def right_password(app):
    app.press("the password field", name="InsertPasswordDialogPasswordInputField$")
    app.key("ctrl+a")
    app.type(app.options.password)
    app.key("Return")
    app.wait_request("the signed login", r"^GET /?rest signature=valid status=200")
    app.wait_for("the session's overview", 30, name="^OmAppBarTitle$", text="^Overview$")


def dashboard(app):
    app.wait_for("the status indicator saying connected", name="^StatusIndicatorText$", text="^Connected$")
    app.wait_for("the scenes of the installation", name="^SceneTileName$", text="^Bright$")
    app.gone("an error dialog", 3, name="StatusDialog|OmAlertDialog")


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


def import_plan(app):
    app.press("the settings", name="^AppBarActionButton$", path="StructureOverview")
    app.press("Import", name="^StructureOverviewSelectFileMenuEntry$")
    app.press("the file name field", name="^fileNameEdit$")
    app.type(app.options.plan)
    app.key("Return")
    app.wait_for("the plan's rooms to choose", name="^StructureSelectionRow_", inside=None)
    app.wait_for("the plan's room Büro A", text="^Büro A$")
    app.press("Import", name="^StructureOverviewImportDxfButton$", enabled=True)
    app.wait_request("the imported structure saved", r'^POST rest/devices/structures/ .*status=200 .*"Büro A"')
    app.wait_for("the imported room in the structure", name="^StructureEntryName$", text="^Büro A$")


def dali_search(app):
    app.press("the devices tile", name="^DevicesPageIcon$")
    line = app.wait_for("the line in use", name="^InUseTile_")
    app.click(line, dx=line["w"] - 60, dy=30)
    app.press("DALI search", name="^DaliSearchButton$", enabled=True)
    app.wait_request("the search started", r'^PUT rest/mods/dali/interfaces/[^/ ]+/busscan .*status=200 .*"active":true')
    app.wait_request("the devices read again after the search", r"^GET rest/devices/lights .*status=200", 30)
    app.wait_for("the line's luminaires", name="^LightsSectionTitle$")


def run_steps(app, prefix, steps, counter):
    for name, action in steps:
        counter[0] += 1
        title = f"{counter[0]:02d}_{prefix}{name.replace(' ', '_')}"
        print(f"journey: step {counter[0]}: {prefix}{name}", flush=True)
        app.mark_requests()
        try:
            action(app)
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
        app.shoot(title)


def parse():
    parser = argparse.ArgumentParser()
    for option in ("app", "work", "shots", "password", "fingerprint", "plan"):
        parser.add_argument(f"--{option}", required=True)
    parser.add_argument("--hold", action="store_true")
    return parser.parse_args()


def explore(options):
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
        ("DALI search", dali_search),
    ], counter)
    app.end()
    print("journey: every step passed")


if __name__ == "__main__":
    main()
