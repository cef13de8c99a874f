// The held item while a machine fills it, one drawer per kind of machine: a drink rising in
// its cup, ice cream building up or melting into a shake, fudge running down, liquid poured
// into a bowl or mug, pieces falling into a carton, a condiment stream landing on a dish.
#include "game/kitchen/FillingStation.h"

#include "game/items/ComplexItem.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/FillTiming.h"
#include "game/levels/ItemInfo.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>

namespace Tolo {

namespace {

// This is the bound for indexing gItemInfo in ItemOrigin. Any type outside 0..263 gets no origin
// offset.
constexpr int kNumItemTypes = 264;

// Flavour (vanilla, chocolate, strawberry) by size (small, large).
Image** const kShakePictures[3][2] = {{&IMAGE_SHAKEMID_VANILLA_SM, &IMAGE_SHAKEMID_VANILLA_LG},
                                      {&IMAGE_SHAKEMID_CHOCOLATE_SM, &IMAGE_SHAKEMID_CHOCOLATE_LG},
                                      {&IMAGE_SHAKEMID_STRAWBERRY_SM, &IMAGE_SHAKEMID_STRAWBERRY_LG}};
// Each entry holds the address of a catalogue image pointer, not the image itself. Pick therefore
// reads whatever image is loaded when drawing, not at static initialisation.
Image** const kMeltPictures[3][2] = {{&IMAGE_MELT_VANILLA_SM, &IMAGE_MELT_VANILLA_LG},
                                     {&IMAGE_MELT_CHOCOLATE_SM, &IMAGE_MELT_CHOCOLATE_LG},
                                     {&IMAGE_MELT_STRAWBERRY_SM, &IMAGE_MELT_STRAWBERRY_LG}};
Image** const kScoopPictures[3][2] = {{&IMAGE_FILL_VANILLA_SM, &IMAGE_FILL_VANILLA_LG},
                                      {&IMAGE_FILL_CHOCOLATE_SM, &IMAGE_FILL_CHOCOLATE_LG},
                                      {&IMAGE_FILL_STRAWBERRY_SM, &IMAGE_FILL_STRAWBERRY_LG}};
Image** const kSundaePictures[3][2] = {{&IMAGE_FILL_SUNDAE_VANILLA_SM, &IMAGE_FILL_SUNDAE_VANILLA_LG},
                                       {&IMAGE_FILL_SUNDAE_CHOCOLATE_SM, &IMAGE_FILL_SUNDAE_CHOCOLATE_LG},
                                       {&IMAGE_FILL_SUNDAE_STRAWBERRY_SM, &IMAGE_FILL_SUNDAE_STRAWBERRY_LG}};
// Cola, orange, lemon-lime; the floats are cola.
Image** const kSodaPictures[3][2] = {{&IMAGE_SODAMID_COLA_SM, &IMAGE_SODAMID_COLA_LG},
                                     {&IMAGE_SODAMID_ORANGE_SM, &IMAGE_SODAMID_ORANGE_LG},
                                     {&IMAGE_SODAMID_LEMONLIME_SM, &IMAGE_SODAMID_LEMONLIME_LG}};
// Fizz is indexed by flavour only. DrawSoda makes up for size by scaling the fizz.
Image** const kFizzPictures[3] = {&IMAGE_FIZZY_COLA, &IMAGE_FIZZY_ORANGE, &IMAGE_FIZZY_LIME};
// These pictures are used by DrawSideFill, indexed by side kind and size.
Image** const kSidePictures[3][2] = {{&IMAGE_FILL_FRIES_SM, &IMAGE_FILL_FRIES_LG},
                                     {&IMAGE_FILL_ONIONRINGS_SM, &IMAGE_FILL_ONIONRINGS_LG},
                                     {&IMAGE_FILL_CURLYFRIES_SM, &IMAGE_FILL_CURLYFRIES_LG}};

// Of a run of types laid out small, large, small, large ...
int Flavour(int type, int first) { return std::max(0, std::min(2, (type - first) / 2)); }
// Size is 0 for small and 1 for large, from the parity of the offset. For example, type = first +
// 3 gives Flavour 1 and Size 1: the second flavour's large picture. Flavour clamps to 0..2, but
// Size only tests parity.
int Size(int type, int first) { return (type - first) % 2 == 0 ? 0 : 1; }

// A null table slot yields a null image, and every drawer below skips null images.
Image* Pick(Image** const slot) { return slot != nullptr ? *slot : nullptr; }

// Nothing is drawn for a null image, a cel outside the image's cels, or alpha 0 or below. This
// lets callers pass computed cels and alphas without range checks of their own.
void DrawFaded(Graphics* g, Image* image, int x, int y, int cel, int alpha) {
    if (image == nullptr || cel < 0 || cel >= image->GetNumCels() || alpha <= 0)
        return;
    // At full alpha, the cel is drawn directly with no colour change.
    if (alpha >= 255) {
        g->DrawImageCel(image, x, y, cel);
        return;
    }
    // Partial alpha tints the cel white at that alpha. The colorize flag and colour are saved
    // first and restored after, so the caller's graphics state is unchanged.
    const bool colorize = g->GetColorizeImages();
    const Color color = g->GetColor();
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, std::min(255, alpha)));
    g->DrawImageCel(image, x, y, cel);
    g->SetColorizeImages(colorize);
    g->SetColor(color);
}

