#!/usr/bin/env python3
"""Writes the seed inputs of collections_fuzzer into fuzz/corpus.

Each seed is a short program in the harness's byte encoding: one byte picks
the family, then the operation and its operands follow, one byte each. The
family and operation bytes are looked up by name in the harness's own tables
of operations (kSteps, kHandleOps, kListOps, ...), which a build of the
harness prints when run with ZFUZZ_LIST_OPS set, so the seeds follow the
decoder when its operations change. The seeds only give the fuzzer a start
in every family; it finds the rest itself.

    python3 fuzz/make_corpus.py                  # with the first build found
    python3 fuzz/make_corpus.py --program build/asan/tests/zevororeza_fuzz_replay
    python3 fuzz/make_corpus.py --check          # compare, write nothing
"""

import argparse
import os
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent
# Either program of the harness lists the same tables: the replay program of
# the test suite, or the libFuzzer target.
PROGRAMS = [ROOT / "build/default/tests/zevororeza_fuzz_replay", ROOT / "build/fuzz/fuzz/collections_fuzzer"]

TABLES = {}


def read_tables(program):
    """Each table's operation names, in order, as the harness lists them."""
    env = dict(os.environ, ZFUZZ_LIST_OPS="1")
    env.pop("ZFUZZ_TRACE", None)
    listing = subprocess.run([str(program)], env=env, stdout=subprocess.PIPE, check=True, text=True).stdout
    tables = {}
    for number, line in enumerate(listing.splitlines(), 1):
        fields = line.split("\t")
        if len(fields) != 3 or not fields[1].isdigit():
            sys.exit(f"{program}: line {number} of the listing is not table<TAB>index<TAB>name: {line!r}")
        table, index, name = fields
        names = tables.setdefault(table, [])
        if int(index) != len(names):
            sys.exit(f"{program}: {table} lists index {index} where {len(names)} was due")
        names.append(name)
    if not tables:
        sys.exit(f"{program} listed no table of operations")
    return tables


def op(table, name):
    """The byte that selects `name` in the harness's table `table` (its first entry of that name)."""
    return TABLES[table].index(name)


# -- encoders, in the order the harness reads its bytes ------------------------

LIST, VECTOR, MAP, PROPS = "CGroupDataList", "LocalAddContactVector", "BinStringMap", "BinMapProperties"
HANDLE_BANK = {"groups": ("handle of CGroupData",),
               "contacts": ("handle of LocalAddContact",),
               "lists": ("handle of CGroupDataList",),
               "vectors": ("handle of LocalAddContactVector",),
               "maps": ("handle of BinStringMap or BinMapProperties", 1),
               "props": ("handle of BinStringMap or BinMapProperties", 0)}
BY_VALUE, ASSIGN = "by-value copy or destruction", "operator="


def family(name):
    return op("kSteps", name)


def handle(bank, a, c, name, *extra):
    step, *bit = HANDLE_BANK[bank]
    return [family(step), *bit, a, c, op("kHandleOps", name), *extra]


def list_op(name, target, group, *extra):
    return [family(LIST), op("kListOps", name), target, group, *extra]


def list_copy(value, source):
    return [family(LIST), op("kListOps", BY_VALUE), value, 0, source]


def list_assign(dst, src):
    return [family(LIST), op("kListOps", ASSIGN), dst, src]


def vector_op(name, target, contact, *extra):
    return [family(VECTOR), op("kVectorOps", name), target, contact, *extra]


def vector_copy(value, source):
    return [family(VECTOR), op("kVectorOps", BY_VALUE), value, 0, source]


def vector_assign(dst, src):
    return [family(VECTOR), op("kVectorOps", ASSIGN), dst, src]


def map_op(name, target, key, value):
    return [family(MAP), op("kMapOps", name), target, key, value]


def map_copy(value, source):
    return [family(MAP), op("kMapOps", BY_VALUE), value, 0, source]


def map_assign(dst, src):
    return [family(MAP), op("kMapOps", ASSIGN), dst, src]


def props_op(name, target, map_slot, key, *extra):
    return [family(PROPS), op("kPropsOps", name), target, map_slot, key, *extra]


def props_copy(value, source):
    return [family(PROPS), op("kPropsOps", BY_VALUE), value, 0, source]


def props_assign(dst, src):
    return [family(PROPS), op("kPropsOps", ASSIGN), dst, src]


NEW, NEW_FLAG, NEW_FACTORY, EMPTY = ("new object moved in", "new object through the flag constructor, copied in",
                                     "CreateInstance wrapped", "emptied")
