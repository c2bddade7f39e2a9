"""Checks the Natvis file without Visual Studio: well-formed XML in the natvis
namespace, only the elements and attributes it may use, each with the children
it needs, braces balanced in display strings, and every type name and member
it reads declared in the library's public headers.

It also checks that each element count a view shows (a <Size>, a
"size={...}" in a display string) is the size of the container member it
reads in Microsoft's standard library, never its capacity.

  check_natvis.py zevororeza.natvis include/zevororeza
  check_natvis.py zevororeza.natvis include/zevororeza --plant-capacity
      (a vector's size read from its capacity: the check must refuse it)
"""

import glob
import os
import re
import sys
import xml.etree.ElementTree as ET

NS = "http://schemas.microsoft.com/vstudio/debugger/natvis/2010"

# element: (attributes allowed, attributes required, children allowed, children required, has text)
SCHEMA = {
    "AutoVisualizer": (set(), set(), {"Type"}, {"Type"}, False),
    "Type": ({"Name", "Priority", "Inheritable"}, {"Name"}, {"DisplayString", "Expand", "StringView"}, set(), False),
    "DisplayString": ({"Condition", "Optional"}, set(), set(), set(), True),
    "StringView": ({"Condition", "Optional"}, set(), set(), set(), True),
    "Expand": ({"HideRawView"}, set(),
               {"Item", "ArrayItems", "IndexListItems", "LinkedListItems", "ExpandedItem", "Synthetic"}, set(), False),
    "Item": ({"Name", "Condition", "Optional"}, {"Name"}, set(), set(), True),
    "ExpandedItem": ({"Condition", "Optional"}, set(), set(), set(), True),
    "ArrayItems": ({"Condition", "Optional"}, set(), {"Size", "ValuePointer"}, {"Size", "ValuePointer"}, False),
    "IndexListItems": ({"Condition", "Optional"}, set(), {"Size", "ValueNode"}, {"Size", "ValueNode"}, False),
    "LinkedListItems": ({"Condition", "Optional"}, set(), {"Size", "HeadPointer", "NextPointer", "ValueNode"},
                        {"HeadPointer", "NextPointer", "ValueNode"}, False),
    "Size": ({"Condition"}, set(), set(), set(), True),
    "ValuePointer": ({"Condition"}, set(), set(), set(), True),
    "ValueNode": ({"Condition", "Name"}, set(), set(), set(), True),
    "HeadPointer": (set(), set(), set(), set(), True),
    "NextPointer": (set(), set(), set(), set(), True),
    "Synthetic": ({"Name", "Condition", "Optional"}, {"Name"}, {"DisplayString", "Expand"}, set(), False),
}

# Members of the standard library's containers, which the headers do not declare.
STANDARD_MEMBERS = re.compile(r"^_[A-Z]")


def local(tag):
    if not tag.startswith("{%s}" % NS):
        raise ValueError("element %s is not in the natvis namespace" % tag)
    return tag[len(NS) + 2:]


def check_structure(element, errors, path="AutoVisualizer"):
    name = local(element.tag)
    if name not in SCHEMA:
        errors.append("%s: unknown element <%s>" % (path, name))
        return
    allowed, required, children, needed, has_text = SCHEMA[name]
    for attribute in element.attrib:
        if attribute not in allowed:
            errors.append("%s: <%s> has no attribute %s" % (path, name, attribute))
    for attribute in required - set(element.attrib):
        errors.append("%s: <%s> needs the attribute %s" % (path, name, attribute))
    child_names = [local(c.tag) for c in element]
    for child in child_names:
        if child not in children:
            errors.append("%s: <%s> may not hold <%s>" % (path, name, child))
    for child in needed - set(child_names):
        errors.append("%s: <%s> needs a <%s>" % (path, name, child))
    text = (element.text or "").strip()
    if has_text and not text:
        errors.append("%s: <%s> is empty" % (path, name))
    if not has_text and text:
        errors.append("%s: <%s> holds text %r" % (path, name, text))
    if name == "DisplayString" and not balanced(text):
        errors.append("%s: unbalanced braces in %r" % (path, text))
    for child in element:
        check_structure(child, errors, "%s/%s" % (path, local(child.tag)))


def balanced(text):
    """{expr} embeds an expression, {{ and }} are literal braces."""
    text = text.replace("{{", "").replace("}}", "")
    depth = 0
    for c in text:
        depth += {"{": 1, "}": -1}.get(c, 0)
        if depth < 0 or depth > 1:
            return False
    return depth == 0


def read_headers(include):
    text = ""
    for header in sorted(glob.glob(os.path.join(include, "**", "*.h"), recursive=True)):
        with open(header, encoding="utf-8") as f:
            text += f.read() + "\n"
    return text


