#pragma once
// The kinds of message that Mensagem shows and their one-byte set, shared with the external message
// library (bit n of the byte is the kind of ordinal n, so the byte crosses the library boundary
// unchanged). Plain values: no ownership, nothing throws. Free of Qt so that the external library
// can use it as it is.
#include <cstdint>
#include <initializer_list>

enum TTipoMensagem : std::uint8_t {
    tmExclusao,
    tmGravacao,
    tmAdvertencia,
    tmInformacao,
    tmConfirmacao,
    tmResAC,
    tmResAEC,
    tmErro,
};

class TTipoMensagens {
public:
    constexpr TTipoMensagens() = default;
    // Implicit on purpose: a single kind is passed where a set is expected, as the callers write
    // it.
    constexpr TTipoMensagens(TTipoMensagem tipo) : m_bits(Bit(tipo)) {}
    constexpr TTipoMensagens(std::initializer_list<TTipoMensagem> tipos) {
        for (TTipoMensagem tipo : tipos)
            m_bits |= Bit(tipo);
    }

    static constexpr TTipoMensagens FromByte(std::uint8_t bits) {
        TTipoMensagens tipos;
        tipos.m_bits = bits;
        return tipos;
    }
    constexpr std::uint8_t ToByte() const { return m_bits; }

    constexpr bool Contains(TTipoMensagem tipo) const { return (m_bits & Bit(tipo)) != 0; }
    constexpr bool IsEmpty() const { return m_bits == 0; }

    constexpr TTipoMensagens operator+(TTipoMensagens other) const {
        return FromByte(static_cast<std::uint8_t>(m_bits | other.m_bits));
    }
    constexpr TTipoMensagens operator*(TTipoMensagens other) const {
        return FromByte(static_cast<std::uint8_t>(m_bits & other.m_bits));
    }
    constexpr bool operator==(const TTipoMensagens &) const = default;

private:
    static constexpr std::uint8_t Bit(TTipoMensagem tipo) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(tipo));
    }

    std::uint8_t m_bits = 0;
};

inline constexpr TTipoMensagens Exclusao{tmExclusao};
inline constexpr TTipoMensagens Gravacao{tmGravacao};
inline constexpr TTipoMensagens Advertencia{tmAdvertencia};
inline constexpr TTipoMensagens Informacao{tmInformacao};
inline constexpr TTipoMensagens Confirmacao{tmConfirmacao};
inline constexpr TTipoMensagens ResAC{tmResAC};
inline constexpr TTipoMensagens ResAEC{tmResAEC};
inline constexpr TTipoMensagens Erro{tmErro};
