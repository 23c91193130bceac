#!/usr/bin/env python3
"""The layers of src/, checked on the sources (run by CTest as "layers").

Every folder of src/ sits in one layer; a file includes only headers of its own layer or of the
layers below it. From the bottom:

    platform libraries   engine, keyring, vbscript, winapi; the window toolkit (ui, grid, richtext,
                         calendar, chart, scan) only for the window layers
    common               conversions and small value types
    base                 texts, log, message-box and progress interfaces, paths, settings, codec
    store                the open database
    formula              formulas over records
    query                rules, saved queries, record selection
    actions, net         the action language and scripts; the sharing protocol, mail, web
    windows              every window folder (they may include one another)
    shell                the launchers and start-up
    app, tools           programs

The core (common up to actions and net) includes no window-toolkit header of platform/ and no
Qt Widgets header. A platform library includes only platform/ and the conversion headers of
common/ listed in korva_common_includes.

Usage: check_layers.py <src folder> [--pairs]
Prints every include that runs upward and fails when there is one; --pairs prints the count
per pair of folders instead and always succeeds.
"""
import os
import re
import sys

CORE_PLATFORM = {"engine", "keyring", "vbscript", "winapi"}
LAYERS = [
    ["common"],
    ["base"],
    ["store"],
    ["formula"],
    ["query"],
    ["actions", "net"],
    None,  # every folder not named elsewhere: the windows
    ["shell"],
    ["app", "tools"],
]
WINDOWS = LAYERS.index(None)
CORE_TOP = WINDOWS - 1
IGNORED = {"pch"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def qt_widgets_headers():
    """The names of Qt Widgets' headers (<QWidget>, <QtWidgets/QDialog>, ...)."""
    names = set()
    for base in ("/usr/include/x86_64-linux-gnu/qt6/QtWidgets", "/usr/include/qt6/QtWidgets",
                 "/usr/include/aarch64-linux-gnu/qt6/QtWidgets"):
        if os.path.isdir(base):
            names.update(n for n in os.listdir(base) if n.startswith("Q") and "." not in n)
    if not names:  # no Qt headers where we look: the ones the core would reach for
        names = {"QApplication", "QWidget", "QDialog", "QMessageBox", "QMainWindow", "QLabel",
                 "QProgressBar", "QFileDialog", "QInputDialog", "QAbstractButton", "QLineEdit"}
    names.discard("QtWidgets")
    return names


def layer_of(folder):
    for rank, folders in enumerate(LAYERS):
        if folders is not None and folder in folders:
            return rank
    return WINDOWS


def sources(src):
    for root, _dirs, files in os.walk(src):
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                path = os.path.join(root, name)
                yield os.path.relpath(path, src).replace(os.sep, "/"), path


def conversion_headers(src):
    text = open(os.path.join(src, "common", "CMakeLists.txt"), encoding="utf-8").read()
    block = re.search(r"^korva_common_includes\(korva_conv(.*?)^\)", text, re.S | re.M)
    return set(re.findall(r"^\s*([A-Za-z0-9_]+\.h)\s*$", block.group(1), re.M)) if block else set()


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    pairs_only = "--pairs" in sys.argv[1:]
    if len(args) != 1:
        sys.exit("usage: check_layers.py <src folder> [--pairs]")
    src = args[0]
    widgets = qt_widgets_headers()
    conv = conversion_headers(src)
    breaches = []
    pairs = {}

    def breach(file, what, pair):
        breaches.append(f"{file}: {what}")
        pairs[pair] = pairs.get(pair, 0) + 1

    if not conv:
        breach("common/CMakeLists.txt", "no headers listed for korva_conv", ("common", "common"))
    for rel, path in sources(src):
        parts = rel.split("/")
        folder = parts[0]
        if folder in IGNORED:
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            includes = [m.groups() for m in map(INCLUDE.match, f) if m]
        if folder == "platform":
            for kind, inc in includes:
                if kind != '"' or inc.startswith("platform/") or "/" not in inc:
                    continue
                if inc.startswith("common/") and inc[len("common/"):] in conv:
                    continue
                breach(rel, f"includes {inc}: a platform library includes only platform/ and "
                            "the conversion headers", ("platform", inc.split("/")[0]))
            continue
        rank = layer_of(folder)
        for kind, inc in includes:
            if kind == "<":
                name = inc.split("/")[-1]
                if rank <= CORE_TOP and name in widgets and (inc.startswith("QtWidgets/") or "/" not in inc):
                    breach(rel, f"includes <{inc}>: the core uses no Qt Widgets header",
                           (folder, "QtWidgets"))
                continue
            if "/" not in inc:
                continue
            target = inc.split("/")[0]
            if target == "platform":
                lib = inc.split("/")[1]
                if rank <= CORE_TOP and lib not in CORE_PLATFORM:
                    breach(rel, f"includes {inc}: the core uses no window toolkit",
                           (folder, f"platform/{lib}"))
                continue
            if target in IGNORED or target == folder:
                continue
            if layer_of(target) > rank:
                breach(rel, f"includes {inc}, a layer above {folder}/", (folder, target))

    if pairs_only:
        for (a, b), n in sorted(pairs.items(), key=lambda kv: (-kv[1], kv[0])):
            print(f"{n:5} {a} -> {b}")
        print(f"{sum(pairs.values())} upward includes, {len(pairs)} pairs of folders")
        return 0
    for line in breaches:
        print(line)
    if breaches:
        print(f"{len(breaches)} include(s) run upward")
        return 1
    print("every include runs downward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