def class_body(headers, qualified):
    """The body of the class the natvis name designates, and whether it is a
    template; None if the headers do not define it."""
    *namespaces, name = qualified.split("::")
    pattern = re.compile(r"(template\s*<[^>]*>\s*)?\bclass\s+(?:ZEVOROREZA_EXPORT\s+)?%s\b(?:\s+final)?[^;{]*\{"
                         % re.escape(name))
    for match in pattern.finditer(headers):
        opened = [n for n in namespaces if re.search(r"namespace\s+%s\s*\{" % re.escape(n), headers[:match.start()])]
        if opened != namespaces:
            continue
        depth, i = 1, match.end()
        while depth and i < len(headers):
            depth += {"{": 1, "}": -1}.get(headers[i], 0)
            i += 1
        return headers[match.end():i], bool(match.group(1))
    return None


# The element count of each standard container in Microsoft's layout; {m}
# is the member that holds it. (Its capacity would be _Myend - _Myfirst.)
SIZE_OF = {
    "list": "{m}._Mypair._Myval2._Mysize",
    "vector": "{m}._Mypair._Myval2._Mylast - {m}._Mypair._Myval2._Myfirst",
}


def container_members(body):
    """The standard containers a class body declares, directly or through a
    type alias of its own: member -> kind."""
    kinds = {m.group(1): m.group(2) for m in re.finditer(r"\busing\s+(\w+)\s*=\s*std::(list|vector)\s*<", body)}
    members = {m.group(2): m.group(1) for m in re.finditer(r"\bstd::(list|vector)\s*<.*>\s+(m_\w+)\s*;", body)}
    for alias, kind in kinds.items():
        for m in re.finditer(r"\b%s\s+(m_\w+)\s*;" % re.escape(alias), body):
            members[m.group(1)] = kind
    return members


def check_sizes(type_element, body, errors):
    name = type_element.get("Name", "")
    counts = [e.text or "" for e in type_element.iter("{%s}Size" % NS)]
    for e in type_element.iter("{%s}DisplayString" % NS):
        counts += re.findall(r"size=\{([^}]*)\}", e.text or "")
    for count in counts:
        count = " ".join(count.split())
        member = re.match(r"(m_\w+)\.", count)
        kind = container_members(body).get(member.group(1)) if member else None
        if kind is None:
            errors.append("Type %s: the count %r reads no container member of the class" % (name, count))
        elif count != SIZE_OF[kind].format(m=member.group(1)):
            errors.append("Type %s: the count %r is not the size of std::%s %s (%s)"
                          % (name, count, kind, member.group(1), SIZE_OF[kind].format(m=member.group(1))))


def main():
    natvis, include = sys.argv[1], sys.argv[2]
    errors = []
    try:
        root = ET.parse(natvis).getroot()
        if "--plant-capacity" in sys.argv[3:]:
            for e in root.iter():
                if e.text:
                    e.text = e.text.replace("_Mylast", "_Myend")
        check_structure(root, errors)
    except (ET.ParseError, ValueError) as e:
        print("natvis: %s: %s" % (natvis, e))
        sys.exit(1)

    headers = read_headers(include)
    counted_base = class_body(headers, "CZL_ParamImpl")
    for type_element in root:
        name = type_element.get("Name", "")
        template = name.endswith("<*>")
        qualified = name[:-3] if template else name
        found = class_body(headers, qualified)
        if found is None:
            errors.append("Type %s: no class %s in the headers" % (name, qualified))
            continue
        body, is_template = found
        check_sizes(type_element, body, errors)
        if is_template != template:
            errors.append("Type %s: %s is %sa class template" % (name, qualified, "" if is_template else "not "))
        # Every member read must be the class's own, or the counted base's
        # (m_refCount, through m_p of a handle).
        text = " ".join((e.text or "") + " " + e.get("Condition", "") for e in type_element.iter())
        for member in sorted(set(re.findall(r"\b(m_\w+|_\w+)\b", text))):
            if STANDARD_MEMBERS.match(member):
                continue
            declared = r"\b%s\s*(?:=[^;]*)?;" % re.escape(member)
            if not re.search(declared, body) and not (counted_base and re.search(declared, counted_base[0])):
                errors.append("Type %s: member %s is not declared in %s or CZL_ParamImpl" % (name, member, qualified))
    if not list(root):
        errors.append("no Type in the file")

    for error in errors:
        print("natvis: " + error)
    if errors:
        sys.exit(1)
    print("natvis: %d types checked" % len(root))


if __name__ == "__main__":
    main()
