"""The resource folder's pictures, and each as a box shows it: its part scaled to the box, tiled
as the game draws a box of it, or as a mask of where it is seen on the window."""
import os
import re

from .boxes import SEEN_ALPHA, intersection


class Pictures:
    """The resource folder's pictures by id, read once."""

    def __init__(self, resources):
        self.root = resources
        with open(os.path.join(resources, "properties", "resources.xml"), encoding="latin-1") as f:
            self.paths = dict(re.findall(r'<Image id="([^"]+)" path="([^"]+)"', f.read()))
        self.cache = {}

    def get(self, name):
        from PIL import Image
        if name not in self.cache:
            path = self.paths.get(name)
            self.cache[name] = Image.open(os.path.join(self.root, path)).convert("RGBA") if path else None
        return self.cache[name]


def placed(picture, box):
    """The box's picture as drawn: its source part, mirrored and scaled to its rectangle."""
    from PIL import Image
    sx, sy, sw, sh = box.src
    part = picture.crop((sx, sy, sx + sw, sy + sh))
    if box.rect[2] != sw or box.rect[3] != sh:
        part = part.resize((max(1, box.rect[2]), max(1, box.rect[3])), Image.NEAREST)
    return part


def boxed(picture, box):
    """The box's picture as the game draws a box of it (Graphics::DrawImageBox): the corners a
    third of the source each (half the box where that is narrower), the edges and the middle
    tiled from the source's middle third."""
    from PIL import Image
    sx, sy, sw, sh = box.src
    src = picture.crop((sx, sy, sx + sw, sy + sh))
    w, h = box.rect[2], box.rect[3]
    cw = sw // 3 if w >= 2 * (sw // 3) else w // 2
    ch = sh // 3 if h >= 2 * (sh // 3) else h // 2
    mw, mh = sw - 2 * cw, sh - 2 * ch
    out = Image.new("RGBA", (max(1, w), max(1, h)), (0, 0, 0, 0))

    def spans(size, corner, middle, full):
        """(source start, source length, destination start, length) along one axis."""
        parts = [(0, corner, 0, corner)]
        at = corner
        while middle > 0 and at < size - corner:
            n = min(middle, size - corner - at)
            parts.append((corner, n, at, n))
            at += n
        parts.append((full - corner, corner, size - corner, corner))
        return parts

    for ssx, slw, dx, dw in spans(w, cw, mw, sw):
        for ssy, slh, dy, dh in spans(h, ch, mh, sh):
            if dw > 0 and dh > 0:
                out.paste(src.crop((ssx, ssy, ssx + dw, ssy + dh)), (dx, dy))
    return out


def mask(pictures, boxes, size):
    """Where these boxes' pictures are seen on the window, as a 0/255 picture."""
    from PIL import Image
    canvas = Image.new("L", size, 0)
    for b in boxes:
        picture = pictures.get(b.name)
        if picture is None:
            continue
        part = placed(picture, b)
        if b.mirrored:
            part = part.transpose(Image.FLIP_LEFT_RIGHT)
        seen = part.getchannel("A").point(lambda a: 255 if a >= SEEN_ALPHA else 0)
        canvas.paste(255, (b.rect[0], b.rect[1]), seen)
    clip = Image.new("L", size, 0)
    for b in boxes:
        c = intersection(b.clip, (0, 0) + size)
        if c[2] > 0 and c[3] > 0:
            clip.paste(255, (c[0], c[1], c[0] + c[2], c[1] + c[3]))
    from PIL import ImageChops
    return ImageChops.multiply(canvas, clip)


def common(a, b):
    """How many pixels two masks share, and the box round them."""
    from PIL import ImageChops
    both = ImageChops.multiply(a, b)
    return both.histogram()[255], both.getbbox()


def box_mask(rect, size):
    from PIL import Image
    m = Image.new("L", size, 0)
    m.paste(255, (rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3]))
    return m
