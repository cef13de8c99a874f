// "data trophies", "data badge-next", "data badge", "data trophy-image" and "data badge-image":
// the trophy catalogue of the game's strings, checked against an empty profile, the Relax
// badge ladder, and the trophy and badge pictures made from the resource folder's art.
#include "CatalogueWorld.h"
#include "DataCommandRows.h"
#include "Script.h"

#include "app/platform/ScriptedPlatform.h"
#include "core/Localizer.h"
#include "core/ToloCommon.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/ItemTypes.h"
#include "game/items/StringLookups.h"
#include "game/levels/LevelParser.h"
#include "game/levels/TrophyMgr.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "graphics/codecs/ImageLib.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"
#include "ui/fonts/Font.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

namespace Tolo {
namespace Harness {

namespace {

// The string that names the thousands separator.
constexpr int kCommaCharString = 10;
// The art ids RunBadge searches, both ends included, for the one whose picture in the badge's
// colour is the picture the badge shows.
constexpr int kFirstBadgeArtId = 820;
constexpr int kLastBadgeArtId = 829;
// The wrap width TextHeight measures at, so a trophy title narrower than this is measured as a
// single run.
constexpr int kNoWrapWidth = 10000;
// Left in a trophy's short progress before a check: a check always empties it first, so a
// trophy still holding it did not take part.
const char* const kUnchecked = "\x01";

// Passed to SetPlatformFactory so that the MyApp a TrophyApp builds runs on a ScriptedPlatform.
Platform* MakeScriptedPlatform(ToloAppBase* app) { return new ScriptedPlatform(app); }

// The game's application on the scripted platform with its string table (and with pictures,
// its resource manifest and the caption fonts), its trophies built.
class TrophyApp {
public:
    // The factory is set before MyApp is made, so the application is built on the scripted
    // platform.
    TrophyApp() {
        ToloAppBase::SetPlatformFactory(&MakeScriptedPlatform);
        mApp = std::make_unique<MyApp>();
    }
    ~TrophyApp() {
        // The trophies' pictures go before the art and fonts they were made from.
        if (mApp->mTrophyMgr != nullptr)
            mApp->mTrophyMgr->DeleteTrophyImages();
        // After the trophy pictures go, the loaded resources and the application's shared images
        // are released while the application still exists.
        mApp->mResourceManager->DeleteResources("");
        mApp->CleanSharedImages();
        // Load filled these globals from the resource manager's fonts, so they are cleared before
        // the application holding that manager is destroyed.
        FONT_MEDIUM_OUTLINE = nullptr;
        FONT_MEDIUM_OUTLINE2 = nullptr;
        mApp.reset();
        // Cleared last, so an application made later does not pick up this harness's factory.
        ToloAppBase::SetPlatformFactory(nullptr);
    }

    // Status starts as read-failed, so each early false return reports it without setting it
    // again. The order is common set-up, the "mac" defines, the string table, the comma character,
    // then (only when pictures is true) the manifest and both caption fonts, and InitTrophies
    // last. On failure the error holds the failing reader's own text.
    bool Load(bool pictures, std::string* error, int* status) {
        *status = kDataReadFailed;
        CommonInit();
        StrSetDefines("mac");
        Localizer* strings = StrGetLocalizer();
        if (!strings->Parse("properties/strings.xml")) {
            *error = strings->GetError();
            return false;
        }
        // The thousands separator is the first character of that string, or '\0' when the string
        // is empty.
        const std::string comma = StrLookup(kCommaCharString);
        gToloCommaChar = comma.empty() ? '\0' : comma[0];
        if (pictures) {
            ResourceManager* manager = mApp->mResourceManager;
            if (!manager->ParseResourcesFile("properties/resources.xml")) {
                *error = manager->GetErrorText();
                return false;
            }
            // Both fonts are looked up by the string id of their numeric id; if either is null the
            // load fails and the manager's error text is added to the message.
            FONT_MEDIUM_OUTLINE = manager->LoadFont(GetStringIdById(FONT_MEDIUM_OUTLINE_ID));
            FONT_MEDIUM_OUTLINE2 = manager->LoadFont(GetStringIdById(FONT_MEDIUM_OUTLINE2_ID));
            if (FONT_MEDIUM_OUTLINE == nullptr || FONT_MEDIUM_OUTLINE2 == nullptr) {
                *error = "the caption fonts do not load: " + manager->GetErrorText();
                return false;
            }
        }
        if (!Trophies()->InitTrophies()) {
            *error = Trophies()->mError;
            return false;
        }
        return true;
    }

