#!/usr/bin/env python3
"""Checks that the words of every item card that adds a dish name exactly the parts an order of
that dish shows, and the machines that make it:

    check_card_words.py RESOURCES --harness GAME_HARNESS [--seeds N] [--jobs N] [--only ID,... | --sample]

What a dish shows is read from the game through the harness: the card's sample dish (`data
catalogue`), and the orders the level brings on which the card is picked, for a player who took
the first card before every level, and for one who takes the last, each until this one is
offered (`data offers`, then `data level-setup --current` over a few seeds): the order lines the level counts as the
new pick's dish, of the kind of dish most of them are (a clown's plate that holds one of the
picked rolls beside a house roll is the clown's dish, not the rolls'). Every part of those (a
dish's pieces, its plate or bowl, its sauces), of the sample and of the card's sub-types (the
kinds its How to Make It shows a row each) must be named by the card's description, and every
part the description names must be one of them: a card naming a kind more than its How to
Make It shows and its dish's orders ask is found. A
part is named by the words of PARTS below: an item type stands for the parts a player builds it
from (a cola in a cup, a bowl of cereal and milk). The machines the card brings must be named
too (a fryer by "fryer" or by what it fries).

--sample checks one dish card of each category of the catalogue (the first offered), for the
sanitizer builds, whose harness is several times slower.

Exit status 1 names each card whose words miss a part or a machine, or name a part its dish has
not, with its id, its string and its words; 2 when the check cannot run.
"""
import argparse
import concurrent.futures
import html
import json
import os
import re
import subprocess
import sys

# The cards of these categories add no dish: upgrades, power-ups, and the sauces, which go on
# the dishes of other cards.
NOT_DISHES = {0, 1, 10}

