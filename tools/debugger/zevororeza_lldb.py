# LLDB formatters for zevororeza's handles, collections and interface
# references. Load them once per session (or from ~/.lldbinit):
#
#   (lldb) command script import <prefix>/share/zevororeza/lldb/zevororeza_lldb.py
#   (lldb) print group
#   (CGroupDataPtr) $0 = CGroupData (count 2) {
#     m_n1 = 7
#     m_str1 = u"friends"
#     ...
#   (lldb) print groups
#   (CGroupDataListPtr) $1 = ListCollection<CGroupData> size=3 (count 1) {
#     [0] = CGroupData (count 2) { ... }
#
# A handle (zevororeza::Ptr<T>, and every alias such as CGroupDataPtr) shows
# the object it holds, of its dynamic class, with the object's count; a list
# or vector collection shows its elements and their number; an interface
# reference (zevororeza::InterfaceRef) shows the dynamic class of the object
# and its count when it is a counted object. Records print as plain structs,
# with the counted base shown as its count. The formatters are in the type
# category "zevororeza" (type category disable zevororeza turns them off).
#
# The standard containers inside the collections are read from their layout
# (libstdc++ or libc++), so the elements show even where the program's debug
# information lacks the containers' node types.

import re

import lldb

CATEGORY = "zevororeza"


def _raw(valobj):
    return valobj.GetNonSyntheticValue()


def _member(valobj, name):
    """valobj's member name, looked up in its bases too; None if it has none.

    A search of the children, nearest first, rather than
    GetChildMemberWithName, which can answer with a member of the member
    when the way goes through an empty base (std::list's allocator)."""
    level = [_raw(valobj)]
    for _ in range(4):
        below = []
        for v in level:
            if v.GetType().IsPointerType():
                continue  # its child would be the object pointed to
            for i in range(v.GetNumChildren()):
                child = _raw(v.GetChildAtIndex(i))
                if child.GetName() == name:
                    return child
                below.append(child)
        level = below
    return None


def _integer(valobj):
    """The integer inside an atomic (or a plain integer): the first child, down."""
    v = _raw(valobj)
    while v.GetNumChildren() > 0:
        v = _raw(v.GetChildAtIndex(0))
    return v.GetValueAsSigned()


def _is_counted(sbtype):
    t = sbtype.GetCanonicalType()
    if t.GetName() == "CZL_ParamImpl":
        return True
    return any(_is_counted(t.GetDirectBaseClassAtIndex(i).GetType()) for i in range(t.GetNumberOfDirectBaseClasses()))


def _count(obj):
    return _integer(_member(obj, "m_refCount"))


def _short(name):
    return re.sub(r"^zevororeza::", "", name)


def _dynamic_object(pointer):
    """The object pointer points to, as its dynamic class when the vtable says."""
    dynamic = _raw(pointer).GetDynamicValue(lldb.eDynamicDontRunTarget)
    if not dynamic.IsValid():
        dynamic = pointer
    return _raw(dynamic.Dereference())


def _collection_kind(obj):
    name = obj.GetType().GetCanonicalType().GetName()
    if name.startswith("zevororeza::ListCollection<"):
        return "list"
    if name.startswith("zevororeza::VectorCollection<"):
        return "vector"
    return None


class _Elements:
    """The elements of a collection object: a count and the handle at an index."""

    def __init__(self, obj):
        self.obj = obj
        self.kind = _collection_kind(obj)
        self.addresses = []  # list nodes' value addresses, found as they are asked for
        self.element_type = None
        self.size = None
        if self.kind == "vector":
            self._vector(_member(obj, "m_vec1"))
        else:
            self._list(_member(obj, "m_list"))

    def _vector(self, container):
        impl = _member(container, "_M_impl")
        if impl is not None:  # libstdc++
            start, finish = _member(impl, "_M_start"), _member(impl, "_M_finish")
        else:  # libc++
            start, finish = _member(container, "__begin_"), _member(container, "__end_")
        if start is None or finish is None:
            return
        self.element_type = start.GetType().GetPointeeType()
        self.start = start.GetValueAsUnsigned()
        self.step = self.element_type.GetByteSize()
        self.size = (finish.GetValueAsUnsigned() - self.start) // self.step if self.step else 0

    def _list(self, container):
        self.element_type = container.GetType().GetCanonicalType().GetTemplateArgumentType(0)
        impl = _member(container, "_M_impl")
        if impl is not None:  # libstdc++: _M_node is the sentinel, values follow the two links
            head, link = _member(impl, "_M_node"), "_M_next"
        else:  # libc++: the same shape, other names
            head, link = _member(container, "__end_"), "__next_"
        if head is None or not self.element_type.IsValid():
            return
        self.link = link
        next_pointer = _member(head, link)
        base_size = next_pointer.GetType().GetPointeeType().GetByteSize()
        align = self.obj.GetTarget().GetAddressByteSize()  # a handle holds pointers only
        self.offset = (base_size + align - 1) // align * align
        self.sentinel = head.GetLoadAddress()
        self.next = next_pointer
        self.pointer_type = next_pointer.GetType()
        size = _member(head, "_M_size")  # kept by the C++11 ABI's list
        if size is not None:
            self.size = size.GetValueAsUnsigned()
        else:
            while self._node(len(self.addresses)) is not None:
                pass
            self.size = len(self.addresses)

    def _node(self, index):
        while len(self.addresses) <= index:
            address = self.next.GetValueAsUnsigned()
            if address in (0, self.sentinel):
                return None
            self.addresses.append(address + self.offset)
            node = self.obj.CreateValueFromAddress("node", address, self.pointer_type.GetPointeeType())
            self.next = _member(node, self.link)
        return self.addresses[index]

    def at(self, index):
        if self.kind == "vector":
            address = self.start + index * self.step
        else:
            address = self._node(index)
            if address is None:
                return None
        return self.obj.CreateValueFromAddress("[%d]" % index, address, self.element_type)

    def summary(self):
        size = "size=%d" % self.size if self.size is not None else "(layout not known)"
        return "%s %s (count %d)" % (_short(self.obj.GetType().GetCanonicalType().GetName()), size, _count(self.obj))