    TrophyMgr* Trophies() const { return mApp->mTrophyMgr; }
    LevelParser* Levels() const { return mApp->mLevelParser; }

private:
    std::unique_ptr<MyApp> mApp;
};

// Sets the error text and the bad-arguments status and returns false, so a caller can return its
// result directly.
bool BadArgument(const std::string& text, std::string* error, int* status) {
    *error = text;
    *status = kDataBadArguments;
    return false;
}

// Null for kNoItemType, the type's name when it has a non-empty one, otherwise its number.
Json ItemTypeName(ItemType type) {
    if (type == kNoItemType)
        return Json();
    const char* name = GetItemTypeName(type);
    return name != nullptr && *name != '\0' ? Json(name) : Json(static_cast<int>(type));
}

// Only "--out FILE" after the number.
bool TakeNumberAndOut(const DataRequest& request, long low, long high, int* number, std::string* path,
                      std::string* error, int* status) {
    const std::vector<std::string>& args = request.mArgs;
    // Exactly three arguments in the order NUMBER --out FILE, e.g. "3 --out t.png"; any other
    // count, or a second argument that is not "--out", is rejected.
    if (args.size() != 3 || args[1] != "--out")
        return BadArgument("a number and --out FILE are needed", error, status);
    if (!ParseScriptInt(args[0], low, high, number))
        return BadArgument("a number from " + std::to_string(low) + " to " + std::to_string(high) + ", not '" +
                               args[0] + "'",
                           error, status);
    *path = request.FilePath(args[2]);
    return true;
}

// Only a MemoryImage with pixel bits can be written. Its width times height 32-bit pixels are
// copied into an ImageLib image and saved as PNG. A picture with no pixels reports read-failed; a
// failed write reports bad-arguments, since the path is what the caller chose.
bool WritePicture(Image* image, const std::string& path, std::string* error, int* status) {
    auto* memory = dynamic_cast<MemoryImage*>(image);
    const std::uint32_t* bits = memory != nullptr ? memory->GetBits() : nullptr;
    ImageLib::Image picture;
    if (bits == nullptr || !picture.Allocate(memory->mWidth, memory->mHeight)) {
        *error = "the picture has no pixels";
        *status = kDataReadFailed;
        return false;
    }
    std::copy(bits, bits + memory->mWidth * memory->mHeight, picture.mBits);
    if (!ImageLib::WritePNGImage(path, &picture)) {
        *error = "could not write " + path;
        *status = kDataBadArguments;
        return false;
    }
    return true;
}

// Measured on a scratch Graphics that only has the font set.
int TextHeight(Font* font, const std::string& text) {
    Graphics measure;
    measure.SetFont(font);
    return measure.GetWordWrappedHeight(kNoWrapWidth, text);
}

} // namespace

// The catalogue; with --check MODE, checked against an empty profile playing the normal story.
bool RunTrophies(const DataRequest& request, Json* out, std::string* error, int* status) {
    bool check = false;
    bool test = false;
    int mode = -1;
    const std::vector<std::string>& args = request.mArgs;
    // "--check" given as the last argument, with no mode after it, falls through to the
    // unknown-argument error.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--test") {
            test = true;
        } else if (args[i] == "--check" && i + 1 < args.size()) {
            if (!ParseScriptInt(args[++i], -1, 3, &mode))
                return BadArgument("--check takes a mode from -1 to 3, not '" + args[i] + "'", error, status);
            check = true;
        } else {
            return BadArgument("unknown argument '" + args[i] + "'", error, status);
        }
    }
    TrophyApp app;
    // The catalogue needs only the strings and trophies, so no pictures or fonts are loaded.
    if (!app.Load(false, error, status))
        return false;
    TrophyMgr* trophies = app.Trophies();
    // Either flag runs the check. Both need the catalogue data and the normal level list loaded
    // before CheckTrophies.
    if (check || test) {
        // The Challenge levels are found in the normal list, whose "Mode" lists name menu
        // choices.
        CatalogueWorld catalogue;
        if (!catalogue.Load(error, status))
            return false;
        if (!app.Levels()->ParseLevels("levels/Game.xml")) {
            *error = app.Levels()->GetError();
            *status = kDataReadFailed;
            return false;
        }
        for (const SmartPtr<TrophyInfo>& trophy : trophies->mTrophies)
            trophy->mProgressShort = kUnchecked;
        FrittoProfile profile;
        // The check runs against a freshly made profile with the chosen mode; the test flag is
        // passed through as given.
        trophies->CheckTrophies(&profile, mode, test);
    }

