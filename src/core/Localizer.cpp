/*
 * Loads the string table and answers lookups on it. DoParse walks the parsed elements and hands
 * each String to ParseString, which appends a StrInfo whose index in mStrings becomes its id and
 * keeps its non-id attributes as parameters. Lookups with an unknown string id or parameter index
 * give gEmptyStr, 0 or the caller's default, never a null reference. GetStringSub fills the
 * "%s1".."%s4" placeholders. DoParse empties the table and the prefix first, so parsing again
 * replaces the strings rather than adding to them.
 */
#include "core/Localizer.h"

#include "core/ToloCommon.h"
#include "core/ZorvException.h"

#include <climits>
#include <cstdlib>

namespace Tolo {

Localizer gLocalizer;

namespace {

const char kIdAttribute[] = "id";

// The C library's atoi, without its undefined result for numbers out of range.
int LeadingInt(const ToloString& theText) {
    // Digits stop at the first other character, so "12px" gives 12 and "px" gives 0. strtol clamps
    // an overflow to the long range, and that is then clamped to int: where long has 64 bits,
    // "3000000000" gives INT_MAX.
    const long aValue = std::strtol(theText.c_str(), nullptr, 10);
    if (aValue > INT_MAX)
        return INT_MAX;
    if (aValue < INT_MIN)
        return INT_MIN;
    return static_cast<int>(aValue);
}

} // namespace

Localizer::Localizer() = default;

Localizer::~Localizer() = default;

void Localizer::Clear() { mStrings.clear(); }

const Localizer::StrInfo* Localizer::GetStrInfo(int theId) const {
    // Negative ids and ids past the end both give null, which every getter below turns into an
    // empty or default answer.
    if (theId < 0 || static_cast<size_t>(theId) >= mStrings.size())
        return nullptr;
    return mStrings[theId].get();
}

const ToloString& Localizer::GetString(int theId) const {
    const StrInfo* anInfo = GetStrInfo(theId);
    return anInfo != nullptr ? anInfo->mStr : gEmptyStr;
}

const ToloString& Localizer::GetStringName(int theId) const {
    const StrInfo* anInfo = GetStrInfo(theId);
    return anInfo != nullptr ? anInfo->mName : gEmptyStr;
}

int Localizer::GetNumInts(int theId) const {
    const StrInfo* anInfo = GetStrInfo(theId);
    return anInfo != nullptr && anInfo->mInts != nullptr ? static_cast<int>(anInfo->mInts->size()) : 0;
}

// The parameter id of a string's first parameter; adding k addresses parameter k. For example,
// string 3 gives 768, and 770 is its third parameter.
int Localizer::GetIntIdByStrId(int theId) const {
    // Shifted as unsigned: shifting a negative number left is undefined.
    return static_cast<int>(static_cast<unsigned>(theId) << 8);
}

const Localizer::IntInfo* Localizer::GetIntInfo(int theParamId) const {
    // The high bits select the string and the low 8 bits the parameter: 770 gives string 3, index
    // 2.
    const StrInfo* anInfo = GetStrInfo(theParamId >> 8);
    const int anIndex = theParamId & (kParamsPerString - 1);
    if (anInfo == nullptr || anInfo->mInts == nullptr || static_cast<size_t>(anIndex) >= anInfo->mInts->size())
        return nullptr;
    return &(*anInfo->mInts)[anIndex];
}

const ToloString& Localizer::GetIntName(int theParamId) const {
    const IntInfo* anInfo = GetIntInfo(theParamId);
    return anInfo != nullptr ? anInfo->mName : gEmptyStr;
}

const ToloString& Localizer::GetStrParam(int theParamId) const {
    const IntInfo* anInfo = GetIntInfo(theParamId);
    return anInfo != nullptr ? anInfo->mStr : gEmptyStr;
}

int Localizer::GetInt(int theParamId) const {
    const IntInfo* anInfo = GetIntInfo(theParamId);
    return anInfo != nullptr ? anInfo->mInt : 0;
}

int Localizer::GetIntByName(int theId, const ToloString& theName, int theDefault) const {
    const StrInfo* anInfo = GetStrInfo(theId);
    if (anInfo == nullptr || anInfo->mInts == nullptr)
        return theDefault;
    // Names match ignoring case; if two names differ only in case, the earlier parameter wins.
    for (const IntInfo& anInt : *anInfo->mInts) {
        if (stricmp(anInt.mName.c_str(), theName.c_str()) == 0)
            return anInt.mInt;
    }
    return theDefault;
}

const ToloString& Localizer::GetStrParamByName(int theId, const ToloString& theName) const {
    const StrInfo* anInfo = GetStrInfo(theId);
    if (anInfo == nullptr || anInfo->mInts == nullptr)
        return gEmptyStr;
    for (const IntInfo& anInt : *anInfo->mInts) {
        if (stricmp(anInt.mName.c_str(), theName.c_str()) == 0)
            return anInt.mStr;
    }
    return gEmptyStr;
}

void Localizer::GetStringSub(ToloString* theOut, const ToloString& theText, const ToloString& theS1,
                             const ToloString& theS2, const ToloString& theS3, const ToloString& theS4) {
    const ToloString* const aSubs[] = {&theS1, &theS2, &theS3, &theS4};
    // Built aside: the output may be the text itself or one of the values.
    ToloString aResult;
    const size_t aLength = theText.size();
    // Trace: "Hi %s1, 50%%" with S1 "Ann" gives "Hi Ann, 50%".
    for (size_t i = 0; i < aLength;) {
        const char c = theText[i];
        if (c != '%') {
            aResult += c;
            ++i;
            continue;
        }
        // The end of the text counts as a character that is neither 's' nor a digit.
        const char aNext = i + 1 < aLength ? theText[i + 1] : '\0';
        if (aNext == 's') {
            const char aDigit = i + 2 < aLength ? theText[i + 2] : '\0';
            if (aDigit >= '1' && aDigit <= '4')
                aResult += *aSubs[aDigit - '1'];
            // All three characters are dropped even when no value is inserted, so "%s9" vanishes.
            // A "%s" at the end of the text moves i past aLength, which ends the loop.
            i += 3;
        } else {
            // "%%" gives "%"; a '%' before anything else keeps the '%' and drops the other.
            aResult += '%';
            i += 2;
        }
    }
    theOut->swap(aResult);
}

void Localizer::GetStringSub(ToloString* theOut, int theId, const ToloString& theS1, const ToloString& theS2,
                             const ToloString& theS3, const ToloString& theS4) const {
    GetStringSub(theOut, GetString(theId), theS1, theS2, theS3, theS4);
}

ToloString Localizer::StringSub(const ToloString& theText, const ToloString& theS1, const ToloString& theS2,
                                const ToloString& theS3, const ToloString& theS4) {
    ToloString aResult;
    GetStringSub(&aResult, theText, theS1, theS2, theS3, theS4);
    return aResult;
}

bool Localizer::DoParse() {
    mStrings.clear();
    // A prefix left by an earlier run must not rename the strings of this one.
    mPrefix.clear();
    mCurrentParser->SetEncodingType(XMLParser::ENCODING_UTF8);
    mCurrentParser->SetKeepSpaceRuns(true);

    bool inGroup = false;
    // Groups cannot nest. Opening one clears the prefix, so a DefVals prefix holds until the next
    // Group starts. Any end tag other than the one closing an open Group throws, and so does any
    // non-start element at this level.
    while (NextElement(true)) {
        if (mElement.mType == XMLElement::TYPE_START) {
            if (mElement.mValue == "Group") {
                if (inGroup)
                    ThrowZorvException("Already in group.");
                inGroup = true;
                mPrefix.clear();
            } else if (mElement.mValue == "String") {
                ParseString();
            } else if (mElement.mValue == "DefVals") {
                mPrefix = mElement.GetString("prefix");
                EndElement(true);
            } else {
                ThrowZorvException("Unexpected Element.");
            }
        } else if (mElement.mType == XMLElement::TYPE_END) {
            // The misspelling is the message the game's files have always been checked with.
            if (!inGroup || mElement.mValue != "Group")
                ThrowZorvException("Enexpected end tag.");
            inGroup = false;
        } else {
            ThrowZorvException("Unexpected Element.");
        }
    }
    return true;
}

void Localizer::ParseString() {
    ToloString anId = mElement.GetStringReq(kIdAttribute);
    // "!" numbers the string by its position: with 12 strings already loaded, its id becomes "12".
    if (anId == "!")
        anId = IntToString(static_cast<int>(mStrings.size()));

    // "@name" is a variant of the string before it, taken only when name is defined.
    bool isReplacement = false;
    if (!anId.empty() && anId[0] == '@') {
        // When the name is not defined, the element's content and end tag are consumed so that
        // parsing resumes at the next element.
        if (mDefines.find(anId.substr(1)) == mDefines.end()) {
            if (NextElement(true) && mElement.mType == XMLElement::TYPE_ELEMENT)
                EndElement(true);
            return;
        }
        if (mStrings.empty())
            ThrowZorvException("Def cannot be the first string.");
        // The replaced string's name already carries its prefix.
        anId = mStrings.back()->mName;
        // The variant takes the previous string's slot, so it keeps that string's id and its
        // prefixed name.
        mStrings.pop_back();
        isReplacement = true;
    }

    // Pushed before the attributes are read, so its id is mStrings.size() - 1 even if a later step
    // throws.
    SmartPtr<StrInfo> anInfo = new StrInfo();
    mStrings.push_back(anInfo);

    // Attributes are taken in document order, so parameter k is the k-th attribute other than id.
    // id is skipped whatever its case.
    for (const XMLElement::AttributeMap::iterator& anAttr : mElement.mAttributeOrder) {
        if (stricmp(anAttr->first.c_str(), kIdAttribute) == 0)
            continue;
        if (anInfo->mInts == nullptr)
            anInfo->mInts.reset(new std::vector<IntInfo>());
        IntInfo anInt;
        anInt.mName = anAttr->first;
        anInt.mStr = anAttr->second;
        anInt.mInt = LeadingInt(anAttr->second);
        anInfo->mInts->push_back(anInt);
    }

    if (!NextElement(true))
        ThrowZorvException("Unexpected Element.");
    // An element closed at once leaves mStr and mName empty; only text content sets both.
    if (mElement.mType == XMLElement::TYPE_ELEMENT) {
        anInfo->mStr = mElement.mValue;
        anInfo->mName = isReplacement ? anId : mPrefix + anId;
        EndElement(true);
    } else if (mElement.mType != XMLElement::TYPE_END) {
        ThrowZorvException("Unexpected Element.");
    }
}

} // namespace Tolo