// The bottom rows of a picture, as many as shown.
void DrawBottomRows(Graphics* g, Image* image, int x, int y, int rows, int alpha) {
    // Asking for no rows draws nothing.
    if (image == nullptr || rows <= 0)
        return;
    // Asking for more rows than the picture has draws the whole picture.
    rows = std::min(rows, image->mHeight);
    const bool colorize = g->GetColorizeImages();
    const Color color = g->GetColor();
    // Colouring is only changed for partial alpha, but the saved state is restored in every case.
    if (alpha < 255) {
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, std::max(0, alpha)));
    }
    // The source rectangle covers the bottom rows, and is drawn that far down so it lines up with
    // the full picture. For example, with height 60 and rows 20, rows 40..59 are drawn at y + 40.
    g->DrawImage(image, x, y + image->mHeight - rows, TRect<int>(0, image->mHeight - rows, image->mWidth, rows));
    g->SetColorizeImages(colorize);
    g->SetColor(color);
}

// CelBuildUp turns the ticks into the span and the cel count into three values. The first is a cel
// drawn solid underneath, skipped when negative. The second is a cel faded in on top at the
// returned alpha, which DrawFaded skips when out of range.
void DrawBuildUp(Graphics* g, Image* image, int x, int y, int ticksInto, int span) {
    if (image == nullptr)
        return;
    int below = 0;
    int top = 0;
    int alpha = 0;
    CelBuildUp(ticksInto, span, image->GetNumCels(), &below, &top, &alpha);
    if (below >= 0)
        g->DrawImageCel(image, x, y, below);
    DrawFaded(g, image, x, y, top, alpha);
}

// The picture scaled about its centre.
void DrawScaled(Graphics* g, Image* image, int x, int y, float scale) {
    // A scale of 0 or below draws nothing. This is how DrawCereal and DrawSoup hide a surface at
    // the start of a pour, when progress is 0.
    if (image == nullptr || scale <= 0.0f)
        return;
    // The scale is centred on the picture, so it grows from its middle. EndScale then undoes the
    // scale for later drawing.
    g->SetScale(scale, scale, static_cast<float>(x + image->mWidth / 2), static_cast<float>(y + image->mHeight / 2));
    g->DrawImage(image, x, y);
    g->EndScale();
}

} // namespace

// The fill's result type is used when the fill info names one. Otherwise the held item's own type
// is used, and ItemType_None when nothing is held.
ItemType FillingStation::CurResultType() const {
    if (mCurFillInfo != nullptr && mCurFillInfo->mResultType != ItemType_None)
        return mCurFillInfo->mResultType;
    return mHeldItem != nullptr ? mHeldItem->mType : ItemType_None;
}

// The position starts at the held item, or at the station when nothing is held. The type's origin
// offset from gItemInfo is then subtracted, so pictures of that type land where the item itself is
// drawn.
TPoint<int> FillingStation::ItemOrigin(ItemType type) const {
    int x = mHeldItem != nullptr ? static_cast<int>(mHeldItem->mX) : mX;
    int y = mHeldItem != nullptr ? static_cast<int>(mHeldItem->mY) : mY;
    // A type outside the table, or a missing table, leaves the position unshifted.
    if (gItemInfo != nullptr && type >= 0 && type < kNumItemTypes) {
        x -= gItemInfo[type].mOriginX;
        y -= gItemInfo[type].mOriginY;
    }
    return TPoint<int>(x, y);
}

// The stream is drawn first and then the knob, both animated at time out of total. Either is
// skipped when missing or without an image.
void FillingStation::DrawStreams(Graphics* g, int time, int total) {
    for (const SmartPtr<ImageInfo>* info : {&mStreamImage, &mKnobImage})
        if (*info != nullptr && (*info)->mImage != nullptr)
            (*info)->DrawAnim(g, time, total);
}

