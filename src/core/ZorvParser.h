// Base of the game's XML data-file readers: a subclass's DoParse pulls elements while this class
// handles included files, conditional sections and text substitutions, and turns the first
// ZorvException into an error text that names every open file and line.
#pragma once

#include "core/ToloCommon.h"
#include "core/XMLElementEx.h"
#include "core/XMLParser.h"

#include <list>
#include <map>
#include <set>
#include <vector>

namespace Tolo {

class ZorvParser {
public:
    // Nested includes beyond this depth fail, so a file that includes itself cannot recurse forever.
    static constexpr int kMaxIncludeDepth = 32;
    // Substitutions per run, and the text they may leave waiting, are bounded for the same reason.
    static constexpr int kMaxSubstitutions = 100000;
    static constexpr size_t kMaxSubstitutionText = 1 << 20;

    ZorvParser();
    ZorvParser(const ZorvParser&) = delete;
    ZorvParser& operator=(const ZorvParser&) = delete;
    virtual bool DoParse();
    virtual ~ZorvParser();

    bool Parse(const ToloString& path);

    void AddDefine(const ToloString& name);
    void ClearDefines();
    const ToloString& GetError() const { return mError; }

    [[noreturn]] static void ThrowUnexpectedElement(int type);

protected:
    void OpenFile(const ToloString& path);
    bool NextElement(bool process = true);
    bool NextElement(int type, bool process = true);
    void NextElementReq(int type, bool process = true);
    void EndElement(bool process = true);
    void PushElement();
    void DoIfDef();
    void DoInclude();
    void Fail(const ToloString& text);

    std::list<XMLParser> mParserStack;         // the last one is being read
    std::vector<XMLElementEx> mPushedElements; // taken last-in first-out
    std::map<ToloString, ToloString> mSubstitutions;
    std::set<ToloString, StringLessNoCase> mIncludedFiles;
    std::set<ToloString, StringLessNoCase> mDefines;
    int mIfDefDepth = 0;
    XMLParser* mCurrentParser = nullptr;
    XMLElementEx mElement;
    bool mFailed = false;
    ToloString mError;

private:
    bool ReadElement();
    void Reset();

    int mSubstitutionCount = 0;
};

} // namespace Tolo
