"""Runs gdb or LLDB in batch mode on the probe program, stopped at its marked
line, and checks what each command prints against a regular expression.

  check_debugger.py gdb  GDB  PROBE SOURCE --script zevororeza_gdb.py
  check_debugger.py gdb  GDB  PROBE SOURCE --installed PREFIX   (auto-loaded from an install)
  check_debugger.py lldb LLDB PROBE SOURCE --script zevororeza_lldb.py
  check_debugger.py ...  --script none                          (no printers: the checks must fail)

Exits 77, which CTest counts as skipped, when the debugger (or LLDB's
Python) is not installed.
"""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys

SKIP = 77

# Each command, what it must print. gdb prints a value on one line (width
# and pretty printing off); LLDB over several.
RECORD_G = r"\{m_n1 = 0, m_n2 = 0, m_str1 = u\"%s\", m_ll1 = -1\}"
GDB_CHECKS = [
    ("print group", r"^\$\d+ = CGroupDataPtr -> CGroupData \(count 3\) = "
     r"\{m_n1 = 7, m_n2 = 0, m_str1 = u\"friends\", m_ll1 = -1\}$"),
    ("print none", r"^\$\d+ = CGroupDataPtr empty$"),
    ("print groups", r"^\$\d+ = CGroupDataListPtr -> ListCollection<CGroupData> of length 3 \(count 1\) = \{"
     + ", ".join(r"Ptr -> CGroupData \(count 1\) = " + RECORD_G % name for name in ("g0", "g1", "g2")) + r"\}$"),
    ("print messages", r"^\$\d+ = CIMTextMessageVectorPtr -> VectorCollection<CIMTextMessage> of length 2 \(count 1\) = "
     r"\{Ptr -> CIMTextMessage \(count 1\) = \{m_str1 = u\"m0\", m_w1 = 0, [^{}]*\}, "
     r"Ptr -> CIMTextMessage \(count 1\) = \{m_str1 = u\"m1\", m_w1 = 0, [^{}]*\}\}$"),
    ("print no_messages", r"^\$\d+ = CIMTextMessageVectorPtr -> VectorCollection<CIMTextMessage> of length 0 \(count 1\)$"),
    ("print user", r"^\$\d+ = IMSubUserPtr -> IMSubUser \(count 1\) = \{m_sp1 = InterfaceRef -> CGroupData \(count 3\) = "
     r"\{m_n1 = 7, m_n2 = 0, m_str1 = u\"friends\", m_ll1 = -1\}\}$"),
    ("print foreign", r"^\$\d+ = InterfaceRef -> \(anonymous namespace\)::Peer$"),
    ("print null_ref", r"^\$\d+ = InterfaceRef empty$"),
    # a record itself: gdb's own struct printing, the counted base as its count
    ("print *group.m_p", r"^\$\d+ = \{<CZL_ParamImpl> = count 3, m_n1 = 7, m_n2 = 0, m_str1 = u\"friends\", m_ll1 = -1\}$"),
    # what front ends read: children through the machine interface
    ('interpreter-exec mi "-enable-pretty-printing"', r"^\^done$"),
    ('interpreter-exec mi "-var-create v * groups"', r'^\^done,name="v",.*displayhint="array",dynamic="1",has_more="1"$'),
    ('interpreter-exec mi "-var-list-children v"',
     r'^\^done,numchild="3",displayhint="array",children=\[child=\{name="v.\[0\]",.*name="v.\[2\]",'),
    ("set print pretty on", r"^$"),
    ("print group", r"^\$\d+ = CGroupDataPtr -> CGroupData \(count 3\) = \{\n  m_n1 = 7,\n  m_n2 = 0,\n"
     r"  m_str1 = u\"friends\",\n  m_ll1 = -1\n\}$"),
]

