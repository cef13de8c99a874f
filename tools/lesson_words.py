"""The words of a lesson box read as a player reads them: what they name on the board and how
many clicks they ask for. The lesson walk (walk_lessons.py) checks each step against them and
the fit check (check_fit.py) keeps each box clear of what they name.

A thing is named by a phrase; what it maps to is read from the board the game drew (the
harness gives each station's class and what a machine makes, each seat's customer and order
bubble), never from a list of station ids. Every other word of a box must be one of WORDS:
a word that is neither names something the checks cannot find, and is a finding of its own.
"""
import html
import os
import re

# What a phrase names: ("station", classes, made) a station of one of the classes (making an
# item whose type name holds made, when given); ("customer",) a seated customer; ("bubble",)
# a customer's order bubble; ("item", type-name pieces) an item of one of those types.
# Longer phrases first: "the customer's order bubble" is the bubble, not the customer.
THINGS = [
    (r"customer'?s order bubble|order bubble", ("bubble",)),
    (r"customers?|guests?", ("customer",)),
    (r"cola machine", ("station", ("FillingStation",), "Cola")),
    (r"fryer", ("station", ("FillingStation",), "Fries")),
    (r"machine", ("station", ("FillingStation", "Oven", "BoilingPot", "Toaster"), None)),
    (r"oven'?s open door|oven'?s?", ("station", ("Oven",), None)),
    (r"pots?", ("station", ("BoilingPot",), None)),
    (r"toaster", ("station", ("Toaster",), None)),
    (r"work table", ("station", ("SandwichStation",), None)),
    (r"trash can|trash", ("station", ("TrashCan",), None)),
    (r"treat tray|tray'?s place|tray", ("station", ("TreatStation",), None)),
    (r"tip meter|serving robot|robot|button under the serving robot", ("station", ("TipMeter",), None)),
    (r"(?:conveyor )?belt|free place|empty stretch", ("station", ("FrittoTron", "ConveyorBelt"), None)),
    (r"plates?", ("item", ("PlateEntree",))),
    (r"eggs?", ("item", ("EggFried",))),
    (r"bacon", ("item", ("Bacon",))),
    (r"(?:empty )?cups?", ("item", ("LargeDrinkCont",))),
    (r"(?:empty )?(?:fries )?box(?:es)?", ("item", ("LargeSideCont",))),
    (r"colas?", ("item", ("Cola",))),
    (r"fries", ("item", ("Fries",))),
    (r"steak", ("item", ("Steak",))),
    (r"chicken", ("item", ("Chicken",))),
    (r"meat", ("item", ("Steak", "Chicken"))),
    (r"waffles?", ("item", ("Waffle",))),
    (r"bread", ("item", ("Bread",))),
    # "Toast both waffles": the verb, not the food.
    (r"(?<=the )toast|(?<=finished )toast|slices?(?: of toast)?", ("item", ("Toast", "Bread"))),
    (r"sandwich(?:es)?", ("item", ("Bun", "Sandwich"))),
    (r"treats?", ("station", ("TreatStation",), None)),
]
_THINGS = [(re.compile(r"\b(?:%s)\b" % phrase), target) for phrase, target in THINGS]

# The words that name nothing on the board: what to do, how and when.
WORDS = set("""
a after again all and another any anything as at away back both bring by can changed
click click: clicked comes could do does done door down else every finished for from get
gives go goes going grill grilled grills hand hands home in is it its keep kitchen last
later like little long longer matches mind more new next no nobody not now of on once one
or order ordered other own pick place put ready right-click right right-click: same second
send sends serve serves sometimes spare stays straight take that the them there they this
throw to too two until up wants want what whatever when where while who whole wishes with
you your fills fries' fill flies it. into at once: goes it: whichever their then these
what's want's it's needs need nothing slot slots wait lets let's own. ordered. finished
straight them. fill fries serves sure tries work an under come are raw blinking out full
give toast holds either
""".split())

