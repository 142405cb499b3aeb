#pragma once
// The workstation's option file "configNFe.ini" (section "Config"): one boolean per persisted
// workflow option, written as "1" or "0". A missing file or key reads as unchecked. Writes go
// straight to the file.
#include <QString>

class ConfigNFeIni {
public:
    static inline const QString VisualizarMarcado = QStringLiteral("CheckboxVisualizarMarcado");
    static inline const QString EnviarEmailMarcado = QStringLiteral("CheckboxEnviarEmailMarcado");
    static inline const QString EmailRCAMarcado = QStringLiteral("CheckboxEmailRCAMarcado");
    static inline const QString SincronoMarcado = QStringLiteral("CheckboxSincronoMarcado");

    // The file beside the executable.
    ConfigNFeIni();
    explicit ConfigNFeIni(QString path);

    bool ler(const QString &chave) const;
    void gravar(const QString &chave, bool marcado) const;
    const QString &path() const { return m_path; }

private:
    QString m_path;
};
