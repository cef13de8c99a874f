#!/usr/bin/python3
# Times the game's start as a player meets it, on a virtual X server of its own: from the
# program's start to its window showing, and to the main menu settled (the window's picture
# matching the stored picture of the menu, signs left out, for the first time). It also
# counts how often a window of the program was shown (the X server's map events), which is
# once for a start that opens its window once. Run by hand, a few times on a quiet machine.
# Usage: scripts/bench-startup.py PROGRAM [RUNS]   (PROGRAM with its resources beside it)
# Needs Xvfb, xev, xdotool, ImageMagick's import and Python's PIL.
import io
import os
import statistics
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GOLDEN = os.path.join(ROOT, "tests", "data", "game", "program-mainmenu-24bit.png")
WINDOW_NAME = "Fritto Ruza 2"
# The neon signs flicker at random: left out, as the window test leaves them out.
SIGNS = [(56, 31, 100, 70), (432, 12, 100, 70), (661, 15, 100, 70)]
TOLERANCE = 8
# Pixels that may differ (the window test's loose share, one in fifty).
LOOSE_SHARE = 50
DEADLINE = 60.0


def start_server():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-noreset",
                               "-nolisten", "tcp"], pass_fds=[write_end], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        got = os.read(read_end, 32)
        if not got:
            break
        number += got
    os.close(read_end)
    number = number.decode().strip()
    return server, ":" + number


def matches(golden, shot):
    if shot.size != golden.size:
        return False
    difference = ImageChops.difference(golden, shot)
    red, green, blue = (band.point(lambda v: 255 if v > TOLERANCE else 0) for band in difference.split())
    wrong = ImageChops.lighter(ImageChops.lighter(red, green), blue)
    for x, y, width, height in SIGNS:
        wrong.paste(0, (x, y, x + width, y + height))
    width, height = golden.size
    return wrong.histogram()[255] <= width * height // LOOSE_SHARE


def one_run(program, golden):
    server, display = start_server()
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", TOLO_MESSAGEBOX_ANSWER="default")
    data = tempfile.mkdtemp(prefix="bench-startup-")
    env["XDG_DATA_HOME"] = data
    # xev's output goes to a file: a pipe left unread would stall it, and the server with it.
    events_file = open(os.path.join(data, "events.txt"), "w+")
    watcher = subprocess.Popen(["xev", "-display", display, "-root", "-event", "substructure"], env=env,
                               stdout=events_file, stderr=subprocess.DEVNULL)
    # The pointer off the window, so no button shows its hover look.
    subprocess.run(["xdotool", "mousemove", "1020", "760"], env=env)
    time.sleep(0.3)  # xev selects its events
    started = time.monotonic()
    game = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = None
    shown = None
    settled = None
    last = None
    try:
        while time.monotonic() - started < DEADLINE and game.poll() is None:
            # Looked for before every picture: a start that opens its window again destroys
            # the first one, and a picture asked of a window that is gone waits for long.
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % WINDOW_NAME],
                                   env=env, capture_output=True, text=True)
            ids = found.stdout.split()
            if not ids:
                window = None
                continue
            if window is None and shown is None:
                shown = time.monotonic() - started
            window = ids[-1]
            asked = time.monotonic() - started
            try:
                shot = subprocess.run(["import", "-silent", "-window", window, "png:-"], env=env, capture_output=True,
                                      timeout=2)
            except subprocess.TimeoutExpired:
                continue
            if shot.returncode != 0 or not shot.stdout:
                continue
            picture = Image.open(io.BytesIO(shot.stdout)).convert("RGB")
            last = picture
            if matches(golden, picture):
                # The picture's time is when it was asked for, not when the comparison ended.
                settled = asked
                break
    finally:
        game.kill()
        game.wait()
        watcher.terminate()
        watcher.wait()
        events_file.seek(0)
        events = events_file.read()
        events_file.close()
        server.terminate()
        server.wait()
        subprocess.run(["rm", "-rf", data])
    maps = sum(1 for line in events.splitlines() if line.startswith("MapNotify"))
    if settled is None and last is not None:
        kept = os.path.join(tempfile.gettempdir(), "bench-startup-last.png")
        last.save(kept)
        print("the last picture taken: %s" % kept)
    return shown, settled, maps


def main():
    if len(sys.argv) < 2:
        print(__doc__ or "usage: bench-startup.py PROGRAM [RUNS]")
        return 2
    program = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    golden = Image.open(GOLDEN).convert("RGB")
    settles = []
    for run in range(runs):
        shown, settled, maps = one_run(program, golden)
        print("run %d: window shown at %s s, main menu settled at %s s, windows mapped: %d" %
              (run + 1, "%.2f" % shown if shown is not None else "-",
               "%.2f" % settled if settled is not None else "-", maps))
        if settled is not None:
            settles.append(settled)
    if settles:
        print("median start to settled main menu: %.2f s (%d of %d runs settled)" %
              (statistics.median(settles), len(settles), runs))
    return 0 if len(settles) == runs else 1


if __name__ == "__main__":
    sys.exit(main())
