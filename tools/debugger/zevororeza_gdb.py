# gdb pretty-printers for zevororeza's handles, collections and interface
# references.
#
#   (gdb) print group
#   $1 = CGroupDataPtr -> CGroupData (count 2) = {m_n1 = 7, m_n2 = 0, m_str1 = u"friends", m_ll1 = -1}
#   (gdb) print groups
#   $2 = CGroupDataListPtr -> ListCollection<CGroupData> of length 3 (count 1) = {Ptr -> CGroupData (count 2) = {...}, ...}
#   (gdb) print none
#   $3 = CGroupDataPtr empty
#
# A handle (zevororeza::Ptr<T>, and every alias such as CGroupDataPtr) shows
# the object it holds, of its dynamic class, with the object's count; a list
# or vector collection shows its elements and their number; an interface
# reference (zevororeza::InterfaceRef) shows the dynamic class of the object,
# read from its vtable, and its count when it is a counted object. Records
# print as plain structs, with the counted base shown as its count.
#
# gdb loads this file itself when it is installed beside the library in gdb's
# auto-load tree (<prefix>/share/gdb/auto-load/<libdir>/libzevororeza.so.<version>-gdb.py);
# otherwise: (gdb) source <this file>.
#
# The standard containers inside the collections are read from their layout
# (libstdc++ or libc++), not through the standard library's own printers:
# those need node types that a program's debug information often lacks.

import re

import gdb
import gdb.printing


def _fields(t):
    """The non-static fields and bases of a struct type; none if incomplete."""
    try:
        return [f for f in t.strip_typedefs().fields() if hasattr(f, "bitpos")]
    except (TypeError, gdb.error):
        return []


def _member(v, name):
    """v's member name, looked up in its bases too; None if it has none."""
    try:
        return v[name]
    except gdb.error:
        return None


def _integer(v):
    """The integer inside an atomic (or a plain integer): the first field, down."""
    while v.type.strip_typedefs().code in (gdb.TYPE_CODE_STRUCT, gdb.TYPE_CODE_UNION):
        fields = _fields(v.type)
        if not fields:
            raise gdb.error("no integer inside %s" % v.type)
        v = v[fields[0]]
    return int(v)


def _is_counted(t):
    t = t.strip_typedefs()
    if t.tag == "CZL_ParamImpl":
        return True
    return any(f.is_base_class and _is_counted(f.type) for f in _fields(t))


def _count(obj):
    return _integer(obj["m_refCount"])


def _short(name):
    return re.sub(r"^zevororeza::", "", name)


def _dynamic(pointer):
    """The object pointer points to, as its dynamic class when the vtable says."""
    try:
        dynamic = pointer.dynamic_type
        if dynamic.code == gdb.TYPE_CODE_PTR and dynamic.target().strip_typedefs().tag:
            return pointer.cast(dynamic).dereference()
    except gdb.error:
        pass
    return pointer.dereference()


def _list_elements(container, element_type):
    """The elements of a std::list (libstdc++ or libc++), in order."""
    impl = _member(container, "_M_impl")
    if impl is not None:  # libstdc++: _M_node is the sentinel, values follow the two links
        head = impl["_M_node"]
        link = "_M_next"
    elif _member(container, "__end_") is not None:  # libc++: the same shape, other names
        head = container["__end_"]
        link = "__next_"
    else:
        return
    base_size = head[link].type.strip_typedefs().target().sizeof
    align = element_type.alignof
    offset = (base_size + align - 1) // align * align
    sentinel = int(head.address)
    node = head[link]
    char_p = gdb.lookup_type("char").pointer()
    element_p = element_type.pointer()
    while int(node) != sentinel and int(node) != 0:
        yield (node.cast(char_p) + offset).cast(element_p).dereference()
        node = node.dereference()[link]


def _vector_bounds(container):
    impl = _member(container, "_M_impl")
    if impl is not None:  # libstdc++
        return impl["_M_start"], impl["_M_finish"]
    if _member(container, "__begin_") is not None:  # libc++
        return container["__begin_"], container["__end_"]
    return None


def _element_type(container):
    try:
        return container.type.strip_typedefs().template_argument(0)
    except (RuntimeError, gdb.error):
        return None


