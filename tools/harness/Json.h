// The harness's JSON values: built by the dump and the data subcommands, written out with
// a fixed layout (so equal states give equal files) and searched by the script's paths.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Tolo {
namespace Harness {

class Json {
public:
    enum class Type { Null, Bool, Integer, Number, String, Array, Object };

    Json() = default;
    Json(bool value) : mType(Type::Bool), mBool(value) {}
    Json(int value) : mType(Type::Integer), mInteger(value) {}
    Json(int64_t value) : mType(Type::Integer), mInteger(value) {}
    // Written as the shortest decimal that reads back as the same float; null when it is
    // not finite, which JSON cannot hold.
    Json(float value) : mType(Type::Number), mNumber(value) {}
    Json(const char* value) : mType(Type::String), mString(value) {}
    Json(std::string value) : mType(Type::String), mString(std::move(value)) {}

    static Json MakeArray();
    static Json MakeObject();

    Type GetType() const { return mType; }
    const std::string& GetString() const { return mString; }
    int64_t GetInteger() const { return mInteger; }

    // Arrays: appends. Objects: keys keep the order they were set in; setting a key again
    // replaces its value.
    Json& Push(Json value);
    Json& Set(const std::string& key, Json value);
    // Null when the key or index is absent.
    const Json* Find(const std::string& key) const;
    const Json* At(size_t index) const;

    // One line, no spaces: the form a script's wanted value is compared with.
    std::string ToCompactText() const;
    // Indented by two spaces per level, ending in a newline.
    std::string ToText() const;

private:
    void Write(std::string* out, int indent) const;

    Type mType = Type::Null;
    bool mBool = false;
    int64_t mInteger = 0;
    float mNumber = 0.0f;
    std::string mString;
    std::vector<Json> mItems;
    std::vector<std::pair<std::string, Json>> mMembers;
};

// A string as a JSON literal, quotes included. Bytes that are not valid UTF-8 are written
// as the code points of the same value, so any text gives valid JSON.
std::string QuoteJson(const std::string& text);

// A path into a value: keys joined by '.', array indexes in brackets ("mouse[0]",
// "app.title", "messageBoxes[1].text").
struct JsonPathStep {
    bool mIsIndex = false;
    std::string mKey;
    size_t mIndex = 0;
};

// False with an error text when the path is malformed.
bool ParseJsonPath(const std::string& path, std::vector<JsonPathStep>* steps, std::string* error);
// Null when the path leads nowhere in root.
const Json* FindJsonPath(const Json& root, const std::vector<JsonPathStep>& steps);

} // namespace Harness
} // namespace Tolo
