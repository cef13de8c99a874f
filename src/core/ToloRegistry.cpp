#include "core/ToloRegistry.h"

#include "core/AtomicFile.h"
#include "core/DataSync.h"
#include "core/FRegTreeWriter.h"
#include "core/KeepAside.h"
#include "core/PassingErrors.h"
#include "core/ZorvException.h"

#include <SDL_mutex.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Tolo {

SmartPtr<FRegKey> gRegRoot;
std::string gRegFilePath;
// Constant-initialised (null) before any dynamic initialiser runs.
SDL_mutex* gRegCrit = nullptr;

namespace {

// Keys already walked to, by their exact path text (a path differing only in case walks
// again). Only keys that exist are kept, and the whole cache goes whenever a key can go:
// an erase, a load, a reset. Open-addressed with each path's hash beside it, so a lookup
// is one hash and, mostly, one slot.
class KeyCache {
public:
    FRegKey* Find(const std::string& path, size_t hash) const {
        if (mSlots.empty())
            return nullptr;
        const size_t mask = mSlots.size() - 1;
        for (size_t at = hash & mask; mSlots[at].mKey != nullptr; at = (at + 1) & mask)
            if (mSlots[at].mHash == hash && mSlots[at].mPath == path)
                return mSlots[at].mKey;
        return nullptr;
    }
    void Add(const std::string& path, size_t hash, FRegKey* key) {
        if (2 * (mCount + 1) > mSlots.size())
            Rehash(mSlots.empty() ? 64 : 2 * mSlots.size());
        Place(Slot{path, hash, key});
    }
    void clear() {
        mSlots.clear();
        mCount = 0;
    }

private:
    struct Slot {
        std::string mPath;
        size_t mHash = 0;
        FRegKey* mKey = nullptr; // null: an empty slot
    };
    void Place(Slot&& slot) {
        const size_t mask = mSlots.size() - 1;
        size_t at = slot.mHash & mask;
        while (mSlots[at].mKey != nullptr)
            at = (at + 1) & mask;
        mSlots[at] = std::move(slot);
        ++mCount;
    }
    void Rehash(size_t size) {
        std::vector<Slot> old(size);
        old.swap(mSlots);
        mCount = 0;
        for (Slot& slot : old)
            if (slot.mKey != nullptr)
                Place(std::move(slot));
    }
    std::vector<Slot> mSlots; // a power of two in size, at most half full
    size_t mCount = 0;
};
KeyCache gKeyCache;

// The store file's suffix for the copy of the file each save replaces.
constexpr char kBackupSuffix[] = ".bak";
// The file at gRegFilePath holds settings worth backing up: it loaded whole or this store
// wrote it. A damaged file is not copied over a backup that may hold the last good settings.
bool gRegFileIntact = false;
// The file at gRegFilePath was there but damaged or newer, and could not be kept aside at the
// open: the next save keeps it under its name plus this suffix instead of writing over it.
std::string gRegAsideSuffix;
// The file at gRegFilePath could not be read for a passing reason: it stays as it is, and no
// save of this run writes over it (the next open reads it again).
bool gRegFileUnread = false;
// The suffix of a damaged file kept aside; a newer store's is kept as ".v<its version>".
constexpr char kDamagedSuffix[] = ".bad";
// What the last open found wrong, until taken.
RegistryDamage gRegDamage;

// Creates the store's lock at static initialisation; at exit releases the tree, then
// destroys the lock.
struct RegCritOwner {
    RegCritOwner() { gRegCrit = SDL_CreateMutex(); }
    ~RegCritOwner() {
        gRegRoot = nullptr;
        SDL_mutex* crit = gRegCrit;
        gRegCrit = nullptr;
        SDL_DestroyMutex(crit);
    }
    RegCritOwner(const RegCritOwner&) = delete;
    RegCritOwner& operator=(const RegCritOwner&) = delete;
};
RegCritOwner gRegCritOwner;

// Holds gRegCrit for a whole store operation. Outside the lock's lifetime (other static
// initialisers, static destruction) only one thread runs.
class RegLock {
public:
    RegLock() : mLocked(gRegCrit != nullptr && SDL_mutexP(gRegCrit) == 0) {}
    ~RegLock() {
        if (mLocked)
            SDL_mutexV(gRegCrit);
    }
    RegLock(const RegLock&) = delete;
    RegLock& operator=(const RegLock&) = delete;

private:
    bool mLocked;
};

FRegKey* FindKey(const std::string& path, bool create) {
    const size_t hash = std::hash<std::string>()(path);
    if (FRegKey* cached = gKeyCache.Find(path, hash))
        return cached;
    FRegKey* key = gRegRoot->GetKey(path, create);
    if (key != nullptr)
        gKeyCache.Add(path, hash, key);
    return key;
}

// Why a settings file could not be read whole, for what is told. Passing: there, but refused
// for a reason that may pass (too many open files, an I/O error) even when tried again.
enum class ReadResult { Read, Missing, Unreadable, Passing, TooLarge };

// *error gets the system's reason when the file is there but cannot be read.
ReadResult ReadWholeFile(const std::string& path, std::string& out, int* error = nullptr) {
    const int failed = RetryWhilePassing([&]() -> int {
        out.clear();
        std::unique_ptr<FILE, int (*)(FILE*)> file(OpenForReading(path), &std::fclose);
        if (!file)
            return errno != 0 ? errno : EIO;
        char chunk[64 * 1024];
        size_t got;
        errno = 0;
        while ((got = std::fread(chunk, 1, sizeof(chunk), file.get())) > 0) {
            // Checked before it is kept, so a huge (or sparse) file costs no more than the limit.
            if (got > kMaxRegistryFileBytes - out.size())
                return EFBIG;
            out.append(chunk, got);
        }
        if (std::ferror(file.get()) != 0)
            return errno != 0 ? errno : EIO;
        return 0;
    });
    if (failed == 0)
        return ReadResult::Read;
    if (failed == EFBIG)
        return ReadResult::TooLarge;
    // Only a file that is not there at all is missing: one there that cannot be opened (a
    // permission, too many open files, a link that leads nowhere readable) is not written
    // over as if it were.
    if (!PathTaken(path))
        return ReadResult::Missing;
    if (error != nullptr)
        *error = failed;
    return IsPassingError(failed) ? ReadResult::Passing : ReadResult::Unreadable;
}

// Whether every value under key, shared keys walked once, is of a type the store sets
// (TYPE_NONE included: a rejected set leaves a value unset, and the store writes it so).
bool KnownValueTypes(const FRegKey& key, std::set<const FRegKey*>& walked) {
    if (!walked.insert(&key).second)
        return true;
    for (const auto& value : key.mValues) {
        const uint32_t type = value.second ? value.second->mType : FRegVal::TYPE_NONE;
        if (type != FRegVal::TYPE_NONE && type != FRegVal::TYPE_STRING && type != FRegVal::TYPE_BINARY &&
            type != FRegVal::TYPE_NUMBER)
            return false;
    }
    for (const auto& sub : key.mSubKeys)
        if (sub.second && !KnownValueTypes(*sub.second, walked))
            return false;
    return true;
}

} // namespace