# Each item type an order or a sample dish can show, with the parts a player sees in it or
# builds it from, each part by the words that name it (the first is its name in a finding).
# One table: a type missing here is a finding of its own, so a new dish is worded on purpose.
PARTS = {
    # Carriers.
    "PlateEntreeSmall": ("plate",), "PlateEntreeBig": ("plate",), "PlateEntree": ("plate",),
    "Bowl": ("bowl",), "SnackTray": ("snack tray",), "SnackTrayFront": ("snack tray",),
    # Sandwiches and snacks.
    "BottomBun": ("bottom bun",), "TopBun": ("top bun",), "BeefPatty": ("beef patty",),
    "ChickenPatty": ("chicken patty",), "Lettuce": ("lettuce",), "Tomato": ("tomato",), "Bacon": ("bacon",),
    "Cheese": ("cheese",), "Ketchup": ("ketchup",), "Mustard": ("mustard",), "Ranch": ("ranch",),
    "ChickenNugget": ("chicken nuggets",), "ChickenWing": ("chicken wings",), "Celery": ("celery",),
    "Carrot": ("carrot",), "SnackToy": ("toy",), "SmallFries": ("box", "fries"),
    # Breakfast.
    "EnglishMuffinRaw": ("english muffin",), "EnglishMuffinTopRaw": ("english muffin",),
    "EnglishMuffin": ("english muffin",), "SausagePatty": ("sausage patty",), "EggFried": ("fried egg",),
    "Donut": ("donut",), "Sprinkles": ("sprinkles",), "Sugar": ("sugar",), "Jam": ("jam",),
    "HotFudge": ("hot fudge",), "SausageLink": ("sausage links",), "Pancake": ("pancakes",),
    "HomeFries": ("home fries",), "Hashbrown": ("hash browns",), "Toast": ("bread",), "Waffle": ("waffles",),
    "Strawberries": ("strawberries",), "Blueberries": ("blueberries",), "Apples": ("apples",),
    "Syrup": ("syrup",), "WhipCream": ("whip cream",),
    "FruityOsMilkBowl": ("bowl", "fruity o's", "milk"), "FlakesMilkBowl": ("bowl", "flakes", "milk"),
    "OatmealMilkBowl": ("bowl", "oatmeal", "milk"),
    "OJ": ("glass", "orange juice"), "MilkGlass": ("glass", "milk"), "Coffee": ("mug", "coffee"),
    "HotChocolate": ("mug", "milk", "hot fudge"),
    # Lunch.
    "DinnerCheese": ("cheese",), "GreenOnions": ("green onions",), "Onions": ("onions",), "Olives": ("olives",),
    "Croutons": ("croutons",), "BaconBits": ("bacon bits",), "Mushrooms": ("mushrooms",),
    "GreenPeppers": ("green peppers",),
    "LargeCola": ("cup", "cola"), "LargeOrangeSoda": ("cup", "orange soda"), "LargeLemonLimeSoda": ("cup", "lemon-lime"),
    "SmallCola": ("cup", "cola"), "SmallOrangeSoda": ("cup", "orange soda"), "SmallLemonLimeSoda": ("cup", "lemon-lime"),
    "LargeFries": ("box", "fries"), "LargeOnionRings": ("box", "onion rings"), "LargeCurlyFries": ("box", "curly fries"),
    "SmallOnionRings": ("box", "onion rings"), "SmallCurlyFries": ("box", "curly fries"),
    "LargeVanillaSundae": ("sundae dish", "vanilla"), "LargeChocolateSundae": ("sundae dish", "chocolate"),
    "LargeStrawberrySundae": ("sundae dish", "strawberry"), "Cherry": ("cherry",),
    "LargeVanillaShake": ("cup", "vanilla", "milkshake"), "LargeChocolateShake": ("cup", "chocolate", "milkshake"),
    "LargeStrawberryShake": ("cup", "strawberry", "milkshake"), "LargeVanillaColaFloat": ("cup", "vanilla", "cola"),
    # Dinner.
    "Lasagna": ("lasagna",), "Cornbread": ("cornbread",), "Kaiserroll": ("kaiser roll",),
    "SplitTopRoll": ("split-top roll",), "Phouseroll": ("house roll",), "ChickenStrip": ("chicken strips",),
    "Shrimp": ("shrimp",), "CheeseCake": ("cheesecake",), "CherryPie": ("cherry pie",),
    "ChocolateCake": ("chocolate cake",), "CarrotCake": ("carrot cake",), "ApplePie": ("apple pie",),
    "StrawberryCake": ("strawberry cake",), "TomatoSoup": ("bowl", "tomato soup"),
    "ChickenSoup": ("bowl", "chicken soup"), "PotatoSoup": ("bowl", "potato soup"),
    "PizzaDough": ("dough",), "TomatoSauce": ("tomato sauce",), "Pepperoni": ("pepperoni",),
    "ChickenGrilled": ("chicken",), "SteakGrilled": ("steak",), "SalmonGrilled": ("salmon",), "HamGrilled": ("ham",),
    "RibSteakGrilled": ("rib steak",), "Gravy": ("gravy",), "PastaBoiled": ("pasta",), "PeasBoiled": ("peas",),
    "CarrotsBoiled": ("carrots",), "PotatoMashed": ("mashed potatoes",), "PotatoBaked": ("baked potato",),
}
# Other words for a part than its name; a container's size is the size words' check's concern
# (a small box is a box), a side named with its size is its box too.
SYNONYMS = {
    "plate": ("plates",), "bowl": ("bowls",), "snack tray": ("tray",), "bottom bun": ("bottom buns",),
    "top bun": ("top buns",), "beef patty": ("beef patties",), "chicken nuggets": ("chicken nugget", "nuggets"),
    "chicken wings": ("chicken wing", "wings"), "carrot": ("carrots",), "english muffin": ("english muffins",),
    "sausage patty": ("sausage patties",), "fried egg": ("fried eggs",), "donut": ("donuts",),
    "sausage links": ("sausage link",), "pancakes": ("pancake",), "hash browns": ("hash brown",),
    "bread": ("slice of bread", "slices of bread", "slices"), "waffles": ("waffle",),
    "strawberries": ("strawberry",), "blueberries": ("blueberry",), "apples": ("apple",),
    "whip cream": ("whipped cream",), "fruity o's": ("fruity os",), "green onions": ("green onion",),
    "onions": ("onion",), "olives": ("olive",), "mushrooms": ("mushroom",), "green peppers": ("green pepper",),
    "cup": ("cups", "large cup", "small cup"), "box": ("boxes", "large box", "small box"),
    "onion rings": ("onion ring",), "curly fries": ("curly fry",), "fries": ("french fries", "french fry"),
    "sundae dish": ("sundae", "sundaes", "large sundae dish", "small sundae dish"),
    "cherry": ("cherries",), "milkshake": ("milkshakes", "shake"), "glass": ("glasses",), "mug": ("mugs",),
    "kaiser roll": ("kaiser rolls",), "split-top roll": ("split-top rolls",), "house roll": ("house rolls",),
    "chicken strips": ("chicken strip",), "cheesecake": ("cheese cake",), "dough": ("pizza dough",),
    "rib steak": ("rib steaks",), "baked potato": ("baked potatoes", "potato"), "mashed potatoes": ("mashed potato",),
}
# Phrases that name more than one part.
SEVERAL = {"small fries": ("box", "fries"), "large fries": ("box", "fries")}
# The machines a card brings, by the words that name them. A fryer is named by "fryer" or by
# what it fries.
MACHINES = {
    "chickensoup": ("chicken soup",), "potatosoup": ("potato soup",), "tomatosoup": ("tomato soup",),
    "chocolate": ("chocolate",), "vanilla": ("vanilla",), "strawberry": ("strawberry",), "coffee": ("coffee",),
    "cola": ("cola",), "orange": ("orange soda",), "lemonlime": ("lemon-lime",), "oj": ("orange juice",),
    "milk": ("milk",), "flakes": ("flakes",), "fruityos": ("fruity o's",), "oatmeal": ("oatmeal",),
    "fries": ("fryer", "fries"), "onionrings": ("fryer", "onion rings"), "curlyfries": ("fryer", "curly fries"),
    "hotfudge": ("hot fudge",), "whipcream": ("whip cream", "whipped cream"), "syrup": ("syrup",),
    "gravy": ("gravy",), "ketchup": ("ketchup",), "mustard": ("mustard",), "ranch": ("ranch",),
    "milkshake": ("milkshake machine",), "oven": ("oven",), "pot": ("pot",),
    "toaster": ("toaster", "toast", "toasted"),
}


