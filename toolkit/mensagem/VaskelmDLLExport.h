#pragma once
// The call contract of the external message library's entry point "Mensagem": the text as an
// AutomationString, the kinds as the one-byte TTipoMensagens set, the modal result as a 32-bit
// integer, the Windows standard calling convention where there is one.
#include <cstdint>

#if defined(_WIN32)
#define VASKELM_CALL __stdcall
#define VASKELM_EXPORT __declspec(dllexport)
#else
#define VASKELM_CALL
#define VASKELM_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
typedef std::int32_t(VASKELM_CALL *TMensagemExterna)(const char16_t *Texto,
                                                     std::uint8_t TipoMensagem);
}

inline constexpr char kMensagemExternaSimbolo[] = "Mensagem";