bool ToloRegistryWrite(const std::string& keyPath, const std::string& valueName, uint32_t type, const uint8_t* data,
                       uint32_t length) {
    RegLock lock;
    if (!gRegRoot)
        return false;
    FindKey(keyPath, true)->SetVal(valueName, type, data, length);
    return true; // whatever SetVal made of it
}

bool ToloRegistryRead(const std::string& keyPath, const std::string& valueName, uint32_t* type, uint8_t* data,
                      uint32_t* length) {
    RegLock lock;
    if (!gRegRoot)
        return false;
    const FRegKey* key = FindKey(keyPath, false);
    return key != nullptr && key->GetVal(valueName, type, data, length);
}

bool ToloRegistryEraseVal(const std::string& keyPath, const std::string& valueName) {
    RegLock lock;
    if (!gRegRoot)
        return false;
    FRegKey* key = FindKey(keyPath, false);
    return key != nullptr && key->EraseVal(valueName);
}

bool ToloRegistryEraseKey(const std::string& keyPath) {
    RegLock lock;
    gKeyCache.clear();
    return gRegRoot && gRegRoot->EraseKey(keyPath);
}

bool ToloRegistryGetSubKeys(const std::string& keyPath, std::vector<std::string>* names) {
    RegLock lock;
    names->clear();
    if (!gRegRoot)
        return false;
    const FRegKey* key = FindKey(keyPath, false);
    if (key == nullptr)
        return false;
    key->GetSubKeys(names);
    return true;
}

void RegSyncState(DataSync& sync) {
    if (sync.IsReading())
        gKeyCache.clear();
    sync.SyncVersion(kRegistryVersion); // any stored version is read on
    gRegRoot->SyncState(sync);
}

