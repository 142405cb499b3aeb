/*
 * Draws a batch number by reading the last one from a small text file, adding one and saving it
 * back. A lock file beside it is held from before the read until the function returns, so other
 * callers wait their turn. Failures all go through falha, which puts the file's path before the
 * reason. The number is returned only once the save has been committed.
 */
#include "NumeracaoLote.h"

#include "FxDFeException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

namespace {
// idLote has at most 15 digits.
constexpr qint64 Maximo = 999999999999999LL;
} // namespace

namespace NumeracaoLote {
qint64 Proximo(const QString &arquivo) {
    auto falha = [&arquivo](const QString &motivo) {
        return EFxDFeException(QStringLiteral("Numeração de lote (") +
                               QDir::toNativeSeparators(arquivo) + QStringLiteral("): ") + motivo);
    };
    if (!QDir().mkpath(QFileInfo(arquivo).absolutePath()))
        throw falha(QStringLiteral("pasta não pode ser criada"));
    // Two programs sending at once must not draw the same number.
    QLockFile trava(arquivo + QStringLiteral(".lock"));
    trava.setStaleLockTime(30000);
    if (!trava.tryLock(10000))
        throw falha(QStringLiteral("arquivo em uso"));

    // Stays 0 when there is no file yet, so the first number is 1.
    qint64 atual = 0;
    QFile leitura(arquivo);
    if (leitura.exists()) {
        if (!leitura.open(QIODevice::ReadOnly))
            throw falha(leitura.errorString());
        bool ok = false;
        atual = QString::fromLatin1(leitura.read(32)).trimmed().toLongLong(&ok);
        // An empty file fails the conversion and raises instead of restarting at 1. Maximo itself
        // is refused because the next number would have 16 digits.
        if (!ok || atual < 0 || atual >= Maximo)
            throw falha(QStringLiteral("conteúdo inválido"));
    }
    const qint64 proximo = atual + 1;
    // QSaveFile replaces the file only on commit, so an interrupted write leaves the earlier
    // number in place.
    QSaveFile escrita(arquivo);
    const QByteArray texto = QByteArray::number(proximo) + '\n';
    if (!escrita.open(QIODevice::WriteOnly) || escrita.write(texto) != texto.size() ||
        !escrita.commit())
        throw falha(escrita.errorString());
    return proximo;
}
} // namespace NumeracaoLote
