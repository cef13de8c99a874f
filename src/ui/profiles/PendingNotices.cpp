#include "ui/profiles/PendingNotices.h"

#include "core/AtomicFile.h"
#include "core/Buffer.h"
#include "core/FileOperations.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <sys/stat.h>

namespace Tolo {

namespace PendingNotices {

namespace {

// Written first; a file of another format is not ours to read.
constexpr uint32_t kFormat = 1;

void PutLong(std::string* bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes->push_back(static_cast<char>((value >> shift) & 0xff));
}

void PutText(std::string* bytes, const std::string& text) {
    PutLong(bytes, static_cast<uint32_t>(text.size()));
    bytes->append(text);
}

// Reads over bytes, little-endian; every read says whether the bytes held it.
class Reader {
public:
    explicit Reader(const std::string& bytes) : mBytes(bytes) {}

    bool Long(uint32_t* value) {
        if (mBytes.size() - mPos < 4)
            return false;
        *value = 0;
        for (int i = 0; i < 4; ++i)
            *value |= static_cast<uint32_t>(static_cast<unsigned char>(mBytes[mPos + i])) << (8 * i);
        mPos += 4;
        return true;
    }
    bool Text(std::string* text) {
        uint32_t length = 0;
        if (!Long(&length) || mBytes.size() - mPos < length)
            return false;
        text->assign(mBytes, mPos, length);
        mPos += length;
        return true;
    }
    bool AtEnd() const { return mPos == mBytes.size(); }

private:
    const std::string& mBytes;
    size_t mPos = 0;
};

} // namespace

std::string Encode(const std::vector<ProfileNotice>& notices) {
    std::string bytes;
    PutLong(&bytes, kFormat);
    PutLong(&bytes, static_cast<uint32_t>(notices.size()));
    for (const ProfileNotice& notice : notices) {
        PutText(&bytes, notice.mHeader);
        PutText(&bytes, notice.mLines);
    }
    return bytes;
}

bool Decode(const std::string& bytes, std::vector<ProfileNotice>* notices) {
    notices->clear();
    Reader reader(bytes);
    uint32_t format = 0;
    uint32_t count = 0;
    if (!reader.Long(&format) || format != kFormat || !reader.Long(&count))
        return false;
    // Each notice takes at least its two lengths, so a count past that is damage, found
    // before anything is reserved for it.
    if (count > bytes.size() / 8)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        ProfileNotice notice;
        if (!reader.Text(&notice.mHeader) || !reader.Text(&notice.mLines))
            return false;
        notices->push_back(std::move(notice));
    }
    if (!reader.AtEnd()) {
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
