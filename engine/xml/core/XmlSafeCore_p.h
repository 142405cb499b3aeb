#pragma once
// Private to the engine's XML code: XmlSafeCore's parses that hand out libxml2 handles.
#include "XmlHandles_p.h"
#include "XmlSafeCore.h"

namespace XmlSafeCore {
// The text as a tree. substituteEntities only matters for the predefined entities and character
// references the signature's canonical form expands.
XmlDocPtr parse(const char *text, std::size_t size, std::string *error,
                bool substituteEntities = false);
// Hands the text's events to a schema validator as the parser reads them, without building a tree,
// with parse()'s refusals. False with error set when the text is not well-formed; the validator's
// own verdict is the validator's.
bool validateWhileParsing(const char *text, std::size_t size, xmlSchemaValidCtxt *validator,
                          std::string *error);
} // namespace XmlSafeCore