def _referenced(valobj):
    """The object a handle or an interface reference points to, or None."""
    pointer = _member(valobj, "m_p")
    if pointer is None or pointer.GetValueAsUnsigned() == 0:
        return None
    return _dynamic_object(pointer)


def reference_summary(valobj, internal_dict):
    if _member(valobj, "m_p") is None:
        return "<incomplete type>"  # the debug information only declares the class
    obj = _referenced(valobj)
    if obj is None:
        return "empty"
    if _collection_kind(obj):
        return _Elements(obj).summary()
    described = _short(obj.GetType().GetName())
    if _is_counted(obj.GetType()):
        described += " (count %d)" % _count(obj)
    return described


def collection_summary(valobj, internal_dict):
    return _Elements(_raw(valobj)).summary()


def counted_base_summary(valobj, internal_dict):
    return "count %d" % _count(valobj)


class CollectionChildren:
    """A collection object's elements as its children."""

    def __init__(self, valobj, internal_dict):
        self.valobj = valobj
        self.elements = None

    def update(self):
        self.elements = _Elements(_raw(self.valobj))
        return False

    def num_children(self):
        return self.elements.size or 0

    def get_child_index(self, name):
        try:
            return int(name.strip("[]"))
        except ValueError:
            return -1

    def get_child_at_index(self, index):
        return self.elements.at(index)

    def has_children(self):
        return self.num_children() > 0


class ReferenceChildren:
    """A handle's or interface reference's children: the elements of a
    collection, the fields of a record, nothing for an object of the caller's."""

    def __init__(self, valobj, internal_dict):
        self.valobj = valobj
        self.elements = None
        self.fields = []

    def update(self):
        self.elements = None
        self.fields = []
        obj = _referenced(self.valobj)
        if obj is None:
            return False
        if _collection_kind(obj):
            self.elements = _Elements(obj)
        elif _is_counted(obj.GetType()):
            for i in range(obj.GetNumChildren()):
                child = obj.GetChildAtIndex(i)
                if child.GetType().GetCanonicalType().GetName() != "CZL_ParamImpl":  # the count, in the summary
                    self.fields.append(child)
        return False

    def num_children(self):
        return (self.elements.size or 0) if self.elements else len(self.fields)

    def get_child_index(self, name):
        if self.elements:
            return CollectionChildren.get_child_index(self, name)
        names = [f.GetName() for f in self.fields]
        return names.index(name) if name in names else -1

    def get_child_at_index(self, index):
        if self.elements:
            return self.elements.at(index)
        return self.fields[index] if 0 <= index < len(self.fields) else None

    def has_children(self):
        return self.num_children() > 0


def __lldb_init_module(debugger, internal_dict):
    here = __name__
    commands = [
        'type summary add -w {c} -e -x "^zevororeza::Ptr<.+>$" -F {m}.reference_summary',
        'type synthetic add -w {c} -x "^zevororeza::Ptr<.+>$" -l {m}.ReferenceChildren',
        'type summary add -w {c} -e "zevororeza::InterfaceRef" -F {m}.reference_summary',
        'type synthetic add -w {c} "zevororeza::InterfaceRef" -l {m}.ReferenceChildren',
        'type summary add -w {c} -e -x "^zevororeza::(List|Vector)Collection<.+>$" -F {m}.collection_summary',
        'type synthetic add -w {c} -x "^zevororeza::(List|Vector)Collection<.+>$" -l {m}.CollectionChildren',
        'type summary add -w {c} "CZL_ParamImpl" -F {m}.counted_base_summary',
        # the text fields, zevororeza::WString: libstdc++'s std::u16string as its text
        'type summary add -w {c} -x "^std::__cxx11::basic_string<char16_t,.*>$" -s "${{var._M_dataplus._M_p}}"',
        "type category enable {c}",
    ]
    for command in commands:
        debugger.HandleCommand(command.format(c=CATEGORY, m=here))
