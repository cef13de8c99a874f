"""What the content and harness check scripts here share: a case fails by raising Failure,
and main runs the case its command line names last, or lists the cases with --list."""
import sys


class Failure(Exception):
    pass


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
