#pragma once
// What an authorisation protocol does to the document it belongs to: the digest check, the copy
// into the model's procNFe, the processed document (nfeProc) and the rewritten document file.
// Shared by the synchronous send, the receipt polling and the protocol query. Raises
// EFxNFeException ("DigestValue do documento ... não confere.") before changing anything, and
// what TFxNFe::Gravar raises when the file cannot be written.
#include "TProtocoloNFe.h"

#include <QByteArray>
#include <QString>

class NotaFiscal;
class TNotasFiscais;

namespace ProtocoloDocumento {
// The document of the collection whose access key is chave (digits compared), or null.
NotaFiscal *Localizar(TNotasFiscais &notas, const QString &chave);

// The signed NFe element of a text (also when it sits inside an nfeProc), declaring the NF-e
// namespace itself; empty when the text holds none.
QByteArray ElementoNFe(const QByteArray &xml);

// "<nfeProc versao=... xmlns=NF-e>" + the signed NFe + protNFe + "</nfeProc>", with the UTF-8
// declaration in front.
QByteArray MontarNFeProc(const QByteArray &nfe, const QByteArray &protNFe, const QString &versao);

// With Geral.ValidarDigest on: the digest message when the protocol's digVal differs from the
// document's signature DigestValue (letter case ignored with semCaixa), or when an authorised
// protocol carries none. Empty when the digest is in order.
QString ErroDigest(const NotaFiscal &nota, const TProtocoloNFe &protocolo, bool semCaixa);
// Raises ErroDigest's message (EFxNFeException) when there is one.
void VerificarDigest(const NotaFiscal &nota, const TProtocoloNFe &protocolo, bool semCaixa);

// Why the protocol cannot be taken as the document's (empty when it can): another key, another
// environment, the digest (ErroDigest), or a signature of the authority that does not verify.
QString Conferir(const NotaFiscal &nota, const TProtocoloNFe &protocolo, bool semCaixa);

// Conferir (its message raised as EFxNFeException), then the protocol into procNFe; for an
// authorised protocol (or with gerarProc) the document's XML becomes the nfeProc, and its file is
// rewritten (GravarArquivo).
void Anexar(NotaFiscal &nota, const TProtocoloNFe &protocolo, const QString &versaoServico,
            bool semCaixa, bool gerarProc);

// With Arquivos.Salvar (and, with SalvarApenasNFeProcessadas, only for a processed document):
// rewrites the file the document was last written to, when it exists, and writes the standard
// full name when it differs.
void GravarArquivo(NotaFiscal &nota);
} // namespace ProtocoloDocumento
