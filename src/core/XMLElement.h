// One element as the XML pull reader hands it out: a tag, a run of text, an instruction or a comment.
#pragma once

#include "core/ToloCommon.h"
#include "core/ToloString.h"

#include <map>
#include <vector>

namespace Tolo {

class XMLElement {
public:
    enum Type {
        TYPE_NONE = 0,
        TYPE_START = 1,
        TYPE_END = 2,
        TYPE_ELEMENT = 3, // a run of text between tags
        TYPE_INSTRUCTION = 4,
        TYPE_COMMENT = 5
    };

    using AttributeMap = std::map<ToloString, ToloString, StringLessNoCase>;
    using AttributeOrder = std::vector<AttributeMap::iterator>;

    XMLElement() = default;
    // The order list points into the map, so copies rebuild it against their own map.
    XMLElement(const XMLElement& other);
    XMLElement& operator=(const XMLElement& other);

    void Clear();

    int mType = TYPE_NONE;
    ToloString mSection;     // enclosing start tags, joined by '/'
    ToloString mValue;       // tag name, text, or instruction name
    ToloString mInstruction; // rest of an instruction, or a comment's text
    AttributeMap mAttributes;
    AttributeOrder mAttributeOrder; // each attribute in the order it first appeared

    // Attributes dropped by Clear, kept so that the next element's reuse their memory
    // (never copied).
    std::vector<AttributeMap::node_type> mSpareAttributes;
};

} // namespace Tolo
