#include "ui/profiles/PendingNotices.h"

#include "app/ToloAppBase.h"
#include "core/AtomicFile.h"
#include "core/Buffer.h"
#include "core/DataReader.h"
#include "core/DataWriter.h"
#include "core/FileOperations.h"
#include "core/KeepAside.h"
#include "core/PassingErrors.h"
#include "core/ZorvException.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace Tolo {

namespace PendingNotices {

namespace {

// Written first; a file of another format is not ours to read.
constexpr int32_t kFormat = 1;
// A later release moves the format on by one at a time; a file further above is damaged.
constexpr int32_t kFormatStep = 3;

// The format of a later release's file (kept for that release to show, not read); 0 for
// bytes of any other.
int32_t NewerFormat(const std::string& bytes) {
    if (bytes.size() < 4)
        return 0;
    DataReader reader;
    reader.Open(bytes.data(), static_cast<int>(bytes.size()));
    const int32_t format = reader.ReadLong();
    return format > kFormat && format - kFormat <= kFormatStep ? format : 0;
}

std::string Text(const std::string& name, const std::string& text) {
    return gToloAppBase != nullptr ? gToloAppBase->GetString(name, text) : text;
}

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
    int readError = 0;
    if (plain && static_cast<uintmax_t>(info.st_size) <= kMaxFileBytes) {
        if (!FileOperations::ReadFileDirect(path, &buffer, kMaxFileBytes)) {
            readError = FileOperations::LastReadError();
        } else {
            const std::string bytes(buffer.mData.begin(), buffer.mData.end());
            if (Decode(bytes, &notices))
                return notices;
            // A later release's notices are its to show: they are kept for it, and the player
            // told where, as the first notice of this run.
            if (const int32_t newer = NewerFormat(bytes)) {
                std::string kept;
                if (KeepAside(path, ".v" + std::to_string(newer), &kept) && !kept.empty()) {
                    const ProfileNotice told{
                        Text("NOTICES_NEWER_HEADER", "Notices of a Newer Version"),
                        Text("NOTICES_NEWER_LINES",
                             "A newer version of the game left notices not yet shown, in a way this version "
                             "cannot read. They are kept, for that version to show, as:") +
                            "\n" + kept};
                    std::fprintf(stderr, "%s: %s\n", told.mHeader.c_str(), told.mLines.c_str());
                    return {told};
                }
            }
        }
    }
    notices.clear();
    // Refused for a passing reason even when tried again, it may hold good notices: it stays.
    if (IsPassingError(readError)) {
        std::fprintf(stderr, "The notices not yet shown could not be read from %s just now (%s); the file is left.\n",
                     path.c_str(), std::strerror(readError));
        return notices;
    }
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
