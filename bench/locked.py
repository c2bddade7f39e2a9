#!/usr/bin/python3
"""Locked instructions executed per operation, for each side of a case.

Runs one benchmark kernel under callgrind N and 2N times (as callgrind.sh
does), with a count for every executed instruction address, finds the
lock-prefixed instructions of every module the process ran (pyelftools
reads the module, capstone decodes it) and reports (L(2N) - L(N)) / N: the
locked read-modify-writes of one operation, start-up and state building
left out.

    bench/locked.py build/default/bench/zevororeza_bench 2000 \\
        create/CGroupData/make_shared vector_push/16/vector_shared_ptr
"""
import collections
import os
import subprocess
import sys
import tempfile

import capstone
from elftools.elf.elffile import ELFFile
from elftools.elf.sections import SymbolTableSection


def run(bench, case, side, n):
    """{(module, address): executions} of one callgrind run."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--dump-instr=yes", "--dump-line=no", "--demangle=no",
                        "--callgrind-out-file=" + out, bench, "--zbench_fixed=%s:%s:%d" % (case, side, n)],
                       check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return parse(out)


def parse(path):
    """Self cost by instruction address, and each function's lowest address."""
    names = {"ob": {}, "fn": {}}
    counts = collections.Counter()
    lowest = {}
    ob = fn = None
    addr = 0
    skip_next = False
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            key, _, value = line.partition("=")
            if key in ("ob", "fn", "cob", "cfn", "cfi", "cfl", "fl", "fi", "fe") and _:
                if key in ("ob", "fn", "cob", "cfn"):
                    kind = key[-2:]
                    ref, _, name = value.partition(" ")
                    if name:
                        names[kind][ref] = name
                    resolved = names[kind].get(ref, ref)
                    if key == "ob":
                        ob = resolved
                    elif key == "fn":
                        fn = resolved
                continue
            if key == "calls":
                skip_next = True  # the next cost line is the call's inclusive cost
                continue
            if not line or not (line[0].isdigit() or line[0] in "+-*"):
                continue
            fields = line.split()
            pos = fields[0]
            if pos == "*":
                pass
            elif pos[0] in "+-":
                addr += int(pos, 0)
            else:
                addr = int(pos, 0)
            if skip_next:
                skip_next = False
                continue
            if len(fields) > 1:
                counts[(ob, addr)] += int(fields[1])
                key2 = (ob, fn)
                if key2 not in lowest or addr < lowest[key2]:
                    lowest[key2] = addr
    return counts, lowest


def locked_addresses(module):
    """The file addresses of the lock-prefixed instructions, and the symbols."""
    with open(module, "rb") as f:
        elf = ELFFile(f)
        mode = capstone.CS_MODE_64 if elf.elfclass == 64 else capstone.CS_MODE_32
        md = capstone.Cs(capstone.CS_ARCH_X86, mode)
        md.detail = True
        md.skipdata = True
        locked = set()
        for section in elf.iter_sections():
            if section["sh_type"] == "SHT_PROGBITS" and section["sh_flags"] & 0x4:  # SHF_EXECINSTR
                for insn in md.disasm(section.data(), section["sh_addr"]):
                    if insn.id != 0 and capstone.x86.X86_PREFIX_LOCK in insn.prefix:
                        locked.add(insn.address)
        symbols = {}
        for section in elf.iter_sections():
            if isinstance(section, SymbolTableSection):
                for sym in section.iter_symbols():
                    if sym["st_info"]["type"] == "STT_FUNC" and sym["st_value"]:
                        symbols.setdefault(sym.name, sym["st_value"])
    return locked, symbols


_modules = {}


def module_info(module):
    if module not in _modules:
        _modules[module] = locked_addresses(module) if os.path.isfile(module) else (set(), {})
    return _modules[module]


def locked_total(counts, lowest):
    # Each module's load base: the function entries seen, against the
    # symbol table's addresses; the most common difference.
    bases = collections.defaultdict(collections.Counter)
    for (ob, fn), low in lowest.items():
        _, symbols = module_info(ob)
        if fn in symbols:
            bases[ob][low - symbols[fn]] += 1
    total = 0
    for (ob, addr), n in counts.items():
        if ob not in bases:
            continue
        locked, _ = module_info(ob)
        base = bases[ob].most_common(1)[0][0]
        if addr - base in locked:
            total += n
    return total


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    bench, n, cases = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    print("%-50s %10s %10s" % ("case", "lib", "peer"))
    for case in cases:
        per = []
        for side in ("lib", "peer"):
            a = locked_total(*run(bench, case, side, n))
            b = locked_total(*run(bench, case, side, 2 * n))
            per.append((b - a) / n)
        print("%-50s %10.2f %10.2f" % (case, per[0], per[1]))


if __name__ == "__main__":
    main()
