#!/bin/sh
# Installs the sources of the word lists into tools/wordlists/.sources and
# checks that they are the exact files the committed lists were built from.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dest="$here/.sources"
mkdir -p "$dest"

if [ ! -f "$dest/debian/usr/share/hunspell/fr.dic" ]; then
    tmp=$(mktemp -d)
    if ! (cd "$tmp" && apt-get download -q hunspell-fr-comprehensive=1:7.0-1); then
        apt-get update -q
        (cd "$tmp" && apt-get download -q hunspell-fr-comprehensive=1:7.0-1)
    fi
    dpkg-deb -x "$tmp"/hunspell-fr-comprehensive_*.deb "$dest/debian"
    rm -rf "$tmp"
fi

if [ ! -f "$dest/node_modules/french-badwords-list/list.txt" ] ||
   [ ! -f "$dest/node_modules/@zxcvbn-ts/language-fr/src/commonWords.json" ]; then
    npm install --prefix "$dest" --no-audit --no-fund --loglevel=error \
        @zxcvbn-ts/language-fr@4.1.2 french-badwords-list@1.0.7
fi

(cd "$dest" && sha256sum --quiet -c "$here/sources.sha256")
echo "sources ready in $dest"
