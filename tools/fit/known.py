"""The known findings (tools/fit_known_findings.txt): each meant, or mended by other work, up to
a measure; and a run's findings judged against them."""
import os

KNOWN_FILE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "fit_known_findings.txt")


class KnownEntry:
    """A finding that is meant, or that other work mends: its scenario, rule and elements as the
    check prints them, and the largest measure it may reach."""

    def __init__(self, scenario, rule, element, largest, line):
        self.scenario, self.rule, self.element, self.largest, self.line = scenario, rule, element, largest, line

    def matches(self, scenario, rule, element):
        return (self.scenario, self.rule, self.element) == (scenario, rule, element)

    def __str__(self):
        return " | ".join((self.scenario, self.rule, self.element, str(self.largest)))


def read_known(path=KNOWN_FILE):
    """The known findings; a line that does not read as one is an error (the check cannot run)."""
    known = []
    if not os.path.isfile(path):
        return known
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fields = [p.strip() for p in line.split("|")]
            if len(fields) != 4 or not all(fields) or not fields[3].isdigit():
                raise ValueError("%s:%d: a known finding reads SCENARIO | RULE | ELEMENT | LARGEST, not %r"
                                 % (os.path.basename(path), number, line))
            known.append(KnownEntry(fields[0], fields[1], fields[2], int(fields[3]), line))
    return known


def judge(results, known, every=None):
    """Sorts findings into new ones (a larger measure than its entry allows counts as new) and
    known ones, and names the stale entries: those of a scenario that ran and did not find
    them and, when every scenario ran (every names them all), those of no scenario at all.
    results: (scenario, findings) in the order they ran."""
    new, old, met = [], [], set()
    ran = {name for name, _ in results}
    for name, findings in results:
        for rule, element, details, measure in findings:
            line = "%s: %s: %s: %s" % (name, rule, element, details)
            entry = next((k for k in known if k.matches(name, rule, element)), None)
            if entry is None:
                new.append(line)
            elif measure > entry.largest:
                new.append("%s (measure %d, larger than the %d allowed)" % (line, measure, entry.largest))
                met.add(id(entry))
            else:
                old.append(line)
                met.add(id(entry))
    stale = [k for k in known if id(k) not in met
             and (k.scenario in ran or (every is not None and k.scenario not in every))]
    return new, old, stale