LLDB_RECORD = r"\{\s*m_n1 = %s\s*m_n2 = 0\s*m_str1 = u\"%s\"\s*m_ll1 = -1\s*\}"
LLDB_CHECKS = [
    ("print group", r"^\(CGroupDataPtr\) \$\d+ = CGroupData \(count 3\) " + LLDB_RECORD % ("7", "friends") + "$"),
    ("print none", r"^\(CGroupDataPtr\) \$\d+ = empty$"),
    ("print groups", r"^\(CGroupDataListPtr\) \$\d+ = ListCollection<CGroupData> size=3 \(count 1\) \{\s*"
     + r"\s*".join(r"\[%d\] = CGroupData \(count 1\) " % i + LLDB_RECORD % ("0", "g%d" % i) for i in range(3))
     + r"\s*\}$"),
    ("print messages", r"^\(CIMTextMessageVectorPtr\) \$\d+ = VectorCollection<CIMTextMessage> size=2 \(count 1\) \{\s*"
     r"\[0\] = CIMTextMessage \(count 1\) \{\s*m_str1 = u\"m0\"\s*m_w1 = 0[^{}]*\}\s*"
     r"\[1\] = CIMTextMessage \(count 1\) \{\s*m_str1 = u\"m1\"\s*m_w1 = 0[^{}]*\}\s*\}$"),
    ("print no_messages", r"^\(CIMTextMessageVectorPtr\) \$\d+ = VectorCollection<CIMTextMessage> size=0 \(count 1\)$"),
    ("print user", r"^\(IMSubUserPtr\) \$\d+ = IMSubUser \(count 1\) \{\s*m_sp1 = CGroupData \(count 3\) "
     + LLDB_RECORD % ("7", "friends") + r"\s*\}$"),
    ("print foreign", r"^\(zevororeza::InterfaceRef\) \$\d+ = \(anonymous namespace\)::Peer$"),
    ("print null_ref", r"^\(zevororeza::InterfaceRef\) \$\d+ = empty$"),
    ("print *group.m_p", r"^\(CGroupData\) \$\d+ = \(CZL_ParamImpl = count 3, m_n1 = 7, m_n2 = 0, "
     r"m_str1 = u\"friends\", m_ll1 = -1\)$"),
    # the children one by one, as a front end asks for them
    ("frame variable groups[1]", r"^\(zevororeza::Ptr<CGroupData>\) groups\[1\] = CGroupData \(count 1\) "
     + LLDB_RECORD % ("0", "g1") + "$"),
]

GDB_MARK = "@@zevororeza-check "


