#!/usr/bin/env python3
"""The English translation against the sources: every Chinese text of the window
(ui/) and of dtuctl (cli/, but for its system layer), the device messages they
show (device/Messages.h), and every text the core and the system layer build
through CoreText (model/, device/, sheets/, files/, station/, label/; *Posix.cpp and
*Windows.cpp of ui/ and cli/), must have a finished entry in i18n/dtuconfig_en.ts.

    translations.py SOURCE_DIR            checks; lists what is missing or unfinished
    translations.py SOURCE_DIR --add      adds the missing texts as unfinished entries
"""
import glob
import os
import re
import sys
import xml.etree.ElementTree as ET

CONTEXT = "dtuconfig"
CJK = re.compile(r"[\u3000-\u303f\u4e00-\u9fff\uff00-\uffef]")
LITERAL = r'"(?:[^"\\\n]|\\.)*"'
RUN = re.compile(r"(?<![\w'])(" + LITERAL + r"(?:\s*" + LITERAL + r")*)")
CORE_DIRS = ["model", "device", "sheets", "files", "station", "label"]
CORE_CALL = re.compile(r"\bCoreText\(\s*(" + LITERAL + r"(?:\s*" + LITERAL + r")*)")
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r", "0": "\0"}


def unescape(run):
    text = ""
    for piece in re.findall(LITERAL, run):
        body = piece[1:-1]
        text += re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), body)
    return text


def source_texts(root):
    files = sorted(glob.glob(os.path.join(root, "ui", "*.cpp")) + glob.glob(os.path.join(root, "ui", "*.h"))
                   + glob.glob(os.path.join(root, "cli", "*.cpp")) + [os.path.join(root, "device", "Messages.h")])
    # The system layer (*Posix.cpp, *Windows.cpp) passes its reasons to CoreText,
    # as the core does.
    system = [f for f in files if re.search(r"(Posix|Windows)\.cpp$", f)]
    files = [f for f in files if f not in system]
    texts = {}
    for path in files:
        code = open(path, encoding="utf-8").read()
        for m in RUN.finditer(code):
            line_start = code.rfind("\n", 0, m.start()) + 1
            before = code[line_start:m.start()]
            if "//" in before and before.count('"') % 2 == 0:
                continue
            text = unescape(m.group(1))
            if CJK.search(text):
                texts.setdefault(text, os.path.relpath(path, root))
    # The core translates only what it passes to CoreText; its other Chinese texts
    # are what files and devices hold.
    core = [f for d in CORE_DIRS for f in sorted(glob.glob(os.path.join(root, d, "**", "*.[ch]*"), recursive=True))] + system
    for path in core:
        code = open(path, encoding="utf-8").read()
        for m in CORE_CALL.finditer(code):
            text = unescape(m.group(1))
            if CJK.search(text):
                texts.setdefault(text, os.path.relpath(path, root))
    return texts


def read_ts(path):
    tree = ET.parse(path)
    messages = {}
    for message in tree.getroot().iter("message"):
        source = message.findtext("source") or ""
        translation = message.find("translation")
        messages[source] = translation
    return tree, messages


def main():
    root = sys.argv[1]
    ts = os.path.join(root, "i18n", "dtuconfig_en.ts")
    tree, messages = read_ts(ts)
    texts = source_texts(root)
    missing = [t for t in texts if t not in messages]
    # A text with a count has a form for 1 and one for the rest.
    def empty(tr):
        forms = tr.findall("numerusform")
        return len(forms) != 2 or not all(f.text for f in forms) if forms else not (tr.text or "")
    unfinished = [s for s, tr in messages.items()
                  if tr is None or tr.get("type") in ("unfinished", "vanished", "obsolete") or empty(tr)]
    if "--add" in sys.argv:
        context = tree.getroot().find("context")
        for text in missing:
            message = ET.SubElement(context, "message")
            ET.SubElement(message, "source").text = text
            ET.SubElement(message, "translation", type="unfinished")
        ET.indent(tree)
        tree.write(ts, encoding="utf-8", xml_declaration=True)
        print(f"added {len(missing)}")
        return 0
    for text in missing:
        print(f"no entry in dtuconfig_en.ts for {text!r} ({texts[text]})")
    for text in unfinished:
        print(f"unfinished translation of {text!r}")
    if missing or unfinished:
        print(f"{len(missing)} texts without an entry, {len(unfinished)} unfinished")
        return 1
    print(f"{len(texts)} texts of the sources, {len(messages)} entries, all translated")
    return 0


sys.exit(main())
