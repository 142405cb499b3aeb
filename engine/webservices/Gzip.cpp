/*
 * Compresses a byte array into one complete gzip stream with a single zlib call, throwing
 * EFxDFeException when zlib cannot start or finish.
 */
#include "Gzip.h"

#include "FxDFeException.h"

#include <zlib.h>

namespace Gzip {
QByteArray Compactar(const QByteArray &dados) {
    z_stream fluxo{};
    // 15 window bits + 16: a gzip header and trailer instead of the zlib ones.
    if (deflateInit2(&fluxo, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw EFxDFeException(QStringLiteral("Erro ao iniciar a compactação gzip"));
    // deflateBound gives the worst-case size for this stream, so one Z_FINISH call has room to
    // finish without a loop.
    QByteArray saida(qsizetype(deflateBound(&fluxo, uLong(dados.size()))), '\0');
    fluxo.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    fluxo.avail_in = uInt(dados.size());
    fluxo.next_out = reinterpret_cast<Bytef *>(saida.data());
    fluxo.avail_out = uInt(saida.size());
    const int rc = deflate(&fluxo, Z_FINISH);
    const uLong tamanho = fluxo.total_out;
    // The stream is released before rc is tested, so the throw below cannot skip it.
    deflateEnd(&fluxo);
    if (rc != Z_STREAM_END)
        throw EFxDFeException(QStringLiteral("Erro ao compactar os dados (gzip)"));
    saida.truncate(qsizetype(tamanho));
    return saida;
}
} // namespace Gzip
