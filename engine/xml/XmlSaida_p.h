#pragma once
// Private to the engine's XML code: the output of the walks that write a tree as text (the
// serialisation and the canonical form). Hundreds of thousands of small pieces go into one text of
// hundreds of kilobytes, so they are copied into a buffer that grows by doubling, with no other
// bookkeeping per piece; each escaping is a table from byte to replacement.
#include <QByteArray>
#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <libxml/xmlstring.h>
#include <utility>

class XmlSaida {
public:
    // Replacement of each byte; null: the byte as it is.
    using Escapes = std::array<const char *, 256>;

    void juntar(const char *p, std::size_t n) {
        if (n > std::size_t(m_capacidade - m_tamanho))
            crescer(n);
        std::memcpy(m_dados + m_tamanho, p, n);
        m_tamanho += qsizetype(n);
    }
    template <std::size_t N> void juntar(const char (&literal)[N]) { juntar(literal, N - 1); }
    void juntar(char c) { juntar(&c, 1); }
    void juntar(const xmlChar *s) {
        const char *p = reinterpret_cast<const char *>(s);
        juntar(p, std::strlen(p));
    }
    // `s` with each byte the table names replaced.
    void juntar(const xmlChar *s, const Escapes &escapes) {
        const auto *p = reinterpret_cast<const unsigned char *>(s);
        const unsigned char *inicio = p;
        for (; *p; ++p) {
            if (const char *troca = escapes[*p]) {
                juntar(reinterpret_cast<const char *>(inicio), std::size_t(p - inicio));
                juntar(troca, std::strlen(troca));
                inicio = p + 1;
            }
        }
        juntar(reinterpret_cast<const char *>(inicio), std::size_t(p - inicio));
    }

    // A qualified name: "prefixo:nome", or the name alone without a prefix.
    void juntarNome(const xmlChar *prefixo, const xmlChar *nome) {
        if (prefixo) {
            juntar(prefixo);
            juntar(':');
        }
        juntar(nome);
    }
    // A namespace declaration as both walks write it: the address as it is, in double quotes.
    void juntarDeclaracao(const xmlChar *prefixo, const xmlChar *href) {
        juntar(" xmlns");
        if (prefixo) {
            juntar(':');
            juntar(prefixo);
        }
        juntar("=\"");
        juntar(href);
        juntar('"');
    }

    QByteArray tomar() {
        m_texto.truncate(m_tamanho);
        m_dados = nullptr;
        m_tamanho = m_capacidade = 0;
        return std::move(m_texto);
    }

private:
    void crescer(std::size_t n) {
        m_capacidade = std::max<qsizetype>({4096, 2 * m_capacidade, m_tamanho + qsizetype(n)});
        m_texto.resize(m_capacidade);
        m_dados = m_texto.data();
    }

    QByteArray m_texto;
    char *m_dados = nullptr;
    qsizetype m_tamanho = 0;
    qsizetype m_capacidade = 0;
};

inline const char *textoXml(const xmlChar *s) {
    return reinterpret_cast<const char *>(s);
}

// The table that replaces the bytes of `pares` ({byte, replacement}...).
inline XmlSaida::Escapes
escapesDe(std::initializer_list<std::pair<unsigned char, const char *>> pares) {
    XmlSaida::Escapes escapes{};
    for (const auto &[byte, troca] : pares)
        escapes[byte] = troca;
    return escapes;
}
