// Base64 in the standard alphabet ("A".."Z", "a".."z", "0".."9", "+", "/") with "=" padding.
#pragma once

#include <string>

namespace Tolo {

// out is replaced by the text of length bytes of data.
void Base64Encode(const void* data, int length, std::string& out);
// A new byte array (free it with delete[]) and its length, or null for an empty text or
// one whose length is not a multiple of 4. Decoding is lenient: every character outside
// "A".."Z", "a".."z", "0".."9" and "+" counts as "/" (63), padding included; one or two
// trailing "=" shorten the result.
unsigned char* Base64Decode(const std::string& text, int& length);

} // namespace Tolo
