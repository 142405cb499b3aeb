// Runs a harness over files, as the fuzzer does with one input: every file of the folders (or the
// files) named on the command line. A crash or a sanitizer report ends the process and fails the
// test; an input the reader refuses is a normal outcome.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho);

int main(int argc, char **argv) {
    int rodadas = 0;
    for (int i = 1; i < argc; ++i) {
        QStringList arquivos;
        const QFileInfo alvo(QString::fromLocal8Bit(argv[i]));
        if (alvo.isDir())
            for (const QFileInfo &f : QDir(alvo.filePath()).entryInfoList(QDir::Files, QDir::Name))
                arquivos << f.filePath();
        else if (alvo.isFile())
            arquivos << alvo.filePath();
        for (const QString &caminho : arquivos) {
            QFile f(caminho);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(caminho));
                return 1;
            }
            const QByteArray dados = f.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(dados.constData()),
                                   size_t(dados.size()));
            ++rodadas;
        }
    }
    std::printf("%d inputs replayed\n", rodadas);
    return rodadas > 0 ? 0 : 1;
}
