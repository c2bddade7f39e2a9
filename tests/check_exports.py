#!/usr/bin/python3
"""Checks what a built zevororeza exports and runs at load or unload.

One rule table (RULES, COUNTS below) for every binary form, one reader per
form:
  - an ELF shared library (pyelftools): its dynamic symbols, and the
    .init_array/.fini_array slots with the dynamic relocations that fill them;
  - a PE DLL (pefile), with GNU names (MinGW-w64) or Microsoft names: its
    export table, the DLL's constructor and destructor lists (GNU) or the C
    runtime's initialiser tables in .CRT (Microsoft), and its TLS callbacks;
  - COFF objects (Microsoft ABI, as clang-cl compiles the library without
    linking it): their /EXPORT: linker directives and their .CRT$X* sections.

Exported names are read as mangled names, by the structure of the Itanium and
Microsoft manglings (scopes, member name, special names), not demangled.

  check_exports.py (--counts VTABLES FACTORIES VECTORS | --include-dir DIR [--compiler CXX])
                   [--diagnostics] BINARY [BINARY...]

The counts expected (one vtable per exported class and explicit
instantiation, one CreateInstance per counted class, one growPushBack and one
CreateCopy per vector collection) are the class lists', as given (a build
tree's tests/check_exports wrapper gives those CMake computed) or as the
compiler counts them in the installed headers under DIR
(tests/class_counts.sh). --diagnostics
checks a library of the diagnostics build: its hooks and run-time interface
are exported as well, and its load-time code is expected. Several BINARY are
read as one library: the objects of one library.

Prints a summary and exits 0, or prints every problem and exits 1 (a
refusal); exits 2 when a file cannot be read.
"""

import argparse
import os
import re
import struct
import subprocess
import sys

# -- the rule table -------------------------------------------------------------
#
# Every export is described as an Export (see below): its kind (vtable, type
# information, function or data member, free name, C name), the scopes of its
# qualified name from the outermost, its member name, whether the binary
# stores it as data, and the mangling it came in. The first rule that holds
# for an export refuses it, with that rule's reason.

# The class templates of namespace zevororeza whose instantiations the
# library exports; every other exported class is at global scope.
LIBRARY_TEMPLATES = {"Ptr", "ListCollection", "VectorCollection"}
# The standard library's namespaces, under both ABIs.
STD_SCOPES = {"std", "__gnu_cxx", "__cxxabiv1", "stdext", "__std"}
# The diagnostics build's own namespaces (in zevororeza): its run-time
# interface and the hooks its library calls.
DIAGNOSTICS_SCOPES = {"diagnostics", "library_built_with_ZEVOROREZA_DIAGNOSTICS"}
# What the diagnostics library must export of them: (scope, function).
DIAGNOSTICS_REQUIRED = [
    ("library_built_with_ZEVOROREZA_DIAGNOSTICS", "addRef"),
    ("library_built_with_ZEVOROREZA_DIAGNOSTICS", "release"),
    ("library_built_with_ZEVOROREZA_DIAGNOSTICS", "destroying"),
    ("library_built_with_ZEVOROREZA_DIAGNOSTICS", "swapCollectionScope"),
    ("library_built_with_ZEVOROREZA_DIAGNOSTICS", "handedOver"),
    ("diagnostics", "classStats"),
]


def library_class(scopes):
    """Whether a qualified class name is one of the library's classes."""
    if len(scopes) == 1:
        return scopes[0].name not in STD_SCOPES and scopes[0].name != "zevororeza"
    return len(scopes) == 2 and scopes[0].name == "zevororeza" and scopes[1].name in LIBRARY_TEMPLATES \
        and scopes[1].template


def member_of_library_class(e):
    return e.kind == "member" and library_class(e.scopes)


RULES = [
    ("data", lambda e: e.data and e.kind not in ("vtable", "typeinfo"),
     "data other than vtables and type information is exported"),
    ("unreadable", lambda e: e.kind == "unreadable", "names this check cannot read are exported"),
    ("std", lambda e: bool(e.scopes) and e.scopes[0].name in STD_SCOPES, "standard-library code is exported"),
    ("new/delete", lambda e: e.kind == "free" and e.member.startswith("operator new")
     or e.kind == "free" and e.member.startswith("operator delete"), "operator new or delete is exported"),
    ("c", lambda e: e.kind == "c", "C names are exported"),
    ("outside", lambda e: not (member_of_library_class(e) or e.kind in ("vtable", "typeinfo")
                               and library_class(e.scopes)), "names outside the library's classes are exported"),
    # A record's constructors are inline: an unoptimised GNU build would
    # emit them out of line, and a module would bind to the library's copy
    # instead of its own. (A Microsoft DLL exports every member of its
    # exported classes, inline ones too: that is how its modules use them.)
    ("inline constructor", lambda e: e.abi == "itanium" and e.member == "constructor" and not e.scopes[-1].template,
     "inline constructors of the library's classes are exported"),
]

