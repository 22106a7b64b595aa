#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
"""Reads one program's accessibility tree over AT-SPI, for the tests' scripts.

Usage: atspi.py PID COMMAND [ARG]
  focused         the focused object: name, role and text, tab-separated
  centre NAME [ROLE]  screen position of the middle of the showing object NAME
                  (the first whose name is NAME, or NAME then a comma or space)
                  (of that role, e.g. "page tab"): "X Y"
  box NAME [ROLE]     its position and size on the screen: "X Y WIDTH HEIGHT"
  text NAME [ROLE]    the text of the showing object NAME
  windows         name and role of each of the program's top-level windows
  tree            the showing objects, indented: role, name, text (for debugging)
  status          the texts of the status bar: its name and its parts' names and texts
Exit status 1 when the program or the object is not in the tree (yet).
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except gi.repository.GLib.Error:
            continue
    return None


def walk(node, depth=0):
    """Every showing object under node, node included, depth first."""
    if node is None or depth > 40:
        return
    try:
        states = node.get_state_set()
    except gi.repository.GLib.Error:
        return
    if depth > 1 and not states.contains(Atspi.StateType.SHOWING):
        return
    yield node, states
    for i in range(node.get_child_count()):
        yield from walk(node.get_child_at_index(i), depth + 1)


def text_of(node):
    if "Text" not in node.get_interfaces():
        return ""
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def named(actual, name):
    """The name is NAME, alone or with more after a comma or a space."""
    return actual == name or (actual.startswith(name) and actual[len(name)] in "，, ")


def find(app, name, role=None):
    for node, _ in walk(app):
        if named(node.get_name(), name) and (role is None or node.get_role_name() == role):
            return node
    return None


def main():
    pid, command = int(sys.argv[1]), sys.argv[2]
    app = application(pid)
    if app is None:
        return 1
    if command == "focused":
        # The innermost focused object (a window is focused along with the
        # control in it).
        last = None
        for node, states in walk(app):
            if states.contains(Atspi.StateType.FOCUSED):
                last = node
        if last is None:
            return 1
        print("\t".join([last.get_name(), last.get_role_name(), text_of(last)]))
        return 0
    if command == "tree":
        for node, _ in walk(app):
            depth, parent = 0, node.get_parent()
            while parent is not None and parent != app and depth < 40:
                depth, parent = depth + 1, parent.get_parent()
            print("  " * depth + "\t".join([node.get_role_name(), node.get_name(), text_of(node)]))
        return 0
    if command == "status":
        for node, _ in walk(app):
            if node.get_role() == Atspi.Role.STATUS_BAR:
                for part, _ in walk(node, 2):
                    for words in (part.get_name(), text_of(part)):
                        if words:
                            print(words)
        return 0
    if command == "windows":
        for i in range(app.get_child_count()):
            window = app.get_child_at_index(i)
            print("\t".join([window.get_name(), window.get_role_name()]))
        return 0
    node = find(app, sys.argv[3], sys.argv[4] if len(sys.argv) > 4 else None)
    if node is None:
        return 1
    if command == "centre":
        box = node.get_extents(Atspi.CoordType.SCREEN)
        print(box.x + box.width // 2, box.y + box.height // 2)
        return 0
    if command == "box":
        box = node.get_extents(Atspi.CoordType.SCREEN)
        print(box.x, box.y, box.width, box.height)
        return 0
    if command == "text":
        print(text_of(node))
        return 0
    return 2


if __name__ == "__main__":
    sys.exit(main())
