// The five typed maps that properties files fill, keyed by name (compared byte-wise);
// the application object keeps its properties in them and reads them with defaults.
#pragma once

#include "core/PropertiesParser.h"

#include <map>
#include <string>
#include <vector>

namespace Tolo {

class PropertyMaps : public PropertiesTarget {
public:
    typedef std::map<std::string, std::wstring> StringMap;
    typedef std::map<std::string, bool> BoolMap;
    typedef std::map<std::string, int> IntMap;
    typedef std::map<std::string, double> DoubleMap;
    typedef std::map<std::string, std::vector<std::string>> StringVectorMap;

    // A later file replaces scalar entries of the same name.
    void SetString(const std::string& theId, const std::wstring& theValue) override;
    void SetBoolean(const std::string& theId, bool theValue) override;
    void SetInteger(const std::string& theId, int theValue) override;
    void SetDouble(const std::string& theId, double theValue) override;
    // String lists are never replaced: the first list read for a name stays.
    void InsertStringVector(const std::string& theId, const std::vector<std::string>& theValue) override;

    StringMap mStringProperties;
    BoolMap mBoolProperties;
    IntMap mIntProperties;
    DoubleMap mDoubleProperties;
    StringVectorMap mStringVectorProperties;
};

} // namespace Tolo
