#pragma once
// Where the time of a long run goes, by named stage, for the benchmarks. Off unless switched on;
// then each stage counts only its own time (a stage nested in another is not counted twice). Used
// from one thread at a time.
#include <QElapsedTimer>
#include <QHash>
#include <QString>

namespace Etapas {

struct Estado {
    bool ligado = false;
    QHash<QString, qint64> nanos;
};

inline Estado &estado() {
    static Estado e;
    return e;
}

// Switches the counting on (from zero) or off.
inline void Ligar(bool ligar) {
    estado().ligado = ligar;
    if (ligar)
        estado().nanos.clear();
}

// Nanoseconds spent in each stage since Ligar(true).
inline QHash<QString, qint64> Totais() {
    return estado().nanos;
}

class Medida {
public:
    explicit Medida(const char *nome) : m_nome(nome) {
        if (!estado().ligado)
            return;
        m_ativa = true;
        m_pai = atual();
        atual() = this;
        m_relogio.start();
    }
    ~Medida() {
        if (!m_ativa)
            return;
        const qint64 total = m_relogio.nsecsElapsed();
        estado().nanos[QLatin1String(m_nome)] += total - m_filhos;
        if (m_pai)
            m_pai->m_filhos += total;
        atual() = m_pai;
    }
    Medida(const Medida &) = delete;
    Medida &operator=(const Medida &) = delete;

private:
    static Medida *&atual() {
        static thread_local Medida *m = nullptr;
        return m;
    }
    const char *m_nome;
    bool m_ativa = false;
    Medida *m_pai = nullptr;
    qint64 m_filhos = 0;
    QElapsedTimer m_relogio;
};

} // namespace Etapas