class CheckError(Exception):
    pass


def phrases():
    """Every naming phrase with the part it names, the longest first."""
    out = {}
    for names in PARTS.values():
        for part in names:
            out[part] = part
            for other in SYNONYMS.get(part, ()):
                out[other] = part
    out = {phrase: (part,) for phrase, part in out.items()}
    out.update(SEVERAL)
    return sorted(out.items(), key=lambda item: -len(item[0]))


def named_parts(text):
    """The parts the words name, each phrase taken once, the longest where phrases overlap."""
    text = " %s " % re.sub(r"[^a-z'-]+", " ", text.lower())
    found = set()
    for phrase, parts in phrases():
        pattern = re.compile(r"(?<=[ ])%s(?=[ ])" % re.escape(phrase))
        if pattern.search(text):
            found.update(parts)
            text = pattern.sub(lambda m: "#" * len(m.group(0)), text)
    return found


def names_machine(text, machine):
    words = " %s " % re.sub(r"[^a-z'-]+", " ", text.lower())
    return any(re.search(r"(?<=[ ])%s(?=[ ])" % re.escape(w), words) for w in MACHINES.get(machine, ()))


def shown_types(item):
    """The type names an item shows: a dish's pieces (a group's dishes' pieces), else itself."""
    if item is None:
        return []
    if "items" in item:
        out = []
        for child in item["items"]:
            out += shown_types(child if isinstance(child, dict) else {"type": child})
        return out
    return [item["type"]]


