#!/usr/bin/env python3
"""Fails when a source file includes a layer above its own.

The layers, from the bottom: the engine, the Java-side bridge, the framework, the game, the shell,
the hosts (the desktop host, the web host and the code both share). A layer includes only its own
files and those of the layers below it; a host includes nothing of the other host. Run from any
folder: include_layers.py [SOURCE_ROOT]."""
import os
import re
import sys

# Folder prefix -> (layer name, rank). The longest matching prefix names a file's layer.
LAYERS = {
    "engine/": ("engine", 0),
    "app/bridge/": ("bridge", 1),
    "xxx/": ("framework", 2),
    "game/": ("game", 3),
    "app/shell/": ("shell", 4),
    "app/host_common/": ("host_common", 5),
    "app/desktop/": ("desktop", 6),
    "app/web/": ("web", 6),
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCES = (".cpp", ".h")


def layer_of(path):
    best = None
    for prefix in LAYERS:
        if path.startswith(prefix) and (best is None or len(prefix) > len(best)):
            best = prefix
    return LAYERS[best] if best else None


def allowed(own, included):
    return own[0] == included[0] or included[1] < own[1]


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    faults = []
    checked = 0
    for top in ("engine", "app", "xxx", "game"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                own = layer_of(path)
                if own is None:
                    continue
                checked += 1
                with open(os.path.join(root, path), encoding="utf-8") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        included = layer_of(match.group(1))
                        if included and not allowed(own, included):
                            where = "above it" if included[1] > own[1] else "beside it"
                            faults.append(f"{path}:{number}: the {own[0]} layer includes "
                                          f"{match.group(1)} of the {included[0]} layer {where}")
    for fault in faults:
        print(fault)
    print(f"include_layers: {checked} files checked, {len(faults)} upward includes")
    return 1 if faults or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
