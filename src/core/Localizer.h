// The table of user-visible strings ("properties/strings.xml"), addressed by number, with
// named parameters per string and "%s1".."%s4" placeholders filled in at run time.
#pragma once

#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "core/ToloString.h"
#include "core/ZorvParser.h"

#include <memory>
#include <vector>

namespace Tolo {

class Localizer : public ZorvParser {
public:
    // One named parameter of a string: an attribute of its element.
    class IntInfo {
    public:
        ToloString mName;
        ToloString mStr;
        int mInt = 0; // the value's leading decimal number, 0 when there is none
    };

    class StrInfo : public RefCount {
    public:
        ToloString mStr;
        ToloString mName;                            // the prefix in force followed by the id
        std::unique_ptr<std::vector<IntInfo>> mInts; // null when the string has none
    };

    // Parameter ids are (string id << 8) + k, so a string has at most this many addressable.
    static const int kParamsPerString = 256;

    Localizer();
    ~Localizer() override;

    void Clear();

    const ToloString& GetString(int theId) const;
    const ToloString& GetStringName(int theId) const;
    int GetNumStrings() const { return static_cast<int>(mStrings.size()); }

    int GetNumInts(int theId) const;
    int GetIntIdByStrId(int theId) const;
    const IntInfo* GetIntInfo(int theParamId) const;
    const ToloString& GetIntName(int theParamId) const;
    const ToloString& GetStrParam(int theParamId) const;
    int GetInt(int theParamId) const;
    int GetIntByName(int theId, const ToloString& theName, int theDefault) const;
    const ToloString& GetStrParamByName(int theId, const ToloString& theName) const;

    static void GetStringSub(ToloString* theOut, const ToloString& theText, const ToloString& theS1,
                             const ToloString& theS2 = ToloString(), const ToloString& theS3 = ToloString(),
                             const ToloString& theS4 = ToloString());
    void GetStringSub(ToloString* theOut, int theId, const ToloString& theS1, const ToloString& theS2 = ToloString(),
                      const ToloString& theS3 = ToloString(), const ToloString& theS4 = ToloString()) const;
    static ToloString StringSub(const ToloString& theText, const ToloString& theS1,
                                const ToloString& theS2 = ToloString(), const ToloString& theS3 = ToloString(),
                                const ToloString& theS4 = ToloString());

protected:
    bool DoParse() override;

    std::vector<SmartPtr<StrInfo>> mStrings; // the index is the string id
    ToloString mPrefix;                      // set by DefVals for the strings that follow

private:
    void ParseString();
    const StrInfo* GetStrInfo(int theId) const;
};

// The game's one table.
extern Localizer gLocalizer;

} // namespace Tolo
