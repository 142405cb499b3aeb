#pragma once
// Plays the operator of the next modal dialog of type T in a Qt Test: acao runs once the dialog is
// the active modal widget (the caller then starts whatever shows it). Fails the test when none
// shows.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

template <typename T> void NoProximoModal(std::function<void(T *)> acao) {
    auto *timer = new QTimer;
    auto tentativas = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, tentativas, acao] {
        if (auto *d = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            QPointer<T> dialogo(d);
            acao(d);
            // A failed check leaves the dialog open; it must not keep the test waiting.
            if (dialogo && dialogo->isVisible())
                dialogo->reject();
        } else if (++*tentativas > 500) {
            timer->stop();
            timer->deleteLater();
            QFAIL("no modal dialog showed");
        }
    });
    timer->start();
}
