#pragma once
// The window tests' way of reaching a control: by its objectName, anywhere under raiz. A missing
// control ends the test program at once, naming the control (a renamed widget is a broken test, not
// a failed assertion).
#include <QString>
#include <QWidget>

template <typename T> T *acharWidget(const QWidget &raiz, const char *nome) {
    T *widget = raiz.findChild<T *>(QString::fromLatin1(nome));
    if (!widget)
        qFatal("widget %s not found", nome);
    return widget;
}