# What the library must export as many times as the class list says:
# (what, test on an export, which count, the manglings it applies to).
COUNTS = [
    ("vtables", lambda e: e.kind == "vtable", "vtables", {"itanium", "microsoft"}),
    ("CreateInstance", lambda e: member_of_library_class(e) and e.member == "CreateInstance", "factories",
     {"itanium", "microsoft"}),
    ("growPushBack", lambda e: member_of_library_class(e) and e.member == "growPushBack", "vectors",
     {"itanium", "microsoft"}),
    ("CreateCopy", lambda e: member_of_library_class(e) and e.member == "CreateCopy", "vectors",
     {"itanium", "microsoft"}),
    # The vector collections' push_back of a handle copy, inline in clients
    # where the platform allows it, stays exported for the clients that call
    # it: VectorCollection<X>::push_back(Ptr<X> const&).
    ("VectorCollection push_back(const&)",
     lambda e: member_of_library_class(e) and e.scopes[-1].name == "VectorCollection" and e.member == "push_back"
     and e.params.startswith("RKNS_3PtrI"), "vectors", {"itanium"}),
]

# The toolchains' own load-time code, which every library of theirs has:
# crtbegin's entries in .init_array and .fini_array (ELF), its frame
# registration in the constructor list and the C runtime's TLS callbacks
# (MinGW-w64).
ELF_LOAD_CODE = {".init_array": {"frame_dummy"}, ".fini_array": {"__do_global_dtors_aux"}}
MINGW_CTORS = {"register_frame_ctor", "__gcc_register_frame"}
MINGW_TLS_CALLBACKS = {"__dyn_tls_init", "__dyn_tls_dtor"}
LOAD_REASON = "the library has code of its own at load or unload"


# -- mangled names ----------------------------------------------------------------

class Scope:
    def __init__(self, name, template=False):
        self.name = name
        self.template = template

    def __repr__(self):
        return self.name + ("<>" if self.template else "")


class Export:
    def __init__(self, name, data, abi, kind, scopes=(), member="", params=""):
        self.name = name  # as mangled
        self.data = data  # stored as data, by the binary's own account
        self.abi = abi  # "itanium", "microsoft" or "c"
        self.kind = kind  # vtable, typeinfo, member, free, c, unreadable
        self.scopes = list(scopes)  # a member's class, a vtable's class, outermost first
        self.member = member  # CreateInstance, constructor, destructor, operator ...
        self.params = params  # Itanium: the mangled parameter types


class Unreadable(Exception):
    pass


# The Itanium C++ ABI (GCC, Clang; ELF and MinGW-w64).
ITANIUM_STD_ABBREVIATIONS = {"St": None, "Sa": "allocator", "Sb": "basic_string", "Ss": "string",
                             "Si": "istream", "So": "ostream", "Sd": "iostream"}
ITANIUM_OPERATORS = {"nw": "operator new", "na": "operator new[]", "dl": "operator delete",
                     "da": "operator delete[]"}


