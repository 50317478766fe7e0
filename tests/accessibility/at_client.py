#!/usr/bin/python3
"""An assistive-technology client of the panel: what Orca is told, and what its actions do.

Runs the stand-in application twice on the same scene and the same session: once by a person (mouse clicks and
keys through the X server), once by assistive technology (the controls' AT-SPI actions, a row's selection, focus
through AT-SPI). Each step's host calls, as the window's call log lists them, are compared between the two runs,
and at the end the two traces. In the edit mode it walks the panel's accessible tree and checks the role, name,
description and states of every control. run.sh provides the X server, the D-Bus session and the accessibility
bus. Exit 0: all checks hold; 1: a check failed; 2: the application could not be driven.
"""

import argparse
import json
import os
import re
import signal
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

import pyatspi
from gi.repository import GLib

STEP_TIMEOUT = 8.0  # seconds for the window to settle after one step
SETTLED_FOR = 0.4  # the call log unchanged this long: the step is done (a Press clicks after 100 ms)
TOGGLE_ACTIONS = ("toggle", "press", "click")  # what a screen reader offers on a checkable control, in that order
ESCAPE, UP = 0xff1b, 0xff52  # X key symbols

COUNT_TEXT = re.compile(r"^(\d[\d.,\u00a0\u202f ]*) of (\d[\d.,\u00a0\u202f ]*) groups shown$")
COLOUR_TEXT = re.compile(r"#[0-9a-fA-F]{6}\b")


class Report:
    def __init__(self):
        self.failures = []
        self.passes = 0

    def check(self, ok, what, detail=""):
        if ok:
            self.passes += 1
            print(f"  ok    {what}")
        else:
            self.failures.append(what)
            print(f"  FAIL  {what}")
            for line in detail.splitlines():
                print(f"          {line}")
        return ok

    @staticmethod
    def note(text):
        print(f"  note  {text}")


class HarnessError(Exception):
    """The application could not be driven (not a finding about the panel)."""


def read_form(path):
    """The form's string properties by object name (accessible names and descriptions)."""
    form = {}
    for widget in ElementTree.parse(path).iter("widget"):
        form[widget.get("name")] = {p.get("name"): p.find("string").text or ""
                                    for p in widget.findall("property") if p.find("string") is not None}
    return form


# --- AT-SPI ---

def states(acc):
    return {pyatspi.stateToString(s) for s in acc.getState().getStates()}


def actions(acc):
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def do_action(acc, name):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() == name.lower():
            action.doAction(i)
            return
    raise HarnessError(f"{describe(acc)} has no action {name!r} (it has {actions(acc)})")


def children(acc):
    return [c for c in (acc.getChildAtIndex(i) for i in range(acc.childCount)) if c is not None]


def walk(acc):
    yield acc
    for child in children(acc):
        yield from walk(child)


def interfaces(acc):
    return set(pyatspi.listInterfaces(acc))


def labels(acc):
    """The texts of the labels the control is labelled by (a label's buddy)."""
    texts = []
    for relation in acc.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            texts += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return texts


def checked(acc):
    return bool({"checked", "pressed"} & states(acc))


def describe(acc):
    return f"[{acc.getRoleName()}] {acc.name!r}"


def said(acc):
    """What a screen reader is given: role, name, label, description, states, actions."""
    label = f", labelled by {labels(acc)}" if labels(acc) else ""
    return (f"role {acc.getRoleName()!r}, name {acc.name!r}{label}, description {acc.description!r}, "
            f"states {sorted(states(acc))}, actions {actions(acc)}")


