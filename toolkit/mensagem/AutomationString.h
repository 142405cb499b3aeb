#pragma once
// The counted UTF-16 text with which the external message library is called: a 32-bit byte count,
// the UTF-16 units and a terminating zero unit; the pointer handed over points at the first unit,
// after the count. An AutomationString owns its buffer and must outlive the call; a null pointer
// reads as the empty text. Nothing throws beyond allocation failure.
#include <QString>
#include <cstdint>
#include <cstring>
#include <vector>

class AutomationString {
public:
    explicit AutomationString(const QString &texto) {
        const auto bytes = static_cast<std::uint32_t>(texto.size()) * sizeof(char16_t);
        // Whole 32-bit words keep the count and the units aligned.
        m_buffer.assign(1 + (bytes + sizeof(char16_t) + 3) / 4, 0);
        std::memcpy(m_buffer.data(), &bytes, sizeof bytes);
        std::memcpy(m_buffer.data() + 1, texto.utf16(), bytes);
    }

    const char16_t *Data() const { return reinterpret_cast<const char16_t *>(m_buffer.data() + 1); }

    static QString ToQString(const char16_t *dados) {
        if (dados == nullptr)
            return QString();
        std::uint32_t bytes = 0;
        std::memcpy(&bytes, reinterpret_cast<const char *>(dados) - sizeof bytes, sizeof bytes);
        return QString(reinterpret_cast<const QChar *>(dados),
                       static_cast<qsizetype>(bytes / sizeof(char16_t)));
    }

private:
    std::vector<std::uint32_t> m_buffer;
};
