#!/usr/bin/env python3
"""Writes the seed inputs of collections_fuzzer into fuzz/corpus.

Each seed is a short program in the harness's byte encoding (see the
operation switches in collections_fuzzer.cpp): one byte picks the family,
then the operation and its operands follow, one byte each. The seeds only
give the fuzzer a start in every family; it finds the rest itself.
"""

from pathlib import Path

# -- encoders, in the order the harness reads its bytes ------------------------

HANDLE_BANK = {"groups": [0], "contacts": [1], "lists": [2], "vectors": [3],
               "maps": [4, 1], "props": [4, 0]}


def handle(bank, a, c, op, *extra):
    return HANDLE_BANK[bank] + [a, c, op, *extra]


def list_op(op, target, group, *extra):
    return [5, op, target, group, *extra]


def list_copy(value, source):
    return [5, 11, value, 0, source]


def list_assign(dst, src):
    return [5, 12, dst, src]


def vector_op(op, target, contact, *extra):
    return [7, op, target, contact, *extra]


def vector_copy(value, source):
    return [7, 12, value, 0, source]


def vector_assign(dst, src):
    return [7, 13, dst, src]


def map_op(op, target, key, value):
    return [8, op, target, key, value]


def map_copy(value, source):
    return [8, 3, value, 0, source]


def props_op(op, target, map_slot, key, *extra):
    return [9, op, target, map_slot, key, *extra]


def props_copy(value, source):
    return [9, 5, value, 0, source]


def props_assign(dst, src):
    return [9, 6, dst, src]


NEW, NEW_FLAG, NEW_FACTORY, EMPTY, COPY, COPY_CTOR, MOVE, MOVE_CTOR, DETACH, ADDREF, WRAP, QUERY = range(12)

SEEDS = {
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
        list_op(0, 0, 0),           # push_back
        list_op(0, 0, 1),
        list_op(1, 0, 0),           # push_front
        list_op(4, 0, 0, 1),        # erase at 1
        list_copy(0, 0),            # by-value copy of list 0
        list_op(5, 0, 2, 1),        # insert an empty handle at 1
        list_assign(0, 3),          # list 0 = the copy
        list_assign(0, 0),          # itself
        list_op(2, 0, 0),           # pop_back
        list_op(6, 3, 0),           # clear the copy
    ],
    "vectors": [
        handle("contacts", 0, 0, NEW),
        handle("contacts", 1, 0, NEW),
        handle("vectors", 0, 0, NEW),
        vector_op(0, 0, 0),         # push_back
        vector_op(0, 0, 1),
        vector_op(1, 0, 0, 0),      # push_back of its own first element
        vector_op(2, 0, 1, 0),      # insert at the front
        vector_op(5, 0, 0, 1),      # erase at 1
        vector_copy(0, 0),
        vector_op(6, 0, 0, 1, 1),   # erase [1, 2)
        vector_op(11, 0, 0, 1, 8),  # reserve 8
        vector_assign(0, 3),
        vector_op(9, 0, 0, 0, 1),   # element 0 = element 1
    ],
    "maps": [
        handle("maps", 0, 0, NEW),
        map_op(0, 0, 1, 2),         # insert a -> b
        map_op(0, 0, 5, 3),         # a long key
        map_copy(0, 0),
        map_op(0, 3, 1, 4),         # change the copy only
        map_op(1, 0, 5, 0),         # erase from the source
        [8, 4, 0, 3],               # assign the copy back
    ],
    "props": [
        handle("maps", 0, 0, NEW),
        handle("props", 0, 0, NEW),
        props_op(0, 0, 0, 1, 0),    # store map 0 under a key, via operator[]
        props_op(0, 0, 0, 2, 1),    # and under another, via insert_or_assign
        props_copy(0, 0),
        props_op(4, 2, 0, 1, 2, 3), # change the shared inner map through the copy
        props_op(1, 0, 0, 2),       # erase a key of the source only
        props_op(3, 2, 1, 2),       # take the copy's map into map slot 1
        props_assign(0, 2),
    ],
}


def main():
    out = Path(__file__).resolve().parent / "corpus"
    out.mkdir(exist_ok=True)
    for name, steps in SEEDS.items():
        data = bytes(b for step in steps for b in step)
        (out / f"{name}.bin").write_bytes(data)
        print(f"{name}.bin: {len(data)} bytes")


if __name__ == "__main__":
    main()