// Layers, back to front: the back mask, the finished shake, the streams, and a second copy of the
// shake's lower part that firms up from alpha 150 to 255. Over these go the melting picture fading
// out, the scoop fading out, and the front mask.
void FillingStation::DrawShake(Graphics* g) {
    const int p = mFillCount;
    const int T = mFillTime;
    const ItemType result = CurResultType();
    const int flavour = Flavour(result, SmallVanillaShake);
    const int size = Size(result, SmallVanillaShake);
    const TPoint<int> at = ItemOrigin(result);
    mFillDrawn = true;
    mHeldItem->DrawBackMask(g);
    Image* shake = Pick(kShakePictures[flavour][size]);
    if (shake != nullptr)
        g->DrawImage(shake, at.mX, at.mY);
    DrawStreams(g, p, T);
    // For example, p = 0 gives 150 and p = T gives 255.
    const int shakeAlpha = 150 + p * 105 / T;
    if (shake != nullptr) {
        // The top 24 rows of a small shake, or 18 of a large one, are left out of the second pass.
        const int depth = size == 0 ? 24 : 18;
        DrawBottomRows(g, shake, at.mX, at.mY, shake->mHeight - depth, shakeAlpha);
    }
    Image* melt = Pick(kMeltPictures[flavour][size]);
    // The melt cel advances with p while its alpha falls from 255. At p = T the cel equals the cel
    // count, which DrawFaded skips, as alpha reaches 0 there too.
    if (melt != nullptr)
        DrawFaded(g, melt, at.mX, at.mY, p * melt->GetNumCels() / T, 255 - p * 255 / T);
    Image* scoop = Pick(kScoopPictures[flavour][size]);
    if (scoop != nullptr)
        DrawFaded(g, scoop, at.mX, at.mY, scoop->GetNumCels() - 6, shakeAlpha - p * shakeAlpha / T);
    mHeldItem->DrawFrontMask(g);
}

// Shake-base and float results have their own drawers. A sundae builds up its picture, and any
// other result is drawn as the held item between its masks with the streams behind.
void FillingStation::DrawIceCream(Graphics* g) {
    const ItemType result = CurResultType();
    if (result >= SmallVanillaShakePre && result <= LargeStrawberryShakePre) {
        DrawShakePre(g);
        return;
    }
    if (result == SmallVanillaColaFloat || result == LargeVanillaColaFloat) {
        DrawFloat(g);
        return;
    }
    const int p = mFillCount;
    const int T = mFillTime;
    mFillDrawn = true;
    mHeldItem->DrawBackMask(g);
    DrawStreams(g, p, T);
    if (result >= SmallVanillaSundae && result <= LargeStrawberrySundae) {
        Image* sundae = Pick(kSundaePictures[Flavour(result, SmallVanillaSundae)][Size(result, SmallVanillaSundae)]);
        if (sundae != nullptr) {
            const TPoint<int> at = ItemOrigin(result);
            // The build-up waits 12 ticks per cel when the fill is long enough. For example, with
            // 5 cels and T = 100, start is 60, so the sundae builds over ticks 60..100. With T =
            // 50, it builds over the whole fill.
            const int delay = 12 * sundae->GetNumCels();
            const int start = T > delay ? delay : 0;
            DrawBuildUp(g, sundae, at.mX, at.mY, p - start, T - start);
        }
    } else {
        mHeldItem->Draw(g);
    }
    mHeldItem->DrawFrontMask(g);
}

void FillingStation::DrawShakePre(Graphics* g) {
    const int p = mFillCount;
    const int T = mFillTime;
    const ItemType result = CurResultType();
    mFillDrawn = true;
    mHeldItem->DrawBackMask(g);
    DrawStreams(g, p, T);
    Image* scoop = Pick(kScoopPictures[Flavour(result, SmallVanillaShakePre)][Size(result, SmallVanillaShakePre)]);
    const TPoint<int> at = ItemOrigin(result);
    // As with sundaes, the scoop builds up only after the first 25 ticks, unless the fill is 25
    // ticks or shorter.
    const int start = T > 25 ? 25 : 0;
    DrawBuildUp(g, scoop, at.mX, at.mY, p - start, T - start);
    mHeldItem->DrawFrontMask(g);
}

// The cola picture fades out while the vanilla scoop builds up after 25 ticks. The streams are
// drawn, then the float's liquid fades in from alpha 100 to 255, and bubbles and the front mask go
// on top.
void FillingStation::DrawFloat(Graphics* g) {
    const int p = mFillCount;
    const int T = mFillTime;
    const ItemType result = CurResultType();
    const int size = Size(result, SmallVanillaColaFloat);
    const TPoint<int> at = ItemOrigin(result);
    mFillDrawn = true;
    mHeldItem->DrawBackMask(g);
    DrawFaded(g, Pick(kSodaPictures[0][size]), at.mX, at.mY, 0, 255 - p * 255 / T);
    const int start = T > 25 ? 25 : 0;
    DrawBuildUp(g, Pick(kScoopPictures[0][size]), at.mX, at.mY, p - start, T - start);
    DrawStreams(g, p, T);
    DrawFaded(g, size == 0 ? IMAGE_FLOATMID_COLA_SM : IMAGE_FLOATMID_COLA_LG, at.mX, at.mY, 0, 100 + p * 155 / T);
    mHeldItem->DrawBubbles(g);
    mHeldItem->DrawFrontMask(g);
}

