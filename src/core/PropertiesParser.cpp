/*
 * Parses a properties document by descending through the XML reader's element stream and handing
 * each typed value to the PropertiesTarget. Both entry points build a fresh reader and run
 * DoParse, which accepts only Properties sections at the top level. ParseProperties dispatches
 * each typed section, using ParseSingleElement for a scalar's text and ParseStringArray for a list
 * of String sections. Each level returns false at the first problem, already reported through
 * Fail.
 */
#include "core/PropertiesParser.h"

#include "core/Buffer.h"
#include "core/ToloCommon.h"
#include "core/XMLParser.h"

namespace Tolo {

namespace {

// Matched against the value after StringToUpper, so "yes", "On" and "TRUE" all count.
const char* const kTrueWords[] = {"1", "YES", "ON", "TRUE"};
const char* const kFalseWords[] = {"0", "NO", "OFF", "FALSE"};

bool IsOneOf(const ToloString& theWord, const char* const (&theWords)[4]) {
    for (const char* aWord : theWords) {
        if (theWord == aWord)
            return true;
    }
    return false;
}

ToloString IdOf(const XMLElement& theElement) {
    XMLElement::AttributeMap::const_iterator anItr = theElement.mAttributes.find("id");
    // A section without an id still reaches the target, under an empty id.
    return anItr != theElement.mAttributes.end() ? anItr->second : ToloString();
}

} // namespace

// mApp is only borrowed: this class never deletes it, so it must outlive every parse.
PropertiesParser::PropertiesParser(PropertiesTarget* theApp) : mApp(theApp), mHasFailed(false) {}

PropertiesParser::~PropertiesParser() = default;

void PropertiesParser::Fail(const ToloString& theErrorText) {
    // The first error wins. Failures raised while the nested parsers unwind are dropped.
    if (mHasFailed)
        return;
    mHasFailed = true;
    mError = theErrorText;
    if (mXMLParser == nullptr)
        return;
    const int aLineNum = mXMLParser->GetCurrentLineNum();
    // A line number is added only when the reader reports a positive one.
    if (aLineNum > 0)
        mError += StrFormat(" on Line %d", aLineNum);
    if (!mXMLParser->GetFileName().empty())
        mError += " in File '" + mXMLParser->GetFileName() + "'";
}

bool PropertiesParser::ParsePropertiesFile(const ToloString& theFilename) {
    mXMLParser.reset(new XMLParser());
    mXMLParser->OpenFile(theFilename);
    return DoParse();
}

bool PropertiesParser::ParsePropertiesBuffer(const Buffer& theBuffer) {
    mXMLParser.reset(new XMLParser());
    mXMLParser->SetStringSource(theBuffer.UTF8ToWideString());
    return DoParse();
}

bool PropertiesParser::DoParse() {
    // A reader that failed on opening yields no elements, and its error is picked up below.
    if (!mXMLParser->HasFailed()) {
        XMLElement anElement;
        // End elements and any other kinds at the top level pass without complaint.
        while (!mHasFailed && mXMLParser->NextElement(&anElement)) {
            if (anElement.mType == XMLElement::TYPE_START) {
                if (anElement.mValue != "Properties") {
                    Fail("Invalid Section '" + anElement.mValue + "'");
                    break;
                }
                // A false return means Fail has already recorded the cause.
                if (!ParseProperties())
                    break;
            } else if (anElement.mType == XMLElement::TYPE_ELEMENT) {
                Fail("Element Not Expected '" + anElement.mValue + "'");
                break;
            }
        }
    }
    // Because Fail keeps only its first text, this adds the reader's error only if nothing failed
    // earlier.
    if (mXMLParser->HasFailed())
        Fail(mXMLParser->GetErrorText());
    // The reader is released here, so between parses mXMLParser is null and Fail adds no position.
    mXMLParser.reset();
    return !mHasFailed;
}

bool PropertiesParser::NextElementOrFail(XMLElement* theElement) {
    if (mXMLParser->NextElement(theElement))
        return true;
    // The reader ends cleanly even with sections still open; a file cut short is an error.
    if (!mXMLParser->HasFailed())
        Fail("Unexpected End of File");
    return false;
}

bool PropertiesParser::ParseProperties() {
    XMLElement anElement;
    for (;;) {
        if (!NextElementOrFail(&anElement))
            return false;
        // The end of the enclosing Properties section finishes it.
        if (anElement.mType == XMLElement::TYPE_END)
            return true;
        if (anElement.mType == XMLElement::TYPE_ELEMENT) {
            Fail("Element Not Expected '" + anElement.mValue + "'");
            return false;
        }
        // Element kinds other than start, end and element are skipped.
        if (anElement.mType != XMLElement::TYPE_START)
            continue;

        const ToloString& aSection = anElement.mValue;
        const ToloString anId = IdOf(anElement);
        // Handled before the scalar check, since its body holds String sections rather than one
        // value.
        if (aSection == "StringArray") {
            std::vector<std::string> aStrings;
            if (!ParseStringArray(&aStrings))
                return false;
            mApp->InsertStringVector(anId, aStrings);
            continue;
        }
        if (aSection != "String" && aSection != "Boolean" && aSection != "Integer" && aSection != "Double") {
            Fail("Invalid Section '" + aSection + "'");
            return false;
        }

        const ToloString aType = aSection;
        ToloString aValue;
        if (!ParseSingleElement(&aValue))
            return false;
        if (aType == "String") {
            mApp->SetString(anId, StringToWString(aValue));
        } else if (aType == "Boolean") {
            const ToloString anUpper = StringToUpper(aValue);
            if (IsOneOf(anUpper, kTrueWords)) {
                mApp->SetBoolean(anId, true);
            } else if (IsOneOf(anUpper, kFalseWords)) {
                mApp->SetBoolean(anId, false);
            } else {
                // The message shows the upper-cased text, so "maybe" is reported as 'MAYBE'.
                Fail("Invalid Boolean Value: '" + anUpper + "'");
                return false;
            }
        } else if (aType == "Integer") {
            int anInt = 0;
            if (!StringToInt(aValue, &anInt)) {
                Fail("Invalid Integer Value: '" + aValue + "'");
                return false;
            }
            mApp->SetInteger(anId, anInt);
        } else {
            double aDouble = 0.0;
            if (!StringToDouble(aValue, &aDouble)) {
                Fail("Invalid Double Value: '" + aValue + "'");
                return false;
            }
            mApp->SetDouble(anId, aDouble);
        }
    }
}

bool PropertiesParser::ParseSingleElement(ToloString* theValue) {
    theValue->clear();
    XMLElement anElement;
    for (;;) {
        if (!NextElementOrFail(&anElement))
            return false;
        // If several text elements appear, the last one wins. An empty section leaves the value
        // empty.
        if (anElement.mType == XMLElement::TYPE_ELEMENT) {
            *theValue = anElement.mValue;
        } else if (anElement.mType == XMLElement::TYPE_END) {
            return true;
        } else if (anElement.mType == XMLElement::TYPE_START) {
            // Scalar sections may not nest.
            Fail("Unexpected Section: '" + anElement.mValue + "'");
            return false;
        }
    }
}

bool PropertiesParser::ParseStringArray(std::vector<std::string>* theStringVector) {
    theStringVector->clear();
    XMLElement anElement;
    for (;;) {
        if (!NextElementOrFail(&anElement))
            return false;
        if (anElement.mType == XMLElement::TYPE_START) {
            // Only String sections are allowed inside, and each is read like a scalar.
            if (anElement.mValue != "String") {
                Fail("Invalid Section '" + anElement.mValue + "'");
                return false;
            }
            ToloString aValue;
            if (!ParseSingleElement(&aValue))
                return false;
            theStringVector->push_back(aValue);
        } else if (anElement.mType == XMLElement::TYPE_ELEMENT) {
            Fail("Element Not Expected '" + anElement.mValue + "'");
            return false;
        } else if (anElement.mType == XMLElement::TYPE_END) {
            return true;
        }
    }
}

} // namespace Tolo
