// Gives the extra windows (reference, notes) the settings and the help of the shell.
#pragma once

namespace tavrin::shell {

void werkzeugeAnbinden();

}  // namespace tavrin::shell
