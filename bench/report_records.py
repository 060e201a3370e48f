#!/usr/bin/env python3
"""Records of practice for a made-up class or district, to report on.

  bench/report_records.py OUT_DIR PUPILS LINES [--weeks W] [--exact] [--csv N]
                          [--class] [--seed S] [--start YYYY-MM-DD]

Writes one record per pupil into OUT_DIR, up to LINES answers each, over W
weeks (default 8) from the Monday --start (default 2026-04-06); with
--exact, LINES answers each, the weeks gone round again as often as that
takes: pupil-NNNNN.tsv as
the terminal keeps it (a "#pupil" line naming the pupil, then a line an
answer), and for every N-th pupil (--csv N, default 0: none) the page's CSV
file instead (a header row with the name column). --class names the pupils
with Japanese given names instead of numbers.

Each pupil practises on school days, a round of ten problems at a time, and
climbs the levels as practice moves them (up after 4 of the last 5 right at
the first try, down after 3 wrong in a row); an answer is right, near (the
right value in another form, one more try) or wrong with a mistake of the
topic, the missed problems coming back later in the round. The problems
and answers are worked out here with exact arithmetic.
"""
import argparse
import datetime
import math
import os
import random
from fractions import Fraction

TOPICS = ["lcm", "gcd", "reduce", "common", "add", "subtract"]
LEVELS = {"lcm": 3, "gcd": 3, "reduce": 3, "common": 3, "add": 5, "subtract": 5}

NAMES = ["たろう", "はなこ", "ゆうと", "さくら", "はると", "ひまり", "そうた", "めい", "れん",
         "ゆい", "みなと", "あおい", "いつき", "りこ", "こうき", "ゆな", "だいち", "ほのか",
         "しょう", "みお", "けんた", "あかり", "りく", "ことね", "かいと", "まな", "ゆうき",
         "さき", "たくみ", "のぞみ"]


def mixed(f):
    """A value as a pupil writes it: 3, 5/6, 1 1/4."""
    whole, rest = divmod(f.numerator, f.denominator)
    if rest == 0:
        return str(whole)
    part = f"{rest}/{f.denominator}"
    return part if whole == 0 else f"{whole} {part}"


def operand(whole, num, den):
    if num == 0:
        return str(whole)
    return f"{num}/{den}" if whole == 0 else f"{whole} {num}/{den}"


