#!/usr/bin/python3
"""Reads the running program through AT-SPI as a screen reader does, while typing into it.

Types four counts with xdotool, then checks the name, role and text of every count, total and
result, and that each result's change was announced; pastes a letter and checks that the error
dialog is announced with its message. Prints what a screen reader gets. Roles are compared by
their enum, not their name, which at-spi2 has changed between releases ("push button", "button").
Usage: atspi_screen_reader.py BATCH_TOOL COUNT COUNT COUNT COUNT
Exit status: 0 when every check passed, 1 otherwise.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP_NAME = "effectmaten"
TITLE = "Berekening effectmaten bij dichotome uitkomsten"
COUNT_NAMES = ["Indexgroep, Aanwezig", "Indexgroep, Afwezig",
               "Referentiegroep, Aanwezig", "Referentiegroep, Afwezig"]
TOTAL_NAMES = ["Indexgroep, Totaal", "Referentiegroep, Totaal"]
INTERVAL = "95% betrouwbaarheidsinterval"
# The results in the order of the batch tool's columns.
RESULT_NAMES = [
    "Kans op uitkomst (risico) in de indexgroep, Uitkomst",
    "Kans op uitkomst (risico) in de referentiegroep, Uitkomst",
    "Absolute risicoreductie (ARR), Uitkomst",
    "Relatief risico (RR), Uitkomst",
    "Relatieve risicoreductie (RRR), Uitkomst",
    "Number needed to treat (NNT), Uitkomst",
    "Absolute risicoreductie (ARR), " + INTERVAL,
    "Relatief risico (RR), " + INTERVAL,
    "Relatieve risicoreductie (RRR), " + INTERVAL,
    "Number needed to treat (NNT), " + INTERVAL,
]

failures = 0


def check(what, actual, expected):
    global failures
    if actual == expected:
        print(f"ok   {what}")
    else:
        print(f"FAIL {what}: got {actual!r}, expected {expected!r}")
        failures += 1


def run_loop(seconds, until=lambda: False):
    """Dispatches AT-SPI events for up to `seconds`, or until `until()` holds."""
    deadline = time.monotonic() + seconds

    def poll():
        if until() or time.monotonic() > deadline:
            pyatspi.Registry.stop()
            return False
        return True

    GLib.timeout_add(50, poll)
    pyatspi.Registry.start()


def find_application():
    for _ in range(200):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APP_NAME:
                return app
        time.sleep(0.1)
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def text_of(node):
    """What a screen reader reads as the object's text: its text interface, else its name."""
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return node.name


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def expected_results(batch_tool, counts):
    line = subprocess.run([batch_tool], input=" ".join(counts) + "\n", capture_output=True,
                          text=True, check=True).stdout.rstrip("\n")
    return line.split("\t")[4:]


def main():
    batch_tool, counts = sys.argv[1], sys.argv[2:6]
    app = find_application()
    if app is None:
        print(f"FAIL no application {APP_NAME!r} on the accessibility bus")
        return 1
    frames = [w for w in app if w is not None and w.name == TITLE]
    check("main window announced as a frame with its title",
          [w.getRole() for w in frames], [pyatspi.ROLE_FRAME])
    if not frames:
        return 1
    window = frames[0]

    events = []

    def record(event):
        source = event.source
        events.append((event.type, source.name if source else "", source.getRole()
                       if source else None, str(event.any_data)))

    pyatspi.Registry.registerEventListener(record, "object:text-changed:insert", "window:activate",
                                           "focus:", "object:state-changed:focused")

    # Keyboard focus starts in the first count field, whose "0" is selected.
    for i, count in enumerate(counts):
        xdotool("type", "--delay", "50", count)
        if i < 3:
            xdotool("key", "Tab")
    run_loop(2)

    by_name = {}
    for node in descendants(window):
        by_name.setdefault(node.name, node)
    expected = dict(zip(COUNT_NAMES, counts))
    expected[TOTAL_NAMES[0]] = str(int(counts[0]) + int(counts[1]))
    expected[TOTAL_NAMES[1]] = str(int(counts[2]) + int(counts[3]))
    expected.update(zip(RESULT_NAMES, expected_results(batch_tool, counts)))

    print("What a screen reader gets for the table " + " ".join(counts) + ":")
    print(f"  {'name':62} {'role':6} {'text':17} description")
    for name, text in expected.items():
        node = by_name.get(name)
        if node is None:
            check(f"{name}: on the accessibility bus", None, name)
            continue
        print(f"  {name:62} {node.getRoleName():6} {text_of(node):17} {node.description}")
        role = pyatspi.ROLE_LABEL if name in RESULT_NAMES else pyatspi.ROLE_TEXT
        row, column = name.rsplit(", ", 1)
        check(f"{name}: role, text and description",
              (node.getRole(), text_of(node), node.description),
              (role, text, f"Rij {row}, kolom {column}"))

    # Every result's last announced change carries the text it shows.
    announced = {}
    for kind, source, role, data in events:
        if kind.startswith("object:text-changed:insert") and role == pyatspi.ROLE_LABEL:
            announced[source] = data
    check("each result's change announced with its new text",
          {name: announced.get(name) for name in RESULT_NAMES},
          {name: expected[name] for name in RESULT_NAMES})
    focused = [source for kind, source, _, _ in events if kind.startswith("focus")]
    check("focus announced on each count field that Tab enters", focused, COUNT_NAMES[1:])

    # A letter pasted over the last count: the error dialog is announced with its message.
    events.clear()
    clipboard = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard"],
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
    clipboard.stdin.write(b"x")
    clipboard.stdin.close()
    time.sleep(0.3)
    xdotool("key", "shift+Home", "shift+Insert")

    def dialog_focused():
        return any(kind.startswith("focus") and role == pyatspi.ROLE_PUSH_BUTTON
                   for kind, _, role, _ in events)

    run_loop(10, dialog_focused)
    activated = [(source, role) for kind, source, role, _ in events
                 if kind == "window:activate"]
    check("dialog activated last", activated[-1:], [("Fout", pyatspi.ROLE_DIALOG)])
    dialogs = [w for w in app if w is not None and w.getRole() == pyatspi.ROLE_DIALOG]
    if dialogs:
        dialog = dialogs[0]
        labels = [text_of(n) for n in descendants(dialog)
                  if n.getRole() == pyatspi.ROLE_LABEL and
                  n.getState().contains(pyatspi.STATE_SHOWING)]
        buttons = [n.name for n in descendants(dialog) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        print(f"The dialog: {dialog.getRoleName()} {dialog.name!r}, description "
              f"{dialog.description!r}, labels {labels}, buttons {buttons}")
        check("dialog name, description and message",
              (dialog.name, dialog.description, labels),
              ("Fout", "Foutieve invoer!", ["Foutieve invoer!"]))
    focused = [(source, role) for kind, source, role, _ in events if kind.startswith("focus")]
    check("focus announced on the dialog's button", focused[-1:], [("OK", pyatspi.ROLE_PUSH_BUTTON)])
    clipboard.kill()

    # Closed with Enter: the dialog is gone and every result reads "?".
    xdotool("key", "Return")
    run_loop(5, lambda: not any(w is not None and w.getRole() == pyatspi.ROLE_DIALOG for w in app))
    check("dialog closed", [w.name for w in app if w is not None and
                            w.getRole() == pyatspi.ROLE_DIALOG], [])
    check("results read as unknown",
          [text_of(by_name[name]) for name in RESULT_NAMES], ["?"] * len(RESULT_NAMES))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
