#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

    layer_check.py ROOT GENERATED --layers LAYER... --game RULE...

The lists come from the top CMakeLists.txt (BRISKAL_LAYERS and
BRISKAL_GAME_INCLUDES), the one place they are written. A LAYER is a
space-separated group of folders, lowest first; a file may include its own
layer and the ones below it. An entry is a folder or one header, so that a
generated header (GENERATED/briskal/version.h) has a layer like any other.

A RULE, "FOLDER: ENTRY...", names what a game folder's files may include from
the other game folders besides their own. core/game.h is the exception the
controller's design makes: a file that holds Game's methods (it defines
Game::Name, or it is the header beside such a file) may include it from any
game folder, and so may the files of the rule "core/game.h: FILE...".
"""

import argparse
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".h", ".cpp", ".in"}
INCLUDE = re.compile(r'^\s*#\s*include\s*(["<])([^">]+)[">]')
# Definitions start at the line's start (clang-format keeps them there); calls
# and declarations are indented or end in a semicolon.
GAME_METHOD = re.compile(r"^(?:[\w:<>,&*]+\s+)*Game::~?\w+\(")
GAME_HEADER = "core/game.h"


def owner(path, entries):
    """The longest entry that path is, or lies inside; None for none."""
    best = None
    for entry in entries:
        if (path == entry or path.startswith(entry + "/")) and (best is None or len(entry) > len(best)):
            best = entry
    return best


def holds_game_methods(file):
    def defines(candidate):
        try:
            return any(GAME_METHOD.match(line) for line in candidate.read_text(errors="replace").splitlines())
        except FileNotFoundError:
            return False

    return defines(file) or (file.suffix == ".h" and defines(file.with_suffix(".cpp")))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root", type=pathlib.Path)
    parser.add_argument("generated", type=pathlib.Path)
    parser.add_argument("--layers", nargs="+", required=True)
    parser.add_argument("--game", nargs="*", default=[])
    args = parser.parse_args()

    layer_of = {}
    for rank, group in enumerate(args.layers):
        for entry in group.split():
            layer_of[entry] = rank
    game_folders = {entry for entry, rank in layer_of.items() if rank == layer_of["core"]}

    allowed_in_game = {folder: {folder} for folder in game_folders}
    game_header_users = set()
    for rule in args.game:
        folder, _, entries = rule.partition(":")
        folder = folder.strip()
        if folder == GAME_HEADER:
            game_header_users.update(entries.split())
        elif folder in game_folders:
            allowed_in_game[folder].update(entries.split())
        else:
            print(f"layer rule for {folder!r}, which is no game folder", file=sys.stderr)
            return 2

    faults = []
    scanned = 0
    for top in sorted(entry for entry in layer_of if "/" not in entry and (args.root / entry).is_dir()):
        for file in sorted((args.root / top).rglob("*")):
            if file.suffix not in SOURCE_SUFFIXES or not file.is_file():
                continue
            scanned += 1
            name = file.relative_to(args.root).as_posix()
            here = owner(name, layer_of)
            for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quote, header = match.groups()
                there = owner(header, layer_of)
                where = f"{name}:{number}: {header}"
                if there is None:
                    # A system header in angle brackets; in quotes, one of ours in no layer.
                    if quote == '"':
                        faults.append(f"{where} lies in no layer of BRISKAL_LAYERS")
                    continue
                if not (args.root / header).is_file() and not (args.generated / header).is_file():
                    faults.append(f"{where} is neither in the source tree nor generated")
                    continue
                if layer_of[there] > layer_of[here]:
                    faults.append(f"{where} includes upward ({here} sits below {there})")
                    continue
                if here not in game_folders or there not in game_folders:
                    continue
                if header == GAME_HEADER:
                    if here != "core" and name not in game_header_users and not holds_game_methods(file):
                        faults.append(f"{where}: only a file that holds Game's methods includes it")
                elif owner(header, allowed_in_game[here]) is None:
                    faults.append(f"{where}: {here}/ may include {' '.join(sorted(allowed_in_game[here]))}")

    for fault in faults:
        print(fault)
    print(f"{scanned} files, {len(faults)} upward includes")
    return 1 if faults or scanned == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