def problem_pool(topic, level, rnd):
    """(problem text, right answer, near answers, wrong answers with their mistake)."""
    if topic in ("lcm", "gcd"):
        top = {1: 10, 2: 20, 3: 50}[level]
        while True:
            a, b = rnd.randint(2, top), rnd.randint(2, top)
            if a == b or (level == 1 and a % b and b % a):
                continue
            if level > 1 and (a % b == 0 or b % a == 0):
                continue
            break
        g, l = math.gcd(a, b), a * b // math.gcd(a, b)
        if topic == "lcm":
            near = [("smaller-multiple", str(l * 2))]
            wrong = [("divisor-for-multiple", str(g)), ("", str(l + 1))]
            return f"{a} {b}", str(l), near, wrong
        near = [("larger-divisor", "1")] if g > 1 else []
        wrong = [("multiple-for-divisor", str(l)), ("", str(g + 1))]
        return f"{a} {b}", str(g), near, wrong
    if topic == "reduce":
        while True:
            d = rnd.randint(2, 9)
            n = rnd.randint(1, d * (3 if level == 3 else 1) - 1)
            if math.gcd(n, d) != 1 or (level == 3) != (n > d):
                continue
            k = rnd.choice([2, 3, 5]) if level == 1 else rnd.choice([4, 6, 8, 9])
            break
        f = Fraction(n, d)
        near = [("reduce", f"{n * 2}/{d * 2}")] if k % 2 == 0 else []
        if n > d:
            near.append(("mixed-number", f"{n}/{d}"))
        wrong = [("one-term-divided", f"{n}/{d * k}"), ("", f"{n + 1}/{d}")]
        return f"{n * k}/{d * k}", mixed(f), near, wrong
    if topic == "common":
        while True:
            b1, b2 = rnd.randint(2, 9), rnd.randint(2, 12)
            if b1 == b2:
                continue
            multiple = b2 % b1 == 0 or b1 % b2 == 0
            coprime = math.gcd(b1, b2) == 1
            if (level == 1) != multiple or (level == 2) != (coprime and not multiple):
                continue
            c1, c2 = rnd.randint(1, b1 - 1), rnd.randint(1, b2 - 1)
            if math.gcd(c1, b1) == 1 and math.gcd(c2, b2) == 1:
                break
        l = b1 * b2 // math.gcd(b1, b2)
        right = f"{c1 * l // b1}/{l} {c2 * l // b2}/{l}"
        near = [("smaller-denominator", f"{c1 * b2}/{b1 * b2} {c2 * b1}/{b1 * b2}")] if l < b1 * b2 else []
        wrong = [("not-raised", f"{c1}/{l} {c2}/{l}"), ("", f"{c1}/{l} {c2 + 1}/{l}")]
        return f"{c1}/{b1} {c2}/{b2}", right, near, wrong
    subtract = topic == "subtract"
    while True:
        if level <= 2:
            b1 = b2 = rnd.randint(3, 12)
        elif level == 3:
            b1 = rnd.randint(2, 6)
            b2 = b1 * rnd.randint(2, 3)
        else:
            b1, b2 = rnd.randint(2, 9), rnd.randint(2, 9)
            if b1 == b2 or b1 % b2 == 0 or b2 % b1 == 0:
                continue
        c1, c2 = rnd.randint(1, b1 - 1), rnd.randint(1, b2 - 1)
        if math.gcd(c1, b1) > 1 or math.gcd(c2, b2) > 1:
            continue
        a1 = rnd.randint(1, 4) if level == 5 else 0
        a2 = rnd.randint(0, a1 - 1) if level == 5 and a1 > 0 else 0
        x, y = a1 + Fraction(c1, b1), a2 + Fraction(c2, b2)
        v = x - y if subtract else x + y
        if v <= 0:
            continue
        if not subtract and level == 1 and v >= 1:
            continue
        if not subtract and level == 2 and v < 1:
            continue
        if subtract and level == 5 and Fraction(c1, b1) >= Fraction(c2, b2):
            continue
        break
    sign = " - " if subtract else " + "
    problem = operand(a1, c1, b1) + sign + operand(a2, c2, b2)
    near = []
    if v.denominator < b1 * b2 and v.numerator % v.denominator:
        doubled = f"{(v - int(v)).numerator * 2}/{(v - int(v)).denominator * 2}"
        near.append(("reduce", doubled if int(v) == 0 else f"{int(v)} {doubled}"))
    if v > 1 and v.denominator > 1:
        near.append(("mixed-number", f"{v.numerator}/{v.denominator}"))
    if subtract:
        if level == 5:
            borrowed = Fraction(c1, b1) + 1 - Fraction(c2, b2)
            wrong = [("whole-not-lowered", mixed(a1 - a2 + borrowed)),
                     ("no-borrow", mixed(a1 - a2 + abs(Fraction(c1, b1) - Fraction(c2, b2))))]
        else:
            wrong = [("across", f"{max(c1 - c2, 0)}/{abs(b1 - b2) or b1}")]
    else:
        wrong = [("across", f"{c1 + c2}/{b1 + b2}")]
    wrong.append(("", mixed(v + Fraction(1, v.denominator))))
    return problem, mixed(v), near, wrong


def pools(rnd, size):
    return {(t, l): [problem_pool(t, l, rnd) for _ in range(size)]
            for t in TOPICS for l in range(1, LEVELS[t] + 1)}


class Pupil:
    def __init__(self, rnd):
        self.rnd = rnd
        self.skill = {t: rnd.uniform(0.55, 0.95) for t in TOPICS}
        self.level = {t: 1 for t in TOPICS}
        self.last = {t: [] for t in TOPICS}
        self.wrong_row = {t: 0 for t in TOPICS}
        self.rate = rnd.uniform(0.4, 0.95)  # how often a school day is practised

    def count(self, topic, level, outcome):
        """practice's rule: up after 4 of the last 5 right at the first try, down after 3 wrong."""
        if level < self.level[topic]:
            return
        last = self.last[topic]
        last.append(outcome == "right")
        del last[:-5]
        self.wrong_row[topic] = self.wrong_row[topic] + 1 if outcome == "wrong" else 0
        if len(last) == 5 and sum(last) >= 4 and self.level[topic] < LEVELS[topic]:
            self.level[topic] += 1
            last.clear()
            self.wrong_row[topic] = 0
        elif self.wrong_row[topic] >= 3 and self.level[topic] > 1:
            self.level[topic] -= 1
            last.clear()
            self.wrong_row[topic] = 0


