"""What the pictures were drawn with: the versions of Pillow and its text libraries and a hash
of every font file. The golden pictures of the tests are drawn from this content, so an update
of any of these packages changes them with no change of ours; the tests compare this record
with the one stored beside the goldens to say so instead of listing differing pixels."""
import hashlib
import os

import PIL
from PIL import features

from art import EMOJI_FONT
from drawing import DISPLAY, SANS, SANS_BOLD, SANS_CONDENSED_BOLD

FONTS = [SANS, SANS_BOLD, SANS_CONDENSED_BOLD, DISPLAY, EMOJI_FONT]


def _sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def content_versions():
    """The record's lines, "name value", in a fixed order."""
    lines = ["pillow %s" % PIL.__version__]
    # FreeType rasterises the glyphs and raqm lays out the text: both move pixels.
    for lib in ("freetype2", "raqm"):
        lines.append("%s %s" % (lib, features.version(lib) or "none"))
    for path in FONTS:
        lines.append("font %s sha256:%s" % (os.path.basename(path), _sha256(path)))
    return lines


def write_versions(path):
    with open(path, "wb") as f:
        f.write(("\n".join(content_versions()) + "\n").encode("ascii"))