// A milk mug, whether held or as the base ingredient, becomes hot chocolate. Otherwise fudge runs
// onto a donut (or plated entree), a coffee mug, a small sundae, or any other held item, which
// uses the large picture.
void FillingStation::DrawFudge(Graphics* g) {
    const int p = mFillCount;
    const int T = mFillTime;
    const ItemType base = mHeldItem->GetBaseIngredient();
    if (base == MilkMug || mHeldItem->mType == MilkMug) {
        DrawFudgeHotChocolate(g);
        return;
    }
    mHeldItem->Draw(g);
    const ItemType type = mHeldItem->mType;
    const bool donut = base == Donut || base == PlateEntree || type == Donut;
    const bool mug = base == CoffeeMug || type == CoffeeMug;
    Image* fudge = donut ? IMAGE_FILL_FUDGE_DONUT
                   : mug ? IMAGE_FILL_FUDGE_MUG
                   : (type == SmallVanillaSundae || type == SmallChocolateSundae || type == SmallStrawberrySundae)
                       ? IMAGE_FILL_FUDGE_SM
                       : IMAGE_FILL_FUDGE_LG;
    // The fudge picture waits 105 ticks on donuts and mugs, and 15 on anything else, before its
    // cels start.
    const int delay = donut || mug ? 105 : 15;
    const int clipBelow = donut ? 7 : mug ? 20 : 9;
    auto stream = [&]() {
        g->PushState();
        // The stream is clipped from the top down to clipBelow pixels under the held item's y, so
        // it ends at the surface it lands on.
        g->ClipRect(0, 0, 800, static_cast<int>(mHeldItem->mY) + clipBelow);
        DrawStreams(g, p, T);
        g->PopState();
    };
    // On a donut, the stream is drawn after the fudge so it lies in front. Anywhere else, it lies
    // behind.
    if (!donut)
        stream();
    if (fudge != nullptr) {
        const int cels = fudge->GetNumCels();
        const int span = std::max(1, T - delay);
        // Cels are spread over the ticks after the delay, and the last cel is used from p = T on.
        // For example, on a donut with T = 135, span is 30, so p = 120 shows the cel halfway
        // through.
        const int cel = p >= T ? cels - 1 : std::max(0, std::min(cels - 1, (p - delay) * cels / span));
        if (p >= delay || p >= T) {
            const TPoint<int> at = ItemOrigin(type);
            g->DrawImageCel(fudge, at.mX, at.mY, cel);
        }
    }
    if (donut)
        stream();
    // Only a mug gets its front mask over the fudge.
    if (mug)
        mHeldItem->DrawFrontMask(g);
}

// The milk surface is drawn fully while the hot chocolate surface fades in at p * 255 / T. The
// streams sit between the back and front tops, so the pour goes in behind the mug's front rim.
void FillingStation::DrawFudgeHotChocolate(Graphics* g) {
    const int p = mFillCount;
    const int T = mFillTime;
    const int alpha = p * 255 / T;
    const TPoint<int> at = ItemOrigin(HotChocolate);
    mHeldItem->Draw(g);
    DrawFaded(g, IMAGE_MILKMUG_TOP, at.mX, at.mY, 0, 255);
    DrawFaded(g, IMAGE_HOTCHOCOLATE_TOP, at.mX, at.mY, 0, alpha);
    DrawStreams(g, p, T);
    DrawFaded(g, IMAGE_MILKMUG_TOP_FRONT, at.mX, at.mY, 0, 255);
    DrawFaded(g, IMAGE_HOTCHOCOLATE_TOP_FRONT, at.mX, at.mY, 0, alpha);
    mHeldItem->DrawFrontMask(g);
}

