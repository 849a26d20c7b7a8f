#!/usr/bin/env python3
"""Fills the unfinished entries of the Portuguese catalogue source.

Usage: lupdate -locations none -no-obsolete <sources> -ts src/gui/translations/TallomirLite_pt_BR.ts
       tools/fill_pt_catalogue.py src/gui/translations/TallomirLite_pt_BR.ts

An unfinished entry gets its source text in upper case followed by " fm";
markup, entities, placeholders and texts that are addresses are kept as they
are. Finished entries (hand-written Portuguese wording) are never touched.
"""
import re
import sys
import xml.etree.ElementTree as ET

KEEP = re.compile(r"(<[^>]*>|&[A-Za-z#0-9]+;|%L?\d+|%n|\\n)")


def pseudo(text):
    if "://" in text or text.startswith("www.") or not re.search(r"[A-Za-z]", KEEP.sub("", text)):
        return text
    parts = KEEP.split(text)
    out = "".join(p if KEEP.fullmatch(p) else p.upper() for p in parts)
    return out + " fm"


def main(path):
    tree = ET.parse(path)
    changed = 0
    for message in tree.iter("message"):
        source = message.find("source")
        translation = message.find("translation")
        if source is None or translation is None:
            continue
        if translation.get("type") in ("unfinished",) or (translation.text is None and translation.get("type") != "vanished"):
            translation.text = pseudo(source.text or "")
            translation.attrib.pop("type", None)
            changed += 1
    with open(path, "wb") as f:
        f.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        tree.write(f, encoding="utf-8", xml_declaration=False)
        f.write(b"\n")
    print(f"{changed} entries filled")


if __name__ == "__main__":
    main(sys.argv[1])