    Json list = Json::MakeArray();
    for (const SmartPtr<TrophyInfo>& trophy : trophies->mTrophies) {
        // A comparison of content with the marker string. An untouched trophy has its marker
        // cleared, so the marker never reaches the output.
        const bool checked = trophy->mProgressShort != kUnchecked;
        if (!checked)
            trophy->mProgressShort.clear();
        Json entry = Json::MakeObject();
        entry.Set("id", trophy->mId);
        entry.Set("stringId", trophy->mStringId);
        entry.Set("name", StrGetStrName(trophy->mStringId));
        entry.Set("category", static_cast<int>(trophy->mCategory));
        entry.Set("mode", trophy->mGameMode);
        entry.Set("expert", trophy->mExpert);
        entry.Set("priority", trophy->mPriority);
        entry.Set("param", trophy->mParam);
        entry.Set("count", trophy->mCount);
        entry.Set("shape", trophy->mShape);
        entry.Set("color", static_cast<int>(trophy->mColor));
        entry.Set("flair", trophy->mFlair);
        entry.Set("title", trophy->mTitle);
        entry.Set("desc", trophy->mDesc);
        // The customer names are written only for customer-service trophies.
        if (trophy->mCategory == TROPHY_CUSTOMER_SERVICE) {
            entry.Set("customer", trophy->mCustomerName);
            entry.Set("customers", trophy->mCustomerNamePlural);
        }
        if (trophy->mCategory == TROPHY_ITEMS_SERVED) {
            Json types = Json::MakeArray();
            // Always four entries in the order first, last, second first, second last, each null
            // when the trophy has no type there.
            for (ItemType type : {trophy->mFirstType, trophy->mLastType, trophy->mFirstType2, trophy->mLastType2})
                types.Push(ItemTypeName(type));
            entry.Set("types", std::move(types));
        }
        entry.Set("completed", trophy->mCompleted);
        // False whenever no check ran, even though every trophy's marker has been cleared by then.
        entry.Set("checked", (check || test) && checked);
        entry.Set("progress", trophy->mProgress);
        entry.Set("progressShort", trophy->mProgressShort);
        list.Push(std::move(entry));
    }
    Json fresh = Json::MakeArray();
    // The ids the manager lists in mNewTrophies. Without a check this is whatever InitTrophies
    // left there.
    for (const SmartPtr<TrophyInfo>& trophy : trophies->mNewTrophies)
        fresh.Push(trophy->mId);
    *out = Json::MakeObject();
    out->Set("trophies", std::move(list));
    out->Set("new", std::move(fresh));
    out->Set("pages", trophies->GetNumPages());
    out->Set("completed", trophies->GetNumTrophiesCompleted());
    return true;
}

// Per score: [the next threshold, the one below the highest reached].
bool RunBadgeNext(const DataRequest& request, Json* out, std::string* error, int* status) {
    std::vector<int> scores;
    for (const std::string& arg : request.mArgs) {
        int score = 0;
        // Any int is accepted. An empty argument list gives an empty array.
        if (!ParseScriptInt(arg, INT_MIN, INT_MAX, &score))
            return BadArgument("a score is a number, not '" + arg + "'", error, status);
        scores.push_back(score);
    }
    // No application is needed here: a manager made on a null application with only the Relax
    // badges set up answers the threshold questions.
    TrophyMgr trophies(nullptr);
    trophies.InitRelaxBadges();
    *out = Json::MakeArray();
    for (int score : scores) {
        // Starts at -1 and is printed as the call leaves it.
        int below = -1;
        const int next = trophies.GetNextRelaxBadgeScore(score, &below);
        Json pair = Json::MakeArray();
        pair.Push(next);
        pair.Push(below);
        out->Push(std::move(pair));
    }
    return true;
}

