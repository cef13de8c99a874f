"""The catalogue's pictures, drawn by family. Each family module says which pictures are its
own (NAMES, a whole-name pattern) and draws them (draw(name, layout)) at the size and cel
layout the image layout table gives, content/image_layouts.tsv being the one place for sizes,
in the styles of its own that the table names."""
from pictures import (board, customers, food, help, machines, results, screens, story_end, story_screen, trophies,
                      widgets, worldmap)

FAMILIES = [food, customers, machines, board, worldmap, screens, widgets, results, trophies, story_screen, story_end,
            help]


def family_of(name):
    """The one family whose pictures name is among; a name no family or two families claim
    is an error, so a new picture never falls to a family by accident."""
    owners = [family for family in FAMILIES if family.NAMES.fullmatch(name)]
    if len(owners) != 1:
        raise ValueError("%s belongs to %s" % (name, " and ".join(f.__name__ for f in owners) or "no family"))
    return owners[0]


def draw_image(name, layout):
    return family_of(name).draw(name, layout)
