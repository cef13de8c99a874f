/*
 * Reads descriptor text, cuts it into commands, parses each command into a tree of
 * SingleDataElement words and ListDataElement lists, and hands that tree to HandleCommand.
 * LoadDescriptorStream does the cutting, using mCmdSep to choose whether a semicolon outside
 * quotes, an unindented line start, or both end a command, and it drops '#' comment lines.
 * ParseDescriptorLine turns one command into a list through ParseToList. The DataTo* and GetValues
 * helpers later resolve words against mDefineMap. mError, the line being built, its line number
 * and the define copy budget are shared state, and each load resets them.
 */
#include "core/DescParser.h"

#include "core/ToloCommon.h"

#include <fstream>
#include <istream>
#include <utility>

namespace Tolo {

namespace {

// Outside quotes these characters end a word, so "(a, b)" and "(a b)" both give the same two
// words.
bool IsTokenSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == ','; }

// Used only while skipping blanks before a command; unlike IsTokenSeparator it leaves a comma as
// text.
bool IsLineSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool IsQuote(char c) { return c == '\'' || c == '"'; }

const char* const kNestingError = "Lists Nested Too Deeply";
const char* const kExpansionError = "Defines Expand Too Far";

} // namespace

DataElement* SingleDataElement::Duplicate() const { return new SingleDataElement(*this); }

ListDataElement::ListDataElement() { mIsList = true; }

// Each child is copied through Duplicate, so two lists never share a child; the base copy may
// carry mIsList over, so it is set again.
ListDataElement::ListDataElement(const ListDataElement& theList) : DataElement(theList) {
    mIsList = true;
    mElementVector.reserve(theList.mElementVector.size());
    for (const DataElement* anElement : theList.mElementVector)
        mElementVector.push_back(anElement->Duplicate());
}

ListDataElement& ListDataElement::operator=(const ListDataElement& theList) {
    // Copy first: assigning a list to itself (or to one of its own descendants' owner)
    // must not read children that were just deleted.
    ElementVector aCopy;
    aCopy.reserve(theList.mElementVector.size());
    for (const DataElement* anElement : theList.mElementVector)
        aCopy.push_back(anElement->Duplicate());
    // The old children are freed only once the copies exist, and swap hands the copies over
    // without copying them again.
    Clear();
    mElementVector.swap(aCopy);
    return *this;
}

ListDataElement::~ListDataElement() { Clear(); }

// The vector is emptied by the swap before any delete runs, so mElementVector never holds a freed
// pointer.
void ListDataElement::Clear() {
    ElementVector anOld;
    anOld.swap(mElementVector);
    for (DataElement* anElement : anOld)
        delete anElement;
}

DataElement* ListDataElement::Duplicate() const { return new ListDataElement(*this); }

DescParser::DescParser() : mCmdSep(CMDSEP_SEMICOLON), mCurrentLineNum(0) {}

// Keeps only the latest message and returns false, so callers can write "return Error(...)".
bool DescParser::Error(const ToloString& theError) {
    mError = theError;
    return false;
}

// The key is the StringToUpper form of the name; the returned element still belongs to the map,
// and nullptr means no define.
DataElement* DescParser::Dereference(const ToloString& theString) {
    DataElementMap::iterator anItr = mDefineMap.find(StringToUpper(theString));
    return anItr != mDefineMap.end() ? anItr->second : nullptr;
}

bool DescParser::DereferenceError(const ToloString& theName) {
    return Error("Unable to Dereference \"" + theName + "\"");
}

// Immediate words are literals and are never looked up: "12", "+5" and "'x'" qualify, and so does
// "-x", while "FOO" and the empty word do not.
bool DescParser::IsImmediate(const ToloString& theString) const {
    if (theString.empty())
        return false;
    const char c = theString[0];
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || IsQuote(c);
}

ToloString DescParser::Unquote(const ToloString& theQuotedString) const {
    if (theQuotedString.empty() || !IsQuote(theQuotedString[0]))
        return theQuotedString;
    // The enclosing quotes go and a doubled quote inside stands for one: 'it''s' gives
    // it's, '' the empty text and '''' a lone apostrophe.
    const char aQuote = theQuotedString[0];
    ToloString aResult;
    bool inQuotes = false;
    // Text outside the quotes is kept too, so 'ab'cd gives abcd; the other quote character is
    // plain text, so "a'b" gives a'b.
    for (size_t i = 0; i < theQuotedString.size(); ++i) {
        const char c = theQuotedString[i];
        if (c != aQuote) {
            aResult += c;
        } else if (inQuotes && i + 1 < theQuotedString.size() && theQuotedString[i + 1] == aQuote) {
            aResult += aQuote;
            ++i;
        } else {
            inQuotes = !inQuotes;
        }
    }
    return aResult;
}

