#!/usr/bin/env python3
"""Writes the game's sample resource folder from the committed tables in content/:

    make_content.py OUT_DIR [--sheets SHEET_DIR] [--stamp FILE] [--oggenc PATH]

OUT_DIR receives properties/resources.xml and params.xml, images/, fonts/, sounds/ and
music/, content-versions.txt (what the pictures were drawn with: tools/content/versions.py),
and the game data: the string table, the story, and levels/. The set is built in a sibling folder and moved into place at the end, so an
interrupted run never leaves a mixed set behind. The output is the same, byte for byte,
from run to run: every random choice is seeded and no file carries a time.
"""
import argparse
import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "content"))

from catalogue import GROUP_ORDER, layout_for, load_catalogue, load_layout_rules  # noqa: E402
from fonts import write_fonts  # noqa: E402
from gamedata import write_gamedata  # noqa: E402
from music import write_music  # noqa: E402
from pictures import draw_image  # noqa: E402
from sheets import write_contact_sheet  # noqa: E402
from sounds import write_sounds  # noqa: E402
from tables import ContentError  # noqa: E402
from versions import write_versions  # noqa: E402

PARAMS = [("FullScreen", "false"), ("FullScreenBlackBars", "false"), ("Localize", "false"),
          ("LoadingMusic", "false"), ("Cheat", "false"), ("DebugOn", "false")]
# No black start-up delay: the game opens in a window. No partner logos, and the playlist in
# shuffled order (no SongOrder, no FirstSong).
INT_PARAMS = [("FSDelay", "0"), ("FirstSong", "-1")]


def xml_attr(value):
    # The game's XML reader knows only the named entities; values never end in "/".
    assert not value.endswith("/"), value
    return (value.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))


def element(tag, attrs):
    # A space before "/>" keeps the reader from taking the last value's end for the close.
    return "    <%s %s />" % (tag, " ".join('%s="%s"' % (k, xml_attr(v)) for k, v in attrs.items()))


def write_manifest(path, catalogue, entries):
    lines = ["<ResourceManifest>"]
    for group in GROUP_ORDER:
        lines.append('  <Resources id="%s">' % group)
        for res in (r for r in catalogue if r.group == group):
            tag = {"image": "Image", "sound": "Sound", "font": "Font"}[res.kind]
            lines.append(element(tag, dict(id=res.name, **entries[res.name])))
        lines.append("  </Resources>")
    lines.append("</ResourceManifest>")
    write_ascii(path, "\n".join(lines) + "\n")


def write_params(path):
    lines = ["<Properties>"]
    lines += ['  <Boolean id="%s">%s</Boolean>' % kv for kv in PARAMS]
    lines += ['  <Integer id="%s">%s</Integer>' % kv for kv in INT_PARAMS]
    lines.append("</Properties>")
    write_ascii(path, "\n".join(lines) + "\n")


def write_ascii(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(text.encode("ascii"))


def write_images(catalogue, rules, out_dir, sheet_dir):
    entries = {}
    by_group = {}
    for res in (r for r in catalogue if r.kind == "image"):
        layout = layout_for(res.name, rules)
        img = draw_image(res.name, layout)
        assert img.size == (layout.width, layout.height), res.name
        rel = "images/%s/%s.png" % (res.group, res.name)
        os.makedirs(os.path.join(out_dir, "images", res.group), exist_ok=True)
        img.save(os.path.join(out_dir, rel), optimize=False)
        attrs = {"path": rel}
        if layout.rows > 1:
            attrs["rows"] = str(layout.rows)
        if layout.cols > 1:
            attrs["cols"] = str(layout.cols)
        entries[res.name] = attrs
        by_group.setdefault(res.group, []).append((res.name, img, layout))
    if sheet_dir:
        os.makedirs(sheet_dir, exist_ok=True)
        for group, pictures in by_group.items():
            write_contact_sheet(os.path.join(sheet_dir, group + ".png"), group, pictures)
    return entries


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out_dir")
    ap.add_argument("--sheets")
    ap.add_argument("--stamp")
    ap.add_argument("--oggenc", default="oggenc")
    args = ap.parse_args()

    out_dir = os.path.abspath(args.out_dir)
    work = out_dir + ".new"
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)

    catalogue = load_catalogue()
    rules = load_layout_rules()
    entries = {}
    entries.update(write_images(catalogue, rules, work, args.sheets))
    entries.update(write_fonts(os.path.join(work, "fonts")))
    entries.update(write_sounds([r for r in catalogue if r.kind == "sound"], os.path.join(work, "sounds")))
    missing = [r.name for r in catalogue if r.name not in entries]
    if missing:
        sys.exit("no content for: " + ", ".join(missing))
    write_manifest(os.path.join(work, "properties", "resources.xml"), catalogue,
                   {k: ({"path": v} if isinstance(v, str) else v) for k, v in entries.items()})
    write_params(os.path.join(work, "properties", "params.xml"))
    try:
        write_gamedata(work)
    except ContentError as e:
        sys.exit("game data: %s" % e)
    write_music(os.path.join(work, "music"), args.oggenc)
    write_versions(os.path.join(work, "content-versions.txt"))

    shutil.rmtree(out_dir, ignore_errors=True)
    os.rename(work, out_dir)
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("content written to %s\n" % out_dir)


if __name__ == "__main__":
    main()
