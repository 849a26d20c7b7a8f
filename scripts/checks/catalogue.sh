#!/usr/bin/env bash
# Fails when the Portuguese (Brazil) catalogue is not complete for today's
# sources: an unfinished, vanished, obsolete or empty translation, a
# placeholder translation ending in " fm", a message that lupdate finds in
# the sources (or no longer finds) and the catalogue does not match, or a term
# of the glossary beside the catalogue translated otherwise than the glossary
# says. lupdate runs on a temporary copy; the catalogue itself is never
# rewritten here.
#
# The catalogues are regenerated with the same options:
#   lupdate -I src -locations none -no-obsolete src \
#     -ts src/gui/translations/TallomirLite_en.ts src/gui/translations/TallomirLite_pt_BR.ts
# Bound: 60 s (scripts/sidebyside.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."

catalogue=src/gui/translations/TallomirLite_pt_BR.ts
glossary=src/gui/translations/glossary.tsv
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

python3 - "$catalogue" "$work/current.ts" "$glossary" <<'EOF'
import re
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


def glossary(path):
    # Rows of english, portuguese and (optional) not: regular expressions; the
    # English one ignores case, the Portuguese ones say so with (?i).
    terms = []
    try:
        lines = open(path, encoding="utf-8").read().splitlines()
    except OSError as error:
        problems.append("no glossary: %s" % error)
        return terms
    for number, line in enumerate(lines, 1):
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t")
        if len(cells) not in (2, 3) or not all(cell.strip() for cell in cells):
            problems.append("%s:%d: not english<TAB>portuguese[<TAB>not]" % (path, number))
            continue
        try:
            terms.append(dict(line=number, english=re.compile(cells[0], re.I), portuguese=re.compile(cells[1]),
                              avoid=re.compile(cells[2]) if len(cells) == 3 else None))
        except re.error as error:
            problems.append("%s:%d: %s" % (path, number, error))
    return terms


terms = glossary(sys.argv[3])
used = set()
for key, message in sorted(committed.items()):
    translation = message.find("translation")
    if translation is None:
        continue
    forms = [form.text or "" for form in translation.iter("numerusform")] if key[2] else [translation.text or ""]
    held = [term for term in terms if term["english"].search(key[1])]
    for term in held:
        used.add(term["line"])
        # Another term of the same source may rightly bring this one's
        # avoided word ("registrations and records"): its translation is
        # taken out before looking.
        others = [other["portuguese"] for other in held if other is not term]
        for form in forms:
            rest = form
            for other in others:
                rest = other.sub(" ", rest)
            if not term["portuguese"].search(form):
                problems.append("\"%s\" not translated as \"%s\": %s => %r" % (term["english"].pattern, term["portuguese"].pattern,
                                                                      where(key), form[:70]))
            elif term["avoid"] and term["avoid"].search(rest):
                problems.append("\"%s\" also translated as \"%s\": %s => %r" % (term["english"].pattern, term["avoid"].pattern,
                                                                       where(key), form[:70]))
for term in terms:
    if term["line"] not in used:
        problems.append("glossary term \"%s\" is in no message" % term["english"].pattern)

for problem in problems:
    print("catalogue: " + problem)
if problems:
    sys.exit(1)
print("catalogue: %d messages, all translated, %d glossary terms kept" % (len(committed), len(terms)))
EOF