def marked_line(source):
    with open(source, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if "// break here" in line:
                return number
    sys.exit("check_debugger: no '// break here' line in %s" % source)


def run_gdb(debugger, probe, line, args):
    command = [debugger, "-nx", "-batch", "-iex", "set width 0", "-iex", "set height 0",
               "-iex", "set print pretty off", "-iex", "set confirm off"]
    env = dict(os.environ)
    if args.installed:
        # The install's auto-load tree before gdb's own (where the standard
        # library's printers are): the check below says which script loaded.
        prefix = os.path.realpath(args.installed)
        command += ["-iex", "set auto-load scripts-directory %s/share/gdb/auto-load:$debugdir:$datadir/auto-load" % prefix,
                    "-iex", "add-auto-load-safe-path %s" % prefix]
        libdirs = sorted({os.path.dirname(p) for p in glob.glob(prefix + "/lib*/**/libzevororeza.so.1", recursive=True)})
        if not libdirs:
            sys.exit("check_debugger: no libzevororeza.so.1 under %s" % prefix)
        env["LD_LIBRARY_PATH"] = ":".join(libdirs)
    elif args.script != "none":
        command += ["-ex", "source %s" % args.script]
    command += ["-ex", "break %s:%d" % (os.path.basename(args.source), line), "-ex", "run"]
    checks = list(GDB_CHECKS)
    if args.installed:
        checks.insert(0, ("info sharedlibrary libzevororeza", r"\s%s/\S+/libzevororeza\.so\.1$" % re.escape(prefix)))
        checks.insert(1, ("info auto-load python-scripts", r"^Yes\s+%s/share/gdb/auto-load/\S+/libzevororeza\.so\.[0-9.]+-gdb\.py\s*$"
                          % re.escape(prefix)))
    for text, _ in checks:
        command += ["-ex", "echo %s%s\\n" % (GDB_MARK, text.replace('"', '\\"')), "-ex", text]
    out = subprocess.run(command + [probe], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         universal_newlines=True, check=False).stdout
    return checks, split(out, GDB_MARK, [text for text, _ in checks]), out


def lldb_python_path(debugger):
    """Where LLDB's own Python package is. Debian 12's lldb-14 names a
    directory that does not hold it (lldb -P), so it is looked for beside
    the LLDB installation too."""
    found = subprocess.run([debugger, "-P"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                           universal_newlines=True, check=False).stdout.strip()
    candidates = [found] if found else []
    root = os.path.dirname(os.path.dirname(os.path.realpath(shutil.which(debugger))))
    candidates += sorted(glob.glob(os.path.join(root, "lib", "python3*", "*-packages")))
    for candidate in candidates:
        if os.path.exists(os.path.join(candidate, "lldb", "embedded_interpreter.py")):
            return candidate
    return None


def run_lldb(debugger, probe, line, args):
    env = dict(os.environ)
    path = lldb_python_path(debugger)
    if path is None:
        print("skipped: %s has no Python (python3-lldb-14 is not installed)" % debugger)
        sys.exit(SKIP)
    env["PYTHONPATH"] = os.pathsep.join(p for p in (path, env.get("PYTHONPATH")) if p)
    # LLDB embeds the system's Python, which finds its standard library from
    # the first python3 on PATH: another one first (a virtualenv, pyenv)
    # would give it a library without the system's packages.
    env["PATH"] = os.pathsep.join(["/usr/bin", env.get("PATH", "")])
    command = [debugger, "--no-lldbinit", "-b", "-o", "settings set auto-confirm true"]
    if args.script != "none":
        command += ["-o", "command script import %s" % args.script]
    command += ["-o", "breakpoint set -f %s -l %d" % (os.path.basename(args.source), line), "-o", "run"]
    for text, _ in LLDB_CHECKS:
        command += ["-o", text]
    out = subprocess.run(command + [probe], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         universal_newlines=True, check=False).stdout
    return LLDB_CHECKS, split(out, "(lldb) ", [text for text, _ in LLDB_CHECKS]), out


def split(out, mark, texts):
    """What each command printed, in order: the text between its echoed
    command line and the next one."""
    pieces = {}
    lines = out.split("\n")
    starts = [i for i, l in enumerate(lines) if l.startswith(mark)]
    index = 0
    for position, start in enumerate(starts):
        text = lines[start][len(mark):]
        if index < len(texts) and text == texts[index]:
            end = starts[position + 1] if position + 1 < len(starts) else len(lines)
            body = "\n".join(lines[start + 1:end]).rstrip("\n")
            pieces[index] = body
            index += 1
    return pieces


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kind", choices=["gdb", "lldb"])
    parser.add_argument("debugger")
    parser.add_argument("probe")
    parser.add_argument("source")
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--script")
    group.add_argument("--installed")
    args = parser.parse_args()

    debugger = shutil.which(args.debugger)
    if debugger is None:
        print("skipped: %s is not installed" % args.debugger)
        sys.exit(SKIP)
    line = marked_line(args.source)
    run = run_gdb if args.kind == "gdb" else run_lldb
    checks, pieces, out = run(debugger, args.probe, line, args)

    failures = 0
    for index, (text, expected) in enumerate(checks):
        got = pieces.get(index)
        if got is None or not re.search(expected, got, re.MULTILINE):
            failures += 1
            print("FAIL %s: %r did not match\n  expected: %s\n  printed:\n%s\n"
                  % (args.kind, text, expected, "(nothing)" if got is None else got))
    if failures:
        print("---- the whole session ----\n" + out)
        print("%d of %d checks did not match" % (failures, len(checks)))
        sys.exit(1)
    print("%s: %d checks matched" % (args.kind, len(checks)))


if __name__ == "__main__":
    main()
