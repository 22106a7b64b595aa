# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
"""Starts Orca (/usr/bin/orca) with its debug log written line by line.

Orca's own --debug-file leaves the log in a buffer until some kilobytes have
gathered, so a test reading it would hear each utterance only a step late.
Usage: python3 orca_launch.py LOGFILE ORCA-ARGUMENT...
"""
import runpy
import sys

from orca import debug

log = sys.argv[1]
sys.argv = ["orca"] + sys.argv[2:]
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(log, "w", buffering=1, encoding="utf-8")
runpy.run_path("/usr/bin/orca", run_name="__main__")