def click_point(acc):
    """Where a person clicks the control: a check box or radio button on its indicator (its area may be
    reported as the whole widget, wider than the part that takes a click), anything else in its middle."""
    extents = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if extents.width <= 0 or extents.height <= 0:
        raise HarnessError(f"{describe(acc)} has no area on the screen to click")
    middle = extents.y + extents.height // 2
    if acc.getRoleName() in ("check box", "radio button"):
        return extents.x + min(extents.height // 2, extents.width // 2), middle
    return extents.x + extents.width // 2, middle


def pump_events():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def row_name_matches(name, text):
    """A row's name is its text, possibly followed by what tells it from a row of the same text (", 1 of 2")."""
    return name == text or name.startswith(text + ",") or name.startswith(text + " ")


def dump_tree(acc, out, depth=0):
    out.write("  " * depth + said(acc) + "\n")
    for child in children(acc):
        dump_tree(child, out, depth + 1)


# --- the application ---

class StandIn:
    """One run of zendral-standin, found on the accessibility bus by its process id."""

    def __init__(self, options, label):
        self.label = label
        self.trace_path = os.path.join(options.work, f"{label}.trace.jsonl")
        self.log_path = os.path.join(options.work, f"{label}.app.log")
        environment = dict(os.environ, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        environment.pop("QT_QPA_PLATFORM", None)
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(
                [options.app, "--scene", options.scene, "--trace", self.trace_path, "--size", "1600x1000"],
                stdout=log, stderr=subprocess.STDOUT, env=environment, start_new_session=True)
        # run.sh ends it by this id should the client itself be stopped.
        with open(os.path.join(options.work, "app.pid"), "w") as pid_file:
            pid_file.write(str(self.process.pid))
        try:
            self.root = self._find_on_bus()
            self.panel = self._find_panel()
            self.call_log = self._find_call_log()
            self.wait_settled()
        except BaseException:
            self.kill()
            raise

    def _find_on_bus(self, timeout=15.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self._still_running()
            desktop = pyatspi.Registry.getDesktop(0)
            for app in children(desktop):
                try:
                    if app.get_process_id() == self.process.pid and app.childCount > 0:
                        return app
                except GLib.Error:
                    pass  # an application that left the bus
            time.sleep(0.1)
        raise HarnessError(f"the application did not appear on the accessibility bus within {timeout:.0f} s")

    def _find_panel(self, timeout=10.0):
        """The dock that holds the module's section (its group box "Hide Groups")."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for window in children(self.root):
                for dock in children(window):
                    if dock.getRoleName() == "frame" and any(
                            a.name == "Hide Groups" and a.getRoleName() == "panel" for a in walk(dock)):
                        return dock
            time.sleep(0.1)
        raise HarnessError("no dock holding the panel (a group named \"Hide Groups\") in the window")

    def _find_call_log(self):
        for window in children(self.root):
            for dock in children(window):
                if dock.getRoleName() == "frame" and dock.name == "Host calls":
                    for acc in walk(dock):
                        if "Text" in interfaces(acc) and "multi line" in states(acc):
                            return acc
        raise HarnessError("no call log (a multi-line text in the dock \"Host calls\") in the window")

    def _still_running(self):
        if self.process.poll() is not None:
            raise HarnessError(f"the application ended (exit {self.process.returncode}); see {self.log_path}")

    def calls(self):
        """The host calls in the call log, in order (the host's events, marked "»", are left out)."""
        text = self.call_log.queryText()
        return [line[2:] for line in text.getText(0, text.characterCount).split("\n") if line.startswith("  ")]

    def wait_settled(self):
        deadline = time.monotonic() + STEP_TIMEOUT
        last, since = None, time.monotonic()
        while time.monotonic() < deadline:
            pump_events()
            self._still_running()
            now = len(self.calls())
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= SETTLED_FOR:
                return
            time.sleep(0.05)
        raise HarnessError(f"the window did not settle within {STEP_TIMEOUT:.0f} s")

    def find(self, roles, name, within=None):
        roles = (roles,) if isinstance(roles, str) else roles
        return next((a for a in walk(within or self.panel) if a.getRoleName() in roles and a.name == name), None)

    def get(self, roles, name, within=None):
        acc = self.find(roles, name, within)
        if acc is None:
            roles = (roles,) if isinstance(roles, str) else roles
            raise HarnessError(f"no {' or '.join(roles)} named {name!r} in the panel")
        return acc

    def rows(self, list_name):
        return [c for c in children(self.get("list", list_name)) if c.getRoleName() == "list item"]

    def row(self, list_name, text):
        rows = self.rows(list_name)
        found = next((r for r in rows if row_name_matches(r.name, text)), None)
        if found is None:
            raise HarnessError(f"the list {list_name!r} has no row {text!r} (rows: {[r.name for r in rows]})")
        return found

    # A person's input, through the X server.

    @staticmethod
    def click(acc):
        x, y = click_point(acc)
        pyatspi.Registry.generateMouseEvent(x, y, pyatspi.MOUSE_B1C)

    @staticmethod
    def type_text(text):
        for character in text:
            pyatspi.Registry.generateKeyboardEvent(0, character, pyatspi.KEY_STRING)
            time.sleep(0.02)

    @staticmethod
    def press_key(keysym):
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)

    def quit(self, timeout=15.0):
        """File > Quit; the trace is written as the window closes."""
        file_menu = self.find("menu item", "File", within=self.root)
        quit_item = self.find("menu item", "Quit", within=file_menu) if file_menu else None
        if quit_item is None:
            raise HarnessError("no File > Quit in the window's menu bar")
        do_action(quit_item, "Press")
        try:
            code = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError(f"the application did not end within {timeout:.0f} s of File > Quit") from None
        if code != 0:
            raise HarnessError(f"the application ended with exit {code}; see {self.log_path}")
        with open(self.trace_path, encoding="utf-8") as trace:
            return [json.loads(line) for line in trace if line.strip()]

    def kill(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()


# --- the panel's controls ---

AHM = (("toggle button", "check box"), "Auto hide mesh")
DEFAULT = ("radio button", "Default groups")
CUSTOM = ("radio button", "Custom groups")
CULL = ("check box", "Cull back faces")
FILTER = (("text", "entry"), "Filter groups")
DELETE = ("push button", "Delete group")
TOLERANCE = (("filler", "panel", "spin button"), "Tolerance")
GENERAL = "General groups"

# Object name, the roles a screen reader may announce, the accessible name, and whether it is enabled in the edit
# mode in default mode with no current row (Assign, Rename, New and Delete are not then).
CONTROLS = [
    ("qtDefaultHideGroupRadioButton", ("radio button",), "Default groups", True),
    ("qtCustomHideGroupRadioButton", ("radio button",), "Custom groups", True),
    ("qtSortComboBox", ("combo box",), "Category", True),
    ("qtFilterLineEdit", ("text", "entry"), "Filter groups", True),
    ("qtFilterCountLabel", ("label", "static"), None, True),
    ("qtTabWidget", ("filler", "page tab list", "panel"), "Group tabs", True),
    ("qtGeneralListWidget", ("list",), GENERAL, True),
    ("qtSemiListWidget", ("list",), "Semi groups", True),
    ("qtNewPushButton", ("push button",), "New group", False),
    ("qtRenamePushButton", ("push button",), "Rename group", False),
    ("qtDeletePushButton", ("push button",), "Delete group", False),
    ("qtAsignGroupPushButton", ("push button",), "Assign group", False),
    ("qtDisplayPushButton", ("push button",), "Display groups", True),
    ("qtAutoHideMeshPushButton", ("toggle button", "check box"), "Auto hide mesh", True),
    ("qtExpandPushButton", ("push button",), "Expand", True),
    ("qtGrowPushButton", ("push button",), "Grow", True),
    ("qtShrinkPushButton", ("push button",), "Shrink", True),
    ("qtMirrorPushButton", ("push button",), "Mirror", True),
    ("qtSelectNotConformPushButton", ("push button",), "Select not conform", True),
    ("qtToleranceComboDoubleSpinBox", *TOLERANCE, True),
    ("qtAvatarColorButton", ("push button",), "Avatar colour", True),
    ("qtClothColorButton", ("push button",), "Cloth colour", True),
    ("qtCullBackfaceCheckBox", ("check box",), "Cull back faces", True),
]
TABS = ("General", "Semi")
COLOUR_BUTTONS = ("qtAvatarColorButton", "qtClothColorButton")


def count_label(app):
    """The count beside the filter: the first label after the filter field."""
    field = app.get(*FILTER)
    after = children(field.parent)[field.getIndexInParent() + 1:]
    label = next((a for a in after if a.getRoleName() == "label"), None)
    if label is None:
        raise HarnessError("no label after the filter field")
    return label


def find_control(app, object_name, roles, name):
    if object_name == "qtFilterCountLabel":
        return count_label(app)
    if object_name == "qtSortComboBox":
        # On Linux Qt names a combo box by its current text; the screen reader says its label with it.
        return next((a for a in walk(app.panel) if a.getRoleName() == "combo box"), None)
    # The control itself, not a label of the same text beside it.
    return next((a for a in walk(app.panel) if a.name == name and a.getRoleName() in roles), None) or next(
        (a for a in walk(app.panel) if a.name == name and a.getRoleName() not in ("label", "static")), None)


def check_controls(app, form, report):
    """Role, name, description and states of every control of the panel. Returns the controls found."""
    found = []
    for object_name, roles, name, enabled in CONTROLS:
        properties = form.get(object_name, {})
        acc = find_control(app, object_name, roles, name)
        place = f"as {name!r}" if name else "beside the filter"
        if not report.check(acc is not None, f"{object_name}: in the panel {place}",
                            f"no control of the panel is named {name!r} (the form's accessible name of "
                            f"{object_name} is {properties.get('accessibleName')!r})"):
            continue
        found.append((object_name, acc))
        report.check(acc.getRoleName() in roles, f"{object_name}: announced as {' or '.join(roles)}",
                     f"AT-SPI says: {said(acc)}")
        if object_name == "qtSortComboBox":
            report.check(acc.name == name or "Category:" in labels(acc),
                         f"{object_name}: named {name!r}, or labelled by \"Category:\"", f"AT-SPI says: {said(acc)}")
        expected = properties.get("accessibleDescription", "")
        # A colour button says its colour beside the form's description.
        told = expected in acc.description if object_name in COLOUR_BUTTONS else acc.description == expected
        report.check(told and expected != "", f"{object_name}: its description is the form's",
                     f"expected {expected!r}\nAT-SPI says: {acc.description!r}" if expected else
                     f"the form gives {object_name} no accessible description")
        now = states(acc)
        report.check("showing" in now and ("enabled" in now and "sensitive" in now) == enabled,
                     f"{object_name}: showing, {'enabled' if enabled else 'disabled'}", f"AT-SPI says: {said(acc)}")
    tab_list = next((a for a in walk(app.panel) if a.getRoleName() == "page tab list"), None)
    tabs = [t for t in children(tab_list) if t.getRoleName() == "page tab"] if tab_list else []
    report.check([t.name for t in tabs] == list(TABS), "qtTabWidget: its tabs General and Semi",
                 "AT-SPI says: " + "; ".join(said(t) for t in tabs))
    found += [(f"qtTabWidget tab {t.name}", t) for t in tabs]
    return found


def check_checkables(app, report):
    for object_name, (roles, name) in (("qtAutoHideMeshPushButton", AHM), ("qtDefaultHideGroupRadioButton", DEFAULT),
                                       ("qtCustomHideGroupRadioButton", CUSTOM), ("qtCullBackfaceCheckBox", CULL)):
        acc = app.get(roles, name)
        offered = [a.lower() for a in actions(acc)]
        report.check(any(a in offered for a in TOGGLE_ACTIONS), f"{object_name}: offers Toggle (or Press)",
                     f"AT-SPI says: {said(acc)}")
    report.check(checked(app.get(*AHM)), "qtAutoHideMeshPushButton: checked in the edit mode", said(app.get(*AHM)))
    report.check(checked(app.get(*DEFAULT)) and not checked(app.get(*CUSTOM)),
                 "the mode buttons: Default groups checked, Custom groups not",
                 f"{said(app.get(*DEFAULT))}\n{said(app.get(*CUSTOM))}")


def check_stand_in_widgets(app, report):
    """The colour buttons and the tolerance box stand in for a closed library: as accessible as Qt's own."""
    for object_name, name in (("qtAvatarColorButton", "Avatar colour"), ("qtClothColorButton", "Cloth colour")):
        acc = find_control(app, object_name, ("push button",), name)
        if acc is None:
            continue
        report.check(acc.getRoleName() == "push button" and "press" in [a.lower() for a in actions(acc)],
                     f"{object_name}: a button with Press", f"AT-SPI says: {said(acc)}")
        report.check(bool(COLOUR_TEXT.search(acc.description) or COLOUR_TEXT.search(acc.name)),
                     f"{object_name}: says its colour (#rrggbb)", f"AT-SPI says: {said(acc)}")
    box = find_control(app, "qtToleranceComboDoubleSpinBox", *TOLERANCE)
    if box is None:
        return
    inside = list(walk(box))
    spins = [a for a in inside if a.getRoleName() == "spin button"]
    report.check(bool(spins) and spins[0].name == "Tolerance",
                 "qtToleranceComboDoubleSpinBox: its spin box is named \"Tolerance\"",
                 "AT-SPI says: " + "; ".join(said(a) for a in spins or [box]))
    buttons = [a for a in inside if a.getRoleName() == "push button"]
    report.check(bool(buttons) and all(b.name for b in buttons),
                 "qtToleranceComboDoubleSpinBox: its preset button has a name",
                 "AT-SPI says: " + "; ".join(said(a) for a in buttons or [box]))


def check_rows(app, held, report):
    """The default rows (category Arm): texts, a mark that is not colour alone, duplicates told apart."""
    rows = app.rows(GENERAL)
    said_rows = [(r.name, r.description) for r in rows]
    report.check([next((t for t in ("Arm", "UpperArm_L", "LowerArm_R") if row_name_matches(n, t)), n)
                  for n, _ in said_rows] == ["Arm", "Arm", "UpperArm_L", "LowerArm_R"],
                 "General groups: the rows Arm, Arm, UpperArm_L, LowerArm_R", f"AT-SPI says: {said_rows}")
    report.check(all(d for _, d in said_rows), "General groups: every row has a description",
                 f"AT-SPI says: {said_rows}")
    holds = [any(row_name_matches(n, h) for h in held) for n, _ in said_rows]
    held_said = {d for (_, d), h in zip(said_rows, holds) if h}
    other_said = {d for (_, d), h in zip(said_rows, holds) if not h}
    report.check(held_said and other_said and not held_said & other_said,
                 "General groups: a row the avatar holds is told from one it does not (not by colour alone)",
                 f"rows the avatar holds: {[s for s, h in zip(said_rows, holds) if h]}\n"
                 f"rows it does not: {[s for s, h in zip(said_rows, holds) if not h]}")
    alike = [s for s in said_rows if said_rows.count(s) > 1]
    report.check(not alike, "General groups: the two rows Arm are told apart", f"rows said alike: {alike}")
    return rows


def check_filter(app, label, heard, report):
    typed = filter_text(app)
    report.check(typed == "ve", "the filter field reads back \"ve\"", f"AT-SPI says: {typed!r}")
    report.check(bool(COUNT_TEXT.match(label.name)) and label.name.startswith("2 of 6"),
                 "the filter count reads \"2 of 6 groups shown\"", f"the count label: {said(label)}")
    report.check(label in heard, "the filter count announces its change",
                 f"events heard while typing came from: {sorted({describe(s) for s in heard})}")
    shown = [r.name for r in app.rows(GENERAL) if {"showing", "visible"} <= states(r)]
    report.check(sorted(n.split(",")[0] for n in shown) == ["Gloves", "Sleeves"],
                 "the rows the filter hides are not offered as visible", f"rows offered as visible: {shown}")


# --- the session ---

class Step:
    """One thing the person does: once by the mouse and keyboard, once by assistive technology.

    done(app, calls) tells whether the person's input took effect: if not, the X input went astray, which is the
    harness's failure, not the panel's."""

    def __init__(self, key, title, by_person, by_at, done, toggled=None):
        self.key, self.title, self.by_person, self.by_at, self.done = key, title, by_person, by_at, done
        self.toggled = toggled  # (roles, name) of the checkable control the step acts on


def toggle_by_at(roles, name):
    def act(app):
        acc = app.get(roles, name)
        offered = [a.lower() for a in actions(acc)]
        action = next((a for a in TOGGLE_ACTIONS if a in offered), None)
        if action is None:
            raise HarnessError(f"{describe(acc)} offers no Toggle or Press (it has {actions(acc)})")
        do_action(acc, action)
    return act


def click_on(roles, name):
    return lambda app: app.click(app.get(roles, name))


def press_by_at(roles, name):
    return lambda app: do_action(app.get(roles, name), "Press")


def select_row_by_at(list_name, text):
    """Select as a screen reader does: the list's Selection interface, else the row's own Toggle."""
    def act(app):
        row = app.row(list_name, text)
        listing = app.get("list", list_name)
        if "Selection" in interfaces(listing):
            listing.querySelection().selectChild(row.getIndexInParent())
            app.selected_through = "the list's Selection interface (selectChild)"
        else:
            do_action(row, "Toggle")
            app.selected_through = "the row's Toggle action (the list offers no Selection interface)"
    return act


def click_row(list_name, text):
    return lambda app: app.click(app.row(list_name, text))


def focus_by_at(roles, name):
    def act(app):
        acc = app.get(roles, name)
        if not acc.queryComponent().grabFocus():
            raise HarnessError(f"{describe(acc)} refused the focus")
    return act


def tolerance_spin(app):
    return next(a for a in walk(app.get(*TOLERANCE)) if a.getRoleName() == "spin button")


def then(*acts):
    def act(app):
        for one in acts:
            one(app)
            time.sleep(0.05)
    return act


def filter_text(app):
    text = app.get(*FILTER).queryText()
    return text.getText(0, text.characterCount)


def is_current(list_name, text):
    return lambda app, calls: "focused" in states(app.row(list_name, text))


def session():
    return [
        Step("enter", "Auto Hide Mesh (enter the edit mode)", click_on(*AHM), toggle_by_at(*AHM),
             lambda app, calls: checked(app.get(*AHM)) and "showing" in states(app.get(*CULL)), AHM),
        Step("tolerance", "the tolerance one step up",
             then(lambda app: app.click(tolerance_spin(app)), lambda app: app.press_key(UP)),
             lambda app: do_action(tolerance_spin(app), "Increase"),
             lambda app, calls: [c.split("(")[0] for c in calls] == ["SetTolerance"]),
        Step("custom", "Custom groups", click_on(*CUSTOM), toggle_by_at(*CUSTOM),
             lambda app, calls: checked(app.get(*CUSTOM)), CUSTOM),
        Step("default", "Default groups", click_on(*DEFAULT), toggle_by_at(*DEFAULT),
             lambda app, calls: checked(app.get(*DEFAULT)), DEFAULT),
        Step("custom again", "Custom groups again", click_on(*CUSTOM), toggle_by_at(*CUSTOM),
             lambda app, calls: checked(app.get(*CUSTOM)), CUSTOM),
        Step("cull", "Cull back faces on", click_on(*CULL), toggle_by_at(*CULL),
             lambda app, calls: checked(app.get(*CULL)), CULL),
        Step("uncull", "Cull back faces off", click_on(*CULL), toggle_by_at(*CULL),
             lambda app, calls: not checked(app.get(*CULL)), CULL),
        Step("filter", "\"ve\" typed into the filter", then(click_on(*FILTER), lambda app: app.type_text("ve")),
             then(focus_by_at(*FILTER), lambda app: app.type_text("ve")),
             lambda app, calls: filter_text(app) == "ve"),
        Step("unfilter", "Escape in the filter", lambda app: app.press_key(ESCAPE), lambda app: app.press_key(ESCAPE),
             lambda app, calls: filter_text(app) == ""),
        # Both runs alike: Sleeves is the current row when Belt is selected.
        Step("sleeves", "a click on the row Sleeves", click_row(GENERAL, "Sleeves"), click_row(GENERAL, "Sleeves"),
             is_current(GENERAL, "Sleeves")),
        Step("belt", "the row Belt selected", click_row(GENERAL, "Belt"), select_row_by_at(GENERAL, "Belt"),
             is_current(GENERAL, "Belt")),
        Step("delete", "Delete", click_on(*DELETE), press_by_at(*DELETE),
             lambda app, calls: any(c.startswith('RemoveHideGroup(1, "Belt"') for c in calls)),
        Step("leave", "Auto Hide Mesh (leave the edit mode)", click_on(*AHM), toggle_by_at(*AHM),
             lambda app, calls: not checked(app.get(*AHM)) and "showing" not in states(app.get(*CULL)), AHM),
    ]


def format_calls(calls, limit=14):
    if not calls:
        return "    (no host call)"
    lines = [f"    {c}" for c in calls[:limit]]
    if len(calls) > limit:
        lines.append(f"    … and {len(calls) - limit} more")
    return "\n".join(lines)


def run_by_person(options):
    """The reference session. Returns each step's host calls and the trace."""
    print("The session by mouse and keyboard:")
    app = StandIn(options, "person")
    try:
        per_step = {"start": app.calls()}
        for step in session():
            before = len(app.calls())
            step.by_person(app)
            app.wait_settled()
            per_step[step.key] = app.calls()[before:]
            print(f"  {step.title}: {len(per_step[step.key])} host calls")
            if not step.done(app, per_step[step.key]):
                raise HarnessError(f"the person's input did not take effect: {step.title}\n"
                                   f"{format_calls(per_step[step.key])}")
        trace = app.quit()
    finally:
        app.kill()
    return per_step, trace


def run_by_at(options, form, reference, report):
    """The same session by assistive technology, each step compared with the person's."""
    print("\nThe session by assistive technology:")
    heard = []
    listen = lambda event: heard.append(event.source)  # noqa: E731
    events = ("object:property-change:accessible-name", "object:text-changed")
    pyatspi.Registry.registerEventListener(listen, *events)
    app = StandIn(options, "at")
    app.selected_through = None
    counts = [len(app.calls())]
    realigned = []
    table = []
    try:
        report.check(app.calls() == reference["start"], "start: the host calls of the person's start",
                     f"by AT:\n{format_calls(app.calls())}\nby the person:\n{format_calls(reference['start'])}")
        for step in session():
            print(f"\n{step.title}")
            control = app.get(*step.toggled) if step.toggled else None
            was_checked = checked(control) if control else None
            label = count_label(app)
            before = len(app.calls())
            del heard[:]
            step.by_at(app)
            app.wait_settled()
            calls = app.calls()[before:]
            counts.append(len(calls))
            same = report.check(calls == reference[step.key], f"{step.title}: the host calls of the person's",
                                f"by AT:\n{format_calls(calls)}\nby the person's click or key:\n"
                                f"{format_calls(reference[step.key])}")
            if control is not None and not same:
                if checked(control) != was_checked and not calls:
                    report.note(f"{describe(control)} is now {'checked' if checked(control) else 'unchecked'}, "
                                f"without a host call")
                # Back where the person's session is, so that the later steps compare alike: a state the action
                # flipped is flipped back, then the control is clicked.
                if checked(control) != was_checked:
                    toggle_by_at(*step.toggled)(app)
                    app.wait_settled()
                before = len(app.calls())
                app.click(app.get(*step.toggled))
                app.wait_settled()
                counts.append(len(app.calls()) - before)
                realigned.append(step.title)
            if step.key == "enter":
                print("\nThe panel in the edit mode, default groups, category Arm:")
                if options.dump:
                    with open(os.path.join(options.work, "panel.txt"), "w", encoding="utf-8") as out:
                        dump_tree(app.panel, out)
                controls = check_controls(app, form, report)
                check_checkables(app, report)
                check_stand_in_widgets(app, report)
                rows = check_rows(app, held_groups(options.scene), report)
                box = find_control(app, "qtToleranceComboDoubleSpinBox", *TOLERANCE)
                inner = [(f"qtToleranceComboDoubleSpinBox inner {a.getRoleName()}", a)
                         for a in walk(box) if a is not box] if box else []
                table = [table_row(n, a) for n, a in controls + inner] + [
                    table_row(f"qtGeneralListWidget row {i}", r) for i, r in enumerate(rows)]
            if step.key == "cull":
                report.check(checked(app.get(*CULL)), "Cull back faces: checked", said(app.get(*CULL)))
            if step.key == "filter":
                check_filter(app, label, heard, report)
                table.append(table_row("qtFilterCountLabel after \"ve\"", label))
            if step.key == "belt":
                report.note(f"Belt selected through {app.selected_through}")
                belt = app.row(GENERAL, "Belt")
                report.check("selected" in states(belt), "Belt: announced as selected", said(belt))
                report.check("focused" in states(belt), "Belt: the current row (as after a click)",
                             "\n".join(said(r) for r in app.rows(GENERAL) if {"focused", "selected"} & states(r)))
        trace = app.quit()
    finally:
        pyatspi.Registry.deregisterEventListener(listen, *events)
        app.kill()
    return counts, trace, realigned, table


def compare_traces(person_trace, at_trace, at_counts, realigned, report):
    print("\nThe two traces:")
    at_calls = [line for line in at_trace if "call" in line]
    person_calls = [line for line in person_trace if "call" in line]
    removed = [c["args"] for c in at_calls if c["call"] == "RemoveHideGroup"]
    report.check(len(removed) == 1 and "Belt" in removed[0],
                 "Belt selected, then Delete: RemoveHideGroup removes Belt",
                 f"RemoveHideGroup by AT: {removed or 'none'}")
    report.check(len(at_calls) == sum(at_counts), "the AT trace holds the calls of the call log",
                 f"{len(at_calls)} calls in the trace, {sum(at_counts)} in the call log")
    if realigned:
        report.note("whole traces not compared: the AT session clicked to go on alike after: " + "; ".join(realigned))
        return
    part = next((i for i, (a, b) in enumerate(zip(at_calls, person_calls)) if a != b),
                None if len(at_calls) == len(person_calls) else min(len(at_calls), len(person_calls)))
    report.check(part is None, "the AT session's trace is the person's",
                 "" if part is None else f"they part at call {part}:\nby AT: {at_calls[part:part + 3]}\n"
                 f"by the person: {person_calls[part:part + 3]}")


def held_groups(scene_path):
    with open(scene_path, encoding="utf-8") as scene:
        document = json.load(scene)
    avatar = next(o for o in document["objects"] if o["kind"] == "avatar")
    return [g["name"] if isinstance(g, dict) else g for g in avatar["groups"]]


def table_row(object_name, acc):
    """One line of the table of what the screen reader is given, taken while the application runs."""
    return (f"  {object_name} | {acc.getRoleName()} | {acc.name} | {', '.join(labels(acc))} | {acc.description} | "
            f"{', '.join(sorted(states(acc)))} | {', '.join(actions(acc))}")


def print_table(table):
    print("\nWhat the screen reader is given (object | role | name | labelled by | description | states | actions):")
    print("\n".join(table))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True, help="the zendral-standin executable")
    parser.add_argument("--scene", required=True, help="the scene file both runs start with")
    parser.add_argument("--form", required=True, help="the module's form, for the controls' descriptions")
    parser.add_argument("--work", required=True, help="a folder for the traces and the application's output")
    parser.add_argument("--dump", action="store_true", help="write the panel's tree in the edit mode to panel.txt")
    options = parser.parse_args()
    report = Report()
    started = time.monotonic()
    try:
        reference, person_trace = run_by_person(options)
        at_counts, at_trace, realigned, table = run_by_at(options, read_form(options.form), reference, report)
        compare_traces(person_trace, at_trace, at_counts, realigned, report)
    except HarnessError as error:
        print(f"\nThe test could not drive the application: {error}")
        return 2
    print_table(table)
    print(f"\n{report.passes} checks hold, {len(report.failures)} fail ({time.monotonic() - started:.1f} s)")
    for what in report.failures:
        print(f"  failed: {what}")
    return 1 if report.failures else 0


if __name__ == "__main__":
    sys.exit(main())