void FillingStation::DrawSoda(Graphics* g) {
    const int p = mFillCount;
    const int T = mFillTime;
    const ItemType result = CurResultType();
    const bool isFloat = result == SmallVanillaColaFloat || result == LargeVanillaColaFloat;
    // A float uses the cola pictures at its own size. Other sodas take flavour and size from their
    // offset from SmallCola.
    const int size = isFloat ? Size(result, SmallVanillaColaFloat) : Size(result, SmallCola);
    const int flavour = isFloat ? 0 : Flavour(result, SmallCola);
    Image* liquid =
        isFloat ? (size == 0 ? IMAGE_FLOATMID_COLA_SM : IMAGE_FLOATMID_COLA_LG) : Pick(kSodaPictures[flavour][size]);
    const TPoint<int> at = ItemOrigin(result);
    // SodaFullTime gives the tick at which the cup is full. The stream stops there, and fizz
    // growth is measured against it.
    const int full = SodaFullTime(T);
    mHeldItem->DrawBackMask(g);
    int top = at.mY;
    if (liquid != nullptr) {
        const int level = SodaLevel(p, T, liquid->mHeight);
        // top is the liquid's surface line, level rows up from the picture's bottom.
        top = at.mY + liquid->mHeight - level;
        // A float's scoop, at its last cel, shows under the liquid until the liquid is within 5
        // rows of full.
        if (isFloat && level < liquid->mHeight - 5) {
            Image* scoop = Pick(kScoopPictures[0][size]);
            if (scoop != nullptr)
                g->DrawImageCel(scoop, at.mX, at.mY, scoop->GetNumCels() - 1);
        }
        DrawBottomRows(g, liquid, at.mX, at.mY, level, 255);
    }
    if (p < full)
        DrawStreams(g, p, full);
    g->PushState();
    // Bubbles are clipped to below the surface line, so they only show inside the liquid.
    g->ClipRect(0, top, 800, 600 - top);
    mHeldItem->DrawBubbles(g);
    g->PopState();
    Image* fizz = Pick(kFizzPictures[flavour]);
    if (fizz != nullptr) {
        const float progress = static_cast<float>(std::min(p, full)) / static_cast<float>(std::max(1, full));
        // The fizz grows from 0.6 for small (0.7 for large) by up to 0.3 as the cup fills. For
        // example, a small cup half full scales by 0.75.
        const float scale = (size == 0 ? 0.6f : 0.7f) + 0.3f * progress;
        // The fizz cel changes every 8 ticks and wraps round the cel count.
        const int cel = (p / 8) % std::max(1, fizz->GetNumCels());
        const int fx = at.mX + (liquid != nullptr ? liquid->mWidth / 2 : 0) - fizz->GetCelWidth() / 2;
        const int fy = top - fizz->GetCelHeight() / 2;
        const int alpha = FizzAlpha(p, T);
        g->SetScale(scale, scale, static_cast<float>(fx + fizz->GetCelWidth() / 2), static_cast<float>(top));
        DrawFaded(g, fizz, fx, fy, cel, alpha);
        g->EndScale();
    }
    mHeldItem->DrawFrontMask(g);
}

// The switch picks a surface picture, an optional body picture that rises in a glass, an optional
// front picture, and the vessel kind. Any other result leaves all three null, so only the held
// item, stream and steam are drawn.
void FillingStation::DrawLiquid(Graphics* g) {
    const int p = mFillCount;
    const int T = mFillTime;
    ItemType result = CurResultType();
    if (mHeldItem->mType == 249) // a cereal dish is shown as oatmeal with milk
        result = OatmealMilkBowl;
    Image* surface = nullptr;
    Image* body = nullptr;
    Image* front = nullptr;
    LiquidVessel vessel = Vessel_Bowl;
    switch (result) {
    case MilkBowl:
        surface = IMAGE_MILKBOWL_TOP;
        break;
    case FlakesMilkBowl:
        surface = IMAGE_FLAKES_MILK_RING;
        front = IMAGE_FLAKESBOWL_FRONT;
        vessel = Vessel_CerealBowl;
        break;
    case FruityOsMilkBowl:
        surface = IMAGE_FRUITYOS_MILK_RING;
        front = IMAGE_FRUITYOSBOWL_FRONT;
        vessel = Vessel_CerealBowl;
        break;
    case OatmealMilkBowl:
        surface = IMAGE_OATMEAL_MILK_RING;
        front = IMAGE_OATMEALBOWL_FRONT;
        break;
    case Coffee:
        surface = IMAGE_COFFEE_TUBE_TOP;
        break;
    case HotChocolate:
        surface = IMAGE_HOTCHOCOLATE_TOP;
        break;
    case MilkMug:
        surface = IMAGE_MILKMUG_TOP;
        break;
    case MilkGlass:
        surface = IMAGE_MILK_TUBE_TOP;
        body = IMAGE_MILK_TUBE;
        vessel = Vessel_Glass;
        break;
    case OJ:
        surface = IMAGE_OJ_TUBE_TOP;
        body = IMAGE_OJ_TUBE;
        vessel = Vessel_Glass;
        break;
    default:
        break;
    }
    mHeldItem->Draw(g);
    const TPoint<int> at = ItemOrigin(result);
    // The surface appears only from the tick LiquidSurfaceStart gives for this fill time and
    // vessel.
    const int start = LiquidSurfaceStart(T, vessel);
    if (p >= start && surface != nullptr) {
        const float f = static_cast<float>(p - start) / static_cast<float>(std::max(1, T - start));
        // The surface rises from 0.4 to 1.0 of the height. Glasses scale it from 0.7 and other
        // vessels from 0.8, both reaching 1.0. For example, with height 50 and f = 0, the surface
        // sits 30 rows below the top.
        const float rise = 0.4f + 0.6f * std::min(1.0f, f);
        const float scale = (vessel == Vessel_Glass ? 0.7f : 0.8f) + (vessel == Vessel_Glass ? 0.3f : 0.2f) * f;
        const int height = body != nullptr ? body->mHeight : surface->mHeight;
        const int y = at.mY + height - static_cast<int>(rise * static_cast<float>(height));
        if (body != nullptr)
            DrawBottomRows(g, body, at.mX, at.mY, static_cast<int>(rise * static_cast<float>(body->mHeight)), 255);
        // For hot chocolate, the coffee mug picture fades in with f.
        if (result == HotChocolate)
            DrawFaded(g, IMAGE_FOOD_CoffeeMug, at.mX, at.mY, 0, static_cast<int>(f * 255.0f));
        DrawScaled(g, surface, at.mX, y, scale);
    }
    if (mStreamImage != nullptr && mStreamImage->mImage != nullptr) {
        const TRect<int> bounds = mStreamImage->GetBounds();
        int clipTop = bounds.mY;
        int clipBottom = mY - 6;
        // On fills of 50 ticks or more, the stream's clip grows down from the stream's top over
        // the first 15 ticks. Over the last 15 ticks its top moves down, so the pour starts and
        // ends visibly. For example, at p = 5 it reaches a third of the way down.
        if (T >= 50) {
            if (p < 15)
                clipBottom = bounds.mY + (clipBottom - bounds.mY) * p / 15;
            if (p > T - 15)
                clipTop = bounds.mY + (clipBottom - bounds.mY) * (p - (T - 15)) / 15;
        }
        g->PushState();
        g->ClipRect(bounds.mX, clipTop, bounds.mWidth, std::max(0, clipBottom - clipTop));
        DrawStreams(g, p, T);
        g->PopState();
    }
    if (front != nullptr)
        g->DrawImage(front, at.mX, at.mY);
    DrawItemSteam(g);
    mHeldItem->DrawFrontMask(g);
}

