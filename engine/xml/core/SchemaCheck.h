#pragma once
// XSD validation of a UTF-8 XML text against a schema file with libxml2, in plain C++. The schema
// files are the engine's own (the official set beside the executable), so their includes and
// imports are read from disk; the document is read with XmlSafeCore's refusals and validated as it
// is read. A schema path that is empty, missing or not a valid schema raises SchemaCheck::Error.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace SchemaCheck {
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Verdict {
    bool wellFormed = false; // false: parseError says why, and errors is empty
    std::string parseError;
    std::vector<std::string> errors; // "linha N: message", one per error; empty when valid
};

Verdict check(const char *text, std::size_t size, const std::string &xsdPath);
} // namespace SchemaCheck
