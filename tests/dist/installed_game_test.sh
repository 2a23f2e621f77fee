#!/usr/bin/env bash
# The game as a player installs it, from the build folder BUILD:
#
#   installed_game_test.sh install BUILD VERSION   cmake --install into a prefix, moved
#                                                  elsewhere, then run from there
#   installed_game_test.sh package BUILD VERSION   the Debian package: lintian, then
#                                                  unpacked with dpkg-deb -x and run
#
# A check whose tool is missing exits 77, which ctest reports as skipped.
set -euo pipefail
mode=${1:?usage: installed_game_test.sh install|package BUILD VERSION}
build=$(cd "${2:?build folder}" && pwd)
version=${3:?version}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  printf 'FAIL %s\n' "$@" >&2
  exit 1
}
need() {
  command -v "$1" >/dev/null || {
    echo "SKIP: $1 is not installed (package $2, in scripts/setup test)"
    exit 77
  }
}

# run_prefix PREFIX: each program's version, and the game rendering the machine
# headless with every picture and font it asks for found.
run_prefix() {
  local prefix=$1 program
  for program in briskal-slots briskal-math briskal-prefs briskal-promo; do
    [ "$("$prefix/bin/$program" --version)" = "$program $version" ] ||
      fail "$prefix/bin/$program --version printed '$("$prefix/bin/$program" --version)'"
  done
  # From another folder, so that nothing is found relative to the working one.
  (cd "$work" && "$prefix/bin/briskal-slots" --headless --frames 2 --screenshot "$work/shot.png" \
    --data-dir "$work/data" --cache-dir "$work/cache" --verbose 2>"$work/log") ||
    fail "the game in $prefix did not run: $(cat "$work/log")"
  if grep -E 'no picture|no font|cannot' "$work/log"; then
    fail "the game in $prefix missed some of its data (above)"
  fi
  [ -s "$work/shot.png" ] || fail "the game in $prefix wrote no screenshot"
  rm -rf "$work/shot.png" "$work/data" "$work/cache" "$work/log"
}

case $mode in
  install)
    cmake --install "$build" --prefix "$work/prefix" >/dev/null
    mv "$work/prefix" "$work/moved"
    for file in bin/briskal-slots share/briskal-slots/images/slices.txt \
      share/briskal-slots/sounds/win.wav share/applications/com.briskal.Slots.desktop \
      share/metainfo/com.briskal.Slots.metainfo.xml \
      share/icons/hicolor/scalable/apps/com.briskal.Slots.svg \
      share/man/man6/briskal-slots.6.gz share/man/man1/briskal-math.1.gz \
      share/man/man1/briskal-prefs.1.gz share/man/man1/briskal-promo.1.gz; do
      [ -f "$work/moved/$file" ] || fail "the install has no $file"
    done
    for size in 48 64 128 256; do
      icon=$work/moved/share/icons/hicolor/${size}x$size/apps/com.briskal.Slots.png
      [ "$(file -b "$icon" | grep -o '[0-9]* x [0-9]*')" = "$size x $size" ] ||
        fail "$icon is not $size x $size: $(file -b "$icon")"
    done
    run_prefix "$work/moved"
    # What it drew came from the moved prefix: a picture taken out of it is missed.
    rm "$work/moved/share/briskal-slots/images/bg.svg"
    "$work/moved/bin/briskal-slots" --headless --frames 2 --data-dir "$work/data" --verbose \
      2>"$work/log" || fail "the game did not run without its backdrop: $(cat "$work/log")"
    grep -q 'no picture "Images/bg"' "$work/log" ||
      fail "the moved game did not read its pictures from its own prefix: $(cat "$work/log")"
    ;;
  desktop)
    need desktop-file-validate desktop-file-utils
    cmake --install "$build" --prefix "$work/prefix" >/dev/null
    desktop-file-validate "$work/prefix/share/applications/com.briskal.Slots.desktop"
    ;;
  metainfo)
    need appstreamcli appstream
    cmake --install "$build" --prefix "$work/prefix" >/dev/null
    appstreamcli validate --no-net "$work/prefix/share/metainfo/com.briskal.Slots.metainfo.xml"
    ;;
  package)
    need dpkg-shlibdeps dpkg-dev
    need lintian lintian
    (cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log") ||
      fail "cpack failed: $(cat "$work/cpack.log")"
    deb=$work/out/briskal-slots_${version}_amd64.deb
    [ -f "$deb" ] || fail "cpack made no $deb: $(ls "$work/out")"
    dpkg-deb -f "$deb" Depends | grep -q 'fonts-dseg' || fail "the package does not depend on the fonts"
    dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2.0-0' ||
      fail "the package's dependencies do not come from dpkg-shlibdeps: $(dpkg-deb -f "$deb" Depends)"
    # Errors fail; warnings are shown.
    lintian --tag-display-limit 0 "$deb" | tee "$work/lintian"
    if grep -q '^E:' "$work/lintian"; then fail "lintian reports errors (above)"; fi
    dpkg-deb -x "$deb" "$work/root"
    run_prefix "$work/root/usr"
    ;;
  *) fail "no mode $mode" ;;
esac
echo "ok $mode"
