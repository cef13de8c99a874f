// Reader of command-descriptor files (the bitmap-font description language): splits a
// file into ';'-ended commands, turns each into a tree of DataElements for a subclass.
#pragma once

#include "core/ToloString.h"

#include <cstddef>
#include <iosfwd>
#include <map>
#include <vector>

namespace Tolo {

// One node of a parsed command: a word or a parenthesised list.
class DataElement {
public:
    bool mIsList;

    DataElement() : mIsList(false) {}
    virtual ~DataElement() = default;
    // A new deep copy, owned by the caller.
    virtual DataElement* Duplicate() const = 0;
};

class SingleDataElement : public DataElement {
public:
    ToloString mString;

    SingleDataElement() = default;
    explicit SingleDataElement(const ToloString& theString) : mString(theString) {}
    SingleDataElement(const SingleDataElement&) = default;
    SingleDataElement& operator=(const SingleDataElement&) = default;

    DataElement* Duplicate() const override;
};

class ListDataElement : public DataElement {
public:
    typedef std::vector<DataElement*> ElementVector;
    // Owned by the list.
    ElementVector mElementVector;

    ListDataElement();
    ListDataElement(const ListDataElement& theList);
    ListDataElement& operator=(const ListDataElement& theList);
    ~ListDataElement() override;

    DataElement* Duplicate() const override;
    // Deletes every child.
    void Clear();
};

typedef std::map<ToloString, DataElement*> DataElementMap;
typedef std::vector<ToloString> StringVector;
typedef std::vector<int> IntVector;
typedef std::vector<double> DoubleVector;

class DescParser {
public:
    enum {
        CMDSEP_SEMICOLON = 1, // ';' outside quotes ends a command
        CMDSEP_NO_INDENT = 2  // a line starting in its first column starts a new command
    };

    // Lists nested deeper than this are refused, so hostile input cannot exhaust the stack.
    static const int kMaxListDepth = 200;
    // What copying values out of defines may cost during one load, in elements plus the
    // characters of their words: defines built from defines double with every short line,
    // and a font file needs a tiny fraction of this.
    static const size_t kMaxDefineCopyCost = size_t(1) << 20;

    int mCmdSep;
    ToloString mError;
    // The 1-based line on which the command being handled began; 0 outside loading.
    int mCurrentLineNum;
    ToloString mCurrentLine;
    // Upper-cased name -> value. Filled and owned by the subclass; the base only reads it.
    DataElementMap mDefineMap;

    DescParser();
    virtual ~DescParser() = default;

    virtual bool Error(const ToloString& theError);
    virtual DataElement* Dereference(const ToloString& theString);
    virtual bool HandleCommand(const ListDataElement& theParams) = 0;

    // Reads a whole descriptor file; false when it cannot be opened (mError stays empty)
    // or when a command fails.
    bool LoadDescriptor(const ToloString& theFileName);
    // The same over text already in a stream.
    bool LoadDescriptorStream(std::istream& theStream);

    bool ParseDescriptorLine(const ToloString& theDescriptorLine);
    bool ParseToList(const ToloString& theString, ListDataElement* theList, bool expectListEnd, int* theStringPos);

    bool IsImmediate(const ToloString& theString) const;
    ToloString Unquote(const ToloString& theQuotedString) const;

    bool GetValues(const ListDataElement* theSource, ListDataElement* theValues);
    bool DataToString(const DataElement* theSource, ToloString* theString);
    bool DataToInt(const DataElement* theSource, int* theInt);
    bool DataToList(const DataElement* theSource, ListDataElement* theValues);
    bool DataToStringVector(const DataElement* theSource, StringVector* theStringVector);
    bool DataToIntVector(const DataElement* theSource, IntVector* theIntVector);
    bool DataToDoubleVector(const DataElement* theSource, DoubleVector* theDoubleVector);

    ToloString DataElementToString(const DataElement* theDataElement) const;

private:
    bool ParseToListAt(const ToloString& theString, ListDataElement* theList, bool expectListEnd, size_t* thePos,
                       int theDepth);
    bool GetValuesAt(const ListDataElement* theSource, ListDataElement* theValues, int theDepth);
    bool DereferenceError(const ToloString& theName);
    // Charges a copy of a define against the load's allowance; false (after Error) once spent.
    bool ChargeDefineCopy(const DataElement* theDefine);
    static int NestingDepth(const DataElement* theElement);
    static size_t CopyCost(const DataElement* theElement);

    size_t mDefineCopyCost = 0; // spent since the last load began
};

} // namespace Tolo
