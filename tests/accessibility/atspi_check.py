# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads and plays the running drill through AT-SPI, the way a screen reader does.

Run by atspi_test.sh inside a private session with the accessibility bus up;
prints one line per check and exits non-zero when any failed.
"""

import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib
from priznak5_design import CAPTION

TASK = "Выбираем щелчком все числа, которые делятся нацело на 5"
WHITE = (255, 255, 255)
DIVISIBLE = (220, 255, 220)
NOT_DIVISIBLE = (255, 220, 220)
CARDS = 15
# Everything here answers within milliseconds; the bound only ends a run
# whose answer never comes.
PATIENCE = 5.0

xshot = sys.argv[1]
failures = 0


def check(what, ok, detail=""):
    global failures
    if ok:
        print(f"ok: {what}")
    else:
        failures += 1
        print(f"FAIL: {what}{': ' + detail if detail else ''}")


def pump_until(condition):
    """Handles D-Bus events until the condition holds; False if it never did."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + PATIENCE
    while True:
        while context.iteration(False):
            pass
        if condition():
            return True
        if time.monotonic() > deadline:
            return False
        time.sleep(0.01)


def find_application():
    found = []

    def present():
        for app in pyatspi.Registry.getDesktop(0):
            for window in app or []:
                if window and window.getRole() == pyatspi.ROLE_FRAME and window.name == CAPTION:
                    found.append((app, window))
                    return True
        return False

    pump_until(present)
    return found[0] if found else (None, None)


def states(obj):
    return {pyatspi.stateToString(s) for s in obj.getState().getStates()}


