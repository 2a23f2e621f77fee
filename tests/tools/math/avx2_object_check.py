#!/usr/bin/env python3
"""The AVX2 object file defines its one entry point and nothing else outside it.

The file is compiled for AVX2 as a whole. Any inline function it emitted for
the linker to share (a weak symbol) could be the copy the whole program runs,
AVX2 instructions and all, on a processor without them.

usage: avx2_object_check.py NM ENTRY OBJECTS...   (the library's objects; the
       one of spin_stops.cpp is checked)
"""
import subprocess
import sys


def main() -> int:
    nm, entry, *objects = sys.argv[1:]
    found = [o for o in objects if o.endswith("spin_stops.cpp.o")]
    if len(found) != 1:
        print(f"expected one spin_stops object among {objects}")
        return 1
    obj = found[0]
    listing = subprocess.run([nm, "-C", "--defined-only", obj], capture_output=True, text=True,
                             check=True).stdout
    problems = []
    for line in listing.splitlines():
        parts = line.split(maxsplit=2)
        if len(parts) < 3:
            continue
        kind, name = parts[1], parts[2]
        # Local symbols are the file's own; the personality routine's reference is data.
        if kind.islower() or name == "DW.ref.__gxx_personality_v0":
            continue
        if kind == "T" and name.startswith(entry + "("):
            continue
        problems.append(f"{kind} {name}")
    for problem in problems:
        print(f"{obj}: shares {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