SmartPtr<FRegKey> ReadRegistryBytes(const std::string& bytes, std::string* why, int32_t* newerVersion) {
    const auto damaged = [why](const std::string& reason) {
        if (why != nullptr)
            *why = reason;
        return SmartPtr<FRegKey>();
    };
    if (newerVersion != nullptr)
        *newerVersion = 0;
    if (bytes.size() > kMaxRegistryFileBytes)
        return damaged("larger than any settings file");
    SmartPtr<FRegKey> root(new FRegKey());
    try {
        DataSync sync;
        sync.OpenReader(bytes.data(), static_cast<int>(bytes.size()));
        sync.SyncVersion(kRegistryVersion);
        const int32_t version = sync.GetVersion();
        // What follows a later store's version is its own: only the version tells it apart.
        if (version > kRegistryVersion && version - kRegistryVersion <= kRegistryVersionStep) {
            if (newerVersion != nullptr)
                *newerVersion = version;
            return damaged("version " + std::to_string(version) + " is a newer store's");
        }
        if (version != kRegistryVersion)
            return damaged("version " + std::to_string(version) + " is not this store's");
        root->SyncState(sync);
    } catch (const ZorvException& e) {
        return damaged(e.what());
    }
    std::set<const FRegKey*> walked;
    if (!KnownValueTypes(*root, walked))
        return damaged("a value of an unknown type");
    // The store writes each tree in exactly one way: bytes that another write of what they
    // hold does not give back (bytes left over, names out of order or twice, flags or counts
    // the store never writes) are not the store's.
    std::string written;
    FRegTreeWriter::Write(*root, written);
    if (written != bytes)
        return damaged(written.size() < bytes.size() && bytes.compare(0, written.size(), written) == 0
                           ? std::to_string(bytes.size() - written.size()) + " bytes after the settings"
                           : "not laid out as the store writes settings");
    return root;
}

namespace {

// What reading a store file found when it gave no settings; all empty: it was not there.
struct StoreFileFound {
    // Something there but not settings: a file that cannot be read, is too large, is empty
    // (our writes never leave an empty file: one is a write cut short by a crash) or holds
    // anything but what the store writes.
    FileDamage mDamage = FileDamage::None;
    // A newer store's file, not read.
    int32_t mNewerVersion = 0;
    // The system's reason when the file is there but was refused for a passing reason.
    std::string mUnreadReason;

    bool Something() const { return mDamage != FileDamage::None || mNewerVersion != 0 || !mUnreadReason.empty(); }
};

// Reads the store file at path into gRegRoot; false, with gRegRoot left empty, when the file
// is missing or holds no settings (*found then says why).
bool LoadStoreFile(const std::string& path, StoreFileFound* found) {
    std::string bytes;
    std::string why;
    int error = 0;
    *found = StoreFileFound();
    FileDamage* damaged = &found->mDamage;
    *damaged = FileDamage::Damaged;
    switch (ReadWholeFile(path, bytes, &error)) {
    case ReadResult::Missing:
        *damaged = FileDamage::None;
        return false;
    case ReadResult::Passing:
        // No damage: the file stays as it is, for the next start to read.
        *damaged = FileDamage::None;
        found->mUnreadReason = std::strerror(error);
        std::fprintf(stderr, "The settings file %s could not be read just now (%s); it is left as it is\n",
                     path.c_str(), found->mUnreadReason.c_str());
        return false;
    case ReadResult::Unreadable:
        why = "it cannot be read";
        if (error != 0)
            why += std::string(" (") + std::strerror(error) + ")";
        *damaged = FileDamage::Unreadable;
        break;
    case ReadResult::TooLarge:
        why = "it is larger than any settings file (" + std::to_string(kMaxRegistryFileBytes) + " bytes)";
        *damaged = FileDamage::TooLarge;
        break;
    case ReadResult::Read:
        if (bytes.empty()) {
            why = "it is empty";
            break;
        }
        if (SmartPtr<FRegKey> root = ReadRegistryBytes(bytes, &why, &found->mNewerVersion)) {
            gKeyCache.clear();
            gRegRoot = root;
            *damaged = FileDamage::None;
            return true;
        }
        if (found->mNewerVersion != 0) {
            *damaged = FileDamage::None;
            std::fprintf(stderr, "The settings file %s was written by a newer version (%s)\n", path.c_str(),
                         why.c_str());
            return false;
        }
        break;
    }
    std::fprintf(stderr, "The settings file %s is damaged: %s\n", path.c_str(), why.c_str());
    return false;
}

} // namespace

