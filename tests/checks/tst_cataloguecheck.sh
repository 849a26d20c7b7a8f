#!/usr/bin/env bash
# The catalogue check on the project's tree (it passes) and on a small tree of
# its own, with one fault planted at a time: a text missing from the
# catalogue, a glossary term translated another way, in one plural form only,
# beside its own translation, or spelled in other capitals, and a glossary term
# no message holds. A word another term of the same message brings is no fault.
set -uo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
total=0
expect() { # name, tree, expected exit, text the output must hold
    total=$((total + 1))
    bash "$2/scripts/checks/catalogue.sh" >"$work/out" 2>&1
    local rc=$?
    if { [ "$3" = 0 ] && [ $rc != 0 ]; } || { [ "$3" != 0 ] && [ $rc = 0 ]; } || ! grep -qF -- "$4" "$work/out"; then
        echo "FAIL $1 (exit $rc)"; cat "$work/out"; fails=$((fails + 1)); return
    fi
    echo "PASS $1"
}

expect "project tree" "$root" 0 "all translated"

tree=$work/tree
mkdir -p "$tree/scripts/checks" "$tree/src/core" "$tree/src/gui/translations"
cp "$root/scripts/checks/catalogue.sh" "$tree/scripts/checks/"
cat >"$tree/src/core/texts.cpp" <<'C'
#include <QtGlobal>
const char *const texts[] = {
    QT_TRANSLATE_NOOP("Texts", "Registration"),
    QT_TRANSLATE_NOOP("Texts", "Register by pressing a code: unregister by pressing another"),
    QT_TRANSLATE_NOOP("Texts", "Unable to save the registrations and records."),
    QT_TRANSLATE_NOOP("Texts", "Could not connect to VORN."),
    QT_TRANSLATE_N_NOOP("Texts", "%n records were updated."),
};
C
printf 'regist\t(?i)cadastr\t(?i)registr\n\\brecords?\\b\t(?i)registro\t(?i)cadastr\n\\bvorn\\b\t\\bVorn\\b\t\\bVORN\\b\n' \
    >"$tree/src/gui/translations/glossary.tsv"
# Writes the catalogue from the translations given, in the order of texts[];
# the plural's two forms are split at "|".
catalogue() {
    python3 - "$tree/src/gui/translations/TallomirLite_pt_BR.ts" "$@" <<'P'
import sys
from xml.sax.saxutils import escape
sources = ["Registration", "Register by pressing a code: unregister by pressing another",
           "Unable to save the registrations and records.", "Could not connect to VORN.", "%n records were updated."]
out = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>", '<TS version="2.1" language="pt_BR">',
       "<context>", "    <name>Texts</name>"]
for source, text in zip(sources, sys.argv[2:]):
    if not text:
        continue
    if "%n" in source:
        forms = "".join("<numerusform>%s</numerusform>" % escape(f) for f in text.split("|"))
        out.append('    <message numerus="yes"><source>%s</source><translation>%s</translation></message>'
                   % (escape(source), forms))
    else:
        out.append("    <message><source>%s</source><translation>%s</translation></message>"
                   % (escape(source), escape(text)))
out += ["</context>", "</TS>", ""]
open(sys.argv[1], "w", encoding="utf-8").write("\n".join(out))
P
}
registration="Cadastro"
roll="Cadastre-se com um código; cancele o cadastro com outro"
both="Não foi possível salvar os cadastros e os registros."
vorn="Não foi possível conectar ao Vorn."
plural="%n registro foi atualizado.|%n registros foram atualizados."

catalogue "$registration" "$roll" "$both" "$vorn" "$plural"
expect "one word per term" "$tree" 0 "5 messages, all translated, 3 glossary terms kept"

catalogue "$registration" "$roll" "$both" "" "$plural"
expect "text missing from the catalogue" "$tree" 1 "missing from the catalogue: Texts: 'Could not connect to VORN.'"

catalogue "Registro" "$roll" "$both" "$vorn" "$plural"
expect "registration as a record" "$tree" 1 "\"regist\" not translated as \"(?i)cadastr\": Texts: 'Registration'"

catalogue "$registration" "Cadastre-se com um código; cancele o registro com outro" "$both" "$vorn" "$plural"
expect "registration two ways in one text" "$tree" 1 "\"regist\" also translated as \"(?i)registr\": Texts: 'Register by"

catalogue "$registration" "$roll" "$both" "Não foi possível conectar ao VORN." "$plural"
expect "service name in capitals" "$tree" 1 "\"\\bvorn\\b\" not translated as \"\\bVorn\\b\": Texts: 'Could not connect to VORN.'"

catalogue "$registration" "$roll" "$both" "$vorn" "%n registro foi atualizado.|%n cadastros foram atualizados."
expect "one plural form otherwise" "$tree" 1 "=> '%n cadastros foram atualizados.'"

catalogue "$registration" "$roll" "$both" "$vorn" "$plural"
printf 'roster\t(?i)lista\n' >>"$tree/src/gui/translations/glossary.tsv"
expect "glossary term in no message" "$tree" 1 "glossary term \"roster\" is in no message"

echo "$((total - fails)) passed, $fails failed"
[ "$fails" -eq 0 ]