class Itanium:
    def __init__(self, text):
        self.s = text
        self.i = 0

    def peek(self, n=1):
        return self.s[self.i:self.i + n]

    def identifier(self):
        m = re.compile(r"\d+").match(self.s, self.i)
        if not m:
            raise Unreadable
        n = int(m.group())
        start = m.end()
        if start + n > len(self.s):
            raise Unreadable
        self.i = start + n
        return self.s[start:self.i]

    def skip_until_close(self):
        """Skips template arguments or a nested construct up to its E."""
        depth = 1
        while depth:
            if self.i >= len(self.s):
                raise Unreadable
            c = self.s[self.i]
            if c.isdigit():
                self.identifier()
            elif c in "INXFJ":
                depth += 1
                self.i += 1
            elif c == "L":
                self.i += 1
                if self.peek(2) == "_Z":
                    depth += 1
                    self.i += 2
                else:  # a literal: type, value, E
                    m = re.compile(r"[a-zA-Z]n?\d*E").match(self.s, self.i)
                    if not m:
                        raise Unreadable
                    self.i = m.end()
            elif c == "E":
                depth -= 1
                self.i += 1
            elif c in ("S", "T"):
                self.reference()
            elif c == "D":
                self.i += 2
            elif c == "u":
                self.i += 1
                self.identifier()
            else:
                self.i += 1

    def reference(self):
        """Skips a substitution (S_, S0_, St, ...) or a template parameter (T_, T0_)."""
        m = re.compile(r"S[0-9A-Z]*_|S[tabsiod]|T\d*_").match(self.s, self.i)
        if not m:
            raise Unreadable
        self.i = m.end()

    def type(self):
        """Skips one type (a conversion operator's)."""
        while self.peek() in ("P", "R", "O", "K", "V", "r"):
            self.i += 1
        c = self.peek()
        if c.isdigit():
            self.identifier()
        elif c == "N":
            self.i += 1
            self.skip_until_close()
        elif c in ("S", "T"):
            self.reference()
        elif c in ("A", "M", "F", "u", "") or c == "D" and self.peek(2) not in ("Dn", "Di", "Ds", "Du"):
            raise Unreadable
        else:
            self.i += 2 if c == "D" else 1
            return
        if self.peek() == "I":
            self.i += 1
            self.skip_until_close()

    def component(self):
        """One component of a nested name, with its template arguments."""
        c2 = self.peek(2)
        if self.peek().isdigit():
            name = self.identifier()
        elif c2 in ("C1", "C2", "C3", "CI"):
            self.i += 2
            name = "constructor"
        elif c2 in ("D0", "D1", "D2"):
            self.i += 2
            name = "destructor"
        elif c2 == "cv":  # a conversion operator, named by its type
            self.i += 2
            self.type()
            name = "operator conversion"
        elif re.fullmatch(r"[a-z][a-zA-Z]", c2):
            self.i += 2
            name = "operator " + c2
        else:
            raise Unreadable
        while self.peek() == "B":  # ABI tags
            self.i += 1
            self.identifier()
        template = False
        if self.peek() == "I":
            self.i += 1
            self.skip_until_close()
            template = True
        return Scope(name, template)

    def nested(self):
        """N [qualifiers] components E, from the outermost scope."""
        self.i += 1
        while self.peek() in ("r", "V", "K", "R", "O"):
            self.i += 1
        parts = []
        if self.peek(2) in ITANIUM_STD_ABBREVIATIONS:
            parts.append(Scope("std"))
            abbreviation = ITANIUM_STD_ABBREVIATIONS[self.peek(2)]
            self.i += 2
            if abbreviation:
                parts.append(Scope(abbreviation))
        while self.peek() != "E":
            if self.i >= len(self.s):
                raise Unreadable
            if self.peek() == "S":  # a substitution as a scope: only std's are
                raise Unreadable
            parts.append(self.component())
        self.i += 1
        return parts

    def name(self):
        """A name as an encoding or a type gives it: nested, std:: or unscoped."""
        if self.peek() == "N":
            return self.nested()
        if self.peek(2) in ITANIUM_STD_ABBREVIATIONS:
            abbreviation = ITANIUM_STD_ABBREVIATIONS[self.peek(2)]
            self.i += 2
            return [Scope("std")] + ([Scope(abbreviation)] if abbreviation else [self.component()])
        if self.peek(2) in ITANIUM_OPERATORS:
            self.i += 2
            return [Scope(ITANIUM_OPERATORS[self.s[self.i - 2:self.i]])]
        return [self.component()]


def read_itanium(name, data):
    if not name.startswith("_Z"):
        return Export(name, data, "c", "c", member=name)
    p = Itanium(name)
    p.i = 2
    try:
        kind = "member"
        if p.peek(2) in ("TV", "TI", "TS"):
            kind = "vtable" if p.peek(2) == "TV" else "typeinfo"
            p.i += 2
            parts = p.name()
            return Export(name, data, "itanium", kind, parts, parts[-1].name)
        if p.peek(2) in ("Th", "Tv"):  # a thunk to a member: <offset> _ <encoding>
            m = re.compile(r"T[hv]n?\d+_(n?\d+_)?").match(name, p.i)
            if not m:
                raise Unreadable
            p.i = m.end()
        elif p.peek() == "Z":
            # An entity local to a function (a lambda's operator() that an
            # unoptimised build emits out of line): Z <function> E <entity>,
            # code of that function.
            p.i += 1
            parts = p.name()
            p.skip_until_close()
            if len(parts) == 1:
                return Export(name, data, "itanium", "free", [], parts[0].name)
            return Export(name, data, "itanium", kind, parts[:-1], "local entity of " + parts[-1].name)
        elif p.peek() in ("T", "G"):
            raise Unreadable  # VTTs, construction vtables, guard variables
        parts = p.name()
        if len(parts) == 1:
            return Export(name, data, "itanium", "free", [], parts[0].name, name[p.i:])
        return Export(name, data, "itanium", kind, parts[:-1], parts[-1].name, name[p.i:])
    except Unreadable:
        return Export(name, data, "itanium", "unreadable", member=name)