// Only steaming items are affected. Their bubbles fade in with the fill, and a fill time below 1
// shows them at full alpha. The colour state is restored afterwards.
void FillingStation::DrawItemSteam(Graphics* g) {
    if (!mHeldItem->mSteaming)
        return;
    const bool colorize = g->GetColorizeImages();
    const Color color = g->GetColor();
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, mFillTime >= 1 ? mFillCount * 255 / mFillTime : 255));
    mHeldItem->DrawBubbles(g);
    g->SetColorizeImages(colorize);
    g->SetColor(color);
}

void FillingStation::DrawSideFill(Graphics* g) {
    const int p = mFillCount;
    const int T = mFillTime;
    const ItemType result = CurResultType();
    mHeldItem->Draw(g);
    // kind 0 uses the fries pieces, 1 the onion-ring pieces, and anything else the curly-fry
    // pieces. Each has its own chute x.
    const int kind = mMachineType - 13;
    const int chuteX = kind == 1 ? 215 : kind == 2 ? 325 : 270;
    Image* pieces = kind == 0   ? IMAGE_INDIVIDUAL_FRIES
                    : kind == 1 ? IMAGE_INDIVIDUAL_ONIONRINGS
                                : IMAGE_INDIVIDUAL_CURLYFRIES;
    auto falling = [&]() {
        if (pieces == nullptr)
            return;
        g->PushState();
        // Falling pieces are clipped to a 37 by 53 box under the chute, shifted by mOldPosDeltaX
        // and mOldPosDeltaY.
        g->ClipRect(chuteX + mOldPosDeltaX, 40 + mOldPosDeltaY, 37, 53);
        for (const SideInfo& piece : mFallInfo)
            g->DrawImageCel(pieces, static_cast<int>(piece.mX), static_cast<int>(piece.mY), piece.mCel);
        g->PopState();
    };
    // Only large fries draw the falling pieces in front of the fill. Every other result draws them
    // behind it.
    const bool inFront = result == LargeFries;
    if (!inFront)
        falling();
    Image* fill = result >= SmallFries && result <= LargeCurlyFries
                      ? Pick(kSidePictures[Flavour(result, SmallFries)][Size(result, SmallFries)])
                      : nullptr;
    if (fill != nullptr) {
        const int cels = fill->GetNumCels();
        // Fills of 20 ticks or less step the cels over the whole fill. Longer fills use only the
        // last 20 ticks, and before that the cel is negative and skipped. For example, at p = T -
        // 10, the cel is halfway through.
        const int cel = T <= 20 ? p * cels / T : (p - (T - 20)) * cels / 20;
        if (cel >= 0) {
            const TPoint<int> at = ItemOrigin(result);
            g->DrawImageCel(fill, at.mX, at.mY, std::min(cels - 1, cel));
        }
    }
    if (inFront)
        falling();
    mHeldItem->DrawFrontMask(g);
}