# The verbs of a click; "to VERB" only says what a click is for.
CLICK_VERBS = r"click|right-click|take|put|serve|grill|throw|give"


def read_strings(resources):
    """The string table: each name's text, as the game reads properties/strings.xml."""
    with open(os.path.join(resources, "properties", "strings.xml"), encoding="latin-1") as f:
        table = f.read()
    return {m.group(1): html.unescape(m.group(2))
            for m in re.finditer(r'<String id="([^"]+)"[^>]*>([^<]*)</String>', table)}


def things(text):
    """The things the words name, in the order they name them: (phrase, target)."""
    found = []
    rest = text.lower()
    for pattern, target in _THINGS:
        for m in pattern.finditer(rest):
            found.append((m.start(), m.group(0), target))
        rest = pattern.sub(lambda m: " " * len(m.group(0)), rest)
    return [(phrase, target) for _, phrase, target in sorted(found)], rest


def placed(text):
    """The things the words place where they are: "the plate on the work table", "the fries in
    the fryer", each as (item phrase, item target, place phrase, place target). What the words
    put there ("put the bread in the toaster") is not there yet and is left out."""
    found = things(text)[0]
    lower = text.lower().replace("\\n", " ")
    out = []
    at = 0
    spans = []
    for phrase, target in found:
        start = lower.find(phrase, at)
        spans.append((start, start + len(phrase), phrase, target))
        at = start + len(phrase)
    for (start, end, phrase, target), (nstart, _, nphrase, ntarget) in zip(spans, spans[1:]):
        if target[0] != "item" or ntarget[0] != "station":
            continue
        if not re.fullmatch(r"\s+(?:on|in) (?:the )?", lower[end:nstart]):
            continue
        if re.search(r"\bput (?:the |a |an )?(?:\w+ )?$", lower[:start]):
            continue
        out.append((phrase, target, nphrase, ntarget))
    return out


def held(text):
    """The things the words tell the player to put somewhere ("to put the plate on it"),
    which are in the hand when they are told: (phrase, target) of each item."""
    lower = text.lower().replace("\\n", " ")
    out = []
    for phrase, target in things(text)[0]:
        if target[0] == "item" and re.search(r"\bput (?:the |a |an )?(?:raw )?%s\b" % re.escape(phrase), lower):
            out.append((phrase, target))
    return out


def at_work(text):
    """The phrases that say a machine is at work as they are read ("while it fries"), which
    hold only while one is."""
    lower = text.lower().replace("\\n", " ")
    phrase = r"\bwhile (?:it|the \w+(?: machine)?) (?:fries|fills|toasts|grills|cooks|boils)\b"
    return [m.group(0) for m in re.finditer(phrase, lower)]


def watched(text):
    """The phrases that tell the player to watch a machine or what is in it ("when the toast
    is done", "while it fries", "watch the oven"): (phrase, the thing its subject names or None
    where it is "it", the sentence it is in). A box must leave what they name to be seen."""
    lower = text.lower().replace("\\n", " ")
    subject = r"(the \w+(?: machine)?|it|they)"
    phrase = re.compile(r"\b(?:when|once|until) %s (?:is|are) (?:done|ready|finished|grilled|toasted|cooked)\b"
                        r"|\bwhile %s (?:fries|fills|toasts|grills|cooks|boils)\b|\bwatch %s" % (subject, subject, subject))
    out = []
    for sentence in re.split(r"[.!?]", lower):
        for m in phrase.finditer(sentence):
            named = things(next(g for g in m.groups() if g))[0]
            out.append((m.group(0), named[0][1] if named else None, sentence.strip()))
    return out


def unknown_words(text):
    """The words that name no thing and are none of WORDS."""
    _, rest = things(text)
    words = re.findall(r"[a-z][a-z'-]*", rest.replace("\\n", " "))
    return [w for w in words if w not in WORDS and w.rstrip("'s") not in WORDS]


