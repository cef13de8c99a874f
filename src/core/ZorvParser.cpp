/*
 * Parse clears the state, opens the root file and calls the subclass's DoParse, which pulls
 * elements through NextElement and calls DoIfDef or DoInclude on those start elements. Pushed-back
 * elements come first, then the innermost open file; an included file is popped at its end so
 * reading resumes in the includer. With processing on, IfDef end tags, DefSub and DoSub are
 * handled before the subclass sees anything. A ZorvException thrown on the way is caught in Parse
 * and turned by Fail into mError.
 */
#include "core/ZorvParser.h"

#include "core/ZorvException.h"

namespace Tolo {

namespace {

const char* const kIfDefTag = "IfDef";
const char* const kDefSubTag = "DefSub";
const char* const kDoSubTag = "DoSub";

// Indexed by the expected element type, so a wrong element where an end tag was wanted reads
// "Expecting end element"; other types use entry 0.
const char* const kUnexpectedElementTexts[] = {
    "Unexpected Element",            // 0 and anything unknown
    "Expecting start element",       // XMLElement::TYPE_START
    "Expecting end element",         // XMLElement::TYPE_END
    "Expecting element text",        // XMLElement::TYPE_ELEMENT
    "Expecting instruction element", // XMLElement::TYPE_INSTRUCTION
    "Expecting comment element",     // XMLElement::TYPE_COMMENT
};

} // namespace

ZorvParser::ZorvParser() = default;

ZorvParser::~ZorvParser() = default;

bool ZorvParser::DoParse() { return true; }

// Only the reading state: Parse clears mIncludedFiles and mIfDefDepth itself, and mDefines is
// kept, so defines added beforehand apply.
void ZorvParser::Reset() {
    mCurrentParser = nullptr;
    mParserStack.clear();
    mPushedElements.clear();
    mSubstitutions.clear();
    mSubstitutionCount = 0;
}

bool ZorvParser::Parse(const ToloString& path) {
    mFailed = false;
    mError.clear();
    Reset();
    mIncludedFiles.clear();
    mIfDefDepth = 0;

    try {
        OpenFile(path);
        DoParse();
    } catch (const ZorvException& e) {
        Fail(e.mMessage);
    }
    // Catches a parser error that DoParse never met through ReadElement, unless an earlier failure
    // already set the message; the final Reset follows Fail so the open files can still be listed.
    if (!mFailed && mCurrentParser != nullptr && mCurrentParser->HasFailed())
        Fail(mCurrentParser->GetErrorText());

    Reset();
    return !mFailed;
}

void ZorvParser::AddDefine(const ToloString& name) {
    if (!name.empty())
        mDefines.insert(name);
}

void ZorvParser::ClearDefines() { mDefines.clear(); }

void ZorvParser::Fail(const ToloString& text) {
    mFailed = true;
    mError = text;
    for (auto it = mParserStack.rbegin(); it != mParserStack.rend(); ++it)
        mError += StrFormat(" (%s:%d)", it->GetFileName().c_str(), it->GetCurrentLineNum());
}

void ZorvParser::ThrowUnexpectedElement(int type) {
    const int count = static_cast<int>(sizeof(kUnexpectedElementTexts) / sizeof(kUnexpectedElementTexts[0]));
    throw ZorvException(kUnexpectedElementTexts[type > 0 && type < count ? type : 0]);
}

void ZorvParser::OpenFile(const ToloString& path) {
    // A std::list keeps mCurrentParser valid as more files are pushed; a file that fails to open
    // stays on the stack until Reset.
    mParserStack.emplace_back();
    mCurrentParser = &mParserStack.back();
    if (!mCurrentParser->OpenFile(path))
        ThrowZorvException("File not found: %s", path.c_str());
}

bool ZorvParser::ReadElement() {
    if (!mPushedElements.empty()) {
        mElement = mPushedElements.back();
        mPushedElements.pop_back();
        return true;
    }
    for (;;) {
        if (mCurrentParser == nullptr)
            return false;
        if (mCurrentParser->NextElement(&mElement))
            return true;
        if (mCurrentParser->HasFailed())
            throw ZorvException(mCurrentParser->GetErrorText());
        if (mParserStack.size() <= 1)
            return false;
        // The end of an included file: carry on after the include element.
        mParserStack.pop_back();
        mCurrentParser = &mParserStack.back();
    }
}

bool ZorvParser::NextElement(bool process) {
    for (;;) {
        if (!ReadElement())
            return false;
        if (!process)
            return true;

        // Swallowed only while an IfDef is open; otherwise it reaches the subclass like any end
        // tag.
        if (mElement.mType == XMLElement::TYPE_END && mElement.mValue == kIfDefTag && mIfDefDepth > 0) {
            --mIfDefDepth;
            continue;
        }
        if (mElement.mType != XMLElement::TYPE_START)
            return true;

        if (mElement.mValue == kDefSubTag) {
            // Read unprocessed; a later DefSub with the same id replaces the text.
            const ToloString id = mElement.GetStringReq("id");
            NextElementReq(XMLElement::TYPE_ELEMENT, false);
            mSubstitutions[id] = mElement.mValue;
            NextElementReq(XMLElement::TYPE_END, false);
            continue;
        }
        if (mElement.mValue == kDoSubTag) {
            const ToloString id = mElement.GetStringReq("id");
            const auto found = mSubstitutions.find(id);
            if (found == mSubstitutions.end())
                ThrowZorvException("DefSub not found: %s", id.c_str());
            NextElementReq(XMLElement::TYPE_END, false);
            // Counted since the last Parse, so the 100001st expansion throws.
            if (++mSubstitutionCount > kMaxSubstitutions)
                ThrowZorvException("Too many DoSub expansions (more than %d)", kMaxSubstitutions);
            if (mCurrentParser->GetBufferedTextSize() + found->second.size() > kMaxSubstitutionText)
                ThrowZorvException("DoSub expansion too long: %s", id.c_str());
            mCurrentParser->AddBufferedText(found->second);
            continue;
        }
        return true;
    }
}

// False at end of input, but an element of another type throws; NextElementReq throws in both
// cases.
bool ZorvParser::NextElement(int type, bool process) {
    if (!NextElement(process))
        return false;
    if (mElement.mType != type)
        ThrowUnexpectedElement(type);
    return true;
}

void ZorvParser::NextElementReq(int type, bool process) {
    if (!NextElement(type, process))
        ThrowUnexpectedElement(type);
}

void ZorvParser::EndElement(bool process) { NextElementReq(XMLElement::TYPE_END, process); }

void ZorvParser::PushElement() {
    if (mElement.mType != XMLElement::TYPE_NONE)
        mPushedElements.push_back(mElement);
}

void ZorvParser::DoIfDef() {
    const ToloString name = mElement.GetStringReq("val");
    // When the name is defined the section is read normally and its end tag lowers the depth in
    // NextElement.
    ++mIfDefDepth;
    if (mDefines.count(name) != 0)
        return;

    // Skip up to the first IfDef end tag without performing anything inside, substitutions
    // included; the element after it is pushed back and so gets processed when the subclass
    // reads it.
    for (;;) {
        if (!NextElement(false))
            ThrowZorvException("Missing end IfDef for %s", name.c_str());
        if (mElement.mType == XMLElement::TYPE_END && mElement.mValue == kIfDefTag) {
            --mIfDefDepth;
            if (NextElement(false))
                PushElement();
            return;
        }
    }
}

void ZorvParser::DoInclude() {
    const ToloString path = mElement.GetStringReq("path");
    const bool once = mElement.GetBool("once", false);
    const ToloString fullPath = GetFileDir(mCurrentParser->GetFileName(), true) + path;
    // The include's end tag is read before the new file opens; otherwise the next read would come
    // from the included file.
    EndElement(true);

    // Every path is recorded; a repeat is skipped only when once is set.
    const bool firstTime = mIncludedFiles.insert(fullPath).second;
    if (!firstTime && once)
        return;
    if (static_cast<int>(mParserStack.size()) >= kMaxIncludeDepth)
        ThrowZorvException("Include files nested too deeply: %s", fullPath.c_str());
    OpenFile(fullPath);
}

} // namespace Tolo
