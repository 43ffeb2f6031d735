#!/usr/bin/env bash
# Installs what the web build and its browser test need that is not there yet:
# Debian's Emscripten, Debian's Chromium, the tools to fetch source packages,
# the fonts the page packs and fonttools, which cuts them to the letters the
# game shows. The libraries themselves are built from
# Debian's source packages (scripts/web_libs.sh), so this also makes sure apt
# knows a deb-src entry for the archive and suites the machine already uses;
# the entry is derived here from the machine's own apt sources, never written
# down in the repo. When everything is present it does nothing.
set -eu

packages=(
  emscripten
  chromium
  dpkg-dev
  cmake
  make
  fonts-league-spartan
  fonts-lato
  fonttools
)

sudo_cmd=()
need_root() {
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo_cmd=(sudo)
    else
      echo "web deps: $1 needs root or sudo, and there is neither" >&2
      exit 1
    fi
  fi
}

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
src_list=/etc/apt/sources.list.d/kivra-web-src.sources

# Prints a deb822 deb-src stanza for every binary entry of this release's
# suites (one-line .list entries and .sources stanzas alike).
derive_deb_src() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    # deb [options] URI suite component...
    awk -v code="$codename" '
      $1 == "deb" {
        i = 2
        if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
        uri = $i; suite = $(i + 1); comps = ""
        for (j = i + 2; j <= NF; j++) comps = comps " " $j
        if (suite ~ ("^" code)) printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:%s\n\n", uri, suite, comps
      }' "$file"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    [ "$file" = "$src_list" ] && continue
    awk -v code="$codename" '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && suites ~ ("(^| )" code)) {
          printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", uris, suites, comps
          if (signed != "") printf "Signed-By: %s\n", signed
          printf "\n"
        }
        types = uris = suites = comps = signed = ""
      }
      /^[ \t]*$/ { flush(); next }
      /^#/ { next }
      /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
      /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
      /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
      /^Components:/ { sub(/^Components:[ \t]*/, ""); comps = $0 }
      /^Signed-By:/ { sub(/^Signed-By:[ \t]*/, ""); signed = $0 }
      END { flush() }' "$file"
  done
}

has_deb_src() {
  grep -rqsE '^[[:space:]]*(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  case "$status" in
    *"install ok installed"*) ;;
    *) missing+=("$package") ;;
  esac
done

updated=0
if ! has_deb_src; then
  entries=$(derive_deb_src)
  if [ -z "$entries" ]; then
    echo "web deps: no apt entry for '$codename' to derive a deb-src entry from" >&2
    exit 1
  fi
  need_root "adding a deb-src entry"
  echo "web deps: adding deb-src entries for the machine's own archive to $src_list" >&2
  printf '%s\n' "$entries" | "${sudo_cmd[@]}" tee "$src_list" >/dev/null
  "${sudo_cmd[@]}" apt-get update -q
  updated=1
fi

[ ${#missing[@]} -eq 0 ] && exit 0

echo "web deps: installing ${missing[*]}" >&2
need_root "installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
[ "$updated" -eq 1 ] || "${sudo_cmd[@]}" apt-get update -q || true
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