def _clause_clicks(clause):
    # "then the X" leaves its verb out: one more click of the same kind.
    clause = re.sub(r"\bto (?:%s)\b" % CLICK_VERBS, "", clause)
    verbs = len(re.findall(r"(?<![\w-])(?:%s)\b" % CLICK_VERBS, clause))
    elided = len(re.findall(r"\bthen (?:the|a|it)\b", clause))
    return verbs + elided


def asked_clicks(text):
    """The clicks the words ask for, or None where they ask to keep going until something is
    done. What a sentence offers as another way ("or right-click", "A right click ... too")
    asks nothing more; a heading before a colon is told by what follows it, and one click
    after a heading that names "both" is asked for twice."""
    text = text.lower().replace("\\n", " ")
    if re.search(r"\bkeep going\b|\bwhatever\b", text):
        return None
    total = 0
    for sentence in re.split(r"[.!?]", text):
        sentence = sentence.strip()
        if not sentence or sentence.endswith(" too"):
            continue
        sentence = re.split(r",? or right-click", sentence)[0]
        head, colon, body = sentence.partition(":")
        clicks = _clause_clicks(body)
        if colon and clicks > 0:
            # "Serve both new customers: right-click a sandwich": the one click, for each.
            total += 2 if clicks == 1 and re.search(r"\bboth\b", head) else clicks
        else:
            total += _clause_clicks(sentence)
    return total


def click_sequence(text):
    """What each click the words ask is on, in their order: a (phrase, target) they name, None
    where the click is on "it" or names nothing, "serve" where they say to serve."""
    lower = text.lower().replace("\\n", " ")
    if re.search(r"\bkeep going\b|\bwhatever\b", lower):
        return []
    out = []
    for sentence in re.split(r"[.!?]", lower):
        sentence = sentence.strip()
        if not sentence or sentence.endswith(" too"):
            continue
        sentence = re.split(r",? or right-click", sentence)[0]
        head, colon, body = sentence.partition(":")
        clause = body if colon and _clause_clicks(body) > 0 else sentence
        clause = re.sub(r"\bto (?:%s)\b[^,]*" % CLICK_VERBS, lambda m: " " * len(m.group(0)), clause)
        starts = sorted([(m.start(), m.end(), m.group(0)) for m in
                         re.finditer(r"(?<![\w-])(?:%s)\b" % CLICK_VERBS, clause)] +
                        [(m.start(), m.start() + 4, "then") for m in re.finditer(r"\bthen (?:the|a|it)\b", clause)])
        named = things(clause)[0]
        spans, at = [], 0
        for phrase, target in named:
            start = clause.find(phrase, at)
            spans.append((start, phrase, target))
            at = start + len(phrase)
        for k, (start, end, verb) in enumerate(starts):
            stop = starts[k + 1][0] if k + 1 < len(starts) else len(clause)
            if verb == "serve":
                out.append("serve")
                continue
            if re.match(r"\s*(?:it|them)\b", clause[end:]):
                out.append(None)
                continue
            inside = [(phrase, target) for s, phrase, target in spans if end <= s < stop]
            out.append(inside[0] if inside else None)
    return out


def buttons(text):
    """The mouse buttons the words ask to click with: "left" where they ask a click, "right"
    where they ask or offer a right click, or say to serve (a right click serves what it is on)."""
    text = text.lower().replace("\\n", " ")
    found = set()
    if re.search(r"\bright[- ]click", text) or re.search(r"(?<!to )\bserve\b", text):
        found.add("right")
    for sentence in re.split(r"[.!?]", text):
        sentence = re.split(r",? or right-click", sentence.strip())[0]
        head, colon, body = sentence.partition(":")
        clause = body if colon and _clause_clicks(body) > 0 else sentence
        clause = re.sub(r"\bto (?:%s)\b" % CLICK_VERBS, "", clause)
        if re.search(r"(?<![\w-])(?:%s)\b" % CLICK_VERBS.replace("right-click|", ""), clause):
            found.add("left")
    return found