def actions(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def press(obj):
    action = obj.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press"))


def relation(obj, kind):
    return [r.getTarget(i) for r in obj.getRelationSet() if r.getRelationType() == kind
            for i in range(r.getNTargets())]


def extents(obj):
    box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def pixels(points):
    args = [xshot]
    for x, y in points:
        args += ["--pixel", str(x), str(y)]
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout.split("\n")
    return [tuple(int(v) for v in line.split()) for line in out if line]


def fill_point(card):
    """Inside the card below its number, above its bottom edge."""
    x, y, _, _ = extents(card)
    return x + 30, y + 33


def verdict(number):
    return ("верно", DIVISIBLE) if int(number) % 5 == 0 else ("неверно", NOT_DIVISIBLE)


def shows_colours(cards, colours):
    return pixels([fill_point(c) for c in cards]) == list(colours)


def walk(obj):
    yield obj
    for child in obj:
        yield from walk(child)


events = []


announcements = []


def notification_text(notification):
    """A notification holds its message as a label inside it, for braille."""
    return " ".join(c.name for c in notification if c and c.getRole() == pyatspi.ROLE_LABEL)


def on_event(event):
    # What a screen reader speaks whatever has the focus: an announcement
    # (Qt 6.8), or a notification that shows (earlier Qt).
    if event.type.startswith("object:announcement"):
        announcements.append(str(event.any_data))
        return
    if event.type.startswith("object:state-changed:showing"):
        if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            announcements.append(notification_text(event.source))
        return
    events.append((event.type, event.source, event.detail1))


def events_on(obj, kind):
    return [e for e in events if e[0].startswith(kind) and e[1] == obj]


app, frame = find_application()
check("the window is readable through AT-SPI", frame is not None)
if frame is None:
    sys.exit(1)

pyatspi.Registry.registerEventListener(
    on_event, "object:state-changed:checked", "object:property-change:accessible-name",
    "object:property-change:accessible-description", "object:state-changed:showing",
    "object:announcement")

# ---- the tree

children = list(frame)
# Roles are compared by role, not by the name a release of libatspi gives it
# ("push button" in 2.46, "button" in 2.56).
LABEL, IMAGE, BUTTON = pyatspi.ROLE_LABEL, pyatspi.ROLE_IMAGE, pyatspi.ROLE_PUSH_BUTTON
roles = [(c.getRole(), c.name) for c in children]
cards = children[2:2 + CARDS]
legend = children[2 + CARDS:2 + CARDS + 2]
check("the task text is read first, as a label", roles[0] == (LABEL, TASK), str(roles[:1]))
check("the owl is an image named сова", roles[1] == (IMAGE, "сова"), str(roles[1:2]))
check("fifteen push buttons follow, each named by a number",
      all(r == BUTTON and re.fullmatch(r"[1-9][0-9]{0,2}", n) for r, n in roles[2:17]),
      str(roles[2:17]))
check("the fifteen numbers are distinct", len({c.name for c in cards}) == CARDS)
check("then the legend, as its two words, each read once",
      roles[17:19] == [(LABEL, "верно"), (LABEL, "неверно")], str(roles[17:19]))
for word in legend:
    check(f"the word {word.name} labels nothing else", not relation(word, pyatspi.RELATION_LABEL_FOR))
group = children[-1]
check("the buttons come last, in a group named задание",
      len(children) == 20 and group.name == "задание"
      and [(c.getRole(), c.name) for c in group]
      == [(BUTTON, "повторить"), (BUTTON, "выход")],
      str([(c.getRoleName(), c.name) for c in group]))
repeat = group[0]

fx, fy, _, _ = extents(frame)
expected_boxes = [(fx + 20 + 70 * (i % 5), fy + 96 + 56 * (i // 5), 60, 37) for i in range(CARDS)]
check("the cards are read row by row, left to right, each over its own box",
      [extents(c) for c in cards] == expected_boxes, str([extents(c) for c in cards]))
check("every card offers exactly one action, Press", all(actions(c) == ["Press"] for c in cards),
      str([actions(c) for c in cards]))
check("a covered card is neither checked nor pressed, nor does it take the focus",
      all(not states(c) & {"checked", "pressed", "focusable"} for c in cards))
unnamed = [(o.getRoleName(), extents(o)) for o in walk(app) if not o.name]
check("no object is left without a name", not unnamed, str(unnamed))
check("повторить holds the focus", "focused" in states(repeat))

# ---- playing: deal until both verdicts are on the board

for _ in range(50):
    numbers = [c.name for c in cards]
    divisible = [i for i, n in enumerate(numbers) if int(n) % 5 == 0]
    other = [i for i, n in enumerate(numbers) if int(n) % 5 != 0]
    if divisible and other:
        break
    press(repeat)
    pump_until(lambda: [c.name for c in cards] != numbers)
picked = [cards[divisible[0]], cards[other[0]]]
check("both verdicts are on the board", bool(divisible and other))

for card in picked:
    number = card.name
    description, colour = verdict(number)
    events.clear()
    announcements.clear()
    press(card)
    check(f"Press reveals card {number} with its verdict colour in the window",
          pump_until(lambda: shows_colours([card], [colour])), str(pixels([fill_point(card)])))
    check(f"card {number} is then checked and pressed, described as {description}",
          {"checked", "pressed"} <= states(card) and card.description == description,
          f"{states(card)} {card.description!r}")
    check(f"card {number} announces its new state and description",
          pump_until(lambda: events_on(card, "object:state-changed:checked")
                     and events_on(card, "object:property-change:accessible-description")),
          str(events))
    check(f"card {number} keeps its name", card.name == number)
    check(f"the reveal of card {number} is announced with its verdict",
          pump_until(lambda: announcements) and announcements == [f"{number}, {description}"],
          str(announcements))

before_deal = [c.name for c in cards]
events.clear()
announcements.clear()
for card in picked:
    press(card)
# A press on a revealed card reaches its number, which does nothing: had it
# done anything, the deal's events below would come after its own.
press(repeat)
pump_until(lambda: len(events_on(picked[1], "object:property-change:accessible-description")) >= 1)
check("the deal is announced with the new numbers in reading order, and nothing before it",
      pump_until(lambda: announcements)
      and announcements == ["Разложено 15 чисел: " + ", ".join(c.name for c in cards)],
      str(announcements))
check("Press on a revealed card changes nothing",
      all(e[2] == 0 for e in events if e[0] == "object:state-changed:checked"),
      str([(e[0], e[1].name, e[2]) for e in events]))
check("повторить still holds the focus after the cards were played", "focused" in states(repeat))

# ---- the deal

check("the deal covers every card again in the window",
      pump_until(lambda: shows_colours(cards, [WHITE] * CARDS)),
      str(pixels([fill_point(c) for c in cards])))
check("after the deal no card is checked, pressed or described",
      all(not states(c) & {"checked", "pressed"} and c.description == "" for c in cards))
check("the revealed cards announce that they are covered again",
      all(pump_until(lambda c=c: any(e[2] == 0 for e in events_on(c, "object:state-changed:checked"))
                     and events_on(c, "object:property-change:accessible-description"))
          for c in picked))
changed = [c for c, before in zip(cards, before_deal) if c.name != before]
check("every card whose number changed announces its new name",
      all(pump_until(lambda c=c: events_on(c, "object:property-change:accessible-name"))
          for c in changed) and len(changed) > 0, f"{len(changed)} changed")

# ---- the end: the script then waits for the program's exit status

press(group[1])
sys.exit(1 if failures else 0)
