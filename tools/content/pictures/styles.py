"""How a family picks the drawing for a picture: by the style the image layout table gives it.
A style no family draws is an error, so a picture never falls back to a look of no one's."""


def draw_in_style(name, layout, family_styles):
    draw = family_styles.get(layout.style)
    if draw is None:
        raise ValueError("no drawing of the style %s for %s" % (layout.style, name))
    return draw(name, layout)
