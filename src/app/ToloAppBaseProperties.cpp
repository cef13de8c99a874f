// Properties: read-only options and texts from properties files, looked up by name with a
// default, and the signature check of a properties file.
#include "app/ToloAppBase.h"

#include "core/Buffer.h"
#include "core/PropertiesParser.h"
#include "core/ToloCommon.h"

namespace Tolo {

namespace {

// The default properties file: the no-argument LoadProperties loads it as required and without a
// signature check.
constexpr char kDefaultPropertiesFile[] = "properties/default.xml";
// Appended to a properties path to find its signature file; for example "properties/default.xml"
// is checked against "properties/default.xml.sig".
constexpr char kSignatureSuffix[] = ".sig";

// Returns a copy of the value stored under the name, or the given default when the name is absent,
// including when the map is empty.
template <typename Map>
typename Map::mapped_type FindOr(const Map& map, const std::string& name, typename Map::mapped_type defaultValue) {
    const auto found = map.find(name);
    return found != map.end() ? found->second : defaultValue;
}

} // namespace

// The file is read, then checked, then parsed. A missing file that is not required counts as
// success and shows nothing. Every other failure shows a popup and returns false.
bool ToloAppBase::LoadProperties(const std::string& path, bool required, bool checkSig, bool notInDemo) {
    Buffer buffer;
    if (!ReadBufferFromFile(path, &buffer, notInDemo)) {
        if (!required)
            return true;
        Popup(GetString("UNABLE_OPEN_PROPERTIES", "Unable to open properties file ") + path, false);
        return false;
    }
    // The check runs on the raw bytes before parsing, so a file that fails it never reaches the
    // property maps.
    if (checkSig && !CheckSignature(buffer, path)) {
        Popup(GetString("PROPERTIES_SIG_FAILED", "Signature check failed on ") + path + "'", false);
        return false;
    }
    PropertiesParser parser(this);
    if (!parser.ParsePropertiesBuffer(buffer)) {
        Popup(parser.GetErrorText(), false);
        return false;
    }
    return true;
}

bool ToloAppBase::LoadProperties() { return LoadProperties(kDefaultPropertiesFile, true, false, false); }

std::string ToloAppBase::GetString(const std::string& name, const std::string& defaultValue) {
    const auto found = mStringProperties.find(name);
    // The stored text is converted with WStringToToloString on every call; an absent name gives
    // the default unconverted.
    return found != mStringProperties.end() ? WStringToToloString(found->second) : defaultValue;
}

std::string ToloAppBase::GetString(const std::string& name) { return GetString(name, std::string()); }

int ToloAppBase::GetInteger(const std::string& name, int defaultValue) {
    return FindOr(mIntProperties, name, defaultValue);
}

int ToloAppBase::GetInteger(const std::string& name) { return GetInteger(name, 0); }

bool ToloAppBase::GetBoolean(const std::string& name, bool defaultValue) {
    return FindOr(mBoolProperties, name, defaultValue);
}

bool ToloAppBase::GetBoolean(const std::string& name) { return GetBoolean(name, false); }

double ToloAppBase::GetDouble(const std::string& name, double defaultValue) {
    return FindOr(mDoubleProperties, name, defaultValue);
}

double ToloAppBase::GetDouble(const std::string& name) { return GetDouble(name, 0.0); }

// An unknown name gives an empty vector, and each call returns its own copy.
std::vector<std::string> ToloAppBase::GetStringVector(const std::string& name) {
    return FindOr(mStringVectorProperties, name, std::vector<std::string>());
}

// The digest compare is constant-time and never succeeds without a configured key.
bool ToloAppBase::CheckSignature(const Buffer& data, const std::string& fileName) {
    Buffer signature;
    // A missing or unreadable signature file fails the check before any digest is compared.
    if (!ReadBufferFromFile(fileName + kSignatureSuffix, &signature))
        return false;
    return data.CheckHMAC(signature);
}

} // namespace Tolo
