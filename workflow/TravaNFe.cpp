#include "TravaNFe.h"

#include "TFDConnection.h"

namespace {
// The lock space of invoice treatments (the two-key form keeps it apart from other uses of
// advisory locks on the same server): "NFE" in ASCII.
constexpr int kEspaco = 0x4E4645;
} // namespace

TravaNFe::TravaNFe(TFDConnection &conexao, int nfcod) : m_conexao(conexao), m_nfcod(nfcod) {
    m_obtida =
        m_conexao
            .ExecSQLScalar(QStringLiteral("select pg_try_advisory_lock(:0, :1)"), {kEspaco, nfcod})
            .toBool();
}

TravaNFe::~TravaNFe() {
    if (!m_obtida)
        return;
    try {
        m_conexao.ExecSQLScalar(QStringLiteral("select pg_advisory_unlock(:0, :1)"),
                                {kEspaco, m_nfcod});
    } catch (...) {
        // A connection that failed has released the lock with its session.
    }
}