// A file that cannot be opened returns false with mError left empty, which tells it apart from a
// parse error; binary mode lets '\r' reach the loop, where it is dropped.
bool DescParser::LoadDescriptor(const ToloString& theFileName) {
    mError.clear();
    std::ifstream aFile(theFileName, std::ios::in | std::ios::binary);
    if (!aFile.is_open())
        return false;
    return LoadDescriptorStream(aFile);
}

bool DescParser::LoadDescriptorStream(std::istream& theStream) {
    mError.clear();
    mCurrentLine.clear();
    mCurrentLineNum = 0;
    // The expansion budget is reset only here, so every command of one load draws on the same
    // budget.
    mDefineCopyCost = 0;

    // The buffer is read directly, one character at a time, with no formatting; a stream without a
    // buffer reads as empty.
    std::streambuf* aSource = theStream.rdbuf();
    int aLineFeeds = 0;       // line feeds read so far
    bool atLineStart = true;  // skipping the white space before a command
    bool lineHasText = false; // a non-blank character was met on this physical line
    bool isIndented = false;  // this physical line began with white space
    bool isComment = false;
    bool inSingleQuotes = false;
    bool inDoubleQuotes = false;
    bool escapePending = false;

    // An empty pending command is skipped, so blank lines and stray semicolons are not errors.
    auto anEndCommand = [this]() {
        if (mCurrentLine.empty())
            return true;
        const bool ok = ParseDescriptorLine(mCurrentLine);
        mCurrentLine.clear();
        return ok;
    };
    // The line number is that of the command's first stored character, counted from 1.
    auto anAdd = [this, &aLineFeeds](char c) {
        if (mCurrentLine.empty())
            mCurrentLineNum = aLineFeeds + 1;
        mCurrentLine += c;
    };

    bool ok = true;
    for (;;) {
        const std::streambuf::int_type aRead = aSource ? aSource->sbumpc() : std::char_traits<char>::eof();
        if (std::char_traits<char>::eq_int_type(aRead, std::char_traits<char>::eof()))
            break;
        const char c = std::char_traits<char>::to_char_type(aRead);
        // Dropping '\r' makes CRLF files behave like LF files.
        if (c == '\r')
            continue;
        if (c == '\n')
            ++aLineFeeds;

        // The comment's text and its closing newline are never stored; the newline only resets the
        // line-start state.
        if (isComment) {
            if (c == '\n') {
                isComment = false;
                atLineStart = true;
                lineHasText = false;
                isIndented = false;
            }
            continue;
        }

        if (escapePending) {
            // Inside quotes a backslash travels with the next character, which then
            // neither opens nor closes quoting.
            escapePending = false;
            anAdd('\\');
            anAdd(c);
            // An escaped newline still begins a new physical line as far as indentation and
            // comments are concerned.
            if (c == '\n') {
                atLineStart = true;
                lineHasText = false;
                isIndented = false;
            }
            continue;
        }

        // After a ';' atLineStart is set while lineHasText stays true, so text following it on the
        // same line is not line-first: "a; #b" keeps #b as a command rather than a comment.
        if (atLineStart) {
            if (IsLineSpace(c)) {
                if (c == '\n') {
                    lineHasText = false;
                    isIndented = false;
                } else if (!lineHasText) {
                    isIndented = true;
                }
                continue;
            }
            const bool isLineFirst = !lineHasText;
            lineHasText = true;
            atLineStart = false;
            // With CMDSEP_NO_INDENT, unindented text ends the previous command, so "Define A\n  (1
            // 2)\nDefine B" gives two commands and the indented line continues the first.
            if (isLineFirst && !isIndented && (mCmdSep & CMDSEP_NO_INDENT) != 0 && !anEndCommand()) {
                ok = false;
                break;
            }
            if (isLineFirst && c == '#') {
                isComment = true;
                continue;
            }
        }

        // Quote state here decides only where ';' counts and where escapes apply; the quotes
        // themselves stay in mCurrentLine for ParseToList.
        const bool inQuotes = inSingleQuotes || inDoubleQuotes;
        if (c == '\\' && inQuotes) {
            escapePending = true;
            continue;
        }
        if (c == '\'' && !inDoubleQuotes)
            inSingleQuotes = !inSingleQuotes;
        else if (c == '"' && !inSingleQuotes)
            inDoubleQuotes = !inDoubleQuotes;
        else if (c == ';' && !inQuotes && (mCmdSep & CMDSEP_SEMICOLON) != 0) {
            if (!anEndCommand()) {
                ok = false;
                break;
            }
            atLineStart = true;
            continue;
        }

        anAdd(c);
        if (c == '\n') {
            atLineStart = true;
            lineHasText = false;
            isIndented = false;
        }
    }

    // A backslash at the very end of the input is kept as text.
    if (ok && escapePending)
        anAdd('\\');
    // The last command needs no terminator.
    if (ok)
        ok = anEndCommand();
    // Cleared on both success and failure, so mCurrentLineNum is 0 outside a load.
    mCurrentLine.clear();
    mCurrentLineNum = 0;
    return ok;
}