def answer_lines(pupil, topic, pool, when, came_back):
    """The lines of one problem: (time, topic, level, problem, answer, result, seconds)."""
    rnd = pupil.rnd
    level = pupil.level[topic]
    problem, right, near, wrong = rnd.choice(pool[(topic, level)])
    skill = pupil.skill[topic] - 0.06 * (level - 1)
    back = "back-" if came_back else ""
    lines = []
    draw = rnd.random()
    if draw < skill:
        outcome = "right"
        lines.append((right, back + "right"))
    elif near and draw < skill + 0.1:
        reason, text = rnd.choice(near)
        lines.append((text, back + "near:" + reason))
        if rnd.random() < 0.8:
            outcome = "right-2"
            lines.append((right, back + "right-2"))
        else:
            outcome = "wrong"
            lines.append((text, back + "wrong:" + reason))
    else:
        outcome = "wrong"
        mistake, text = rnd.choice(wrong)
        lines.append((text, back + ("wrong:" + mistake if mistake else "wrong")))
    out = []
    for text, result in lines:
        seconds = rnd.uniform(2, 40)
        when += datetime.timedelta(seconds=seconds + rnd.uniform(1, 4))
        out.append((when, topic, level, problem, text, result, seconds))
    if not came_back:
        pupil.count(topic, level, outcome.replace("right-2", "second"))
    return out, outcome != "right" and outcome != "right-2", when


def pupil_lines(rnd, pool, count, weeks, start, exact):
    pupil = Pupil(rnd)
    lines = []
    days = [start + datetime.timedelta(days=d) for d in range(weeks * 7) if d % 7 < 5]
    # The curriculum's order: the first topics first, the later ones as the weeks go on.
    while len(lines) < count:
        for day in days:
            if len(lines) >= count:
                break
            if rnd.random() > pupil.rate:
                continue
            when = datetime.datetime.combine(day, datetime.time(rnd.randint(8, 15), rnd.randint(0, 59)))
            progress = (day - start).days / max(1, weeks * 7)
            reach = min(len(TOPICS), 1 + int(progress * len(TOPICS) * 1.2))
            for _ in range(rnd.randint(1, 2)):
                mixed_round = rnd.random() < 0.15 and reach > 2
                topic = TOPICS[rnd.randint(max(0, reach - 2), reach - 1)]
                missed = []
                for served in range(10):
                    t = TOPICS[rnd.randint(0, reach - 1)] if mixed_round else topic
                    out, miss, when = answer_lines(pupil, t, pool, when, False)
                    lines += out
                    if miss:
                        missed.append(t)
                    if missed and served % 3 == 2:
                        out, _, when = answer_lines(pupil, missed.pop(0), pool, when, True)
                        lines += out
                for t in missed:
                    out, _, when = answer_lines(pupil, t, pool, when, True)
                    lines += out
                when += datetime.timedelta(minutes=rnd.randint(1, 10))
        if not exact:
            break
        days = [d + datetime.timedelta(days=weeks * 7) for d in days]
    return lines[:count]


def tsv(line):
    when, topic, level, problem, answer, result, seconds = line
    return f"{when:%Y-%m-%d %H:%M:%S}\t{topic}\t{level}\t{problem}\t{answer}\t{result}\t{seconds:.1f}"


def csv_field(text):
    return '"' + text.replace('"', '""') + '"' if any(c in text for c in '",\r\n') else text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("pupils", type=int)
    parser.add_argument("lines", type=int)
    parser.add_argument("--weeks", type=int, default=8)
    parser.add_argument("--exact", action="store_true")
    parser.add_argument("--csv", type=int, default=0)
    parser.add_argument("--class", dest="class_names", action="store_true")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--start", default="2026-04-06")
    args = parser.parse_args()
    rnd = random.Random(args.seed)
    pool = pools(rnd, 300)
    start = datetime.date.fromisoformat(args.start)
    os.makedirs(args.out, exist_ok=True)
    for p in range(args.pupils):
        name = NAMES[p % len(NAMES)] + (str(p // len(NAMES) + 1) if p >= len(NAMES) else "") \
            if args.class_names else f"p{p + 1:05d}"
        lines = pupil_lines(random.Random(rnd.random()), pool, args.lines, args.weeks, start,
                            args.exact)
        if args.csv and p % args.csv == args.csv - 1:
            with open(os.path.join(args.out, f"pupil-{p + 1:05d}.csv"), "w", encoding="utf-8", newline="") as f:
                f.write("\ufeffなまえ,日時,単元,レベル,問題,答え,結果,秒\r\n")
                for line in lines:
                    f.write(",".join(csv_field(x) for x in [name] + tsv(line).split("\t")) + "\r\n")
        else:
            with open(os.path.join(args.out, f"pupil-{p + 1:05d}.tsv"), "w", encoding="utf-8") as f:
                f.write(f"#pupil\t{name}\n")
                for line in lines:
                    f.write(tsv(line) + "\n")


if __name__ == "__main__":
    main()
