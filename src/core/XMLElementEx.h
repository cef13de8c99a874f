// An XML element with typed attribute getters for the data-file readers, and the parsers of a
// single attribute value they share. Failures throw ZorvException.
#pragma once

#include "core/XMLElement.h"

namespace Tolo {

// Each parser returns def for a malformed value unless strict, in which case it throws
// "<Kind> expected (name)", or "<Kind> expected" when name is null.
int ZorvParseInt(const char* value, const char* name, bool strict, int def);
float ZorvParseFloat(const char* value, const char* name, bool strict, float def);
bool ZorvParseBool(const char* value, const char* name, bool strict, bool def);

// Backslash escapes: "\n" is a line feed, any other escaped character stands for itself;
// a backslash at the very end is kept.
ToloString ParseStrWithEscapes(const char* text);

class XMLElementEx : public XMLElement {
public:
    XMLElementEx() = default;
    explicit XMLElementEx(const XMLElement& element) : XMLElement(element) {}

    int GetInt(const ToloString& name, int def) const;
    int GetIntReq(const ToloString& name) const;
    bool GetIntIfPresent(const ToloString& name, int& out) const;

    float GetFloat(const ToloString& name, float def) const;
    float GetFloatReq(const ToloString& name) const;
    bool GetFloatIfPresent(const ToloString& name, float& out) const;

    bool GetBool(const ToloString& name, bool def) const;
    bool GetBoolReq(const ToloString& name) const;
    bool GetBoolIfPresent(const ToloString& name, bool& out) const;

    const ToloString& GetString(const ToloString& name) const;
    const ToloString& GetStringReq(const ToloString& name) const;
    bool GetStringIfPresent(const ToloString& name, ToloString& out) const;

    bool HasNonWhitespace() const;

    // When set, a malformed value in an optional getter throws instead of giving the default.
    bool mStrict = true;

private:
    const ToloString* Find(const ToloString& name) const;
    const ToloString& Require(const ToloString& name) const;
};

} // namespace Tolo
