// Reader of properties files: typed String, Boolean, Integer, Double and StringArray
// entries handed one by one to the object that keeps them (the application).
#pragma once

#include "core/ToloString.h"

#include <memory>
#include <string>
#include <vector>

namespace Tolo {

class Buffer;
class XMLParser;
class XMLElement;

// What receives the entries. The application object implements it with its property maps;
// core cannot see the application, so the reader talks to it through this seam.
class PropertiesTarget {
public:
    virtual ~PropertiesTarget() = default;

    virtual void SetString(const std::string& theId, const std::wstring& theValue) = 0;
    virtual void SetBoolean(const std::string& theId, bool theValue) = 0;
    virtual void SetInteger(const std::string& theId, int theValue) = 0;
    virtual void SetDouble(const std::string& theId, double theValue) = 0;
    // Inserts a list of strings; an id that already has a list keeps its first one.
    virtual void InsertStringVector(const std::string& theId, const std::vector<std::string>& theValue) = 0;
};

class PropertiesParser {
public:
    explicit PropertiesParser(PropertiesTarget* theApp);
    virtual ~PropertiesParser();

    bool ParsePropertiesFile(const ToloString& theFilename);
    bool ParsePropertiesBuffer(const Buffer& theBuffer);
    const ToloString& GetErrorText() const { return mError; }

protected:
    // Only the first call counts: it records the text with the reader's line and file.
    void Fail(const ToloString& theErrorText);

    PropertiesTarget* mApp;
    std::unique_ptr<XMLParser> mXMLParser; // present only while a parse runs
    ToloString mError;
    bool mHasFailed;

private:
    bool DoParse();
    bool ParseProperties();
    bool ParseSingleElement(ToloString* theValue);
    bool ParseStringArray(std::vector<std::string>* theStringVector);
    // The next element, or false at the end of input (reported as an error when the
    // reader itself did not fail) and on a reader error.
    bool NextElementOrFail(XMLElement* theElement);
};

} // namespace Tolo