// A command made only of separators succeeds with nothing run. The first element must be a word,
// and the tree handed to HandleCommand is freed when aList goes out of scope.
bool DescParser::ParseDescriptorLine(const ToloString& theDescriptorLine) {
    ListDataElement aList;
    if (!ParseToList(theDescriptorLine, &aList, false, nullptr))
        return false;
    if (aList.mElementVector.empty())
        return true;
    if (aList.mElementVector[0]->mIsList)
        return Error("Missing Command");
    return HandleCommand(aList);
}

// A null or non-positive start position means 0; the end position is written back.
bool DescParser::ParseToList(const ToloString& theString, ListDataElement* theList, bool expectListEnd,
                             int* theStringPos) {
    size_t aPos = 0;
    if (theStringPos != nullptr && *theStringPos > 0)
        aPos = static_cast<size_t>(*theStringPos);
    const bool ok = ParseToListAt(theString, theList, expectListEnd, &aPos, 0);
    if (theStringPos != nullptr)
        *theStringPos = static_cast<int>(aPos);
    return ok;
}

// Parses recursively, and nested calls share thePos, so a child returns with the position just
// past its ')'. Quote characters stay in the word text so GetValues can tell literals from names;
// "'a b'c" is one word.
bool DescParser::ParseToListAt(const ToloString& theString, ListDataElement* theList, bool expectListEnd,
                               size_t* thePos, int theDepth) {
    bool inSingleQuotes = false;
    bool inDoubleQuotes = false;
    // An escaped character is stored without its backslash, even when it is a separator, quote or
    // parenthesis.
    bool isEscaped = false;
    SingleDataElement* aWord = nullptr; // the word being built, owned by theList

    // A word is created only on its first character, so runs of separators make no empty words; ''
    // becomes the word "''" because quote characters are stored too.
    auto anAddChar = [&aWord, theList](char c) {
        if (aWord == nullptr) {
            aWord = new SingleDataElement();
            theList->mElementVector.push_back(aWord);
        }
        aWord->mString += c;
    };

    while (*thePos < theString.size()) {
        const char c = theString[(*thePos)++];
        if (isEscaped) {
            isEscaped = false;
            anAddChar(c);
            continue;
        }
        if (c == '\\') {
            isEscaped = true;
            continue;
        }
        if (c == '\'' && !inDoubleQuotes) {
            inSingleQuotes = !inSingleQuotes;
        } else if (c == '"' && !inSingleQuotes) {
            inDoubleQuotes = !inDoubleQuotes;
        } else if (!inSingleQuotes && !inDoubleQuotes) {
            // At top level ')' is an error; inside a nested list it ends that list.
            if (c == ')') {
                if (expectListEnd)
                    return true;
                return Error("Unexpected List End");
            }
            if (c == '(') {
                // A '(' straight after word text, as in "a(b)", is rejected; "a (b)" is accepted,
                // and after the child returns a new word starts.
                if (aWord != nullptr)
                    return Error("Unexpected List Start");
                // The top level is depth 0, so at most kMaxListDepth - 1 levels of parentheses are
                // accepted.
                if (theDepth + 1 >= kMaxListDepth)
                    return Error(kNestingError);
                // The child is added before it is parsed, so on failure it is still owned and
                // later freed by theList.
                ListDataElement* aChild = new ListDataElement();
                theList->mElementVector.push_back(aChild);
                if (!ParseToListAt(theString, aChild, true, thePos, theDepth + 1))
                    return false;
                continue;
            }
            if (IsTokenSeparator(c)) {
                aWord = nullptr;
                continue;
            }
        }
        anAddChar(c);
    }

    // Quote errors are reported before a missing ')'.
    if (inSingleQuotes)
        return Error("Unterminated Single Quotes");
    if (inDoubleQuotes)
        return Error("Unterminated Double Quotes");
    if (expectListEnd)
        return Error("Unterminated List");
    return true;
}

