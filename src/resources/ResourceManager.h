// The resource manager: one entry for every image, sound and font the resource manifest
// names, sorted into groups, with the first failure kept as a text for the application to
// show. Entries load a whole group at once, one per call (so the loading thread can count
// progress) or one on demand; the manager takes no lock, so one thread loads at a time.
#pragma once

#include "core/ToloCommon.h"
#include "graphics/AnimInfo.h"
#include "resources/SharedImage.h"

#include <exception>
#include <list>
#include <map>
#include <set>
#include <string>

namespace Tolo {

class Font;
class Image;
class NativeImage;
class SoundManager;
class ToloAppBase;
class XMLElement;
class XMLParser;

// Thrown by the access functions for a missing resource; carries the manager's error text.
class ResourceManagerException : public std::exception {
public:
    explicit ResourceManagerException(const std::string& text) : mMessage(text) {}
    const char* what() const noexcept override { return mMessage.c_str(); }
    std::string mMessage;
};

class ResourceManager {
public:
    enum ResKind { RES_KIND_IMAGE = 0, RES_KIND_SOUND = 1, RES_KIND_FONT = 2 };

    using StringMap = std::map<std::string, std::string, StringLessNoCase>;

    // One manifest entry; lives as long as the manager.
    struct BaseRes {
        virtual ~BaseRes() = default;
        // Frees the loaded object and leaves the entry unloaded.
        virtual void DeleteResource() {}

        ResKind mKind = RES_KIND_IMAGE;
        std::string mId;
        std::string mResGroup;
        std::string mPath;
        StringMap mAttributes;
        bool mFromProgram = false;
        bool mIsEmpty = false;
    };

    struct ImageRes : BaseRes {
        ImageRes() { mKind = RES_KIND_IMAGE; }
        void DeleteResource() override { mImage.Release(); }

        SharedImageRef mImage;
        std::string mAlphaImagePath;
        std::string mAlphaGridPath;
        std::string mVariant;
        bool mPalettize = true;
        bool mA4R4G4B4 = false;
        bool mA8R8G8B8 = false;
        bool mNativeSurface = false;
        bool mPurgeBits = false;
        bool mMinSubdivide = false;
        int mRows = 1;
        int mCols = 1;
        int mMinAlpha16 = 0;
        unsigned mAlphaColor = 0xFFFFFF;
        AnimInfo mAnimInfo;
    };

    struct SoundRes : BaseRes {
        SoundRes() { mKind = RES_KIND_SOUND; }
        // Gives a slot back to the sound manager that filled it.
        void DeleteResource() override;

        // -1 not loaded, -2 a loaded empty entry, else the sound manager's slot.
        int mSoundId = -1;
        SoundManager* mSoundManager = nullptr; // not owned; holds mSoundId's slot
        double mVolume = -1.0;
        int mPan = 0;
    };

    struct FontRes : BaseRes {
        FontRes() { mKind = RES_KIND_FONT; }
        void DeleteResource() override;

        Font* mFont = nullptr; // owned
        // A legacy font's strip; its layer owns it, so duplicates sharing the font's data
        // keep it after this entry lets go.
        Image* mGlyphImage = nullptr;
        std::string mImagePath;
        std::string mTags;
        double mScale = 1.0;
        bool mIsSysFont = false;
        bool mBold = false;
        bool mItalic = false;
        bool mUnderline = false;
        bool mShadow = false;
        int mFontSize = 0;
    };

    using ResMap = std::map<std::string, BaseRes*>;
    using ResList = std::list<BaseRes*>;
    using ResGroupMap = std::map<std::string, ResList, StringLessNoCase>;

    explicit ResourceManager(ToloAppBase* app);
    virtual ~ResourceManager();

    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Reads the manifest (relative to the working folder); true when nothing failed.
    bool ParseResourcesFile(const std::string& fileName);
    // The same, letting entries already defined take the new definition.
    bool ReparseResourcesFile(const std::string& fileName);

    // Records the first failure (with the reader's line and file while reading); false.
    bool Fail(const std::string& text);
    bool HadError() const { return mHasFailed; }
    std::string GetErrorText() const { return mErrorText; }
    void SetAllowMissingProgramImages(bool allow) { mAllowMissingProgramImages = allow; }

