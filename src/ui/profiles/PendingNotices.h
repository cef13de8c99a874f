// The notices the player has not closed yet, kept in a file so that a crash, a kill or a
// closed window before he closes one shows it again at the next start.
#pragma once

#include "ui/profiles/ProfileNotice.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Tolo {

namespace PendingNotices {

// The file's name in the application-data folder.
constexpr const char* kFileName = "notices.dat";
// No file of notices comes near this size: a larger one is damaged.
constexpr size_t kMaxFileBytes = 1024 * 1024;

// The notices the file holds, oldest first: none when it is missing, and none when it is
// damaged (said on stderr; the next write replaces it). Never throws on damaged bytes.
std::vector<ProfileNotice> Read(const std::string& path);
// Replaces the file with the notices, through a temporary file, so a crash mid-write keeps
// the previous one; with none, removes it. False when that failed (said on stderr).
bool Write(const std::string& path, const std::vector<ProfileNotice>& notices);

// The file's bytes for the notices, and the notices of such bytes (false when they are not
// exactly what Encode writes: its format, the count and every text within the bytes, and
// nothing left over).
std::string Encode(const std::vector<ProfileNotice>& notices);
bool Decode(const std::string& bytes, std::vector<ProfileNotice>* notices);

} // namespace PendingNotices

} // namespace Tolo