bool DescParser::GetValues(const ListDataElement* theSource, ListDataElement* theValues) {
    return GetValuesAt(theSource, theValues, 0);
}

// Quoted words are unquoted, immediate words are kept as they are, empty words are dropped, and
// any other word is replaced by a copy of its define. Lists are resolved recursively.
bool DescParser::GetValuesAt(const ListDataElement* theSource, ListDataElement* theValues, int theDepth) {
    // Built aside so that a list may be resolved into itself.
    ListDataElement aResult;
    bool ok = true;
    for (const DataElement* anElement : theSource->mElementVector) {
        if (anElement->mIsList) {
            // The child is added before the checks, so aResult frees it on any break.
            ListDataElement* aChild = new ListDataElement();
            aResult.mElementVector.push_back(aChild);
            if (theDepth + 1 >= kMaxListDepth) {
                ok = Error(kNestingError);
                break;
            }
            if (!GetValuesAt(static_cast<const ListDataElement*>(anElement), aChild, theDepth + 1)) {
                ok = false;
                break;
            }
            continue;
        }
        const ToloString& aWord = static_cast<const SingleDataElement*>(anElement)->mString;
        if (aWord.empty())
            continue;
        if (IsQuote(aWord[0])) {
            aResult.mElementVector.push_back(new SingleDataElement(Unquote(aWord)));
        } else if (IsImmediate(aWord)) {
            aResult.mElementVector.push_back(new SingleDataElement(aWord));
        } else {
            const DataElement* aDefine = Dereference(aWord);
            if (aDefine == nullptr) {
                ok = DereferenceError(aWord);
                break;
            }
            // A define built from earlier defines can nest one level more each time.
            if (theDepth + NestingDepth(aDefine) >= kMaxListDepth) {
                ok = Error(kNestingError);
                break;
            }
            if (!ChargeDefineCopy(aDefine)) {
                ok = false;
                break;
            }
            // Duplicate gives the result its own tree, so the define map keeps its copy.
            aResult.mElementVector.push_back(aDefine->Duplicate());
        }
    }
    // When theValues is theSource, the source is left as it was on failure, because the result was
    // built aside.
    if (!ok) {
        if (theValues != theSource)
            theValues->Clear();
        return false;
    }
    theValues->Clear();
    theValues->mElementVector.swap(aResult.mElementVector);
    return true;
}

// The subtraction form cannot overflow while mDefineCopyCost stays at or below kMaxDefineCopyCost;
// a failing charge leaves the total unchanged.
bool DescParser::ChargeDefineCopy(const DataElement* theDefine) {
    const size_t aCost = CopyCost(theDefine);
    if (aCost > kMaxDefineCopyCost - mDefineCopyCost)
        return Error(kExpansionError);
    mDefineCopyCost += aCost;
    return true;
}

// The cost is one per node plus the characters of each word: (AB (C)) costs 1 + (1+2) + 1 + (1+1)
// = 6.
size_t DescParser::CopyCost(const DataElement* theElement) {
    size_t aCost = 0;
    std::vector<const DataElement*> aPending{theElement};
    while (!aPending.empty()) {
        const DataElement* anElement = aPending.back();
        aPending.pop_back();
        ++aCost;
        if (!anElement->mIsList) {
            aCost += static_cast<const SingleDataElement*>(anElement)->mString.size();
            continue;
        }
        for (const DataElement* aChild : static_cast<const ListDataElement*>(anElement)->mElementVector)
            aPending.push_back(aChild);
    }
    return aCost;
}

// A word has depth 0, (a) has depth 1 and (a (b)) has depth 2.
int DescParser::NestingDepth(const DataElement* theElement) {
    // Iterative, so that measuring a deep tree cannot itself exhaust the stack.
    int aMaxDepth = 0;
    std::vector<std::pair<const DataElement*, int>> aPending{{theElement, 0}};
    while (!aPending.empty()) {
        const std::pair<const DataElement*, int> aTop = aPending.back();
        aPending.pop_back();
        if (!aTop.first->mIsList)
            continue;
        const int aDepth = aTop.second + 1;
        if (aDepth > aMaxDepth)
            aMaxDepth = aDepth;
        for (const DataElement* aChild : static_cast<const ListDataElement*>(aTop.first)->mElementVector)
            aPending.emplace_back(aChild, aDepth);
    }
    return aMaxDepth;
}

