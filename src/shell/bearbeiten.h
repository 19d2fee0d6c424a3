// The clipboard and delete commands on the active control of the active child window.
#pragma once

namespace tavrin::shell {

// The clipboard's text := the selected text.
void Kopieren();
// The same, then the selection is deleted.
void Ausschneiden();
// The selection := the clipboard's plain text.
void Einfuegen();

}  // namespace tavrin::shell
