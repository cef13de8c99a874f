// The XML reader as it stood before its faster paths, kept verbatim as the oracle of the
// differential test: every element, attribute, line number and error must come out the same.
#pragma once

#include "core/XMLElement.h"

#include <cstdio>
#include <deque>
#include <string>

namespace Tolo {
namespace reference {

// Reads one element per NextElement call, taking characters first from the buffered stack and then
// from the open file through the reader chosen by mEncoding. mSection carries the path of open
// start tags from one call to the next.
class ReferenceXMLParser {
public:
    // Values 0 to 4 are the only ones SetEncodingType accepts; UTF16_LE and UTF16_BE are used only
    // when forced, since OpenFile's sniffing picks single byte, UTF8 or UTF16.
    enum Encoding {
        ENCODING_SINGLE_BYTE = 0,
        ENCODING_UTF8 = 1,
        ENCODING_UTF16 = 2, // byte order taken from the mark, big-endian without one
        ENCODING_UTF16_LE = 3,
        ENCODING_UTF16_BE = 4
    };

    ReferenceXMLParser();
    // Copying is meant for parsers without an open file; the copy never shares the stream.
    ReferenceXMLParser(const ReferenceXMLParser& other);
    ReferenceXMLParser& operator=(const ReferenceXMLParser& other) = delete;
    virtual ~ReferenceXMLParser();

    bool OpenFile(const ToloString& path);
    void CloseFile();
    void SetStringSource(const ToloString& text);
    void SetStringSource(const std::wstring& text);
    void SetEncodingType(int type);
    void AddBufferedText(const ToloString& text);

    bool NextElement(XMLElement* element);

    bool HasFailed() const { return mHasFailed; }
    const ToloString& GetErrorText() const { return mErrorText; }
    int GetCurrentLineNum() const { return mLineNum; }
    const ToloString& GetFileName() const { return mFileName; }
    size_t GetBufferedTextSize() const { return mBufferedText.size(); }

    void SetKeepSpaceRuns(bool keep) { mKeepSpaceRuns = keep; }
    void SetReturnComments(bool returnComments) { mReturnComments = returnComments; }

    void Fail(const ToloString& text);
    bool AddAttribute(XMLElement* element, const ToloString& name, const ToloString& value);
    // Back to the start of a source: no section, line 1, no failure, a byte-order mark allowed.
    void Init();

private:
    bool ReadChar(wchar_t& ch, bool& malformed);
    bool ReadByteChar(wchar_t& ch);
    bool ReadUTF8Char(wchar_t& ch, bool& malformed);
    bool ReadUTF16Char(wchar_t& ch, bool& malformed);
    bool ReadUTF16Unit(bool littleEndian, unsigned& unit, bool& malformed);