// A word that names a define yields the define's text unquoted, and any other word yields its own
// text unquoted; lists, and defines that are lists, give false.
bool DescParser::DataToString(const DataElement* theSource, ToloString* theString) {
    theString->clear();
    if (theSource->mIsList)
        return false;
    const ToloString& aWord = static_cast<const SingleDataElement*>(theSource)->mString;
    const DataElement* aDefine = Dereference(aWord);
    if (aDefine != nullptr) {
        if (aDefine->mIsList)
            return false;
        *theString = Unquote(static_cast<const SingleDataElement*>(aDefine)->mString);
        return true;
    }
    *theString = Unquote(aWord);
    return true;
}

// Zeroed first, so a failure in DataToString leaves 0.
bool DescParser::DataToInt(const DataElement* theSource, int* theInt) {
    *theInt = 0;
    ToloString aString;
    if (!DataToString(theSource, &aString))
        return false;
    return StringToInt(aString, theInt);
}

// A word must name a list define, which is copied after its cost is charged; an unknown name
// returns false without setting mError.
bool DescParser::DataToList(const DataElement* theSource, ListDataElement* theValues) {
    if (theSource->mIsList)
        return GetValues(static_cast<const ListDataElement*>(theSource), theValues);
    const DataElement* aDefine = Dereference(static_cast<const SingleDataElement*>(theSource)->mString);
    if (aDefine == nullptr || !aDefine->mIsList)
        return false;
    if (!ChargeDefineCopy(aDefine))
        return false;
    *theValues = *static_cast<const ListDataElement*>(aDefine);
    return true;
}

// Words taken from a define list are copied without GetValues, so they are neither unquoted nor
// looked up; any nested list clears the output and fails.
bool DescParser::DataToStringVector(const DataElement* theSource, StringVector* theStringVector) {
    theStringVector->clear();
    ListDataElement aValues;
    if (theSource->mIsList) {
        if (!GetValues(static_cast<const ListDataElement*>(theSource), &aValues))
            return false;
    } else {
        const ToloString& aWord = static_cast<const SingleDataElement*>(theSource)->mString;
        const DataElement* aDefine = Dereference(aWord);
        if (aDefine == nullptr)
            return DereferenceError(aWord);
        if (!aDefine->mIsList || !ChargeDefineCopy(aDefine))
            return false;
        aValues = *static_cast<const ListDataElement*>(aDefine);
    }
    for (const DataElement* anElement : aValues.mElementVector) {
        if (anElement->mIsList) {
            theStringVector->clear();
            return false;
        }
        theStringVector->push_back(static_cast<const SingleDataElement*>(anElement)->mString);
    }
    return true;
}

// Stops at the first word StringToInt rejects, leaving the values already converted in the vector.
bool DescParser::DataToIntVector(const DataElement* theSource, IntVector* theIntVector) {
    theIntVector->clear();
    StringVector aStrings;
    if (!DataToStringVector(theSource, &aStrings))
        return false;
    for (const ToloString& aString : aStrings) {
        int aValue = 0;
        if (!StringToInt(aString, &aValue))
            return false;
        theIntVector->push_back(aValue);
    }
    return true;
}

bool DescParser::DataToDoubleVector(const DataElement* theSource, DoubleVector* theDoubleVector) {
    theDoubleVector->clear();
    StringVector aStrings;
    if (!DataToStringVector(theSource, &aStrings))
        return false;
    for (const ToloString& aString : aStrings) {
        double aValue = 0.0;
        if (!StringToDouble(aString, &aValue))
            return false;
        theDoubleVector->push_back(aValue);
    }
    return true;
}

// Words are printed raw, quotes included, and list items are joined by ", ", as in (a, (b, c)).
ToloString DescParser::DataElementToString(const DataElement* theDataElement) const {
    if (!theDataElement->mIsList)
        return static_cast<const SingleDataElement*>(theDataElement)->mString;
    const ListDataElement* aList = static_cast<const ListDataElement*>(theDataElement);
    ToloString aResult = "(";
    for (size_t i = 0; i < aList->mElementVector.size(); ++i) {
        if (i > 0)
            aResult += ", ";
        aResult += DataElementToString(aList->mElementVector[i]);
    }
    aResult += ")";
    return aResult;
}

} // namespace Tolo