def parts_of(types):
    """{part: [types showing it]}, and the types the table does not know."""
    parts, unknown = {}, set()
    for t in types:
        if t not in PARTS:
            unknown.add(str(t))
            continue
        for part in PARTS[t]:
            parts.setdefault(part, set()).add(t)
    return parts, unknown


def harness_json(harness, resources, args):
    run = subprocess.run([harness, "--resources", resources, "data"] + args, capture_output=True, text=True,
                         env=dict(os.environ, SDL_AUDIODRIVER="dummy"), timeout=600)
    if run.returncode != 0:
        raise CheckError("the harness did not answer data %s (status %d): %s"
                         % (" ".join(args), run.returncode, run.stderr.strip()[-1000:]))
    return json.loads(run.stdout)


def descriptions(resources):
    """Each string's words by its name, as the game's string table holds them."""
    with open(os.path.join(resources, "properties", "strings.xml"), encoding="latin-1") as f:
        text = f.read()
    return {name: html.unescape(words) for name, words in re.findall(r'<String id="(\w+)"[^>]*>([^<]*)</String>', text)}


def first_offers(harness, resources):
    """{card id: [(level number, picks before it)]}: the first level offering each card on the
    route of the player who takes the first card and on the one of the player who takes the
    last."""
    out = {}
    for take in ("first", "last"):
        route = harness_json(harness, resources, ["offers", "--take", take])["levels"]
        seen = set()
        for level in route:
            picks = [earlier["picked"] for earlier in route[:level["level"] - 1]]
            for card in level["cards"]:
                if card["id"] not in seen:
                    seen.add(card["id"])
                    out.setdefault(card["id"], []).append((level["level"], picks))
    return out


def picked_lines(harness, resources, card, offers, seeds):
    """The order lines the levels count as the card's dish, over the seeds."""
    lines = []
    for (level, picks), seed in ((offer, seed) for offer in offers for seed in range(1, seeds + 1)):
        setup = harness_json(harness, resources, ["level-setup", "--level", str(level - 1), "--picks",
                                                  ",".join(str(p) for p in picks + [card]), "--current",
                                                  "--seed", str(seed)])
        for customer in setup["queue"]:
            lines += [line for line in customer["orders"] + customer["second"] if line.get("picked")]
    return lines


def own_dish_lines(lines):
    """The lines of the card's own dish: of the dishes among them, those of the kind most of
    them are (lines of a single item, a cup or a box, all stay). A customer who orders the
    pick's part inside a dish of another kind orders that other dish, which the card does not
    teach: a clown's plate of two rolls, one of them a house roll, is no dinner plate with a
    roll, and the card of the dinner rolls names the rolls its How to Make It shows."""
    from collections import Counter
    dishes = Counter(line["type"] for line in lines if "items" in line)
    if not dishes:
        return lines
    most = max(dishes.values())
    return [line for line in lines if "items" not in line or dishes[line["type"]] == most]


def check_card(entry, name, words, lines):
    """The findings of one card's words: against its sample dish, its order lines and its machines."""
    where = "card %d %s %r" % (entry["id"], name, words)
    types = shown_types(entry["display"]) + entry["subTypes"] + ([entry["type"]] if entry["type"] else [])
    for line in lines:
        types += shown_types(line)
    if not types:
        return ["%s: no sample dish and no order of its dish on the level it is picked, so nothing to check"
                % where]
    shown, unknown = parts_of(types)
    findings = ["%s: its dish shows %s, which the check has no words for (add it to PARTS)"
                % (where, ", ".join(sorted(unknown)))] if unknown else []
    named = named_parts(words)
    missing = sorted(set(shown) - named)
    extra = sorted(named - set(shown))
    if missing:
        findings.append("%s: does not name %s, which its orders show (%s)"
                        % (where, ", ".join(missing), ", ".join(sorted({t for p in missing for t in shown[p]}))))
    if extra:
        findings.append("%s: names %s, which its dish has not" % (where, ", ".join(extra)))
    machines = list(entry["machines"]) + ([entry["extraMachine"]] if entry.get("extraMachine") else [])
    unnamed = [m for m in machines if not names_machine(words, m)]
    # Of the machines one of which makes the dish (a sundae of any ice cream), one named is enough.
    if entry["anyMachine"] and len(unnamed) < len(entry["machines"]):
        unnamed = [m for m in unnamed if m not in entry["machines"]]
    if unnamed:
        findings.append("%s: does not name the machine%s %s" % (where, "s" if len(unnamed) > 1 else "",
                                                               ", ".join(unnamed)))
    return findings


