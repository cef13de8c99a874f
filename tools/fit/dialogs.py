"""The dialog rule: every dialog of the game's own list is opened by some scenario, and each
scenario shows open the dialogs it names."""
import json
import subprocess

from .scenarios import DIALOGS_EXEMPT


def game_dialogs(harness, resources):
    """Every dialog the game can open, as (id, name), from the game's own list."""
    result = subprocess.run([harness, "--resources", resources, "data", "dialogs"], capture_output=True,
                            text=True, timeout=120)
    if result.returncode != 0:
        raise RuntimeError("the harness cannot list the dialogs (status %d): %s"
                           % (result.returncode, result.stderr.strip()[-2000:]))
    dialogs = [(d["id"], d["name"]) for d in json.loads(result.stdout)]
    names = [name for _, name in dialogs]
    twice = sorted({name for name in names if names.count(name) > 1})
    if twice:
        # Scenarios name dialogs by name: ids are shared (the players' list and the level picker).
        raise RuntimeError("the game's list names more than one dialog %s" % ", ".join(twice))
    return dialogs


def dialog_findings(data, names, dialogs):
    """Each dialog the scenario names that its frame does not show open (the harness writes the
    open dialogs' ids with the boxes), or that is no dialog of the game's list."""
    ids = {name: ident for ident, name in dialogs}
    shown = data.get("dialogs", [])
    for name in names:
        if name not in ids:
            yield ("dialog", name, "the game's list has no dialog of this name", 0)
        elif ids[name] not in shown:
            yield ("dialog", "%s (id %d)" % (name, ids[name]), "not open in the frame (open: %s)"
                   % (", ".join(str(i) for i in shown) or "none"), 0)


def unopened_dialogs(dialogs, opens, exempt=DIALOGS_EXEMPT):
    """Each dialog of the game's list that no scenario names as open and none is exempt from.
    opens: the scenarios' names for the dialogs they show."""
    named = {name for names in opens.values() for name in names}
    for ident, name in dialogs:
        if name not in named and name not in exempt:
            yield ("dialog", "%s (id %d)" % (name, ident), "no scenario opens it", 0)
