#pragma once
// One invoice, one sender: while one workstation (or the automatic sending service) sends,
// cancels or voids an invoice, no other may treat that invoice. A PostgreSQL session-level
// advisory lock keyed by the invoice code, held for the lifetime of this object; the server
// releases it by itself when the connection drops. Raises what the database raises.
class TFDConnection;

class TravaNFe {
public:
    TravaNFe(TFDConnection &conexao, int nfcod);
    ~TravaNFe();
    TravaNFe(const TravaNFe &) = delete;
    TravaNFe &operator=(const TravaNFe &) = delete;

    // False when another session holds the invoice.
    bool Obtida() const { return m_obtida; }

private:
    TFDConnection &m_conexao;
    int m_nfcod;
    bool m_obtida = false;
};
