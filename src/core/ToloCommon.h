// Free helpers every part uses: text conversion and formatting, case-insensitive
// comparison, file-name splitting and relative paths, simple file access, the clock,
// and the process-wide folder globals.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <map>
#include <string>

#include "core/Ticks.h"
#include "core/ToloString.h"

namespace Tolo {

// Process-wide folders and settings, set up before the program's entry runs.
extern std::string gAppDataFolder;  // the per-user folder, set by the platform layer
extern std::string gTempDataFolder; // "temp/"
extern std::string gToloWorkingDir; // put in front of resource and sound file names
extern std::string gToloExeDir;     // "./" until the application object sets it
extern std::string gEmptyStr;       // returned by reference by look-ups that find nothing
extern char gToloCommaChar;         // thousands separator of CommaSeperate; 0 = none
extern bool gIsActiveX;
extern bool gDebug;

// ---- Text conversion and case ----

std::string StringToToloString(const std::string& text);
std::string ToloStringToString(const std::string& text);
// Each byte (0-255) becomes the wide character of the same value.
std::wstring StringToWString(const std::string& text);
std::wstring ToloStringToWString(const std::string& text);
// Each wide character is cut to its low 8 bits.
std::string WStringToString(const std::wstring& text);
std::string WStringToToloString(const std::wstring& text);

std::string StringToUpper(const std::string& text);
std::string StringToLower(const std::string& text);
std::wstring StringToUpper(const std::wstring& text);
std::wstring StringToLower(const std::wstring& text);
std::string Upper(const std::string& text);
std::string Lower(const std::string& text);
std::wstring Upper(const std::wstring& text);
std::wstring Lower(const std::wstring& text);

std::string Trim(const std::string& text);
std::wstring Trim(const std::wstring& text);
// In place: removes the trailing characters that occur in set.
std::string& inlineRTrim(std::string& text, const std::string& set = " \t\r\n");

std::string IntToString(int value);

// printf-style formatting into a text of any length.
std::string StrFormat(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
std::string vformat(const char* format, va_list args);
// Wide formatting is not supported on this platform: always an empty text.
std::wstring StrFormat(const wchar_t* format, ...);
std::wstring vformat(const wchar_t* format, va_list args);

// Case-insensitive compare: the lower-cased byte of a minus that of b at the first
// difference (0 when equal). Bytes compare as unsigned values.
int stricmp(const char* a, const char* b);

// Case-insensitive ordering for maps and sets keyed by text.
// stricmp of the two texts (so only up to a first zero byte), quicker over a shared prefix.
// Inline, since the maps' walks call it at every level.
inline int CompareNoCase(const std::string& a, const std::string& b) {
    // Blocks of eight identical bytes without a zero among them decide nothing in stricmp,
    // so they are passed over whole.
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    const char* textA = a.c_str();
    const char* textB = b.c_str();
    const size_t length = a.size() < b.size() ? a.size() : b.size();
    size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= length; at += sizeof(std::uint64_t)) {
        std::uint64_t wordA;
        std::uint64_t wordB;
        std::memcpy(&wordA, textA + at, sizeof(wordA));
        std::memcpy(&wordB, textB + at, sizeof(wordB));
        const std::uint64_t zeros = (wordA - kOnes) & ~wordA & kHighBits;
        if (wordA == wordB && zeros == 0)
            continue;
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        // The lowest flagged byte is exact (flags can be wrong only above a zero byte): the
        // bytes before the first that differs or ends the text are equal and decide nothing.
        at += static_cast<size_t>(__builtin_ctzll((wordA ^ wordB) | zeros)) / 8;
#endif
        break;
    }
    // stricmp from here: the classic-locale lower case of A to Z, bytes as unsigned values;
    // both texts end in a zero byte.
    for (;; ++at) {
        const int byteA = static_cast<unsigned char>(textA[at]);
        const int byteB = static_cast<unsigned char>(textB[at]);
        if (byteA == byteB) {
            if (byteA == 0)
                return 0;
            continue;
        }
        const int lowerA = static_cast<unsigned>(byteA - 'A') < 26u ? byteA + ('a' - 'A') : byteA;
        const int lowerB = static_cast<unsigned>(byteB - 'A') < 26u ? byteB + ('a' - 'A') : byteB;
        if (lowerA != lowerB || byteA == 0 || byteB == 0)
            return lowerA - lowerB;
    }
}

struct StringLessNoCase {
    bool operator()(const std::string& a, const std::string& b) const { return CompareNoCase(a, b) < 0; }
};

// Index of the first case-insensitive occurrence of pattern, or -1.
int StrFindNoCase(const char* text, const char* pattern);
// Whether text starts with prefix, case-insensitive, looking at most maxLength characters.
bool StrPrefixNoCase(const char* text, const char* prefix, int maxLength = 10000000);

// Strict number parsing: the whole text must be a number, else false and *out = 0.
// Ints: optional '-', decimal digits, or hexadecimal after an 'x' in second place
// ("0x1F", "-x1F"). Doubles: optional '-', digits, one optional '.' and digits.
bool StringToInt(const std::string& text, int* out);
bool StringToInt(const std::wstring& text, int* out);
bool StringToDouble(const std::string& text, double* out);
bool StringToDouble(const std::wstring& text, double* out);

// 1234567 -> "1,234,567" with gToloCommaChar; negative numbers give "".
std::string CommaSeperate(int value);

// Entity coding of plain text for XML attribute values.
std::string XMLEncodeString(const std::string& text);
std::wstring XMLEncodeString(const std::wstring& text);
std::string XMLDecodeString(const std::string& text);
std::wstring XMLDecodeString(const std::wstring& text);
// The same decoding without a new string.
void XMLDecodeInPlace(std::string& text);

std::string URLEncode(const std::string& text);

// Replaces each %name% by map[name] (or nothing), rescanning from the start after each
// replacement; stops after kMaxEvaluateReplacements replacements.
constexpr int kMaxEvaluateReplacements = 1000;
std::string Evaluate(const std::string& text, const std::map<std::string, std::string>& values);

// ---- Paths (both '/' and '\' are separators) ----

std::string GetFileName(const std::string& path, bool noExtension = false);
std::string GetFileDir(const std::string& path, bool keepSlash = false);
std::string GetFileExtension(const std::string& path);
std::string RemoveTrailingSlash(const std::string& path);
std::string AddTrailingSlash(const std::string& path, bool backSlash = false);
// Resolves relPath against dir, folding leading "." and ".." components.
std::string GetPathFrom(const std::string& relPath, const std::string& dir);
// A path that names its own root: a drive path ("c:..." or "xx\..."), or an absolute path
// on this platform.
bool IsRootedPath(const std::string& path);
std::string GetFullPath(const std::string& path);
// True when path, taken relative to startFolder (itself relative to some folder, "" for the
// folder itself), stays inside that folder: neither has a leading separator, a drive ("c:")
// or a NUL, and no ".." ever reaches above the folder. Only the text is looked at; links
// inside the folder are the folder owner's business.
bool IsPathInsideFolder(const std::string& path, const std::string& startFolder = std::string());

void SetAppDataFolder(const std::string& path);
void SetTempDataFolder(const std::string& path);
std::string GetAppDataFolder();
std::string GetTempDataFolder();

// ---- Files ----

// "" when the current directory cannot be read.
std::string GetCurDir();
bool ChangeDir(const std::string& path);
bool FileExists(const std::string& path);
bool FileDelete(const std::string& path);
// Creates every level of path; true only when the last level was created now.
bool MkDir(const std::string& path);
// Modification time in seconds; 0 when the file cannot be read.
time_t GetFileDate(const std::string& path);
bool SetFileDate(const std::string& path, time_t time);

// Services of other desktop systems: they do nothing here and return false.
bool CheckFor98Mill();
bool CheckForVista();
bool LaunchWebBrowser(const std::string& url);
bool AllowAllAccess(const std::string& path);
bool Deltree(const std::string& path);
bool MakeWritable(const std::string& path);

} // namespace Tolo
