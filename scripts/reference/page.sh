#!/bin/sh
# One reference page: SRC.md to OUT.html with the package's template (from
# scripts/dist.sh).  Usage: page.sh SRC.md OUT.html LANG VERSION_TEXT
set -eu
here=$(cd "$(dirname "$0")" && pwd)
title=$(sed -n '1s/^# *//p' "$1")
# The way from the page up to the package folder and to the reference's.
top=../ up=""
[ "$3" = ja ] && top=../../ up=../
# Source line breaks are kept: pandoc's own would split Japanese sentences,
# and a browser shows a break between two Japanese characters as a space.
# Each language's pages link to its own index page when the docs have one.
index=""
[ -f "$(dirname "$1")/index.md" ] && index=index.html
exec pandoc -f gfm -t html5 --wrap=preserve --template="$here/page.html" --lua-filter="$here/links.lua" \
  -M pagetitle="${title:-$(basename "$1" .md)}" -V lang="$3" -V "$3=1" \
  -V version="$4" -V css="${up}style.css" -V licence="${top}LICENSE.txt" -V index="$index" -o "$2" "$1"
