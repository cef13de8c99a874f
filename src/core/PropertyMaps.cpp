/*
 * Stores parsed entries in the five maps. The setters assign through operator[], so a repeated
 * name overwrites, while lists use insert, which leaves an existing entry of the same name
 * untouched.
 */
#include "core/PropertyMaps.h"

namespace Tolo {

void PropertyMaps::SetString(const std::string& theId, const std::wstring& theValue) {
    mStringProperties[theId] = theValue;
}

void PropertyMaps::SetBoolean(const std::string& theId, bool theValue) { mBoolProperties[theId] = theValue; }

void PropertyMaps::SetInteger(const std::string& theId, int theValue) { mIntProperties[theId] = theValue; }

void PropertyMaps::SetDouble(const std::string& theId, double theValue) { mDoubleProperties[theId] = theValue; }

void PropertyMaps::InsertStringVector(const std::string& theId, const std::vector<std::string>& theValue) {
    mStringVectorProperties.insert(StringVectorMap::value_type(theId, theValue));
}

} // namespace Tolo
