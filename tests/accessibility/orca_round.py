# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays whole rounds of the drill with Orca's own keys, as a blind learner does.

    orca_round.py DEBUG-FILE ROUNDS

Run by orca_round_test.sh once Orca and the program are up: it presses Orca's
flat-review keys with xdotool and reads what Orca speaks and brailles from its
debug file (lines with SPEECH OUTPUT and BRAILLE LINE). Every wait is for a line
Orca writes, bounded only so that a run whose line never comes ends; nothing is
judged by how long it took. The delay from each click key to its verdict is
printed for the benchmark, never checked.
"""

import re
import statistics
import subprocess
import sys
import time

from priznak5_design import CAPTION

TASK = "Выбираем щелчком все числа, которые делятся нацело на 5"
CARDS = 15
ROW = 5
# Orca answers a key within milliseconds, or within its pointer fallback's
# seconds; the bound only ends a run whose answer never comes.
PATIENCE = 20.0

debug_file, rounds = sys.argv[1], int(sys.argv[2])
failures = 0
keystrokes = 0
verdict_delays = []


def check(what, ok, detail=""):
    global failures
    if ok:
        print(f"ok: {what}")
    else:
        failures += 1
        print(f"FAIL: {what}{': ' + detail if detail else ''}")


class Log:
    """Orca's debug file, followed as Orca writes it."""

    # The text in quotes, then the voice ({...} or [{...}]) or nothing.
    LINE = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - (SPEECH OUTPUT|BRAILLE LINE): +'(.*?)'(?=\s*[\[{]|\s*$)")

    def __init__(self, path):
        self.file = open(path, encoding="utf-8", errors="replace")
        self.partial = ""
        # (kind, text, seconds since midnight), in Orca's order.
        self.entries = []
        self.read = 0

    def _pump(self):
        chunk = self.file.read()
        if not chunk:
            return
        lines = (self.partial + chunk).split("\n")
        self.partial = lines.pop()
        for line in lines:
            found = self.LINE.match(line)
            if found:
                hours, minutes, seconds, kind, text = found.groups()
                stamp = int(hours) * 3600 + int(minutes) * 60 + float(seconds)
                self.entries.append(("speech" if kind == "SPEECH OUTPUT" else "braille",
                                     text.strip(), stamp))

    def mark(self):
        self._pump()
        return len(self.entries)

    def since(self, mark, kind=None):
        self._pump()
        return [e for e in self.entries[mark:] if kind is None or e[0] == kind]

    def wait(self, mark, condition, patience=PATIENCE):
        """The entries since mark once condition holds for them; None if it never did."""
        deadline = time.monotonic() + patience
        while True:
            entries = self.since(mark)
            if condition(entries):
                return entries
            if time.monotonic() > deadline:
                return None
            time.sleep(0.02)


log = Log(debug_file)


def spoken(entries):
    return [text for kind, text, _ in entries if kind == "speech"]


def now_of_day():
    local = time.localtime()
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + time.time() % 1


def key(name):
    """Presses one key (a chord counts once) and returns the log's mark before it."""
    global keystrokes
    mark = log.mark()
    subprocess.run(["xdotool", "key", name], check=True)
    keystrokes += 1
    return mark


def review(name):
    """A flat-review key and what Orca speaks for it."""
    mark = key(name)
    # The key echo, if any, comes before the review's own words.
    entries = log.wait(mark, lambda e: any(not is_key_echo(t) for t in spoken(e)))
    if entries is None:
        check(f"{name} is answered", False)
        sys.exit(1)
    return [t for t in spoken(entries) if not is_key_echo(t)]


def is_key_echo(text):
    """Orca's echo of a key pressed (Orca 48 echoes its own modifier too).

    Every key the round presses is named here: an echo taken for a key's
    answer would leave the answer itself to the next key."""
    return bool(re.fullmatch(r"(косая черта|slash|/|insert|пробел|space|тире|minus|-)\s*",
                             text, re.IGNORECASE))


def words_of(utterances):
    return " ".join(utterances).replace(".", " ").split()


VERDICT = re.compile(r"(\d{1,3}), (верно|неверно)")


def verdict_for(number):
    return "верно" if number % 5 == 0 else "неверно"


def press_reviewed_card(number):
    """KP_Divide on the card under review: its verdict, spoken and brailled."""
    mark = key("KP_Divide")
    sent = now_of_day()
    entries = log.wait(mark, lambda e: any(VERDICT.search(t) for t in spoken(e)))
    if entries is None:
        check(f"card {number}: the click key is answered by a verdict", False)
        sys.exit(1)
    speech = next((e for e in entries if e[0] == "speech" and VERDICT.search(e[1])))
    verdict_delays.append(max(0.0, speech[2] - sent))
    said = VERDICT.search(speech[1]).groups()
    check(f"card {number}: the verdict names the card and is right",
          said == (str(number), verdict_for(number)), speech[1])
    expected = f"{number}, {verdict_for(number)}"
    brailled = log.wait(mark, lambda e: any(k == "braille" and expected in t for k, t, _ in e),
                        patience=2.0)
    check(f"card {number}: the verdict reaches braille as text", brailled is not None,
          str([t for k, t, _ in log.since(mark) if k == "braille"]))


DEAL = re.compile(r"Разложено 15 чисел: ((?:\d{1,3}, ){14}\d{1,3})")


def deals_announced(entries):
    return [[int(n) for n in DEAL.search(t).group(1).split(", ")]
            for t in spoken(entries) if DEAL.search(t)]


def row_numbers(utterances):
    return [int(w) for w in words_of(utterances) if w.isdigit()]


def play_round(dealt):
    """One round: to the first row, then every card pressed in reading order."""
    review("Insert+KP_Home")
    review("KP_Page_Up")
    first_row = row_numbers(review("KP_Page_Up"))
    check("the review reads the dealt numbers on the first row",
          first_row == dealt[:ROW], f"read {first_row}, dealt {dealt[:ROW]}")
    for card in range(CARDS):
        number = dealt[card]
        press_reviewed_card(number)
        if card + 1 < CARDS:
            heard = row_numbers(review("KP_Right"))
            check(f"KP_Right moves on to card {card + 2}",
                  heard[-1:] == [dealt[card + 1]], f"heard {heard}, dealt {dealt[card + 1]}")


def review_whole_window():
    """Every line of the window from the top, as KP_Page_Up reaches it."""
    lines = [review("Insert+KP_Home")]
    while not any("повторить" in t for t in lines[-1]) and len(lines) < 12:
        lines.append(review("KP_Page_Up"))
    return lines


# ---- the start: heard without a key

focus = log.wait(0, lambda e: any("повторить" in t for t in spoken(e)))
check("at start Orca hears of the window and of the focus on повторить", focus is not None,
      str(spoken(log.since(0))[-8:]))
if focus is None:
    sys.exit(1)

heard = log.wait(0, lambda e: deals_announced(e) and any(TASK in t for t in spoken(e)))
check("at start the task and the fifteen dealt numbers are heard without a key",
      heard is not None, str(spoken(log.since(0))[-8:]))
deals = deals_announced(log.since(0))
check("the first deal is announced once", len(deals) == 1, str(deals))

# ---- the legend and the whole window, read once over

lines = review_whole_window()
words = words_of(sum(lines, []))
check("a review speaks each legend word once",
      words.count("верно") == 1 and words.count("неверно") == 1, str(lines))
check("a review reads the task and the owl",
      TASK in " ".join(sum(lines, [])) and "сова" in words, str(lines))
# Without its announcement the first deal is what the rows read.
dealt = deals[0] if deals else [n for line in lines if len(row_numbers(line)) == ROW
                                for n in row_numbers(line)]
check("the review reads fifteen numbers on three rows", len(dealt) == CARDS, str(lines))
if len(dealt) != CARDS:
    sys.exit(1)

# ---- rounds, each ended by a deal from the keyboard (Space on повторить)

deals_heard = 1
for played in range(rounds):
    play_round(dealt)
    mark = key("space")
    after = log.wait(mark, deals_announced)
    check(f"deal {deals_heard + 1} is announced with its numbers", after is not None)
    if after is None:
        break
    deals_heard += 1
    dealt = deals_announced(after)[0]
    # Orca's flat review is a snapshot of the window taken when it starts, and
    # Orca renews it on no event a program can send without taking the focus
    # away from повторить: the learner leaves it and starts it again.
    review("KP_Subtract")

# The last deal's numbers are read by a fresh look at the first row.
review("Insert+KP_Home")
review("KP_Page_Up")
first_row = row_numbers(review("KP_Page_Up"))
check("after a deal the review reads the new numbers", first_row == dealt[:ROW],
      f"read {first_row}, dealt {dealt[:ROW]}")
check("every deal was announced once",
      len(deals_announced(log.since(0))) == deals_heard, str(deals_announced(log.since(0))))

# ---- figures for the benchmark (printed, not judged)

presses = len(verdict_delays)
if presses:
    late = sum(1 for d in verdict_delays if d > 0.5)
    print(f"figures: {rounds} rounds, {keystrokes} keystrokes, "
          f"{keystrokes / max(1, rounds):.0f} a round with its deal and the reviews around it")
    print(f"figures: verdict after the click key over {presses} presses: "
          f"median {statistics.median(verdict_delays) * 1000:.0f} ms, "
          f"max {max(verdict_delays) * 1000:.0f} ms, {late} later than 0.5 s")
sys.exit(1 if failures else 0)