COPY, COPY_CTOR, MOVE, MOVE_CTOR = ("copy assignment", "copy construction, then a move in", "move assignment",
                                    "move construction, then a copy in")
DETACH, ADDREF, WRAP, QUERY = ("Detach, then Attach", "AddRef, then Attach as IUnknown",
                               "constructors from a plain pointer", "QueryInterface")


def seeds():
    return {
        "handles": [
            handle("groups", 0, 0, NEW),
            handle("groups", 1, 0, COPY),
            handle("groups", 2, 1, COPY_CTOR),
            handle("groups", 3, 1, MOVE),
            handle("groups", 1, 0, DETACH),
            handle("groups", 0, 1, ADDREF),
            handle("groups", 0, 2, QUERY, 0, 0),        # IUnknown's identifier, attached
            handle("groups", 0, 2, QUERY, 1, 5, 1),     # one byte off
            handle("contacts", 0, 0, NEW_FACTORY),
            handle("contacts", 1, 0, WRAP, 1),
            handle("contacts", 2, 1, MOVE_CTOR),
            handle("groups", 2, 0, EMPTY, 0),
        ],
        "lists": [
            handle("groups", 0, 0, NEW),
            handle("groups", 1, 0, NEW_FLAG),
            handle("lists", 0, 0, NEW),
            list_op("push_back", 0, 0),
            list_op("push_back", 0, 1),
            list_op("push_front", 0, 0),
            list_op("erase", 0, 0, 1),  # at 1
            list_copy(0, 0),            # by-value copy of list 0
            list_op("insert through getCollection", 0, 2, 1),  # an empty handle at 1
            list_assign(0, 3),          # list 0 = the copy
            list_assign(0, 0),          # itself
            list_op("pop_back", 0, 0),
            list_op("clear", 3, 0),  # the copy
        ],
        "vectors": [
            handle("contacts", 0, 0, NEW),
            handle("contacts", 1, 0, NEW),
            handle("vectors", 0, 0, NEW),
            vector_op("push_back", 0, 0),
            vector_op("push_back", 0, 1),
            vector_op("push_back of an own element", 0, 0, 0),  # its first
            vector_op("insert", 0, 1, 0),  # at the front
            vector_op("erase", 0, 0, 1),  # at 1
            vector_copy(0, 0),
            vector_op("erase a range", 0, 0, 1, 1),  # [1, 2)
            vector_op("reserve or shrink_to_fit", 0, 0, 1, 8),  # reserve 8
            vector_assign(0, 3),
            vector_op("overwrite an element with another", 0, 0, 0, 1),  # element 0 = element 1
        ],
        "maps": [
            handle("maps", 0, 0, NEW),
            map_op("set a key", 0, 1, 2),  # a -> b
            map_op("set a key", 0, 5, 3),  # a long key
            map_copy(0, 0),
            map_op("set a key", 3, 1, 4),  # in the copy only
            map_op("erase a key", 0, 5, 0),  # from the source
            map_assign(0, 3),  # the copy back
        ],
        "props": [
            handle("maps", 0, 0, NEW),
            handle("props", 0, 0, NEW),
            props_op("store a slot's map under a key", 0, 0, 1, 0),  # map 0, via operator[]
            props_op("store a slot's map under a key", 0, 0, 2, 1),  # another key, via insert_or_assign
            props_copy(0, 0),
            props_op("change an inner map through the outer one", 2, 0, 1, 2, 3),  # through the copy
            props_op("erase a key", 0, 0, 2),  # of the source only
            props_op("a stored map into a slot", 2, 1, 2),  # the copy's, into map slot 1
            props_assign(0, 2),
        ],
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", type=Path,
                        help="a build of the harness to list the tables (default: the first of "
                        + ", ".join(str(p.relative_to(ROOT)) for p in PROGRAMS) + " that exists)")
    parser.add_argument("--check", action="store_true",
                        help="only compare fuzz/corpus with the seeds; exit 1 if any differs")
    args = parser.parse_args()
    program = args.program or next((p for p in PROGRAMS if p.exists()), None)
    if program is None:
        sys.exit("no build of the harness found: build the default preset (or the fuzz preset), or pass --program")
    TABLES.update(read_tables(program))

    out = HERE / "corpus"
    stale = []
    for name, steps in seeds().items():
        data = bytes(b for step in steps for b in step)
        path = out / f"{name}.bin"
        if args.check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(path.name)
            continue
        out.mkdir(exist_ok=True)
        path.write_bytes(data)
        print(f"{name}.bin: {len(data)} bytes")
    if stale:
        sys.exit(f"fuzz/corpus differs from the seeds the harness's tables give: {', '.join(stale)}")


if __name__ == "__main__":
    main()