# The Microsoft C++ mangling (MSVC, clang-cl).
MS_SPECIAL = {"0": "constructor", "1": "destructor", "_G": "scalar deleting destructor",
              "_E": "vector deleting destructor", "2": "operator new", "3": "operator delete",
              "_U": "operator new[]", "_V": "operator delete[]"}


class Microsoft:
    def __init__(self, text):
        self.s = text
        self.i = 0
        self.names = []  # the back-references of this qualified name

    def peek(self, n=1):
        return self.s[self.i:self.i + n]

    def take(self, n=1):
        t = self.s[self.i:self.i + n]
        if len(t) < n:
            raise Unreadable
        self.i += n
        return t

    def until_at(self):
        end = self.s.find("@", self.i)
        if end < 0:
            raise Unreadable
        t = self.s[self.i:end]
        self.i = end + 1
        return t

    def number(self):
        if self.peek() == "?":
            self.i += 1
        if self.peek().isdigit():
            self.i += 1
        else:
            self.until_at()

    def fragment(self):
        """One scope of a qualified name."""
        c = self.peek()
        if c.isdigit():
            self.i += 1
            k = int(c)
            if k >= len(self.names):
                raise Unreadable
            return self.names[k]
        if self.peek(2) == "?$":
            self.i += 2
            name = self.until_at()
            outer = self.names
            self.names = []  # template arguments have back-references of their own
            while self.peek() != "@":
                self.type()
            self.i += 1
            self.names = outer
            scope = Scope(name, template=True)
        elif c == "?":
            self.i += 1
            if self.peek() != "A":  # only anonymous namespaces (?A0x...@)
                raise Unreadable
            scope = Scope("(anonymous namespace)")
            self.until_at()
        else:
            scope = Scope(self.until_at())
        self.names.append(scope)
        return scope

    def qualified(self):
        """Scopes up to the closing @, from the outermost."""
        parts = []
        while self.peek() != "@":
            if self.i >= len(self.s):
                raise Unreadable
            parts.append(self.fragment())
        self.i += 1
        return parts[::-1]

    def type(self):
        """Skips one type, as template arguments hold them."""
        c = self.take()
        if c.isdigit() or c in "CDEFGHIJKMNOXZ":
            return
        if c in "TUV":
            self.qualified()
        elif c == "W":
            self.take()
            self.qualified()
        elif c in "ABPQRS":
            while self.peek() in ("E", "I", "F"):
                self.i += 1
            if self.take() not in "ABCD":
                raise Unreadable
            self.type()
        elif c == "_":
            self.take()
        elif c == "?":
            if self.take() not in "ABCD":
                raise Unreadable
            self.type()
        elif c == "$":
            kind = self.take()
            if kind == "0":
                self.number()
            elif kind == "$":
                kind = self.take()
                if kind in ("Q", "R"):
                    while self.peek() in ("E", "I", "F"):
                        self.i += 1
                    self.take()
                    self.type()
                elif kind == "C":
                    self.take()
                    self.type()
                elif kind not in ("T", "V"):
                    raise Unreadable
            else:
                raise Unreadable
        else:
            raise Unreadable


def read_microsoft(name, data):
    if not name.startswith("?"):
        return Export(name, data, "c", "c", member=name)
    p = Microsoft(name)
    try:
        if name.startswith("??_7"):  # vtable: ??_7 class 6B@
            p.i = 4
            return Export(name, data, "microsoft", "vtable", p.qualified(), "vtable")
        if name.startswith("??_R0"):  # type descriptor: ??_R0 ?A V class @8
            p.i = 5
            if p.take(2) != "?A" or p.take() not in "UV":
                raise Unreadable
            return Export(name, data, "microsoft", "typeinfo", p.qualified(), "type descriptor")
        if name.startswith("??_R1"):  # base class descriptor: four numbers, then the class
            p.i = 5
            for _ in range(4):
                p.number()
            return Export(name, data, "microsoft", "typeinfo", p.qualified(), "base class descriptor")
        if name[:5] in ("??_R2", "??_R3", "??_R4"):
            p.i = 5
            return Export(name, data, "microsoft", "typeinfo", p.qualified(), "type information")
        if name.startswith("??$") or not name.startswith("??"):
            p.i = 1
            member = p.fragment().name
        else:
            p.i = 2
            code = p.take(2) if p.peek() == "_" else p.take()
            if code.startswith("_") and code[1] in "_$":
                raise Unreadable  # dynamic initialisers and other compiler-made names
            member = MS_SPECIAL.get(code, "operator " + code)
        scopes = p.qualified()
        return Export(name, data, "microsoft", "member" if scopes else "free", scopes, member)
    except Unreadable:
        return Export(name, data, "microsoft", "unreadable", member=name)


def read_name(name, data):
    return read_microsoft(name, data) if name.startswith("?") else read_itanium(name, data)