void FillingStation::DrawCereal(Graphics* g) {
    const int p = mFillCount;
    const int T = mFillTime;
    const ItemType result = CurResultType();
    // The pour is the last 20 ticks, or the whole fill when it is shorter. progress runs 0..1 over
    // it and is used only while pouring.
    const int pourLength = T < 20 ? T : 20;
    const int pourStart = T - pourLength;
    const bool pouring = p >= pourStart;
    const float progress = static_cast<float>(p - pourStart) / static_cast<float>(std::max(1, pourLength));
    mHeldItem->Draw(g);
    // mMachineType 17 uses the fruity-O pieces and pictures. 18 scales up the oatmeal top with
    // progress. Any other value uses flakes.
    Image* pieces = mMachineType == 17 ? IMAGE_CEREAL_FRUITYOS_SINGLE : IMAGE_CEREAL_FLAKES_SINGLE;
    if (pieces != nullptr) {
        g->PushState();
        // Falling pieces from mFallInfo are clipped to the band from y 23 to 98.
        g->ClipRect(0, 23, 800, 75);
        for (const SideInfo& piece : mFallInfo)
            g->DrawImageCel(pieces, static_cast<int>(piece.mX), static_cast<int>(piece.mY), piece.mCel);
        g->PopState();
    }
    const TPoint<int> at = ItemOrigin(result);
    if (pouring) {
        DrawStreams(g, p - pourStart, pourLength);
        if (mMachineType == 18) {
            DrawScaled(g, IMAGE_OATMEAL_TOP, at.mX, at.mY, progress);
        } else {
            Image* fill = mMachineType == 17 ? IMAGE_CEREAL_FRUITYOS_FILL : IMAGE_CEREAL_FLAKES_FILL;
            if (fill != nullptr)
                g->DrawImageCel(fill, at.mX, at.mY,
                                std::min(fill->GetNumCels() - 1, static_cast<int>(progress * fill->GetNumCels())));
        }
    }
    // A milk bowl gets the matching milk ring drawn as a mask over it.
    if (mHeldItem->mType == MilkBowl) {
        Image* ring = mMachineType == 17   ? IMAGE_FRUITYOS_MILK_RING
                      : mMachineType == 18 ? IMAGE_OATMEAL_MILK_RING
                                           : IMAGE_FLAKES_MILK_RING;
        if (ring != nullptr)
            mHeldItem->DrawMask(g, ring, 0, 0);
    }
    mHeldItem->DrawFrontMask(g);
    if (!mForegroundImages.empty() && mForegroundImages.back() != nullptr) {
        ImageInfo* chute = mForegroundImages.back().get();
        // The chute, the last foreground image, animates every 10 ticks until 10 ticks into the
        // pour, then holds cel 0. It is drawn here, and mDrawForeImages is cleared.
        const bool still = pouring && p - pourStart >= 10;
        chute->DrawCel(g, still ? 0 : (p / 10) % std::max(1, chute->mNumCels));
        mDrawForeImages = false;
    }
}

void FillingStation::DrawSoup(Graphics* g) {
    const int p = mFillCount;
    const int T = mFillTime;
    const ItemType result = CurResultType();
    // The soup pours over the last 40 ticks, or the whole fill when it is shorter.
    const int pourLength = T < 40 ? T : 40;
    const int pourStart = T - pourLength;
    const bool steaming = mHeldItem->mSteaming;
    // mSteaming is off only for the held item's own Draw and is put back afterwards.
    mHeldItem->mSteaming = false;
    mHeldItem->Draw(g);
    mHeldItem->mSteaming = steaming;
    if (p >= pourStart) {
        const float progress = static_cast<float>(p - pourStart) / static_cast<float>(std::max(1, pourLength));
        const TRect<int> bounds = mHeldItem->GetBoundingRect();
        g->PushState();
        // The stream is clipped to end 5 rows above the bottom of the held item's bounds.
        g->ClipRect(0, 0, 800, bounds.mY + bounds.mHeight - 5);
        DrawStreams(g, p - pourStart, pourLength);
        g->PopState();
        // Only the three soups have a top picture. Any other result gets null, which DrawScaled
        // skips.
        Image* top = result == ChickenSoup  ? IMAGE_CHICKENSOUP_TOP
                     : result == PotatoSoup ? IMAGE_POTATOSOUP_TOP
                     : result == TomatoSoup ? IMAGE_TOMATOSOUP_TOP
                                            : nullptr;
        const TPoint<int> at = ItemOrigin(result);
        DrawScaled(g, top, at.mX, at.mY, progress);
    }
    mHeldItem->DrawFrontMask(g);
    if (!mForegroundImages.empty() && mForegroundImages.back() != nullptr) {
        ImageInfo* ladle = mForegroundImages.back().get();
        // The ladle follows the same rule as the cereal chute: it cycles every 10 ticks, then
        // holds cel 0 from 10 ticks into the pour.
        const bool still = p >= pourStart && p - pourStart >= 10;
        ladle->DrawCel(g, still ? 0 : (p / 10) % std::max(1, ladle->mNumCels));
        mDrawForeImages = false;
    }
}