void RegistryFileOpen(const std::string& path) {
    RegLock lock;
    if (gRegRoot)
        return;
    gKeyCache.clear();
    gRegRoot = new FRegKey();
    gRegFilePath = path;
    gRegFileIntact = false;
    gRegAsideSuffix.clear();
    gRegFileUnread = false;
    gRegDamage = RegistryDamage();

    StoreFileFound found;
    if (LoadStoreFile(path, &found)) {
        gRegFileIntact = true;
        return;
    }
    // A damaged, newer, unreadable or lost file never stops the program: the settings come
    // from the backup the last good save left, else they start empty. Either way the file at
    // the path is no longer worth a backup, so the next save leaves the backup as it is.
    StoreFileFound backupFound;
    const bool fromBackup = LoadStoreFile(path + kBackupSuffix, &backupFound);
    if (fromBackup)
        std::fprintf(stderr, "The settings were read from %s%s\n", path.c_str(), kBackupSuffix);
    else if (found.Something())
        std::fprintf(stderr, "The settings in %s could not be read and start at their defaults\n", path.c_str());
    if (!found.Something())
        return;
    gRegDamage.mDamage = found.mDamage;
    gRegDamage.mNewerVersion = found.mNewerVersion;
    gRegDamage.mUnreadReason = found.mUnreadReason;
    gRegDamage.mFromBackup = fromBackup;
    gRegDamage.mBackupPath = path + kBackupSuffix;
    gRegDamage.mKeptAs = path;
    // A file refused only for now may hold good settings: it is neither moved nor written over.
    if (!found.mUnreadReason.empty()) {
        gRegFileUnread = true;
        return;
    }
    // Kept aside now, so that the player can be told where, and told once; when it cannot
    // be moved, the save keeps trying before it writes.
    const std::string suffix =
        found.mNewerVersion != 0 ? ".v" + std::to_string(found.mNewerVersion) : std::string(kDamagedSuffix);
    std::string kept;
    if (!KeepAside(path, suffix, &kept)) {
        gRegAsideSuffix = suffix;
        return;
    }
    // Gone meanwhile, it is no longer in the way of a save either.
    gRegDamage.mKeptAside = true;
    if (!kept.empty()) {
        gRegDamage.mKeptAs = kept;
        std::fprintf(stderr, "The settings file is kept as %s\n", kept.c_str());
    }
}

RegistryDamage TakeRegistryDamage() {
    RegLock lock;
    return std::exchange(gRegDamage, RegistryDamage());
}

bool RegistryFileClose(std::string* why) {
    RegLock lock;
    if (!gRegRoot)
        return false;
    // The bytes RegSyncState writes, built in one buffer; the tree cannot change while the
    // store lock is held.
    std::string bytes;
    FRegTreeWriter::Write(*gRegRoot, bytes);
    // The file about to be replaced is kept as "<file>.bak" first, like every other save of
    // the game, so settings a save got wrong can be put back by hand. The copy goes through
    // its own temporary file, so a crash leaves the old backup or the new one whole; a copy
    // that fails costs only the backup, never the save.
    if (gRegFileUnread && PathTaken(gRegFilePath)) {
        std::fprintf(stderr, "The settings file %s could not be read at the start, so it is not written over\n",
                     gRegFilePath.c_str());
        return false;
    }
    std::string kept;
    if (!gRegAsideSuffix.empty()) {
        if (!KeepAside(gRegFilePath, gRegAsideSuffix, &kept)) {
            std::fprintf(stderr, "Could not keep the settings file %s aside, so it is not written over\n",
                         gRegFilePath.c_str());
            if (why != nullptr)
                *why = "the damaged file there could not be kept aside, so it is not written over";
            return false;
        }
        gRegAsideSuffix.clear();
        if (!kept.empty())
            std::fprintf(stderr, "The settings file is kept as %s\n", kept.c_str());
    }
    std::string previous;
    if (gRegFileIntact && ReadWholeFile(gRegFilePath, previous) == ReadResult::Read &&
        !WriteFileAtomically(gRegFilePath + kBackupSuffix, previous.data(), previous.size()))
        std::fprintf(stderr, "Could not keep the settings' backup %s%s\n", gRegFilePath.c_str(), kBackupSuffix);
    if (!WriteFileAtomically(gRegFilePath, bytes.data(), bytes.size(), why))
        return false;
    gRegFileIntact = true;
    return true;
}

void RegistryFileReset() {
    RegLock lock;
    gKeyCache.clear();
    gRegRoot = nullptr;
    gRegFilePath.clear();
    gRegFileIntact = false;
    gRegAsideSuffix.clear();
    gRegFileUnread = false;
    gRegDamage = RegistryDamage();
}

} // namespace Tolo
