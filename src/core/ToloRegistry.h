// The settings store: a tree of keys kept in memory, loaded once from "registry.bin" and
// written back on close. One lock (gRegCrit) serialises every access.
#pragma once

#include "core/FRegKey.h"
#include "core/FileDamage.h"
#include "core/SmartPtr.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_mutex;

namespace Tolo {

class DataSync;

// The store's format version, written at the start of the file.
constexpr int32_t kRegistryVersion = 1;
// A later store moves the version on by one; further above than this no release went, and the
// file is damaged.
constexpr int32_t kRegistryVersionStep = 3;
// No settings file the store writes comes near this size: a larger one is damaged.
constexpr size_t kMaxRegistryFileBytes = 16 * 1024 * 1024;

extern SmartPtr<FRegKey> gRegRoot; // null until RegistryFileOpen
extern std::string gRegFilePath;   // where RegistryFileClose writes
extern SDL_mutex* gRegCrit;        // taken before the reference-count lock, never after

// Each is false and does nothing before RegistryFileOpen.
bool ToloRegistryWrite(const std::string& keyPath, const std::string& valueName, uint32_t type, const uint8_t* data,
                       uint32_t length);
bool ToloRegistryRead(const std::string& keyPath, const std::string& valueName, uint32_t* type, uint8_t* data,
                      uint32_t* length);
bool ToloRegistryEraseVal(const std::string& keyPath, const std::string& valueName);
bool ToloRegistryEraseKey(const std::string& keyPath);
bool ToloRegistryGetSubKeys(const std::string& keyPath, std::vector<std::string>* names);

// Loads the file once. A missing, empty, damaged, newer or unreadable file is read from
// "<file>.bak" instead; when that gives nothing either, the store starts empty. A damaged (or
// empty) file, or one there that cannot be opened or read for a lasting reason, is kept aside
// as "<file>.bad" at once, a newer store's as "<file>.v<its version>"; one refused for a
// passing reason (too many open files, an I/O error) even when tried again stays as it is and
// is not written over in this run. See TakeRegistryDamage.
void RegistryFileOpen(const std::string& path);
// What the last RegistryFileOpen found wrong with the file, for the program to tell.
struct RegistryDamage {
    FileDamage mDamage = FileDamage::None; // None: not damaged (whole, missing, or one of the next two)
    int32_t mNewerVersion = 0;             // a newer store's file, not read: its version
    std::string mUnreadReason;             // refused for a passing reason: the system's words
    bool mFromBackup = false;              // the settings were read from the backup
    std::string mBackupPath;
    std::string mKeptAs;     // where the file is kept (its own path when it could not be moved)
    bool mKeptAside = false; // else it stays, and the saves of the settings are refused until it can be

    // Whether anything is to be told.
    bool Found() const { return mDamage != FileDamage::None || mNewerVersion != 0 || !mUnreadReason.empty(); }
};
// Hands the report over once; a later call answers None until the store opens again.
RegistryDamage TakeRegistryDamage();
// Writes the tree through a temporary file that replaces the old one only when complete,
// so a failed or interrupted save keeps the previous file. The file replaced is kept as
// "<file>.bak" when it loaded whole or this store wrote it (a damaged file, or settings read
// from the backup or fallen back to defaults, never overwrite the backup). A damaged (or
// empty) or newer file not yet kept aside is first kept as "<file>.bad" or "<file>.v<N>"
// (".2" and so on after it when taken), never written over: when it cannot be kept, nothing
// is written; nor is anything written over a file the open could not read for a passing
// reason. True when the file was written; else *why, when given, says why not (nothing when
// no store is open).
bool RegistryFileClose(std::string* why = nullptr);
void RegSyncState(DataSync& sync);
// The tree that a settings file's bytes hold, or null when they are not exactly what
// RegistryFileClose writes: this store's version, values of known types (an unset one
// included), names in the store's order, every count and size within the bytes and nothing
// left over. *why, when given, says what was wrong; *newerVersion, when given, gets the
// version of a later store's file (at most kRegistryVersionStep above this one's; what follows
// it is that store's to read), else 0. Never throws on damaged bytes.
SmartPtr<FRegKey> ReadRegistryBytes(const std::string& bytes, std::string* why = nullptr,
                                    int32_t* newerVersion = nullptr);
// Drops the tree without writing it; the store is closed again until RegistryFileOpen.
void RegistryFileReset();

} // namespace Tolo