void FillingStation::DrawOther(Graphics* g) {
    const int p = mFillCount;
    const int T = mFillTime;
    // A top bun is shown as a bottom bun while its condiment goes on.
    Item* bun = nullptr;
    if (mHeldItem->mType == TopBun) {
        bun = mHeldItem.get();
    } else if (mHeldItem->mType == Sandwich && mHeldItem->IsComplex()) {
        auto* dish = static_cast<ComplexItem*>(mHeldItem.get());
        Item* last = dish->GetLastRealItem();
        if (last != nullptr && last->mType == TopBun)
            bun = last;
    }
    // The bun is switched back to TopBun straight after the draw.
    if (bun != nullptr)
        bun->SetDisplayType(BottomBun);
    mHeldItem->Draw(g);
    if (bun != nullptr)
        bun->SetDisplayType(TopBun);
    mFillDrawn = true;

    if (mStreamImage != nullptr && mStreamImage->mImage != nullptr) {
        // When the stream stops early, it ends 20 ticks before the fill does.
        const int end = mStreamStopsEarly ? T - 20 : T;
        // With no splat and no clipping, the stream simply plays over the whole fill.
        if (mSplatImage == nullptr && !mStreamClipped) {
            DrawStreams(g, p, T);
        } else {
            const TRect<int> item = mHeldItem->GetBoundingRect();
            const int type = mHeldItem->mType;
            // land is the y where the stream meets the food. It starts at the held item's y and is
            // adjusted per type: bowls and snack trays holding more than one item land higher, and
            // fries, hot chocolate and sundaes are measured from the top of their bounds.
            int land = static_cast<int>(mHeldItem->mY);
            const bool holdsMore =
                mHeldItem->IsComplex() && static_cast<ComplexItem*>(mHeldItem.get())->mItems.size() > 1;
            if (type == Bowl)
                land -= holdsMore ? 15 : 5;
            else if (type == SnackTray)
                land -= holdsMore ? 10 : 5;
            else if (type == Dinner)
                land -= 5;
            else if (type >= SmallFries && type <= LargeCurlyFries)
                land = item.mY + 18;
            else if (type == HotChocolate)
                land = item.mY + 7;
            else if (type >= SmallVanillaSundae && type <= LargeStrawberrySundae)
                land = item.mY + 10;
            else if (mHeldItem->IsComplex()) {
                // Other layered dishes land on their last real item.
                Item* last = static_cast<ComplexItem*>(mHeldItem.get())->GetLastRealItem();
                if (last != nullptr)
                    land = static_cast<int>(last->mY);
            }
            // The stream is drawn, clipped above land, until end. When end is below 1, which
            // happens when a short fill stops early, it runs over the whole fill instead.
            if (p < end || end < 1) {
                g->PushState();
                g->ClipRect(0, 0, 800, land);
                if (end < 1)
                    mStreamImage->DrawAnim(g, p, T);
                else
                    mStreamImage->DrawAnim(g, p, end);
                g->PopState();
            }
            if (mSplatImage != nullptr) {
                int cel = -1;
                int alpha = 255;
                // SplatFrame picks the splat's cel and alpha from the fill ticks, and a negative
                // cel draws nothing. The splat is centred on the held item's x, 5 rows above land.
                SplatFrame(p, T, mStreamStopsEarly, mSplatImage->GetNumCels(), &cel, &alpha);
                if (cel >= 0) {
                    const int x = static_cast<int>(mHeldItem->mX) - mSplatImage->GetCelWidth() / 2;
                    const int y = land - 5 - mSplatImage->GetCelHeight() / 2;
                    DrawFaded(g, mSplatImage, x, y, cel, alpha);
                }
            }
        }
    }
    if (mKnobImage != nullptr && mKnobImage->mImage != nullptr)
        mKnobImage->DrawAnim(g, p, T);
    // A layered dish draws only its first item's front mask on top. A plain item draws its own.
    if (mHeldItem->IsComplex()) {
        Item* first = static_cast<ComplexItem*>(mHeldItem.get())->GetFirstItem();
        if (first != nullptr)
            first->DrawFrontMask(g);
    } else {
        mHeldItem->DrawFrontMask(g);
    }
}

} // namespace Tolo