    ToloString mFileName;
    ToloString mErrorText;
    // Init sets it to 1 and a failed OpenFile to 0; every newline read, buffered or from the file,
    // adds one.
    int mLineNum = 0;
    FILE* mFile = nullptr;
    bool mHasFailed = false;
    bool mReturnComments = false;
    std::deque<wchar_t> mBufferedText; // a stack: the next character is at the back
    // Slash-joined names of the open start tags, such as a/b after <a><b>, copied into each
    // element it returns.
    ToloString mSection;
    Encoding mEncoding = ENCODING_UTF8;
    // Once set by SetEncodingType it stays set, and OpenFile no longer sniffs the byte-order mark.
    bool mForcedEncoding = false;
    // Init raises it so a reader may drop one leading byte-order mark.
    bool mFirstChar = true;
    // Set when an unforced UTF16 source's first unit reads as 0xFFFE, switching the rest of it to
    // little-endian.
    bool mByteSwap = false;
    bool mKeepSpaceRuns = false;
};

namespace refimpl {

const char* const kIllegalCharacter = "Illegal Character";
const char* const kUnexpectedEndOfFile = "Unexpected End of File";
const char* const kUnexpectedOpen = "Unexpected '<'";
const char* const kUnexpectedClose = "Unexpected '>'";
const char* const kUnexpectedEnd = "Unexpected End";
const char* const kUnableToOpen = "Unable to open file ";
const char* const kCommentStart = "!--";
const char* const kCommentEnd = "-->";
const char* const kInstructionEnd = "?>";

// The classic-locale white space of the low byte (the program never changes its locale).
inline bool IsSpace(wchar_t ch) {
    // Only the low byte is tested, so a wide character such as 0x0109 counts as white space
    // because its low byte is a tab.
    const unsigned byte = static_cast<unsigned>(ch) & 0xFF;
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

inline char Low8(wchar_t ch) { return static_cast<char>(static_cast<unsigned char>(ch & 0xFF)); }

inline bool EndsWith(const ToloString& text, const char* suffix) {
    const ToloString::size_type length = std::char_traits<char>::length(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

inline ToloString WideToNarrow(const std::wstring& text) {
    ToloString result;
    result.reserve(text.size());
    for (wchar_t ch : text)
        result += Low8(ch);
    return result;
}

// What the reader has gathered of the element being read; it lives for one NextElement call.
struct PendingTag {
    // Flipped by every double quote; only inside a tag does it make markup characters and white
    // space ordinary.
    bool inQuotes = false;
    // White space seen since the last ordinary character; it becomes a separator only when another
    // ordinary character follows, so trailing white space is dropped.
    bool pendingSpace = false;
    // Consecutive plain spaces, counted only when mKeepSpaceRuns is on; any other white space
    // character resets it to zero.
    int spaceRun = 0;
    bool tagNameDone = false;
    bool sawEquals = false;
    bool valueQuoted = false;      // the value's quotes have closed
    bool valueSlashQuoted = false; // the value's last character was written inside quotes
    std::wstring name;
    std::wstring value;
    // Name of the last completed attribute and whether its value ended inside quotes, used at '>'
    // to decide whether a trailing '/' closes the tag.
    ToloString lastName;
    bool lastSlashQuoted = false;
};

} // namespace refimpl
using namespace refimpl;

inline ReferenceXMLParser::ReferenceXMLParser() = default;

inline ReferenceXMLParser::ReferenceXMLParser(const ReferenceXMLParser& other)
    : mFileName(other.mFileName), mErrorText(other.mErrorText), mLineNum(other.mLineNum), mFile(nullptr),
      mHasFailed(other.mHasFailed), mReturnComments(other.mReturnComments), mBufferedText(other.mBufferedText),
      mSection(other.mSection), mEncoding(other.mEncoding), mForcedEncoding(other.mForcedEncoding),
      mFirstChar(other.mFirstChar), mByteSwap(other.mByteSwap), mKeepSpaceRuns(other.mKeepSpaceRuns) {}

inline ReferenceXMLParser::~ReferenceXMLParser() { CloseFile(); }

// Leaves the buffered text, the encoding and its forcing untouched; callers clear or refill the
// buffer themselves.
inline void ReferenceXMLParser::Init() {
    mSection.clear();
    mLineNum = 1;
    mHasFailed = false;
    mErrorText.clear();
    mFirstChar = true;
    mByteSwap = false;
}

inline bool ReferenceXMLParser::OpenFile(const ToloString& path) {
    CloseFile();
    mFile = std::fopen(path.c_str(), "rb");
    if (mFile == nullptr) {
        mLineNum = 0;
        Fail(kUnableToOpen + path);
        return false;
    }
    // Data files are read byte by byte: fewer, larger reads underneath.
    std::setvbuf(mFile, nullptr, _IOFBF, 64 * 1024);
    // With a forced encoding the head is not read, and the stream starts at its first byte.
    if (!mForcedEncoding) {
        unsigned char head[3] = {0, 0, 0};
        // A file with neither mark is read as single bytes, not UTF8; the count checks keep a one-
        // or two-byte file from matching a mark through the zeroed head.
        const size_t count = std::fread(head, 1, sizeof(head), mFile);
        mEncoding = ENCODING_SINGLE_BYTE;
        if (count > 1 && ((head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF)))
            mEncoding = ENCODING_UTF16;
        else if (count > 2 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF)
            mEncoding = ENCODING_UTF8;
        // The chosen reader takes the mark as its first character.
        std::rewind(mFile);
    }
    mFileName = path;
    mBufferedText.clear();
    Init();
    return true;
}

inline void ReferenceXMLParser::CloseFile() {
    if (mFile != nullptr) {
        std::fclose(mFile);
        mFile = nullptr;
    }
}

// The string goes in reversed, so its first character sits at the back and is read first. Masking
// keeps a negative char from arriving as a value outside 0 to 255. Any open file stays open and is
// read once the buffer runs out.
inline void ReferenceXMLParser::SetStringSource(const ToloString& text) {
    Init();
    mBufferedText.assign(text.rbegin(), text.rend());
    for (wchar_t& ch : mBufferedText)
        ch &= 0xFF;
}

inline void ReferenceXMLParser::SetStringSource(const std::wstring& text) {
    Init();
    mBufferedText.assign(text.rbegin(), text.rend());
}

inline void ReferenceXMLParser::SetEncodingType(int type) {
    if (type < ENCODING_SINGLE_BYTE || type > ENCODING_UTF16_BE)
        return;
    mEncoding = static_cast<Encoding>(type);
    mForcedEncoding = true;
}

inline void ReferenceXMLParser::AddBufferedText(const ToloString& text) {
    // The back of the stack is read first, so text read later goes in at the front.
    for (char ch : text)
        mBufferedText.push_front(static_cast<wchar_t>(static_cast<unsigned char>(ch)));
}

inline void ReferenceXMLParser::Fail(const ToloString& text) {
    mHasFailed = true;
    mErrorText = text;
}

// A repeated name replaces the stored value, keeps its first place in the order and returns false.
// The name / is stored but never added to mAttributeOrder; it arises from input such as <a / b>.
inline bool ReferenceXMLParser::AddAttribute(XMLElement* element, const ToloString& name, const ToloString& value) {
    auto found = element->mAttributes.find(name);
    if (found != element->mAttributes.end()) {
        found->second = value;
        return false;
    }
    auto inserted = element->mAttributes.emplace(name, value).first;
    if (name != "/")
        element->mAttributeOrder.push_back(inserted);
    return true;
}

inline bool ReferenceXMLParser::NextElement(XMLElement* element) {
    // Repeats only when a comment was read and comments are not being returned; each pass starts
    // from a cleared element stamped with the current section.
    for (;;) {
        element->Clear();
        element->mSection = mSection;
        PendingTag tag;

        auto completeAttribute = [&]() {
            const ToloString name = WideToNarrow(XMLDecodeString(tag.name));
            const ToloString value = WideToNarrow(XMLDecodeString(tag.value));
            AddAttribute(element, name, value);
            tag.lastName = name;
            tag.lastSlashQuoted = tag.valueSlashQuoted;
            tag.name.clear();
            tag.value.clear();
            tag.sawEquals = false;
            tag.valueQuoted = false;
            tag.valueSlashQuoted = false;
        };
        // A lone '=' with no name still counts, so it is completed with an empty name.
        auto hasPendingAttribute = [&]() { return !tag.name.empty() || tag.sawEquals; };

        bool finished = false;
        while (!finished) {
            wchar_t ch = 0;
            bool malformed = false;
            if (!mBufferedText.empty()) {
                ch = mBufferedText.back();
                mBufferedText.pop_back();
            } else if (!ReadChar(ch, malformed)) {
                if (malformed)
                    Fail(kIllegalCharacter);
                // An element already begun when input ends replaces any Illegal Character text
                // with Unexpected End of File. Input ending between elements fails only if the
                // last read was malformed.
                if (element->mType != XMLElement::TYPE_NONE)
                    Fail(kUnexpectedEndOfFile);
                return false;
            }
            if (ch == L'\n')
                ++mLineNum;

            const int type = element->mType;
            // Comment text goes into mInstruction until it ends in -->, which is cut off. <!-- hi
            // --> yields 'hi ' because the space that switched to comment mode was not stored.
            if (type == XMLElement::TYPE_COMMENT) {
                element->mInstruction += Low8(ch);
                if (ch == L'>' && element->mInstruction.size() > 2 && EndsWith(element->mInstruction, kCommentEnd)) {
                    element->mInstruction.resize(element->mInstruction.size() - 3);
                    finished = true;
                }
                continue;
            }
            // The first non-space characters after <? go to mValue, and from the first white space
            // on, everything goes to mInstruction. <?xml version="1.0"?> gives mValue xml and
            // mInstruction ' version="1.0"'; quotes get no special treatment here.
            if (type == XMLElement::TYPE_INSTRUCTION) {
                ToloString& field =
                    (element->mInstruction.empty() && !IsSpace(ch)) ? element->mValue : element->mInstruction;
                field += Low8(ch);
                if (ch == L'>' && EndsWith(field, kInstructionEnd)) {
                    field.resize(field.size() - 2);
                    finished = true;
                }
                continue;
            }

            const bool inTag = type == XMLElement::TYPE_START || type == XMLElement::TYPE_END;
            bool ordinary = false;
            if (ch == L'"') {
                tag.inQuotes = !tag.inQuotes;
                if (!tag.inQuotes && tag.sawEquals)
                    tag.valueQuoted = true;
                if (inTag)
                    continue;
                ordinary = true;
            } else if (tag.inQuotes && inTag) {
                // Quoted characters in a tag, '<', '>', white space and control characters
                // included, skip every check below.
                ordinary = true;
            }

            if (!ordinary) {
                if (ch == L'<') {
                    // A '<' ends a text element: it is pushed back and becomes the start of the
                    // next call's tag.
                    if (type == XMLElement::TYPE_ELEMENT) {
                        mBufferedText.push_back(ch);
                        break;
                    }
                    if (type == XMLElement::TYPE_NONE) {
                        element->mType = XMLElement::TYPE_START;
                        continue;
                    }
                    Fail(kUnexpectedOpen);
                    return false;
                }
                if (ch == L'>') {
                    if (type == XMLElement::TYPE_START) {
                        // Three forms close the tag at once: a separate / as in <a />, a tag name
                        // ending in / with no attributes as in <a/>, or an unquoted last value
                        // ending in / as in <a b=c/>, which stores b as c. <a b="c/"> keeps its
                        // slash and stays open, and <a b/> stores an attribute named b/ and stays
                        // open.
                        const bool slashName = tag.name == L"/" && !tag.sawEquals;
                        if (hasPendingAttribute() && !slashName)
                            completeAttribute();
                        bool selfClosing = slashName;
                        if (!selfClosing && element->mAttributes.empty() && !element->mValue.empty() &&
                            element->mValue.back() == '/') {
                            element->mValue.pop_back();
                            selfClosing = true;
                        }
                        if (!selfClosing && !tag.lastName.empty() && !tag.lastSlashQuoted) {
                            auto last = element->mAttributes.find(tag.lastName);
                            if (last != element->mAttributes.end() && !last->second.empty() &&
                                last->second.back() == '/') {
                                ToloString trimmed = last->second;
                                trimmed.pop_back();
                                AddAttribute(element, tag.lastName, trimmed);
                                selfClosing = true;
                            }
                        }
                        if (selfClosing) {
                            // The end tag is read next, before anything else still buffered.
                            const ToloString endTag = "</" + element->mValue + ">";
                            // Pushed in reverse so the '<' lands at the back; the synthesized end
                            // tag then pops the section this start tag is about to push.
                            for (auto it = endTag.rbegin(); it != endTag.rend(); ++it)
                                mBufferedText.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*it)));
                        }
                        mSection = mSection.empty() ? element->mValue : mSection + "/" + element->mValue;
                        break;
                    }
                    if (type == XMLElement::TYPE_END) {
                        if (mSection.empty()) {
                            Fail(kUnexpectedEnd);
                            return false;
                        }
                        // Only the last path component is compared: with section a/b, </b> leaves
                        // a, while </a> fails with the mismatch message.
                        const ToloString::size_type slash = mSection.rfind('/');
                        const ToloString component = slash == ToloString::npos ? mSection : mSection.substr(slash + 1);
                        if (component != element->mValue) {
                            Fail("End '" + element->mValue + "' Doesn't Match Start '" + component + "'");
                            return false;
                        }
                        mSection.erase(slash == ToloString::npos ? 0 : slash);
                        break;
                    }
                    Fail(kUnexpectedClose);
                    return false;
                }
                // Only the first character after '<' can turn the tag into an end tag or an
                // instruction.
                if (type == XMLElement::TYPE_START && element->mValue.empty() && !tag.tagNameDone) {
                    if (ch == L'/') {
                        element->mType = XMLElement::TYPE_END;
                        continue;
                    }
                    if (ch == L'?') {
                        element->mType = XMLElement::TYPE_INSTRUCTION;
                        continue;
                    }
                }
                if (IsSpace(ch)) {
                    // A comment needs white space right after <!--; <!--x--> is read as a start
                    // tag whose name is !--x--.
                    if (type == XMLElement::TYPE_START && !tag.tagNameDone && element->mValue == kCommentStart) {
                        element->mType = XMLElement::TYPE_COMMENT;
                        continue;
                    }
                    if (element->mValue.empty())
                        continue;
                    if (mKeepSpaceRuns)
                        tag.spaceRun = ch == L' ' ? tag.spaceRun + 1 : 0;
                    tag.pendingSpace = true;
                    continue;
                }
                if (ch < 0x21) {
                    Fail(kIllegalCharacter);
                    return false;
                }
            }

            // An ordinary character.
            if (element->mType == XMLElement::TYPE_NONE)
                element->mType = XMLElement::TYPE_ELEMENT;
            if (element->mType == XMLElement::TYPE_START) {
                if (!tag.tagNameDone) {
                    if (!tag.pendingSpace) {
                        element->mValue += Low8(ch);
                        continue;
                    }
                    tag.tagNameDone = true;
                    tag.pendingSpace = false;
                }
                const bool isEquals = ch == L'=' && !tag.inQuotes;
                // After an '=', white space before the value is skipped, so <a b = c> stores b as
                // c; white space after a begun or quoted value completes the attribute.
                if (tag.pendingSpace) {
                    tag.pendingSpace = false;
                    if (!tag.sawEquals) {
                        // A space between a name and its '=' is skipped.
                        if (!isEquals && !tag.name.empty())
                            completeAttribute();
                    } else if (!tag.value.empty() || tag.valueQuoted) {
                        completeAttribute();
                    }
                }
                // Only the first unquoted '=' splits name from value; a later one is kept, so <a
                // b=c=d> stores b as c=d.
                if (!tag.sawEquals && isEquals) {
                    tag.sawEquals = true;
                } else if (!tag.sawEquals) {
                    tag.name += ch;
                } else {
                    tag.value += ch;
                    tag.valueSlashQuoted = tag.inQuotes;
                }
                continue;
            }
            // With mKeepSpaceRuns on, a text element keeps a run of plain spaces whole, so three
            // spaces stay three. A run broken by a tab resets the count and collapses to one
            // space, and end tags always get one.
            if (tag.pendingSpace) {
                int spaces = 1;
                if (mKeepSpaceRuns && element->mType == XMLElement::TYPE_ELEMENT && tag.spaceRun > 1)
                    spaces = tag.spaceRun;
                element->mValue.append(static_cast<size_t>(spaces), ' ');
                tag.pendingSpace = false;
                tag.spaceRun = 0;
            }
            element->mValue += Low8(ch);
        }

        element->mValue = XMLDecodeString(element->mValue);
        if (element->mType == XMLElement::TYPE_COMMENT && !mReturnComments)
            continue;
        return true;
    }
}

namespace refreaders {

constexpr unsigned kByteOrderMark = 0xFEFF;
constexpr unsigned kSwappedByteOrderMark = 0xFFFE;

// The parser owns its stream alone, so the per-call stream lock of fgetc buys nothing.
inline int NextByte(FILE* file) {
#if defined(_WIN32)
    return _fgetc_nolock(file);
#else
    return getc_unlocked(file);
#endif
}

inline bool IsContinuation(int byte) { return (byte & 0xC0) == 0x80; }
inline bool IsHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace refreaders
using namespace refreaders;

// With no file the read ends cleanly, not malformed, so a string source simply runs out; every
// UTF16 variant shares one reader.
inline bool ReferenceXMLParser::ReadChar(wchar_t& ch, bool& malformed) {
    malformed = false;
    if (mFile == nullptr)
        return false;
    switch (mEncoding) {
    case ENCODING_SINGLE_BYTE:
        return ReadByteChar(ch);
    case ENCODING_UTF8:
        return ReadUTF8Char(ch, malformed);
    default:
        return ReadUTF16Char(ch, malformed);
    }
}

inline bool ReferenceXMLParser::ReadByteChar(wchar_t& ch) {
    const int byte = NextByte(mFile);
    if (byte == EOF)
        return false;
    ch = static_cast<wchar_t>(byte);
    return true;
}

// Decodes one character, returning false with malformed set on any bad sequence. E2 82 AC gives 2,
// then (2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C = 0x20AC.
inline bool ReferenceXMLParser::ReadUTF8Char(wchar_t& ch, bool& malformed) {
    for (;;) {
        const int lead = NextByte(mFile);
        if (lead == EOF)
            return false;
        unsigned code = 0;
        int continuations = 0;
        if (lead < 0x80) {
            code = static_cast<unsigned>(lead);
        } else if ((lead & 0xE0) == 0xC0) {
            code = static_cast<unsigned>(lead & 0x1F);
            continuations = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            code = static_cast<unsigned>(lead & 0x0F);
            continuations = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            code = static_cast<unsigned>(lead & 0x07);
            continuations = 3;
        } else if ((lead & 0xFC) == 0xF8) {
            // Five-byte leads F8 to FB are still decoded, giving up to 26 bits.
            code = static_cast<unsigned>(lead & 0x03);
            continuations = 4;
        } else {
            // A continuation byte or 0xFC-0xFF where a character should start.
            malformed = true;
            return false;
        }
        // C0 and C1 could only encode values below 0x80, so they are always overlong.
        if (continuations == 1 && (lead == 0xC0 || lead == 0xC1)) {
            malformed = true;
            return false;
        }
        for (int i = 0; i < continuations; ++i) {
            const int next = NextByte(mFile);
            if (next == EOF || !IsContinuation(next)) {
                malformed = true;
                return false;
            }
            // Longer forms are overlong when the lead's payload and the top payload bits of the
            // first continuation byte are all zero (one more top bit for each extra byte).
            if (i == 0 && continuations > 1 && code == 0) {
                // The mask is 0x20 for three-byte forms, 0x30 for four and 0x38 for five, so E0
                // followed by 80 to 9F and F0 followed by 80 to 8F are rejected.
                const int topBits = (0x3F << (6 - (continuations - 1))) & 0x3F;
                if ((next & topBits) == 0) {
                    malformed = true;
                    return false;
                }
            }
            code = (code << 6) | static_cast<unsigned>(next & 0x3F);
        }
        if ((code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF) {
            malformed = true;
            return false;
        }
        if (code == kByteOrderMark && mFirstChar) {
            mFirstChar = false;
            continue;
        }
        ch = static_cast<wchar_t>(code);
        return true;
    }
}

inline bool ReferenceXMLParser::ReadUTF16Unit(bool littleEndian, unsigned& unit, bool& malformed) {
    const int first = NextByte(mFile);
    if (first == EOF)
        return false;
    const int second = NextByte(mFile);
    if (second == EOF) {
        // An odd byte at the end cannot be a whole unit.
        malformed = true;
        return false;
    }
    unit = littleEndian ? static_cast<unsigned>(first | (second << 8)) : static_cast<unsigned>((first << 8) | second);
    return true;
}

inline bool ReferenceXMLParser::ReadUTF16Char(wchar_t& ch, bool& malformed) {
    for (;;) {
        bool littleEndian = mEncoding == ENCODING_UTF16_LE;
        if (mEncoding == ENCODING_UTF16)
            littleEndian = mByteSwap;
        unsigned unit = 0;
        if (!ReadUTF16Unit(littleEndian, unit, malformed))
            return false;
        // Only unforced UTF16 looks at its first unit: FF FE read big-endian is 0xFFFE, which
        // switches to little-endian and is skipped. Forced LE or BE sources keep a mark as
        // character 0xFEFF.
        if (mEncoding == ENCODING_UTF16 && mFirstChar) {
            mFirstChar = false;
            if (unit == kByteOrderMark)
                continue;
            if (unit == kSwappedByteOrderMark) {
                mByteSwap = true;
                continue;
            }
        }
        if (IsHighSurrogate(unit)) {
            unsigned low = 0;
            if (!ReadUTF16Unit(littleEndian, low, malformed) || !IsLowSurrogate(low)) {
                malformed = true;
                return false;
            }
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        ch = static_cast<wchar_t>(unit);
        return true;
    }
}

} // namespace reference
} // namespace Tolo
