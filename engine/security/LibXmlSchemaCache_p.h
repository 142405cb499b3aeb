#pragma once
// Private: compiled XSD schemas, kept per file for the process (the NF-e schema set takes long to
// compile and is read-only once compiled, so one copy serves every validation). A changed file is
// compiled again.
#include "LibXmlHandles_p.h"

#include <QString>
#include <memory>

namespace LibXmlSchemaCache {
// The compiled schema of the file at path. Throws EFxDFeException "Erro: Schema inválido" (with
// libxml2's reason) or "Erro: Não foi possivel criar um contexto para o Schema".
std::shared_ptr<xmlSchema> get(const QString &path);
} // namespace LibXmlSchemaCache
