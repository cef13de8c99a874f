"""What the content and harness check scripts here share: a case fails by raising Failure,
and main runs the case its command line names last, or lists the cases with --list."""
import os
import subprocess
import sys


class Failure(Exception):
    pass


def own_file(folder, name):
    """The copy's file of that name made a file of its own (it is a link to the original)."""
    path = os.path.join(folder, name)
    os.remove(path)
    return path


def deleted(name):
    """A plant: the copy's file of that name removed."""
    def apply(folder, resources):
        os.remove(os.path.join(folder, name))
    return apply


class Game:
    """The harness started on one resource folder, each run in a scratch folder of its own."""
    def __init__(self, harness, resources, work):
        self.harness, self.resources, self.work = harness, resources, work

    def run(self, name, args, script=None):
        folder = os.path.join(self.work, name)
        os.makedirs(folder, exist_ok=True)
        command = [self.harness, "--resources", self.resources] + args
        if script is not None:
            with open(os.path.join(folder, "script.txt"), "w") as f:
                f.write(script)
            command += ["--script", "script.txt"]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        result = subprocess.run(command, cwd=folder, capture_output=True, text=True, env=env, timeout=600)
        if result.returncode != 0:
            raise Failure("%s: the harness failed (status %d): %s"
                          % (name, result.returncode, result.stderr.strip()[-2000:]))
        return folder, result.stdout


def main(argv, cases, arguments, usage, run=lambda case, args: case(*args)):
    """argv: the script, its `arguments` arguments, then the case. run(case, args) calls the
    case's function with what it needs (a scratch folder made around it, say). Returns the
    exit status: 0 passed, 1 failed (the failure on stderr), 2 a wrong command line."""
    if argv[1:] == ["--list"]:
        print("\n".join(cases))
        return 0
    if len(argv) != arguments + 2 or argv[-1] not in cases:
        print(usage, file=sys.stderr)
        return 2
    try:
        run(cases[argv[-1]], argv[1:-1])
    except Failure as e:
        print("%s: %s" % (argv[-1], e), file=sys.stderr)
        return 1
    return 0
