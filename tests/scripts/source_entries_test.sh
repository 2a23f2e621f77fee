#!/usr/bin/env bash
# The source entries scripts/setup adds for the browser build, worked out from
# fixture apt folders in each layout a Debian 12 machine comes with:
#
#   source_entries_test.sh SCRIPTS/SETUP
set -uo pipefail
setup=${1:?usage: source_entries_test.sh SCRIPTS/SETUP}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

main822='Types: deb
# a mirror comment
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
'
main822_sources='Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg'
oneline='# deb-src http://deb.debian.org/debian bookworm main
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main contrib
deb http://deb.debian.org/debian bookworm-updates main contrib # the updates
deb http://deb.debian.org/debian-security/ bookworm-security main
'
oneline_sources='Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm-updates
Components: main contrib

Types: deb-src
URIs: http://deb.debian.org/debian-security/
Suites: bookworm-security
Components: main'

# check NAME STATUS EXPECTED [FILE CONTENT]...: a fixture apt folder with
# these files (relative to it); the script's output and exit status.
check() {
  local name=$1 want_status=$2 want=$3
  shift 3
  local dir="$work/$name"
  mkdir -p "$dir"
  while [ $# -gt 0 ]; do
    mkdir -p "$(dirname "$dir/$1")"
    printf '%s' "$2" >"$dir/$1"
    shift 2
  done
  local got status
  got=$(BRISKAL_APT_DIR="$dir" "$setup" --print-source-entries 2>"$dir.stderr")
  status=$?
  if [ "$status" -ne "$want_status" ] || [ "$got" != "$want" ]; then
    printf 'FAIL %s: status %s (want %s)\n--- got:\n%s\n--- want:\n%s\n--- stderr:\n%s\n' \
      "$name" "$status" "$want_status" "$got" "$want" "$(cat "$dir.stderr")"
    failures=$((failures + 1))
  else
    printf 'ok   %s\n' "$name"
  fi
}

check deb822-only 0 "$main822_sources" sources.list.d/debian.sources "$main822"
check one-line-only 0 "$oneline_sources" sources.list "$oneline"
check one-line-in-list-d-without-sources-list 0 "$oneline_sources" \
  sources.list.d/debian.list "$oneline" sources.list.d/.keep ''
# The same archive in both forms is asked for once.
check both-forms 0 "$main822_sources" \
  sources.list.d/debian.sources "$main822" \
  sources.list 'deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
'
check deb822-with-sources-already 0 '' sources.list.d/debian.sources "${main822//Types: deb/Types: deb deb-src}"
check one-line-with-sources-already 0 '' sources.list "$oneline
deb-src http://deb.debian.org/debian bookworm main contrib
deb-src http://deb.debian.org/debian bookworm-updates main contrib
deb-src http://deb.debian.org/debian-security/ bookworm-security main
"
check one-suite-without-sources 0 'Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' \
  sources.list.d/debian.sources "$(printf '%s' "$main822" | sed '/debian-security/,$d' | sed '$d')" \
  sources.list 'deb-src http://deb.debian.org/debian bookworm main
'
# A file the script wrote itself is not read as the machine's own entries.
check earlier-added-file-rewritten 0 "$main822_sources" \
  sources.list.d/debian.sources "$main822" sources.list.d/briskal-deb-src.sources "$main822_sources"
check disabled-and-other-archives-ignored 0 'Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main' \
  sources.list.d/debian.sources 'Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main

Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm-backports
Components: main
Enabled: no
' \
  sources.list.d/google.list 'deb [arch=amd64] https://packages.cloud.google.com/apt cloud-sdk main
'
check windows-line-ends 0 'Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main' \
  sources.list.d/debian.sources $'Types: deb\r\nURIs: http://deb.debian.org/debian\r\nSuites: bookworm\r\nComponents: main\r\n'
check no-files 1 ''
check empty-folders 1 '' sources.list.d/.keep ''
check only-other-archives 1 '' sources.list 'deb https://packages.cloud.google.com/apt cloud-sdk main
'

# An unknown package set stops before apt is touched.
if BRISKAL_APT_DIR="$work/none" "$setup" nonsense 2>"$work/set.stderr" ||
  ! grep -q 'no package set "nonsense"' "$work/set.stderr"; then
  echo "FAIL unknown package set: $(cat "$work/set.stderr")"
  failures=$((failures + 1))
else
  echo "ok   unknown-package-set"
fi

[ "$failures" -eq 0 ]
