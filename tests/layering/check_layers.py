#!/usr/bin/env python3
"""Holds the code base to its layer table: every #include must stay inside what the table allows.

Usage: check_layers.py TABLE SOURCE_ROOT [--graph]

The table names units (folders, or single files) and, for each, the units and outside headers
its files may include. A file belongs to the unit with the longest matching prefix; a file that
no unit covers is an error, so that a new folder has to be placed in the table before it builds.
With --graph the script prints the include graph between units as it is, to help write the table.
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.MULTILINE)


def read_table(path):
    """Returns (units, outside): units maps a unit to the set of units it may include; outside
    maps an outside header prefix to the files and folders that may include it. An indented
    line goes on with the entry above it."""
    entries = []
    for number, raw in enumerate(open(path, encoding="utf-8"), 1):
        line = raw.split("#", 1)[0].rstrip()
        if not line.strip():
            continue
        if line[0].isspace() and entries:
            entries[-1][1].extend(line.split())
        else:
            entries.append((number, line.split()))
    units, outside = {}, {}
    for number, words in entries:
        if words[0] == "unit" and len(words) >= 2:
            units[words[1].rstrip("/")] = {w.rstrip("/") for w in words[2:]}
        elif words[0] == "outside" and len(words) >= 3:
            outside[words[1]] = [w.rstrip("/") for w in words[2:]]
        else:
            sys.exit(f"{path}:{number}: cannot read '{' '.join(words)}'")
    return units, outside


def unit_of(relative, units):
    best = None
    for unit in units:
        if relative == unit or relative.startswith(unit + "/"):
            if best is None or len(unit) > len(best):
                best = unit
    return best


def covered_by(unit, allowed):
    """A rule naming a folder also covers the units inside it."""
    return any(unit == a or unit.startswith(a + "/") or a == "*" for a in allowed)


def resolve(root, including_dir, name, include_roots):
    for base in [including_dir] + include_roots:
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            return os.path.relpath(candidate, root)
    return None


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    table, root = sys.argv[1], os.path.abspath(sys.argv[2])
    show_graph = "--graph" in sys.argv[3:]
    units, outside = read_table(table)
    include_roots = [root, os.path.join(root, "engine", "include")]
    problems, graph = [], {}
    for folder, dirs, files in os.walk(root):
        relative_folder = os.path.relpath(folder, root)
        dirs[:] = [d for d in dirs if not d.startswith((".", "build"))]
        for file in files:
            if not file.endswith(SOURCE_SUFFIXES):
                continue
            relative = os.path.normpath(os.path.join(relative_folder, file))
            unit = unit_of(relative, units)
            if unit is None:
                problems.append(f"{relative}: no unit of the layer table covers this file")
                continue
            text = open(os.path.join(folder, file), encoding="utf-8", errors="replace").read()
            for match in INCLUDE.finditer(text):
                bracket, name = match.groups()
                line = text.count("\n", 0, match.start()) + 1
                target = resolve(root, folder, name, include_roots) if bracket == '"' else None
                if target is not None:
                    target_unit = unit_of(target, units)
                    if target_unit is None or target_unit == unit:
                        continue
                    graph.setdefault(unit, set()).add(target_unit)
                    # A folder may use what is nested in it; the nested unit may not look up.
                    if not covered_by(target_unit, units[unit] | {unit}):
                        problems.append(f"{relative}:{line}: {unit} may not include {target} "
                                        f"({target_unit})")
                    continue
                for prefix, users in outside.items():
                    if name == prefix or name.startswith(prefix):
                        graph.setdefault(unit, set()).add("<" + prefix + ">")
                        if not any(relative == u or relative.startswith(u + "/") or u == "*"
                                   for u in users):
                            problems.append(f"{relative}:{line}: <{name}> is kept to "
                                            f"{' '.join(users)}")
                        break
    if show_graph:
        for unit in sorted(graph):
            print(unit + ": " + " ".join(sorted(graph[unit])))
    for problem in problems:
        print(problem)
    print(f"{len(problems)} layer violations" if problems else "layers hold")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