// The badge a score reaches: its threshold, art, colour and picture size; null for none.
bool RunBadge(const DataRequest& request, Json* out, std::string* error, int* status) {
    int score = 0;
    // Exactly one argument, and it must parse as an int.
    if (request.mArgs.size() != 1 || !ParseScriptInt(request.mArgs[0], INT_MIN, INT_MAX, &score))
        return BadArgument("one score is needed", error, status);
    TrophyApp app;
    if (!app.Load(true, error, status))
        return false;
    TrophyMgr* trophies = app.Trophies();
    RelaxBadgeInfo* badge = trophies->GetRelaxBadge(score);
    // A score that reaches no badge is not an error here: the answer is JSON null and the call
    // succeeds.
    if (badge == nullptr) {
        *out = Json();
        return true;
    }
    // The art is the one whose picture in the badge's colour the badge shows.
    Json art;
    // The loop is skipped when the badge owns its own picture, so art stays null. The loop does
    // not stop at a match, so if several ids share the picture the last one wins.
    for (int id = kFirstBadgeArtId; id <= kLastBadgeArtId && !badge->mOwnsImage; ++id) {
        if (trophies->GetTrophyImage(id, badge->mColor) == badge->mImage)
            art = GetStringIdById(id);
    }
    *out = Json::MakeObject();
    out->Set("score", badge->mScore);
    out->Set("art", std::move(art));
    out->Set("color", static_cast<int>(badge->mColor));
    out->Set("next", badge->mNextScore);
    out->Set("prev", badge->mPrevScore);
    // The caption is the badge's score as a money string, shown only when the badge has text
    // height; otherwise null.
    out->Set("caption", badge->GetTextHeight() > 0 ? Json(GetMoneyString(badge->mScore, true)) : Json());
    out->Set("width", badge->mImage->mWidth);
    out->Set("height", badge->GetImageHeight());
    return true;
}

bool RunTrophyImage(const DataRequest& request, Json* out, std::string* error, int* status) {
    int index = 0;
    std::string path;
    // A trophy index from 0 up; an index with no trophy is rejected below.
    if (!TakeNumberAndOut(request, 0, INT_MAX, &index, &path, error, status))
        return false;
    TrophyApp app;
    if (!app.Load(true, error, status))
        return false;
    TrophyInfo* trophy = app.Trophies()->GetTrophyByIndex(index, true);
    if (trophy == nullptr)
        return BadArgument("no trophy " + std::to_string(index), error, status);
    // The PNG is written before the sizes are gathered, so a failed write returns with no output.
    if (!WritePicture(trophy->mImage, path, error, status))
        return false;
    // The shape is clamped to 1..7 before it picks an art id, e.g. shape 0 uses 1 and shape 9 uses
    // 7.
    const int shape = std::min(std::max(trophy->mShape, 1), 7);
    *out = Json::MakeObject();
    out->Set("width", trophy->mImage->mWidth);
    out->Set("height", trophy->mImage->mHeight);
    out->Set("graphicHeight", trophy->mGraphicHeight);
    out->Set("artHeight", app.Trophies()->GetTrophyImage(812 + shape, trophy->mColor)->mHeight);
    // The title height uses the same unwrapped measure as TextHeight, in the first caption font.
    out->Set("titleHeight", TextHeight(FONT_MEDIUM_OUTLINE, trophy->mTitle));
    return true;
}

// The badge as the screens lay it out: its picture, the money below it.
bool RunBadgeImage(const DataRequest& request, Json* out, std::string* error, int* status) {
    int score = 0;
    std::string path;
    if (!TakeNumberAndOut(request, INT_MIN, INT_MAX, &score, &path, error, status))
        return false;
    TrophyApp app;
    if (!app.Load(true, error, status))
        return false;
    RelaxBadgeInfo* badge = app.Trophies()->GetRelaxBadge(score);
    // Unlike "data badge", a score with no badge is a bad argument, since there is nothing to
    // draw.
    if (badge == nullptr)
        return BadArgument("no badge for " + std::to_string(score), error, status);
    const int artHeight = badge->GetImageHeight();
    const int titleHeight = badge->GetTextHeight();
    Graphics measure;
    measure.SetFont(FONT_MEDIUM_OUTLINE2);
    // The caption is measured in the second caption font, and only when the badge has text height;
    // otherwise it adds no width.
    const int textWidth = titleHeight > 0 ? measure.StringWidth(GetMoneyString(badge->mScore, true)) : 0;
    // The caption is centred 2 pixels left of the picture's centre, and its outline spreads.
    const int width = std::max(badge->mImage->mWidth, textWidth + 8);
    MemoryImage picture;
    // The art sits on top and the caption below it, so the canvas height is the sum of the two.
    picture.Create(width, artHeight + titleHeight);
    picture.SetImageMode(true, true);
    Graphics g(&picture);
    // Drawn centred horizontally at the top edge, with the art height the badge reports.
    badge->Draw(&g, width / 2, 0, artHeight);
    if (!WritePicture(&picture, path, error, status))
        return false;
    *out = Json::MakeObject();
    out->Set("width", picture.mWidth);
    out->Set("height", picture.mHeight);
    out->Set("artHeight", artHeight);
    out->Set("titleHeight", titleHeight);
    return true;
}

} // namespace Harness
} // namespace Tolo