# -- readers ------------------------------------------------------------------------

class Binary:
    """What a reader found: the exports (name, stored as data) and the
    problems of load-time code; a description for the summary."""

    def __init__(self, describe):
        self.describe = describe
        self.exports = []
        self.load_problems = []


def read_elf(path, check_load_code):
    from elftools.elf.elffile import ELFFile
    from elftools.elf.relocation import RelocationSection
    from elftools.elf.sections import SymbolTableSection
    from elftools.elf.enums import ENUM_RELOC_TYPE_x64, ENUM_RELOC_TYPE_i386

    with open(path, "rb") as f:
        elf = ELFFile(f)
        word = elf.elfclass // 8
        statics = elf.get_section_by_name(".symtab")
        out = Binary("ELF%d%s" % (elf.elfclass, "" if statics else ", stripped"))
        dynsym = elf.get_section_by_name(".dynsym")
        if not isinstance(dynsym, SymbolTableSection):
            raise OSError("%s has no dynamic symbol table" % path)
        for sym in dynsym.iter_symbols():
            if sym["st_shndx"] == "SHN_UNDEF" or not sym.name or sym["st_info"]["bind"] == "STB_LOCAL":
                continue
            if sym["st_info"]["type"] in ("STT_SECTION", "STT_FILE"):
                continue
            data = sym["st_info"]["type"] in ("STT_OBJECT", "STT_TLS", "STT_COMMON")
            out.exports.append((sym.name, data))
        if not check_load_code:
            return out

        relative = {"EM_X86_64": ENUM_RELOC_TYPE_x64["R_X86_64_RELATIVE"],
                    "EM_386": ENUM_RELOC_TYPE_i386["R_386_RELATIVE"]}.get(elf["e_machine"])
        if relative is None:
            raise OSError("%s: no load-time rule for machine %s" % (path, elf["e_machine"]))
        relocations = {}
        for section in elf.iter_sections():
            if isinstance(section, RelocationSection) and section["sh_flags"] & 2:  # SHF_ALLOC: dynamic
                symbols = elf.get_section(section["sh_link"])
                for r in section.iter_relocations():
                    relocations[r["r_offset"]] = (r, section.is_RELA(), symbols)
        functions = {}
        if isinstance(statics, SymbolTableSection):
            for sym in statics.iter_symbols():
                if sym["st_info"]["type"] == "STT_FUNC" and sym["st_value"]:
                    functions.setdefault(sym["st_value"], sym.name)
        order = "<" if elf.little_endian else ">"
        for name, allowed in ELF_LOAD_CODE.items():
            section = elf.get_section_by_name(name)
            if section is None:
                continue
            entries = section["sh_size"] // word
            contents = section.data()
            for k in range(entries):
                slot = section["sh_addr"] + k * word
                found = relocations.get(slot)
                if found is None:
                    out.load_problems.append("%s slot at %#x has no dynamic relocation" % (name, slot))
                    continue
                r, rela, symbols = found
                if r["r_info_type"] != relative:
                    target = symbols.get_symbol(r["r_info_sym"]).name if r["r_info_sym"] else "a symbol"
                    out.load_problems.append("%s runs %s: %s" % (name, target, LOAD_REASON))
                    continue
                if rela:
                    target = r["r_addend"]
                else:
                    target = struct.unpack_from(order + ("I" if word == 4 else "Q"), contents, k * word)[0]
                if functions and functions.get(target) not in allowed:
                    out.load_problems.append("%s runs %s: %s" % (
                        name, functions.get(target) or "unknown code at %#x" % target, LOAD_REASON))
            if entries > len(allowed):
                out.load_problems.append("%s has %d entries: %s" % (name, entries, LOAD_REASON))
        # The older tables, which a toolchain of today leaves empty: the
        # words between the -1 and 0 sentinels.
        for name in (".ctors", ".dtors"):
            section = elf.get_section_by_name(name)
            if section is not None:
                words = struct.unpack(order + ("I" if word == 4 else "Q") * (section["sh_size"] // word),
                                      section.data())
                used = [w for w in words if w not in (0, (1 << (8 * word)) - 1)]
                if used:
                    out.load_problems.append("%s has %d entries: %s" % (name, len(used), LOAD_REASON))
    return out


def coff_symbols(pe, data):
    """The COFF symbol table a MinGW-w64 DLL keeps unless stripped, as
    {name: (rva, is a function)} of the symbols defined in a section, section
    names left out; empty when stripped. (pefile reads the headers that
    locate it, not the table itself.)"""
    at = pe.FILE_HEADER.PointerToSymbolTable
    count = pe.FILE_HEADER.NumberOfSymbols
    if not at or not count:
        return {}
    strings = at + 18 * count
    out = {}
    k = 0
    while k < count:
        raw, value, section, kind, _, aux = struct.unpack_from("<8sIhHBB", data, at + 18 * k)
        if raw[:4] == b"\0\0\0\0":
            offset = struct.unpack_from("<I", raw, 4)[0]
            name = data[strings + offset:data.index(b"\0", strings + offset)]
        else:
            name = raw.rstrip(b"\0")
        name = name.decode("latin-1")
        if 0 < section <= len(pe.sections) and not name.startswith("."):
            if pe.FILE_HEADER.Machine == 0x14C and name.startswith("_"):
                name = name[1:]  # i686 names carry a leading underscore,
            name = re.sub(r"@\d+$", "", name) if pe.FILE_HEADER.Machine == 0x14C else name  # __stdcall's @N
            out.setdefault(name, (pe.sections[section - 1].VirtualAddress + value, kind >> 4 == 2))
        k += 1 + aux
    return out


def read_pe(path, check_load_code):
    import pefile

    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_EXPORT"],
                                           pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_TLS"]])
    word = 8 if pe.OPTIONAL_HEADER.Magic == pefile.OPTIONAL_HEADER_MAGIC_PE_PLUS else 4
    pack = "<" + ("Q" if word == 8 else "I")
    base = pe.OPTIONAL_HEADER.ImageBase
    executable = pefile.SECTION_CHARACTERISTICS["IMAGE_SCN_MEM_EXECUTE"]

    def section_at(rva):
        for s in pe.sections:
            if s.VirtualAddress <= rva < s.VirtualAddress + max(s.Misc_VirtualSize, s.SizeOfRawData):
                return s
        return None

    directory = getattr(pe, "DIRECTORY_ENTRY_EXPORT", None)
    if directory is None:
        raise OSError("%s has no export table" % path)
    exports = []
    for e in directory.symbols:
        if e.address == 0 and e.name is None:
            continue  # an unused ordinal
        name = e.name.decode("latin-1") if e.name else "(unnamed ordinal %d)" % e.ordinal
        s = section_at(e.address)
        exports.append((name, s is None or not s.Characteristics & executable))
    microsoft = any(name.startswith("?") for name, _ in exports)
    with open(path, "rb") as f:
        symbols = coff_symbols(pe, f.read())
    out = Binary("PE %s, %s names%s" % ("x86-64" if word == 8 else "i386", "Microsoft" if microsoft else "GNU",
                                        "" if symbols or microsoft else ", stripped"))
    out.exports = exports
    if not check_load_code:
        return out
    names_at = {}
    for name, (rva, function) in symbols.items():
        if function:
            names_at.setdefault(rva, name)

    # TLS callbacks run at every thread's start and end, DllMain's too.
    tls = getattr(pe, "DIRECTORY_ENTRY_TLS", None)
    callbacks = []
    if tls is not None and tls.struct.AddressOfCallBacks:
        at = tls.struct.AddressOfCallBacks - base
        while True:
            va = struct.unpack(pack, pe.get_data(at, word))[0]
            if not va:
                break
            callbacks.append(va - base)
            at += word

    if microsoft:
        # The C runtime's initialiser tables: the compiler puts a pointer to
        # each dynamic initialiser in .CRT$XCU (C's in .CRT$XI*, TLS
        # callbacks in .CRT$XL*), and the linker merges them into .CRT,
        # between the runtime's null sentinels. A library of its own has
        # none: .CRT is absent or all zero. (A link that merges .CRT into
        # .rdata, as Microsoft's runtime asks, hides the tables.)
        entries = 0
        for s in pe.sections:
            if s.Name.rstrip(b"\0").split(b"$")[0] == b".CRT":
                raw = s.get_data()[:min(s.Misc_VirtualSize, s.SizeOfRawData)]
                entries += sum(1 for k in range(0, len(raw) - word + 1, word) if raw[k:k + word].strip(b"\0"))
        if entries:
            out.load_problems.append("the C runtime's initialiser tables (.CRT) have %d entries: %s"
                                     % (entries, LOAD_REASON))
        if callbacks:
            out.load_problems.append("the DLL has %d TLS callbacks: %s" % (len(callbacks), LOAD_REASON))
        return out

    # MinGW-w64: static initialisers are functions _GLOBAL__sub_I_... that
    # the constructor list runs.
    own = sorted(n for n in symbols if n.startswith(("_GLOBAL__sub_I_", "_GLOBAL__sub_D_")))
    if own:
        out.load_problems.append("the library has static initialisers of its own: " + " ".join(own))
    for va in callbacks:
        name = names_at.get(va)
        if symbols and name not in MINGW_TLS_CALLBACKS:
            out.load_problems.append("a TLS callback runs %s: %s" % (name or "unknown code at %#x" % va, LOAD_REASON))
    if len(callbacks) > len(MINGW_TLS_CALLBACKS):
        out.load_problems.append("the DLL has %d TLS callbacks: %s" % (len(callbacks), LOAD_REASON))

    # The DLL's start-up code runs the functions listed between
    # __CTOR_LIST__ (-1, entries..., 0) and __DTOR_LIST__ (-1, entries...,
    # 0), which the linker lays out one after the other in .text. They are
    # found by their layout (a stripped DLL has no symbols), checked against
    # the symbol where there is one.
    text = next((s for s in pe.sections if s.Name.rstrip(b"\0") == b".text"), None)
    if text is None:
        raise OSError("%s has no .text section" % path)
    raw = text.get_data()[:min(text.Misc_VirtualSize, text.SizeOfRawData)]
    lo, hi = base + text.VirtualAddress, base + text.VirtualAddress + len(raw)
    ones, zero = b"\xff" * word, b"\0" * word

    def entries_from(q):
        listed = []
        while q + word <= len(raw):
            v = struct.unpack_from(pack, raw, q)[0]
            if not lo <= v < hi:
                break
            listed.append(v - base)
            q += word
        return listed, q

    candidates = []
    p = raw.find(ones)
    while p >= 0:
        ctors, q = entries_from(p + word)
        if raw[q:q + word] == zero and raw[q + word:q + 2 * word] == ones:
            dtors, q = entries_from(q + 2 * word)
            if raw[q:q + word] == zero:
                candidates.append((p, ctors, dtors))
        p = raw.find(ones, p + 1)
    if len(candidates) != 1:
        out.load_problems.append("cannot tell the constructor and destructor lists in .text (%d candidates)"
                                 % len(candidates))
        return out
    p, ctors, dtors = candidates[0]
    expected = symbols.get("__CTOR_LIST__", (None,))[0]
    if symbols and expected != text.VirtualAddress + p:
        out.load_problems.append("the constructor list found at %#x, the symbol table puts it at %s"
                                 % (base + text.VirtualAddress + p,
                                    "%#x" % (base + expected) if expected is not None else "nowhere"))
    for listed, what in ((ctors, "__CTOR_LIST__"), (dtors, "__DTOR_LIST__")):
        for rva in listed:
            name = names_at.get(rva)
            if symbols and name not in MINGW_CTORS:
                out.load_problems.append("%s runs %s: %s" % (what, name or "unknown code at %#x" % (base + rva),
                                                            LOAD_REASON))
    if len(ctors) > 1:
        out.load_problems.append("__CTOR_LIST__ has %d entries: %s" % (len(ctors), LOAD_REASON))
    if dtors:
        out.load_problems.append("__DTOR_LIST__ has %d entries: the library has code of its own at unload"
                                 % len(dtors))
    return out


COFF_MACHINES = {0x8664: "x86-64", 0x14C: "i386"}


def read_coff_objects(paths, check_load_code):
    """COFF objects of the Microsoft ABI: a 20-byte file header, then one
    40-byte header per section; a name longer than eight bytes is /OFFSET
    into the string table after the symbol table. No Debian library reads
    object files (pefile reads linked images), and these two headers are
    all that is needed."""
    out = Binary("COFF objects")
    names = {}
    machines = set()
    for path in paths:
        with open(path, "rb") as f:
            data = f.read()
        machine, count, _, symtab, nsyms, optional, _ = struct.unpack_from("<HHIIIHH", data, 0)
        if machine not in COFF_MACHINES or optional:
            raise OSError("%s is not a COFF object" % path)
        machines.add(COFF_MACHINES[machine])
        strings = symtab + 18 * nsyms
        for k in range(count):
            raw, _, _, size, at, _, _, _, _, _ = struct.unpack_from("<8sIIIIIIHHI", data, 20 + 40 * k)
            name = raw.rstrip(b"\0")
            if name.startswith(b"/"):
                offset = strings + int(name[1:])
                name = data[offset:data.index(b"\0", offset)]
            name = name.decode("latin-1")
            if name == ".drectve":
                directives = data[at:at + size].decode("latin-1")
                for m in re.finditer(r'/EXPORT:("[^"]*"|[^\s,]+)(,DATA)?', directives):
                    exported = m.group(1).strip('"')
                    names[exported] = names.get(exported, False) or bool(m.group(2))
            elif check_load_code and re.match(r"\.CRT\$X[CIPTL]", name):
                out.load_problems.append("%s runs code at load or unload: %s" % (os.path.basename(path), name))
    out.exports = sorted(names.items())
    out.describe = "COFF objects %s, Microsoft names" % "/".join(sorted(machines))
    return out


def read(paths, check_load_code):
    with open(paths[0], "rb") as f:
        magic = f.read(4)
    if magic == b"\x7fELF" and len(paths) == 1:
        return read_elf(paths[0], check_load_code)
    if magic[:2] == b"MZ" and len(paths) == 1:
        return read_pe(paths[0], check_load_code)
    if magic[:2] in (b"\x64\x86", b"\x4c\x01"):
        return read_coff_objects(paths, check_load_code)
    raise OSError("%s: not an ELF library, a PE DLL or COFF objects (one library, or the objects of one)"
                  % paths[0])


# -- the check ----------------------------------------------------------------------

def class_counts(include_dir, compiler):
    """The counts the class lists of the headers in include_dir give
    (tests/class_counts.sh): vtables, factories, vector collections."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "class_counts.sh")
    run = subprocess.run([script, compiler, include_dir], capture_output=True, text=True, stdin=subprocess.DEVNULL)
    fields = run.stdout.split()
    if run.returncode != 0 or len(fields) != 3 or "0" in fields[:2]:
        # Counts of zero would pass a library that exports nothing.
        raise ValueError("no exported or counted classes found in %s (%s)" % (include_dir, run.stderr.strip()[-300:]))
    vtables, factories, vectors = (int(v) for v in fields)
    return {"vtables": vtables, "factories": factories, "vectors": vectors}


def check(binary, counts, diagnostics):
    """The problems found (empty: accepted), the counts found, the exports checked."""
    problems = []
    exports = [read_name(name, data) for name, data in binary.exports]
    if not exports:
        problems.append("no exports")

    if diagnostics:
        own = [e for e in exports if len(e.scopes) >= 2 and e.scopes[0].name == "zevororeza"
               and e.scopes[1].name in DIAGNOSTICS_SCOPES and e.kind in ("member", "free")]
        for scope, function in DIAGNOSTICS_REQUIRED:
            if not any(e.scopes[1].name == scope and e.member == function and not e.data for e in own):
                problems.append("the diagnostics build does not export %s::%s" % (scope, function))
        data = [e.name for e in own if e.data]
        if data:
            problems.append("the diagnostics export data, not functions:\n  " + "\n  ".join(data))
        exports = [e for e in exports if e not in own]

    abi = {e.abi for e in exports} - {"c"}
    found = {}
    for what, test, count, abis in COUNTS:
        if not abi & abis:
            continue
        n = sum(1 for e in exports if test(e))
        found[what] = n
        if n != counts[count]:
            problems.append("expected %d exported %s, found %d" % (counts[count], what, n))

    refused = {}
    for e in exports:
        for rule, test, reason in RULES:
            if test(e):
                refused.setdefault(reason, []).append(e.name)
                break
    for reason, names in refused.items():
        problems.append(reason + ":\n  " + "\n  ".join(sorted(names)))
    for problem in binary.load_problems:
        problems.append(problem)
    return problems, found, len(exports)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binaries", nargs="+", metavar="BINARY")
    parser.add_argument("--counts", nargs=3, type=int, metavar=("VTABLES", "FACTORIES", "VECTORS"))
    parser.add_argument("--include-dir", help="the installed headers whose class lists give the counts")
    parser.add_argument("--compiler", default="g++", help="compiles the counts' program for --include-dir")
    parser.add_argument("--diagnostics", action="store_true")
    args = parser.parse_args()
    if args.counts:
        counts = dict(zip(("vtables", "factories", "vectors"), args.counts))
    else:
        if not args.include_dir:
            parser.error("give the expected --counts, or the --include-dir whose class lists give them")
        try:
            counts = class_counts(os.path.abspath(args.include_dir), args.compiler)
        except ValueError as e:  # nothing to compare with: a check of nothing is refused
            print("check_exports: %s" % e, file=sys.stderr)
            return 1
    try:
        binary = read(args.binaries, check_load_code=not args.diagnostics)
    except Exception as e:  # a file no reader can read, the class list unavailable
        print("check_exports: cannot check %s: %s" % (" ".join(args.binaries), e), file=sys.stderr)
        return 2
    problems, found, n = check(binary, counts, args.diagnostics)
    if problems:
        for problem in problems:
            print("check_exports: " + problem, file=sys.stderr)
        return 1
    print("check_exports: ok (%s; %d exports, all members, vtables and type information of the library's "
          "classes, none from std::, no data but vtables and type information, %s)" % (
              ", ".join("%d %s" % (v, k) for k, v in found.items()), n,
              "load-time code not checked" if args.diagnostics else "no load-time code of its own")
          + " [%s]" % binary.describe)
    return 0


if __name__ == "__main__":
    sys.exit(main())
