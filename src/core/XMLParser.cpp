#include "core/XMLParser.h"

namespace Tolo {

namespace {

const char* const kIllegalCharacter = "Illegal Character";
const char* const kUnexpectedEndOfFile = "Unexpected End of File";
const char* const kUnexpectedOpen = "Unexpected '<'";
const char* const kUnexpectedClose = "Unexpected '>'";
const char* const kUnexpectedEnd = "Unexpected End";
const char* const kUnableToOpen = "Unable to open file ";
const char* const kCommentEnd = "-->";
const char* const kInstructionEnd = "?>";

// The classic-locale white space of the low byte (the program never changes its locale).
bool IsSpace(wchar_t ch) {
    const unsigned byte = static_cast<unsigned>(ch) & 0xFF;
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

char Low8(wchar_t ch) { return static_cast<char>(static_cast<unsigned char>(ch & 0xFF)); }

bool EndsWith(const ToloString& text, const char* suffix) {
    const ToloString::size_type length = std::char_traits<char>::length(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

ToloString WideToNarrow(const std::wstring& text) {
    ToloString result;
    result.reserve(text.size());
    for (wchar_t ch : text)
        result += Low8(ch);
    return result;
}

// What the reader has gathered of the element being read; it lives for one NextElement call
// (the attribute's text itself is in the parser, for the memory of its strings).
struct PendingTag {
    bool inQuotes = false;
    bool pendingSpace = false;
    int spaceRun = 0;
    bool tagNameDone = false;
    bool sawEquals = false;
    bool valueQuoted = false;      // the value's quotes have closed
    bool valueSlashQuoted = false; // the value's last character was written inside quotes
    bool hasLast = false;          // an attribute with a name has been completed
    XMLElement::AttributeMap::iterator last;
    bool lastSlashQuoted = false;
};

// The ASCII bytes that a run may take without a decision of the state machine: in a tag's
// or a text's words, every visible character but a quote and the angle brackets (and, among
// a tag's attributes, the '='); inside a tag's quotes, everything but the closing quote.
// Runs of text that is decoded later stop at an '&', which the state machine takes itself
// and notes, so that text without one is never searched for entities.
enum RunClass : unsigned char {
    kWordRun = 1,          // a tag name or a word of text
    kAttributeWordRun = 2, // an attribute's unquoted name or value
    kQuotedRun = 4,        // inside a tag's quotes
    kCommentRun = 8,       // a comment's text (never decoded)
};

constexpr unsigned char RunClassOf(unsigned byte) {
    const bool word = byte > 0x20 && byte < 0x7F && byte != '"' && byte != '<' && byte != '>' && byte != '&';
    return static_cast<unsigned char>((word ? kWordRun : 0) | (word && byte != '=' ? kAttributeWordRun : 0) |
                                      (byte < 0x80 && byte != '"' && byte != '&' ? kQuotedRun : 0) |
                                      (byte < 0x80 && byte != '>' ? kCommentRun : 0));
}

struct RunClassTable {
    unsigned char classes[256] = {};
    constexpr RunClassTable() {
        for (unsigned byte = 0; byte < 256; ++byte)
            classes[byte] = RunClassOf(byte);
    }
};

constexpr RunClassTable kRunClasses;

bool IsSlash(const ToloString& text) { return text.size() == 1 && text[0] == '/'; }
bool IsCommentStart(const ToloString& text) { return text.size() == 3 && text.compare(0, 3, "!--", 3) == 0; }

} // namespace

XMLParser::XMLParser() = default;

XMLParser::XMLParser(const XMLParser& other)
    : mFileName(other.mFileName), mErrorText(other.mErrorText), mLineNum(other.mLineNum), mFile(nullptr),
      mHasFailed(other.mHasFailed), mReturnComments(other.mReturnComments), mBufferedText(other.mBufferedText),
      mSection(other.mSection), mEncoding(other.mEncoding), mForcedEncoding(other.mForcedEncoding),
      mFirstChar(other.mFirstChar), mByteSwap(other.mByteSwap), mKeepSpaceRuns(other.mKeepSpaceRuns) {}

XMLParser::~XMLParser() { CloseFile(); }

void XMLParser::Init() {
    mSection.clear();
    mLineNum = 1;
    mHasFailed = false;
    mErrorText.clear();
    mFirstChar = true;
    mByteSwap = false;
}

bool XMLParser::OpenFile(const ToloString& path) {
    CloseFile();
    mFile = std::fopen(path.c_str(), "rb");
    if (mFile == nullptr) {
        mLineNum = 0;
        Fail(kUnableToOpen + path);
        return false;
    }
    if (!mForcedEncoding) {
        unsigned char head[3] = {0, 0, 0};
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

void XMLParser::CloseFile() {
    if (mFile != nullptr) {
        std::fclose(mFile);
        mFile = nullptr;
    }
    mReadPos = 0;
    mReadEnd = 0;
}

void XMLParser::SetStringSource(const ToloString& text) {
    Init();
    mBufferedText.assign(text.rbegin(), text.rend());
    for (wchar_t& ch : mBufferedText)
        ch &= 0xFF;
}

void XMLParser::SetStringSource(const std::wstring& text) {
    Init();
    mBufferedText.assign(text.rbegin(), text.rend());
}

void XMLParser::SetEncodingType(int type) {
    if (type < ENCODING_SINGLE_BYTE || type > ENCODING_UTF16_BE)
        return;
    mEncoding = static_cast<Encoding>(type);
    mForcedEncoding = true;
}

void XMLParser::AddBufferedText(const ToloString& text) {
    // The back of the stack is read first, so text read later goes in at the front.
    for (char ch : text)
        mBufferedText.push_front(static_cast<wchar_t>(static_cast<unsigned char>(ch)));
}

void XMLParser::Fail(const ToloString& text) {
    mHasFailed = true;
    mErrorText = text;
}

bool XMLParser::AddAttribute(XMLElement* element, const ToloString& name, const ToloString& value) {
    bool added = false;
    SetAttribute(element, name, value, &added);
    return added;
}

void XMLParser::BeginAttributes(XMLElement* element) {
    element->mAttributeOrder.clear();
    if (element->mAttributes.empty() && !mRecycledAttributes.empty())
        element->mAttributes.swap(mRecycledAttributes);
    mStaleAttributes = element->mAttributes.size();
    mClaimedAttributes.clear();
}

bool XMLParser::IsClaimed(XMLElement::AttributeMap::const_iterator at) const {
    for (const auto& claimed : mClaimedAttributes) {
        if (claimed == at)
            return true;
    }
    return false;
}

void XMLParser::DropStaleAttributes(XMLElement* element) {
    if (mStaleAttributes == 0)
        return;
    XMLElement::AttributeMap& attributes = element->mAttributes;
    if (attributes.size() == mStaleAttributes && mRecycledAttributes.empty()) {
        // None is this element's: the whole map waits for the next element with attributes.
        mRecycledAttributes.swap(attributes);
    } else {
        for (auto at = attributes.begin(); at != attributes.end();) {
            const auto next = std::next(at);
            if (!IsClaimed(at))
                element->mSpareAttributes.push_back(attributes.extract(at));
            at = next;
        }
    }
    mStaleAttributes = 0;
    mClaimedAttributes.clear();
}

XMLElement::AttributeMap::iterator XMLParser::SetAttribute(XMLElement* element, const ToloString& name,
                                                           const ToloString& value, bool* added) {
    // The claimed nodes are searched one by one, so an element of many attributes lets go of
    // the stale ones early.
    constexpr size_t kMostClaimed = 16;
    if (mStaleAttributes > 0 && mClaimedAttributes.size() >= kMostClaimed)
        DropStaleAttributes(element);
    XMLElement::AttributeMap& attributes = element->mAttributes;
    auto at = attributes.lower_bound(name);
    if (at != attributes.end() && !attributes.key_comp()(name, at->first)) {
        if (mStaleAttributes == 0 || IsClaimed(at)) {
            // A name this element has had already: its first spelling stays.
            at->second = value;
            *added = false;
            return at;
        }
        // A node of the element before, with the same name: it becomes this element's, under
        // this element's spelling of the name.
        --mStaleAttributes;
        if (at->first == name) {
            at->second = value;
        } else {
            XMLElement::AttributeMap::node_type node = attributes.extract(at++);
            node.key() = name;
            node.mapped() = value;
            at = attributes.insert(at, std::move(node));
        }
        mClaimedAttributes.push_back(at);
        if (!IsSlash(name))
            element->mAttributeOrder.push_back(at);
        *added = true;
        return at;
    }
    XMLElement::AttributeMap::iterator inserted;
    if (!element->mSpareAttributes.empty()) {
        XMLElement::AttributeMap::node_type node = std::move(element->mSpareAttributes.back());
        element->mSpareAttributes.pop_back();
        node.key() = name;
        node.mapped() = value;
        inserted = attributes.insert(at, std::move(node));
    } else {
        inserted = attributes.emplace_hint(at, name, value);
    }
    if (mStaleAttributes > 0)
        mClaimedAttributes.push_back(inserted);
    if (!IsSlash(name))
        element->mAttributeOrder.push_back(inserted);
    *added = true;
    return inserted;
}

void XMLParser::PendingText::AddWide(wchar_t ch) {
    if (!mIsWide) {
        mWide.clear();
        for (char narrow : mNarrow)
            mWide += static_cast<wchar_t>(static_cast<unsigned char>(narrow));
        mIsWide = true;
    }
    mWide += ch;
}

void XMLParser::PendingText::Decode() {
    if (mIsWide)
        mNarrow = WideToNarrow(XMLDecodeString(mWide));
    else
        XMLDecodeInPlace(mNarrow);
}

// Where the reader stands in its read buffer while it reads an element: held in locals, which
// stay in registers across the calls of the character loop, and given back to the parser
// before anything else reads the buffer.
struct XMLParser::Cursor {
    XMLParser& parser;
    const bool direct; // a byte-wide or UTF-8 source, whose ASCII bytes are characters as they are
    const unsigned char* base = nullptr;
    const unsigned char* at = nullptr;
    const unsigned char* end = nullptr;

    explicit Cursor(XMLParser& owner) : parser(owner), direct(owner.mEncoding <= ENCODING_UTF8) { Load(); }
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    ~Cursor() { Store(); }

    void Load() {
        base = parser.mReadBuffer.data();
        at = base + parser.mReadPos;
        end = base + parser.mReadEnd;
    }
    void Store() { parser.mReadPos = static_cast<size_t>(at - base); }
};

void XMLParser::TakeQuotedValue(bool& sawEquals, bool& inQuotes, bool& valueQuoted, bool& valueSlashQuoted,
                                Cursor& cursor) {
    // The state machine's steps for these bytes, taken here without its round per character:
    // the '=' opens the value, the quotes open and close it, and the value's characters are
    // written inside the quotes.
    if (!cursor.direct || !mBufferedText.empty() || cursor.at == cursor.end || *cursor.at != '=')
        return;
    ++cursor.at;
    sawEquals = true;
    if (cursor.at == cursor.end || *cursor.at != '"')
        return;
    ++cursor.at;
    inQuotes = true;
    if (TakeRun<kQuotedRun>(mPendingValue.mNarrow, cursor) > 0)
        valueSlashQuoted = true;
    if (cursor.at == cursor.end || *cursor.at != '"')
        return;
    ++cursor.at;
    inQuotes = false;
    valueQuoted = true;
}

template <unsigned Class>
size_t XMLParser::TakeRun(ToloString& out, Cursor& cursor) {
    if (!cursor.direct || !mBufferedText.empty())
        return 0;
    const unsigned char* const begin = cursor.at;
    const unsigned char* const end = cursor.end;
    const unsigned char* at = begin;
    // Only quoted text and comments take line breaks.
    constexpr bool kTakesLineBreaks = (Class & (kQuotedRun | kCommentRun)) != 0;
    while (at != end && (kRunClasses.classes[*at] & Class) != 0) {
        if (kTakesLineBreaks && *at == '\n')
            ++mLineNum;
        ++at;
    }
    const size_t count = static_cast<size_t>(at - begin);
    out.append(reinterpret_cast<const char*>(begin), count);
    cursor.at = at;
    return count;
}

bool XMLParser::NextElement(XMLElement* element) {
    const bool read = ReadElement(element);
    DropStaleAttributes(element);
    return read;
}

bool XMLParser::ReadElement(XMLElement* element) {
    Cursor cursor(*this);
    for (;;) {
        // As XMLElement::Clear, but the attributes stay, stale, for the names that come again.
        element->mType = XMLElement::TYPE_NONE;
        element->mValue.clear();
        element->mInstruction.clear();
        BeginAttributes(element);
        element->mSection = mSection;
        PendingTag tag;
        // Whether an '&' has come by in this element: text without one has no entities to
        // decode. The runs taken straight from the buffer stop before every '&'.
        bool sawAmpersand = false;
        mPendingName.Clear();
        mPendingValue.Clear();

        auto completeAttribute = [&]() {
            mPendingName.Finish(sawAmpersand);
            mPendingValue.Finish(sawAmpersand);
            bool added = false;
            const auto attribute = SetAttribute(element, mPendingName.mNarrow, mPendingValue.mNarrow, &added);
            tag.hasLast = !mPendingName.mNarrow.empty();
            tag.last = attribute;
            tag.lastSlashQuoted = tag.valueSlashQuoted;
            mPendingName.Clear();
            mPendingValue.Clear();
            tag.sawEquals = false;
            tag.valueQuoted = false;
            tag.valueSlashQuoted = false;
        };
        auto hasPendingAttribute = [&]() { return !mPendingName.Empty() || tag.sawEquals; };

        bool finished = false;
        while (!finished) {
            wchar_t ch = 0;
            bool malformed = false;
            if (!mBufferedText.empty()) {
                ch = mBufferedText.back();
                mBufferedText.pop_back();
            } else if (cursor.direct && cursor.at < cursor.end && *cursor.at < 0x80) {
                ch = static_cast<wchar_t>(*cursor.at++);
            } else {
                cursor.Store();
                const bool read = ReadChar(ch, malformed);
                cursor.Load();
                if (!read) {
                    if (malformed)
                        Fail(kIllegalCharacter);
                    if (element->mType != XMLElement::TYPE_NONE)
                        Fail(kUnexpectedEndOfFile);
                    return false;
                }
            }
            if (ch == L'\n')
                ++mLineNum;
            else if (Low8(ch) == '&')
                sawAmpersand = true;

            const int type = element->mType;
            if (type == XMLElement::TYPE_COMMENT) {
                element->mInstruction += Low8(ch);
                if (ch == L'>' && element->mInstruction.size() > 2 && EndsWith(element->mInstruction, kCommentEnd)) {
                    element->mInstruction.resize(element->mInstruction.size() - 3);
                    finished = true;
                } else {
                    TakeRun<kCommentRun>(element->mInstruction, cursor);
                }
                continue;
            }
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
                ordinary = true;
            }

            if (!ordinary) {
                if (ch == L'<') {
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
                        const bool slashName = !mPendingName.mIsWide && IsSlash(mPendingName.mNarrow) && !tag.sawEquals;
                        if (hasPendingAttribute() && !slashName)
                            completeAttribute();
                        bool selfClosing = slashName;
                        // A name ending in '/' closes a tag without attributes of its own
                        // (the map may still hold stale ones).
                        if (!selfClosing && element->mAttributes.size() == mStaleAttributes &&
                            !element->mValue.empty() && element->mValue.back() == '/') {
                            element->mValue.pop_back();
                            selfClosing = true;
                        }
                        if (!selfClosing && tag.hasLast && !tag.lastSlashQuoted) {
                            ToloString& lastValue = tag.last->second;
                            if (!lastValue.empty() && lastValue.back() == '/') {
                                lastValue.pop_back();
                                selfClosing = true;
                            }
                        }
                        if (selfClosing) {
                            // The end tag is read next, before anything else still buffered.
                            const ToloString endTag = "</" + element->mValue + ">";
                            for (auto it = endTag.rbegin(); it != endTag.rend(); ++it)
                                mBufferedText.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*it)));
                        }
                        if (mSection.empty()) {
                            mSection = element->mValue;
                        } else {
                            mSection += '/';
                            mSection += element->mValue;
                        }
                        break;
                    }
                    if (type == XMLElement::TYPE_END) {
                        if (mSection.empty()) {
                            Fail(kUnexpectedEnd);
                            return false;
                        }
                        const ToloString::size_type slash = mSection.rfind('/');
                        const ToloString::size_type start = slash == ToloString::npos ? 0 : slash + 1;
                        if (mSection.compare(start, ToloString::npos, element->mValue) != 0) {
                            Fail("End '" + element->mValue + "' Doesn't Match Start '" + mSection.substr(start) + "'");
                            return false;
                        }
                        mSection.erase(slash == ToloString::npos ? 0 : slash);
                        break;
                    }
                    Fail(kUnexpectedClose);
                    return false;
                }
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
                    if (type == XMLElement::TYPE_START && !tag.tagNameDone && IsCommentStart(element->mValue)) {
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
                        TakeRun<kWordRun>(element->mValue, cursor);
                        continue;
                    }
                    tag.tagNameDone = true;
                    tag.pendingSpace = false;
                }
                const bool isEquals = ch == L'=' && !tag.inQuotes;
                if (tag.pendingSpace) {
                    tag.pendingSpace = false;
                    if (!tag.sawEquals) {
                        // A space between a name and its '=' is skipped.
                        if (!isEquals && !mPendingName.Empty())
                            completeAttribute();
                    } else if (!mPendingValue.Empty() || tag.valueQuoted) {
                        completeAttribute();
                    }
                }
                if (!tag.sawEquals && isEquals) {
                    tag.sawEquals = true;
                } else {
                    PendingText& target = tag.sawEquals ? mPendingValue : mPendingName;
                    target.Add(ch);
                    if (tag.sawEquals)
                        tag.valueSlashQuoted = tag.inQuotes;
                    // The rest of the word or quoted text, which the same branch would take
                    // character by character.
                    if (!target.mIsWide) {
                        if (tag.inQuotes) {
                            TakeRun<kQuotedRun>(target.mNarrow, cursor);
                        } else {
                            TakeRun<kAttributeWordRun>(target.mNarrow, cursor);
                            if (!tag.sawEquals)
                                TakeQuotedValue(tag.sawEquals, tag.inQuotes, tag.valueQuoted, tag.valueSlashQuoted,
                                                cursor);
                        }
                    }
                }
                continue;
            }
            if (tag.pendingSpace) {
                int spaces = 1;
                if (mKeepSpaceRuns && element->mType == XMLElement::TYPE_ELEMENT && tag.spaceRun > 1)
                    spaces = tag.spaceRun;
                element->mValue.append(static_cast<size_t>(spaces), ' ');
                tag.pendingSpace = false;
                tag.spaceRun = 0;
            }
            element->mValue += Low8(ch);
            TakeRun<kWordRun>(element->mValue, cursor);
        }

        if (sawAmpersand)
            XMLDecodeInPlace(element->mValue);
        if (element->mType == XMLElement::TYPE_COMMENT && !mReturnComments)
            continue;
        return true;
    }
}

} // namespace Tolo
