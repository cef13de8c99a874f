// CRC-32 and the keyed digest of a Buffer's bytes, and where the digest's key comes from.
#include "core/Buffer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace Tolo {

namespace {

constexpr uint32_t kCRCPolynomial = 0x04C11DB7;
// A key file is a few dozen bytes; the cap keeps a wrong setting (a device, a huge file)
// from hanging the reader.
constexpr std::streamsize kMaxKeyFileSize = 4096;

// Builds the 256-entry table once, on first use; function-local static initialisation is
// thread-safe. Entry i is the register after byte i, placed in the top 8 bits, has been shifted
// through eight rounds of the polynomial.
const std::array<uint32_t, 256>& CRCTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t crc = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x80000000u) ? (crc << 1) ^ kCRCPolynomial : crc << 1;
            t[i] = crc;
        }
        return t;
    }();
    return table;
}

// Shared by every Buffer. loaded records that the key has been settled, either from the file or by
// SetHMACKey, so a failed file read is not retried on each digest. An empty key means none.
struct HMACKeyState {
    std::mutex lock;
    bool loaded = false;
    std::vector<unsigned char> key;
};

HMACKeyState& KeyState() {
    static HMACKeyState state;
    return state;
}

// Called with the state's lock held.
bool LoadKeyLocked(HMACKeyState& state, std::string* error) {
    // The state is marked loaded and the key cleared before any check, so every failure leaves no
    // key until SetHMACKey or LoadHMACKeyFromSetting runs again.
    state.loaded = true;
    state.key.clear();
    auto fail = [error](const std::string& text) {
        if (error)
            *error = text;
        return false;
    };
    const char* path = std::getenv(Buffer::kHMACKeyFileVariable);
    if (!path || !*path)
        return fail(std::string(Buffer::kHMACKeyFileVariable) + " is not set");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fail(std::string("Cannot open the key file '") + path + "'");
    // One byte more than the cap is read. If gcount reaches 4097, the file is larger than 4096
    // bytes, which a buffer of exactly the cap could not tell apart from a file of exactly that
    // size.
    std::vector<unsigned char> key(static_cast<size_t>(kMaxKeyFileSize) + 1);
    in.read(reinterpret_cast<char*>(key.data()), static_cast<std::streamsize>(key.size()));
    const std::streamsize got = in.gcount();
    if (got > kMaxKeyFileSize)
        return fail(std::string("The key file '") + path + "' is too large");
    if (got == 0)
        return fail(std::string("The key file '") + path + "' is empty");
    key.resize(static_cast<size_t>(got));
    state.key = std::move(key);
    return true;
}

std::vector<unsigned char> CurrentKey() {
    HMACKeyState& state = KeyState();
    std::lock_guard<std::mutex> guard(state.lock);
    if (!state.loaded)
        LoadKeyLocked(state, nullptr);
    // A copy is returned under the lock, so the digest runs without the lock held and a concurrent
    // SetHMACKey cannot change the bytes midway.
    return state.key;
}

} // namespace

uint32_t Buffer::GetCRC32(uint32_t seed) const {
    // Most significant bit first, no reflection and no final complement.
    const std::array<uint32_t, 256>& table = CRCTable();
    uint32_t crc = seed;
    // Only bytes up to GetDataLen are covered, and never more than mData holds. Example: with seed
    // 0, the single byte 0x01 gives table[1].
    const size_t length = std::min<size_t>(mData.size(), GetDataLen());
    for (size_t i = 0; i < length; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ mData[i]) & 0xFF];
    return crc;
}

Buffer Buffer::GetHMAC() const {
    Buffer result;
    const size_t length = std::min<size_t>(mData.size(), GetDataLen());
    if (length == 0)
        return result;
    const std::vector<unsigned char> key = CurrentKey();
    if (key.empty())
        return result;
    unsigned char digest[EVP_MAX_MD_SIZE];
    size_t digestLength = 0;
    // This is a one-shot HMAC over MD5 through OpenSSL. MD5 yields 16 bytes, which matches
    // kHMACSize; a failure or any other length leaves the result empty.
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "MD5", nullptr, key.data(), key.size(), mData.data(), length, digest,
                   sizeof digest, &digestLength) ||
        digestLength != static_cast<size_t>(kHMACSize))
        return result;
    result.SetData(digest, digestLength);
    return result;
}

bool Buffer::CheckHMAC(const Buffer& signature) const {
    const Buffer expected = GetHMAC();
    // Without data or without a key, expected is empty and fails this length test, so such a
    // buffer never matches.
    if (expected.GetDataLen() != kHMACSize || signature.GetDataLen() != kHMACSize ||
        signature.mData.size() < static_cast<size_t>(kHMACSize))
        return false;
    // CRYPTO_memcmp takes the same time wherever the bytes differ.
    return CRYPTO_memcmp(expected.mData.data(), signature.mData.data(), kHMACSize) == 0;
}

void Buffer::SetHMACKey(const std::vector<unsigned char>& key) {
    HMACKeyState& state = KeyState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.loaded = true;
    state.key = key;
}

bool Buffer::LoadHMACKeyFromSetting(std::string* error) {
    HMACKeyState& state = KeyState();
    std::lock_guard<std::mutex> guard(state.lock);
    return LoadKeyLocked(state, error);
}

// The key is read on demand, so this call can itself trigger the first load from the file.
bool Buffer::HasHMACKey() { return !CurrentKey().empty(); }

} // namespace Tolo
