#!/usr/bin/env python3
"""The window module holds the window front-end alone; the game and the platform live once, in the
executable, which exports what the module calls and starts without SDL.

    window_module_symbols.py MODULE EXECUTABLE ARCHIVE...

ARCHIVE: the project's static libraries, the game and the platform (the window front-end is none
of them). Checks, with nm and ldd:
  - no symbol that those libraries define is defined in the module (a weak copy of an inline
    function or a vtable from a header is no definition of theirs);
  - the module defines nothing of the game's namespace but the front-end's own;
  - each game or platform symbol the module needs is exported by the executable;
  - the executable needs no SDL library.
"""

import subprocess
import sys

STRONG = set("TDBRG")  # text, data, bss, read-only, small data: a definition of one's own
DEFINED = STRONG | set("WVu") | set("tdbrg")


def symbols(path, *flags):
    """(type, mangled name) of each symbol nm lists."""
    out = subprocess.run(["nm", *flags, path], capture_output=True, text=True, check=True).stdout
    result = []
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 2 and len(parts[-2]) == 1:
            result.append((parts[-2], parts[-1]))
    return result


def demangle(names):
    if not names:
        return []
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True, check=True).stdout
    return out.splitlines()


def front_end_own(demangled):
    return demangled.startswith("kestrum::sdl::")


def main():
    module, executable, archives = sys.argv[1], sys.argv[2], sys.argv[3:]
    faults = []

    game = set()
    for archive in archives:
        game |= {name for kind, name in symbols(archive, "--defined-only") if kind in STRONG}
    if not game:
        faults.append("the game's libraries define no symbol: wrong arguments?")

    module_symbols = symbols(module, "--defined-only")
    copied = sorted({name for kind, name in module_symbols if name in game})
    for name in demangle(copied):
        faults.append(f"the module defines {name}, which the game or the platform defines")

    foreign = sorted({name for kind, name in module_symbols if kind in STRONG and "7kestrum" in name})
    for name in demangle(foreign):
        if not front_end_own(name):
            faults.append(f"the module defines {name}, which is not the window front-end's")

    exported = {name for kind, name in symbols(executable, "-D", "--defined-only")}
    needed = sorted({name for kind, name in symbols(module, "-u") if name in game})
    for name in demangle([n for n in needed if n not in exported]):
        faults.append(f"the module calls {name}, which the executable does not export")
    if not needed:
        faults.append("the module calls nothing of the game or the platform: is it a second copy?")

    libraries = subprocess.run(["ldd", executable], capture_output=True, text=True, check=True).stdout
    for line in libraries.splitlines():
        if "libSDL" in line:
            faults.append(f"the executable needs {line.split()[0]}")

    for fault in faults:
        print(fault)
    weak = sum(1 for kind, name in module_symbols if kind in "WV" and "7kestrum" in name)
    print(f"window module: {len(module_symbols)} symbols defined, {len(needed)} game and platform symbols "
          f"called in the executable, {weak} weak copies from headers; {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
