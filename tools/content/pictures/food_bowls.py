"""Soups, cereal and oatmeal in their bowls, and the mugs and glasses as items."""
from pictures.food_kit import COCOA, COFFEE, DRAWERS, FUDGE, MILK, OJ, em, over, pictures, seeded
from pictures import food_vessels as V


# ---- soups and bowls

SOUP_COLOURS = {"CHICKEN": ((240, 175, 60, 255), [(245, 120, 40, 255), (255, 240, 190, 255), (90, 170, 60, 255)]),
                "POTATO": ((250, 240, 205, 255), [(210, 180, 120, 255), (90, 170, 60, 255)]),
                "TOMATO": ((215, 60, 40, 255), [(250, 130, 110, 255)])}


# What a soup is made of, laid on its plate beside the bowl: the three soups fill the same
# bowl, and their colours alone are too small a part of it to tell them apart in an order.
SOUP_SIGNS = {"CHICKEN": "\U0001f414", "POTATO": "\U0001f954", "TOMATO": "\U0001f345"}


def soup_bowl(kind):
    # A soup is its own bowl: the soup dish holds the soup and its toppings, no bowl. It comes
    # on a plate, which the cereal bowls have not.
    colour, bits = SOUP_COLOURS[kind]
    return lambda w, h: over(V.under_plate(w, h), V.bowl_full(w, h),
                             V.bowl_surface(w, h, colour, bits=bits, seed=seeded(kind)), V.bowl_front(w, h),
                             em(SOUP_SIGNS[kind], 15, cx=44, cy=30))


DRAWERS["ChickenSoup"] = soup_bowl("CHICKEN")
DRAWERS["PotatoSoup"] = soup_bowl("POTATO")
DRAWERS["TomatoSoup"] = soup_bowl("TOMATO")


@pictures("Bowl")
def bowl(w, h):
    return V.bowl_full(w, h)


@pictures("MilkBowl")
def milk_bowl(w, h):
    return over(V.bowl_full(w, h), V.bowl_surface(w, h, V.MILK), V.bowl_front(w, h))


@pictures("FlakesBowl")
def flakes_bowl(w, h):
    return over(V.bowl_full(w, h), V.heap(w, h, V.FLAKES, 131), V.bowl_front(w, h))


@pictures("FruityOsBowl")
def fruityos_bowl(w, h):
    return over(V.bowl_full(w, h), V.heap(w, h, None, 137, kind="rings"), V.bowl_front(w, h))


@pictures("OatmealBowl")
def oatmeal_bowl(w, h):
    return over(V.bowl_full(w, h), V.oatmeal_top(w, h), V.bowl_front(w, h))


# A cereal's grain beside its bowl (the fruity rings are their own colours): the three
# cereals fill the same bowl, which the machines' masks keep, so they tell apart by what lies
# over and beside it.
CEREAL_SIGNS = {"flakes": "\U0001f33d", "oatmeal": "\U0001f33e"}


def sign(kind):
    return em(CEREAL_SIGNS[kind], 15, cx=44, cy=29)


@pictures("FlakesMilkBowl")
def flakes_milk_bowl(w, h):
    return over(V.bowl_full(w, h), V.bowl_surface(w, h, MILK), V.heap(w, h, V.FLAKES, 131),
                V.milk_ring(w, h), V.bowl_front(w, h), sign("flakes"))


@pictures("FruityOsMilkBowl")
def fruityos_milk_bowl(w, h):
    return over(V.bowl_full(w, h), V.bowl_surface(w, h, MILK), V.heap(w, h, None, 137, kind="rings"),
                V.milk_ring(w, h), V.bowl_front(w, h))


@pictures("OatmealMilkBowl")
def oatmeal_milk_bowl(w, h):
    return over(V.bowl_full(w, h), V.bowl_surface(w, h, (240, 225, 190, 255), bits=[(215, 190, 140, 255)], seed=139),
                V.bowl_front(w, h), sign("oatmeal"))


# ---- mugs and glasses

@pictures("CoffeeMug")
def coffee_mug(w, h):
    # No saucer: the empty mug rides the belt, and on a saucer it read as the coffee a customer
    # orders; the coffee machine's saucer comes with the coffee.
    return V.mug_full(w, h)


@pictures("Coffee")
def coffee(w, h):
    return over(V.saucer(w, h), V.mug_full(w, h), V.mug_surface(w, h, COFFEE, foam=(150, 100, 60, 255)),
                V.mug_front(w, h))


@pictures("MilkMug")
def milk_mug(w, h):
    return over(V.mug_full(w, h), V.mug_surface(w, h, MILK), V.mug_front(w, h))


@pictures("FudgeMug")
def fudge_mug(w, h):
    return over(V.mug_full(w, h), V.mug_surface(w, h, MILK, foam=FUDGE), V.mug_front(w, h))


@pictures("HotChocolate")
def hot_chocolate(w, h):
    return over(V.mug_full(w, h), V.mug_surface(w, h, COCOA), V.mug_front(w, h), V.marshmallows(w, h))


@pictures("Glass")
def glass(w, h):
    return V.glass_picture(w, h)


@pictures("MilkGlass")
def milk_glass(w, h):
    return V.glass_picture(w, h, MILK)


@pictures("OJ")
def orange_juice(w, h):
    return over(V.glass_picture(w, h, OJ), V.oj_slice(w, h))
