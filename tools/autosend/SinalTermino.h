#pragma once
// SIGTERM (and Ctrl+C) asks the service to stop: the handler only raises a flag, which the service
// reads between two invoices and between two cycles, so the invoice in hand is always recorded
// whole. Process-wide; nothing throws.
namespace SinalTermino {
void Instalar();
bool Pedido();
} // namespace SinalTermino
