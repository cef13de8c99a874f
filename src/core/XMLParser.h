// Small lenient pull reader for the XML data files: one element per call, with entity decoding,
// self-closing tags split into start and end, and the first error kept as a text.
#pragma once

#include "core/XMLElement.h"

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace Tolo {

class XMLParser {
public:
    enum Encoding {
        ENCODING_SINGLE_BYTE = 0,
        ENCODING_UTF8 = 1,
        ENCODING_UTF16 = 2, // byte order taken from the mark, big-endian without one
        ENCODING_UTF16_LE = 3,
        ENCODING_UTF16_BE = 4
    };

    XMLParser();
    // Copying is meant for parsers without an open file; the copy never shares the stream.
    XMLParser(const XMLParser& other);
    XMLParser& operator=(const XMLParser& other) = delete;
    virtual ~XMLParser();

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
    // An attribute's name or value as it is read: narrow while every character fits a byte,
    // wide from the first one that does not (its entities are decoded before narrowing).
    struct PendingText {
        std::string mNarrow;
        std::wstring mWide;
        bool mIsWide = false;

        bool Empty() const { return mIsWide ? mWide.empty() : mNarrow.empty(); }
        void Add(wchar_t ch) {
            if (!mIsWide && static_cast<unsigned>(ch) <= 0xFF)
                mNarrow += static_cast<char>(static_cast<unsigned char>(ch));
            else
                AddWide(ch);
        }
        // Decodes the entities and leaves the result, narrowed, in mNarrow; narrow text is
        // decoded only if it may hold an entity.
        void Finish(bool mayHaveEntities) {
            if (mIsWide || mayHaveEntities)
                Decode();
        }
        void Clear() {
            mNarrow.clear();
            mWide.clear();
            mIsWide = false;
        }

    private:
        void AddWide(wchar_t ch);
        void Decode();
    };

    // The next byte of the file, or EOF.
    int NextByte() { return mReadPos < mReadEnd ? mReadBuffer[mReadPos++] : RefillAndNextByte(); }
    int RefillAndNextByte();
    struct Cursor;
    // Appends the run of plain ASCII bytes of a run class (see XMLParser.cpp), straight from
    // the read buffer when nothing is pushed back (counting its line breaks); returns its length.
    template <unsigned Class>
    size_t TakeRun(ToloString& out, Cursor& cursor);
    // Right after an attribute's name taken straight from the read buffer (so the pending
    // value is empty and nothing is pushed back): takes a following '=' and quoted value of
    // plain ASCII bytes as far as they go, with the tag's state as the character loop would
    // leave it.
    void TakeQuotedValue(bool& sawEquals, bool& inQuotes, bool& valueQuoted, bool& valueSlashQuoted, Cursor& cursor);
    // The body of NextElement; it may leave stale attributes behind.
    bool ReadElement(XMLElement* element);
    // An element's attributes at the start of reading it are stale: a name that comes again
    // takes its node back with the new value, which spares a file of like elements taking
    // every node out of the map and putting it back. The stale nodes left at the end are
    // dropped.
    void BeginAttributes(XMLElement* element);
    void DropStaleAttributes(XMLElement* element);
    bool IsClaimed(XMLElement::AttributeMap::const_iterator at) const;
    XMLElement::AttributeMap::iterator SetAttribute(XMLElement* element, const ToloString& name,
                                                    const ToloString& value, bool* added);
    bool ReadChar(wchar_t& ch, bool& malformed);
    bool ReadByteChar(wchar_t& ch);
    bool ReadUTF8Char(wchar_t& ch, bool& malformed);
    bool ReadUTF16Char(wchar_t& ch, bool& malformed);
    bool ReadUTF16Unit(bool littleEndian, unsigned& unit, bool& malformed);

    ToloString mFileName;
    ToloString mErrorText;
    int mLineNum = 0;
    FILE* mFile = nullptr;
    bool mHasFailed = false;
    bool mReturnComments = false;
    std::deque<wchar_t> mBufferedText; // a stack: the next character is at the back
    ToloString mSection;
    Encoding mEncoding = ENCODING_UTF8;
    bool mForcedEncoding = false;
    bool mFirstChar = true;
    bool mByteSwap = false;
    bool mKeepSpaceRuns = false;
    // The file is read in blocks: characters are taken from here.
    std::vector<unsigned char> mReadBuffer;
    size_t mReadPos = 0;
    size_t mReadEnd = 0;
    // The attribute being read; kept between elements for the memory of its strings.
    PendingText mPendingName;
    PendingText mPendingValue;
    // While stale attributes remain in the element being read (their count), the nodes that
    // are this element's (few: see SetAttribute).
    size_t mStaleAttributes = 0;
    std::vector<XMLElement::AttributeMap::iterator> mClaimedAttributes;
    // The nodes of the last element with attributes, kept for the next while elements without
    // any (text, end tags) are read.
    XMLElement::AttributeMap mRecycledAttributes;
};

} // namespace Tolo
