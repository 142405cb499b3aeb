#pragma once
// Gives every control of a window the accessible name an operator reads on the screen: a button
// or box its caption (without the mnemonic's "&"), a group its title, an editor the caption of the
// label that names it (its buddy). Screen readers and the desktop's accessibility tools find the
// controls by these names. Controls that already have a name keep it.
class QWidget;

void DarNomesAcessiveis(QWidget *janela);
