#!/usr/bin/env bash
# Fails when the Portuguese (Brazil) catalogue is not complete for today's
# sources: an unfinished, vanished, obsolete or empty translation, a
# placeholder translation ending in " fm", or a message that lupdate finds in
# the sources (or no longer finds) and the catalogue does not match. lupdate
# runs on a temporary copy; the catalogue itself is never rewritten here.
#
# The catalogues are regenerated with the same options:
#   lupdate -I src -locations none -no-obsolete src \
#     -ts src/gui/translations/TallomirLite_en.ts src/gui/translations/TallomirLite_pt_BR.ts
set -euo pipefail
cd "$(dirname "$0")/../.."

catalogue=src/gui/translations/TallomirLite_pt_BR.ts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$catalogue" "$work/current.ts"
# -I src: the sources include their headers from src/, and lupdate needs the
# class declarations to give each tr() its class as context.
if ! lupdate -I src -locations none -no-obsolete src -ts "$work/current.ts" >"$work/lupdate.log" 2>&1; then
  cat "$work/lupdate.log"
  echo "catalogue: lupdate failed"
  exit 1
fi
if grep -E '^[^ ].*:[0-9]+: ' "$work/lupdate.log"; then
  echo "catalogue: lupdate warns about the sources (see above)"
  exit 1
fi

python3 - "$catalogue" "$work/current.ts" <<'EOF'
import sys
import xml.etree.ElementTree as ET


def messages(path):
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            key = (name, message.findtext("source") or "", message.get("numerus") == "yes")
            found[key] = message
    return found


def where(key):
    return "%s: %r" % (key[0], key[1][:70])


committed = messages(sys.argv[1])
current = messages(sys.argv[2])
problems = []
for key in sorted(set(current) - set(committed)):
    problems.append("missing from the catalogue: " + where(key))
for key in sorted(set(committed) - set(current)):
    problems.append("no longer in the sources: " + where(key))
for key, message in sorted(committed.items()):
    translation = message.find("translation")
    kind = translation.get("type") if translation is not None else None
    if translation is None or kind in ("unfinished", "vanished", "obsolete"):
        problems.append("%s translation: %s" % (kind or "no", where(key)))
        continue
    forms = [form.text or "" for form in translation.iter("numerusform")] if key[2] else [translation.text or ""]
    if not forms or any(not form.strip() for form in forms):
        problems.append("empty translation: " + where(key))
    elif any(form.endswith(" fm") for form in forms):
        problems.append("placeholder translation: " + where(key))
for problem in problems:
    print("catalogue: " + problem)
if problems:
    sys.exit(1)
print("catalogue: %d messages, all translated" % len(committed))
EOF
