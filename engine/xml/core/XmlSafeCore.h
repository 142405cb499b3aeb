#pragma once
// The one safe way to read outside text, in plain C++ (texts are UTF-8); XmlSafeCore_p.h holds the
// parses that hand out libxml2 handles. No document this system reads or receives carries a DTD, so
// any "<!DOCTYPE>" (internal or external) stops the parse before its first declaration: no entity
// is declared, expanded or fetched, and nothing outside is ever loaded. A failure fills `error`
// with libxml2's first message, kDoctypeRefused for a DTD, or kInvalidXml when there is nothing
// better to say.
#include <cstddef>
#include <string>
#include <string_view>

namespace XmlSafeCore {
// Largest text the engine reads, in bytes. An NF-e of 990 items stays under 1 MB; the cap keeps a
// hostile or mistaken file from taking the memory of the process (a tree costs several times the
// text).
constexpr std::size_t kMaxTextSize = 10 * 1024 * 1024;

extern const char *const kDoctypeRefused;
extern const char *const kInvalidXml;
// The text without the blanks around it (libxml2 ends each message with a line break).
std::string trimmed(std::string_view text);

// The local name of the root element, read no further than its start tag, so that a caller can pick
// the schema before the one pass that validates. False with error set as the parse would.
bool rootName(const char *text, std::size_t size, std::string *name, std::string *error);
} // namespace XmlSafeCore