class CollectionPrinter:
    """A ListCollection or VectorCollection: its elements, their number and the count."""

    def __init__(self, val):
        self.val = val
        t = val.type.strip_typedefs()
        self.kind = "list" if t.tag.startswith("zevororeza::ListCollection<") else "vector"
        self.container = val["m_list" if self.kind == "list" else "m_vec1"]

    def _size(self):
        if self.kind == "vector":
            bounds = _vector_bounds(self.container)
            return int(bounds[1] - bounds[0]) if bounds else None
        impl = _member(self.container, "_M_impl")
        size = _member(impl["_M_node"], "_M_size") if impl is not None else None
        if size is not None:  # kept by the C++11 ABI's list
            return int(size)
        element = _element_type(self.container)
        return sum(1 for _ in _list_elements(self.container, element)) if element else None

    def to_string(self):
        size = self._size()
        length = "of length %d" % size if size is not None else "(layout not known)"
        return "%s %s (count %d)" % (_short(str(self.val.type.strip_typedefs())), length, _count(self.val))

    def children(self):
        if self.kind == "vector":
            bounds = _vector_bounds(self.container)
            if bounds:
                start, finish = bounds
                for i in range(int(finish - start)):
                    yield "[%d]" % i, (start + i).dereference()
            return
        element = _element_type(self.container)
        if element:
            for i, value in enumerate(_list_elements(self.container, element)):
                yield "[%d]" % i, value

    def display_hint(self):
        return "array"


def _collection_printer(obj):
    tag = obj.type.strip_typedefs().tag or ""
    if re.match(r"^zevororeza::(List|Vector)Collection<.*>$", tag):
        return CollectionPrinter(obj)
    return None


class _ReferencePrinter:
    """What a handle and an interface reference share: the object pointed to."""

    def __init__(self, val, name):
        self.val = val
        self.name = name
        self.pointer = val["m_p"]

    def _object(self):
        return None if int(self.pointer) == 0 else _dynamic(self.pointer)

    def to_string(self):
        obj = self._object()
        if obj is None:
            return "%s empty" % self.name
        inner = _collection_printer(obj)
        if inner:
            return "%s -> %s" % (self.name, inner.to_string())
        described = _short(str(obj.type.strip_typedefs()))
        if _is_counted(obj.type):
            described += " (count %d)" % _count(obj)
        return "%s -> %s" % (self.name, described)

    def children(self):
        obj = self._object()
        if obj is None:
            return
        inner = _collection_printer(obj)
        if inner:
            for child in inner.children():
                yield child
            return
        if not _is_counted(obj.type):
            return  # an object of the caller's: only its class is shown
        for f in _fields(obj.type):
            if f.is_base_class and f.type.strip_typedefs().tag == "CZL_ParamImpl":
                continue  # the count, shown already
            yield ("<%s>" % f.name if f.is_base_class else f.name), obj[f]

    def display_hint(self):
        obj = self._object()
        return "array" if obj is not None and _collection_printer(obj) else None


class HandlePrinter(_ReferencePrinter):
    """zevororeza::Ptr<T>: named by its alias (CGroupDataPtr) where the type says it."""

    def __init__(self, val):
        t = val.type.unqualified()
        name = str(t) if t.code == gdb.TYPE_CODE_TYPEDEF else "Ptr"
        super().__init__(val, name)


class InterfaceRefPrinter(_ReferencePrinter):
    def __init__(self, val):
        super().__init__(val, "InterfaceRef")


class CountedBasePrinter:
    """CZL_ParamImpl, the base of every record: its count."""

    def __init__(self, val):
        self.val = val

    def to_string(self):
        return "count %d" % _count(self.val)


class _Printers(gdb.printing.RegexpCollectionPrettyPrinter):
    def __call__(self, val):
        # A class the debug information only declares: gdb's own
        # "<incomplete type>" says more than a printer that cannot read it.
        if not _fields(val.type):
            return None
        return super().__call__(val)


def build_printer():
    printer = _Printers("zevororeza")
    printer.add_printer("Ptr", r"^zevororeza::Ptr<.*>$", HandlePrinter)
    printer.add_printer("ListCollection", r"^zevororeza::ListCollection<.*>$", CollectionPrinter)
    printer.add_printer("VectorCollection", r"^zevororeza::VectorCollection<.*>$", CollectionPrinter)
    printer.add_printer("InterfaceRef", r"^zevororeza::InterfaceRef$", InterfaceRefPrinter)
    printer.add_printer("CZL_ParamImpl", r"^CZL_ParamImpl$", CountedBasePrinter)
    return printer


# Auto-loaded, the printers belong to the library's objfile; sourced by hand,
# to the whole session. Loading again replaces them.
gdb.printing.register_pretty_printer(gdb.current_objfile(), build_printer(), replace=True)
