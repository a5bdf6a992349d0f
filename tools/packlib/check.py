"""Cross-checks of the built pack: every picture and frame that the data files name must exist."""
import os
import re
import xml.etree.ElementTree as ET

from .common import LANGUAGES


def _sheet_keys(path):
    keys = set()
    root = ET.parse(path).getroot().find("dict")
    children = list(root)
    for index, child in enumerate(children):
        if child.tag == "key" and child.text == "frames":
            frames = children[index + 1]
            keys = {key.text for key in frames.findall("key")}
    return keys


def _picture_exists(pack, name, sheets):
    """True when a logical picture name (image or SHEET.plist/KEY) exists in some language folder."""
    if ".plist/" in name:
        sheet, key = name.split(".plist/", 1)
        found = False
        for lang in LANGUAGES:
            path = os.path.join(pack, lang, sheet + ".plist")
            if os.path.isfile(path):
                if path not in sheets:
                    sheets[path] = _sheet_keys(path)
                if key not in sheets[path]:
                    return False
                found = True
        return found
    return any(os.path.isfile(os.path.join(pack, lang, name)) for lang in LANGUAGES)


def missing_names(pack):
    """Logical names used by the pack's manifests, animation and particle files that have no file."""
    missing = []
    sheets = {}
    info = os.path.join(pack, "aInfo")
    for root, dirs, files in os.walk(info):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(".xml"):
                continue
            path = os.path.join(root, name)
            try:
                document = ET.parse(path).getroot()
            except ET.ParseError as error:
                missing.append("%s: does not parse (%s)" % (os.path.relpath(path, pack), error))
                continue
            for element in document.iter():
                text = (element.text or "").strip()
                if element.tag in ("Image", "frame") and text and not _picture_exists(pack, text, sheets):
                    missing.append("%s: no picture %s" % (os.path.relpath(path, pack), text))
                if element.tag == "Animation" and text and not os.path.isfile(os.path.join(info, text)):
                    missing.append("%s: no animation file %s" % (os.path.relpath(path, pack), text))
    for name in sorted(os.listdir(pack)):
        if name.endswith(".plist"):
            with open(os.path.join(pack, name), encoding="utf-8") as handle:
                match = re.search(r"<key>textureFileName</key>\s*<string>([^<]*)</string>", handle.read())
            if match and not os.path.isfile(os.path.join(pack, match.group(1))):
                missing.append("%s: no texture %s" % (name, match.group(1)))
    return missing