    // Loading. Each load clears the failed state first; a group load stops at its first
    // failure, keeping what loaded before. A file path that is absolute or climbs out of the
    // resource folder fails as a missing file would: the manifest never reaches the player's
    // or the system's files.
    virtual bool LoadResources(const std::string& group);
    virtual void StartLoadResources(const std::string& group);
    // Loads the next unloaded entry of the current group: true exactly when it loaded one.
    virtual bool LoadNextResource();
    virtual void ResourceLoadedHook(BaseRes* res);
    virtual bool DoLoadImage(ImageRes* res);
    virtual bool DoLoadFont(FontRes* res);
    virtual bool DoLoadSound(SoundRes* res);
    bool LoadAlphaImage(ImageRes* res, NativeImage* image);
    bool LoadAlphaGridImage(ImageRes* res, NativeImage* image);

    // The loaded object of the id; a ResourceManagerException (after recording "... resource
    // not found") when the entry is missing or not loaded. They never load.
    virtual SharedImageRef GetImageThrow(const std::string& id);
    virtual int GetSoundThrow(const std::string& id);
    virtual Font* GetFontThrow(const std::string& id);
    // What the entry holds, loaded or not (empty, -1 or null without an entry).
    SharedImageRef GetImage(const std::string& id);
    int GetSound(const std::string& id);
    Font* GetFont(const std::string& id);
    // The object, loading the entry now when needed.
    SharedImageRef LoadImage(const std::string& id);
    int LoadSound(const std::string& id);
    Font* LoadFont(const std::string& id);

    // The entry frees what it held and owns the replacement; false for an unknown id.
    bool ReplaceImage(const std::string& id, Image* image);
    bool DeleteImage(const std::string& id);
    bool ReplaceSound(const std::string& id, int soundId);
    bool DeleteSound(const std::string& id);
    bool ReplaceFont(const std::string& id, Font* font);
    bool DeleteFont(const std::string& id);
    // Frees the loaded objects of a group ("" for all); the entries stay loadable.
    virtual void DeleteResources(ResMap& map, const std::string& group);
    virtual void DeleteResources(const std::string& group);
    void DeleteExtraImageBuffers(const std::string& group);
    // A debug listing of the current group and where the step-by-step loader stands.
    void DumpCurResGroup(std::string& out);

    bool IsGroupLoaded(const std::string& group) const;
    // Entries of the group that are not supplied by the program (every entry for "").
    int GetNumImages(const std::string& group) const;
    int GetNumSounds(const std::string& group) const;
    int GetNumFonts(const std::string& group) const;
    int GetNumResources(const std::string& group) const;
    // The image entry's attributes; an empty map for an unknown id.
    const StringMap& GetImageAttributes(const std::string& id) const;

    // What a loaded image takes from its entry before it is first drawn: purging, palette,
    // texture flags, animation and cels.
    void ApplyImageSettings(const ImageRes& res, NativeImage* image);

    // Manifest reader steps; false stops the parse.
    virtual bool ParseCommonResource(XMLElement& element, BaseRes* res, ResMap& map);
    virtual bool ParseSoundResource(XMLElement& element);
    virtual bool ParseImageResource(XMLElement& element);
    virtual bool ParseFontResource(XMLElement& element);
    virtual bool ParseSetDefaults(XMLElement& element);
    virtual bool ParseResources();
    bool DoParseResources();

    std::set<std::string, StringLessNoCase> mLoadedGroups;
    ResMap mImageMap;
    ResMap mSoundMap;
    ResMap mFontMap;
    XMLParser* mParser = nullptr;
    std::string mErrorText;
    bool mHasFailed = false;
    ToloAppBase* mApp;
    std::string mCurResGroup;
    std::string mDefaultPath;
    std::string mDefaultIdPrefix;
    bool mAllowMissingProgramImages = false;
    bool mAllowRedefinition = false;
    bool mLastWasRedefinition = false;
    ResGroupMap mGroupLists;
    ResList* mCurResGroupList = nullptr;
    ResList::iterator mCurResGroupItr;

private:
    // Creates the entry or, on an allowed redefinition, hands back the existing one; null
    // stops the parse.
    BaseRes* ParseEntry(XMLElement& element, BaseRes* fresh, ResMap& map);
    int CountEntries(const ResMap& map, const std::string& group) const;
    bool FailAtEnd();
    bool LoadEntry(BaseRes* res);
    BaseRes* FindEntry(ResMap& map, const std::string& id);
    SoundManager* GetSoundManager() const;
};

} // namespace Tolo
