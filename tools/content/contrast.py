"""How far apart two colours read to the eye: the contrast ratio of the web's accessibility
guidelines, 1 : 1 (the same brightness) to 21 : 1 (black against white). The caption bands of
the story pictures are made to reach it and the caption check measures what the game draws
with it, so the two must agree to the last digit: both take it from here."""

# Readable body text: the guidelines' level for normal-size words.
READABLE = 4.5


def _linear(v):
    # An sRGB channel (0-255) back to the light it stands for.
    v /= 255.0
    return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4


def luminance(rgb):
    """The relative luminance of an sRGB colour (alpha, if given, ignored): each channel
    linearised, then weighed by the eye's sensitivity to it."""
    r, g, b = (_linear(v) for v in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    """The contrast ratio of two colours, the lighter's luminance over the darker's, each with
    the flare of a screen in a lit room (0.05) added."""
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)
