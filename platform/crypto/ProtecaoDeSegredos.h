#pragma once
// Keeps a process's secrets (private keys, certificate passwords) out of core dumps: a process that
// holds them calls DesativarCoreDumps once. On systems without core dumps of this kind it does
// nothing. Never throws.
namespace ProtecaoDeSegredos {
// No core file, and no other process of the user reading this one's memory through /proc or a
// debugger attach.
void DesativarCoreDumps();
} // namespace ProtecaoDeSegredos
