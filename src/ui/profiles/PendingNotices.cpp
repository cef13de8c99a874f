#include "ui/profiles/PendingNotices.h"

#include "core/AtomicFile.h"
#include "core/Buffer.h"
#include "core/DataReader.h"
#include "core/DataWriter.h"
#include "core/ZorvException.h"
#include "core/FileOperations.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <sys/stat.h>

namespace Tolo {

namespace PendingNotices {

namespace {

// Written first; a file of another format is not ours to read.
constexpr int32_t kFormat = 1;

// A text as its length in four bytes, then its bytes: a notice's lines may be longer than the
// short-counted strings of the other save files allow.
void WriteText(DataWriter& writer, const std::string& text) {
    writer.WriteLong(static_cast<int32_t>(text.size()));
    writer.WriteBytes(text.data(), static_cast<int>(text.size()));
}

// Throws ZorvException when the bytes do not hold the text its length promises.
std::string ReadText(DataReader& reader) {
    const int32_t length = reader.ReadLong();
    std::string text(static_cast<size_t>(std::max(length, 0)), '\0');
    reader.ReadBytes(text.data(), length);
    return text;
}

} // namespace

std::string Encode(const std::vector<ProfileNotice>& notices) {
    DataWriter writer;
    writer.Open(256);
    writer.WriteLong(kFormat);
    writer.WriteLong(static_cast<int32_t>(notices.size()));
    for (const ProfileNotice& notice : notices) {
        WriteText(writer, notice.mHeader);
        WriteText(writer, notice.mLines);
    }
    return std::string(reinterpret_cast<const char*>(writer.GetDataPtr()), static_cast<size_t>(writer.GetDataLen()));
}

bool Decode(const std::string& bytes, std::vector<ProfileNotice>* notices) {
    notices->clear();
    if (bytes.size() > kMaxFileBytes)
        return false;
    DataReader reader;
    reader.Open(bytes.data(), static_cast<int>(bytes.size()));
    try {
        if (reader.ReadLong() != kFormat)
            return false;
        const int32_t count = reader.ReadLong();
        // Each notice takes at least its two lengths, so a count past that is damage, found
        // before anything is made for it.
        if (count < 0 || static_cast<size_t>(count) > bytes.size() / 8)
            return false;
        for (int32_t i = 0; i < count; ++i) {
            ProfileNotice notice;
            notice.mHeader = ReadText(reader);
            notice.mLines = ReadText(reader);
            notices->push_back(std::move(notice));
        }
    } catch (const ZorvException&) {
        notices->clear();
        return false;
    }
    if (reader.GetBytesRemaining() != 0) {
        notices->clear();
        return false;
    }
    return true;
}

std::vector<ProfileNotice> Read(const std::string& path) {
    std::vector<ProfileNotice> notices;
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 && errno == ENOENT)
        return notices;
    // Only a plain file is opened: a pipe of that name would hold the start for good.
    const bool plain = stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    Buffer buffer;
    if (plain && static_cast<uintmax_t>(info.st_size) <= kMaxFileBytes &&
        FileOperations::ReadFileDirect(path, &buffer, kMaxFileBytes) &&
        Decode(std::string(buffer.mData.begin(), buffer.mData.end()), &notices))
        return notices;
    notices.clear();
    // Nothing of the player's: a damaged file goes, so that no later start trips over it.
    const bool removed = plain && std::remove(path.c_str()) == 0;
    std::fprintf(stderr, "The notices not yet shown could not be read from %s; they are dropped%s.\n", path.c_str(),
                 removed ? " with the file" : "");
    return notices;
}

bool Write(const std::string& path, const std::vector<ProfileNotice>& notices) {
    if (notices.empty() && (std::remove(path.c_str()) == 0 || errno == ENOENT))
        return true;
    const std::string bytes = Encode(notices);
    std::string error;
    if (WriteFileAtomically(path, bytes.data(), bytes.size(), &error))
        return true;
    std::fprintf(stderr, "The notices not yet shown could not be kept in %s: %s\n", path.c_str(), error.c_str());
    return false;
}

} // namespace PendingNotices

} // namespace Tolo