def one_of_each_category(catalogue, cards):
    """Of the cards, the first of each category of the catalogue."""
    category = {i: c for c, ids in enumerate(catalogue["categories"]) for i in ids}
    firsts = {}
    for entry in cards:
        firsts.setdefault(category[entry["id"]], entry)
    return [entry for entry in cards if firsts[category[entry["id"]]] is entry]


def check(harness, resources, seeds, jobs, only=None, sample=False):
    catalogue = harness_json(harness, resources, ["catalogue"])
    offered = first_offers(harness, resources)
    strings = descriptions(resources)
    in_lists = {i for category, ids in enumerate(catalogue["categories"]) if category not in NOT_DISHES for i in ids}
    cards = [e for e in catalogue["entries"] if e["id"] in in_lists]
    never = [e for e in cards if e["id"] not in offered]
    findings = ["card %d %s: never offered on either route, so its orders are not read" % (e["id"], e["strName"])
                for e in never]
    cards = [e for e in cards if e["id"] in offered and (only is None or e["id"] in only)]
    if sample:
        cards = one_of_each_category(catalogue, cards)
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        runs = {e["id"]: pool.submit(picked_lines, harness, resources, e["id"], offered[e["id"]], seeds)
                for e in cards}
        for entry in cards:
            lines = own_dish_lines(runs[entry["id"]].result())
            # The card's words, and those it shows a player with one size of its cup or box.
            for name in [entry["strName"] + "_DESC"] + ([entry["oneSizeDescName"]] if entry["oneSizeDescName"] else []):
                if name not in strings:
                    findings.append("card %d: no words %s in the string table" % (entry["id"], name))
                else:
                    findings += check_card(entry, name, strings[name], lines)
    return len(cards), findings


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("resources")
    ap.add_argument("--harness", default=os.environ.get("TOLO_GAME_HARNESS"))
    ap.add_argument("--seeds", type=int, default=3, help="set-ups read of each level a card is picked on")
    ap.add_argument("--jobs", type=int, default=2)
    chosen = ap.add_mutually_exclusive_group()
    chosen.add_argument("--only", help="the card ids to check, separated by commas (all by default)")
    chosen.add_argument("--sample", action="store_true", help="one dish card of each category")
    args = ap.parse_args()
    if not args.harness or not os.access(args.harness, os.X_OK):
        print("check_card_words: no game harness (give --harness or TOLO_GAME_HARNESS)", file=sys.stderr)
        return 2
    try:
        only = None if args.only is None else {int(i) for i in args.only.split(",")}
        count, findings = check(os.path.abspath(args.harness), os.path.abspath(args.resources), args.seeds, args.jobs,
                                only, args.sample)
    except (CheckError, OSError, ValueError) as e:
        print("check_card_words: %s" % e, file=sys.stderr)
        return 2
    for line in findings:
        print(line, file=sys.stderr)
    if findings:
        print("%d findings over %d dish cards" % (len(findings), count), file=sys.stderr)
        return 1
    print("%s: %d dish cards, each naming its dish's parts and machines" % (args.resources, count))
    return 0


if __name__ == "__main__":
    sys.exit(main())
